/*
 * Polls the platform's game services once a frame and redraws the list when the kind of open
 * screen differs from the one last drawn. A redraw blanks the rows, fills them from one of two
 * fixed tables joined with what the services have stored, and then shows or hides the root. The
 * tables decide which rows exist and in what order; the stored data only decides each row's state
 * text.
 */
#include "game/ui/services_screen.h"

#include <string>

#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"

namespace game {

namespace {

struct Listed {
    const char* name;  // as the game reports it
    int title;
};

constexpr Listed ACHIEVEMENTS[] = {
    {"firstcar", SentenceId::ACHIEVEMENT_FIRSTCAR},
    {"firstwin", SentenceId::ACHIEVEMENT_FIRSTWIN},
    {"firstseason", SentenceId::ACHIEVEMENT_FIRSTSEASON},
    {"allstars", SentenceId::ACHIEVEMENT_ALLSTARS},
};
constexpr Listed LEADERBOARDS[] = {{"stars", SentenceId::LEADERBOARD_STARS}};

// Finds the stored entry by name. An achievement the services hold no entry for counts as locked,
// so it still gets a row.
bool Unlocked(const std::vector<platform::AchievementState>& stored, const char* name) {
    for (const platform::AchievementState& achievement : stored)
        if (achievement.name == name) return achievement.unlocked;
    return false;
}

}  // namespace

// Only asks the services to close. The list itself goes away in the next OnFrame that sees no open
// screen.
void ServicesScreen::Close() { platform::GameServices::CloseScreen(); }

// The services' screen opens and closes from anywhere; the list is filled only when that changes.
void ServicesScreen::OnFrame() {
    const platform::ServicesScreen open = platform::GameServices::OpenScreen();
    if (open != shown_) Show(open);
}

void ServicesScreen::Show(platform::ServicesScreen screen) {
    shown_ = screen;
    // Blanks all five rows first, since the lists differ in length: going from four achievements
    // to one leaderboard would otherwise leave three old lines.
    for (int row = 0; row < ROWS; ++row) SetRow(row, "", "");
    if (screen == platform::ServicesScreen::Achievements) ShowAchievements();
    if (screen == platform::ServicesScreen::Leaderboards) ShowLeaderboards();
    if (root != nullptr) root->SetActive(screen != platform::ServicesScreen::None);
}

void ServicesScreen::ShowAchievements() {
    if (title != nullptr) title->text = SentencesReader::Sentence(SentenceId::OPTIONS_ACHIEVEMENTS);
    const std::vector<platform::AchievementState> stored = platform::GameServices::Achievements();
    int row = 0;
    for (const Listed& achievement : ACHIEVEMENTS) {
        const bool unlocked = Unlocked(stored, achievement.name);
        SetRow(row++, SentencesReader::Sentence(achievement.title),
               SentencesReader::Sentence(unlocked ? SentenceId::SERVICES_UNLOCKED
                                                  : SentenceId::SERVICES_LOCKED));
    }
}

void ServicesScreen::ShowLeaderboards() {
    if (title != nullptr) title->text = SentencesReader::Sentence(SentenceId::OPTIONS_LEADERBOARD);
    int row = 0;
    for (const Listed& board : LEADERBOARDS) {
        // Without a stored result the row says there is nothing yet; a stored best of 0 still
        // counts as a result and is shown as a number.
        const auto stored = platform::GameServices::Leaderboard(board.name);
        const std::string best =
            stored ? SentencesReader::Sentence(SentenceId::SERVICES_BEST) + " " + std::to_string(stored->best)
                   : SentencesReader::Sentence(SentenceId::SERVICES_NOTHING_YET);
        SetRow(row++, SentencesReader::Sentence(board.title), best);
    }
}

// The row must lie in 0..ROWS-1, as the index is not checked here, so neither table may grow past
// ROWS entries without raising it. A text that is not set is skipped.
void ServicesScreen::SetRow(int row, const std::string& name, const std::string& state) {
    const auto index = static_cast<std::size_t>(row);
    if (names[index] != nullptr) names[index]->text = name;
    if (states[index] != nullptr) states[index]->text = state;
}

}  // namespace game
