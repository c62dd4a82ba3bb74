/*
 * Fills the stage pop-up from currentLevel and takes the player from there to the race. OpenPopup
 * runs SetSkin, which writes the texts, flag, track outline, targets and stars before showing the
 * pop-up. The play button then spends gas and opens the pole reward panel; the race loads only
 * when PolePositionReward::OnLoadLevel is raised, after a short delay behind the loading screen.
 * currentLevel has to stay set until that delay is over.
 */
#include "game/ui/season_setter.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/stage_manager.h"
#include "game/race/pole_position_reward.h"
#include "game/ui/level_setter.h"
#include "game/ui/season_launch.h"

namespace game {

namespace {

// UTF-8 text in capitals: ASCII letters, and the accented letters of the Spanish table (two bytes, C3
// then à..þ), whose capitals sit 0x20 lower in the same block ("último" -> "ÚLTIMO"); ÷ has none.
std::string UpperCase(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            text[i] = static_cast<char>(std::toupper(c));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // "é" is C3 A9 and becomes C3 89. The range stops at BE because the capital of "ÿ"
            // (BF) lies outside this block.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) text[i + 1] = static_cast<char>(next - 0x20);
            // Steps over the second byte, which has just been dealt with as part of its pair.
            ++i;
        }
    }
    return text;
}

// A range test, so it holds only while Circuit is the first mode and Elimination the last.
bool Known(StageInfo::Modes mode) {
    const int index = static_cast<int>(mode);
    return index >= static_cast<int>(StageInfo::Modes::Circuit) &&
           index <= static_cast<int>(StageInfo::Modes::Elimination);
}

}  // namespace

std::string SeasonSetter::ModeLine(StageInfo::Modes mode) {
    return "MODE " + UpperCase(StageInfo::ModeName(mode));
}

// The mode's number is the offset from the first description, so the sentence ids must run in the
// order of the modes: mode 2 reads FIRST_MODE_DESCRIPTION + 2.
int SeasonSetter::DescriptionSentence(StageInfo::Modes mode) {
    return Known(mode) ? SentenceId::FIRST_MODE_DESCRIPTION + static_cast<int>(mode) : SentenceId::MODE_OTHER;
}

std::string SeasonSetter::TargetLine(int position) { return std::to_string(position) + " POSITION"; }

void SeasonSetter::OnCreate() {
    if (playButton != nullptr) playButton->OnClick.Add<&SeasonSetter::ButtonAction>(this);
}

void SeasonSetter::OnDestroy() {
    if (playButton != nullptr) playButton->OnClick.Remove<&SeasonSetter::ButtonAction>(this);
}

// These two are heard only while the component is enabled, whereas the button stays bound from
// creation to destruction.
void SeasonSetter::OnEnable() {
    OpenPopup.Add<&SeasonSetter::SetSkin>(this);
    PolePositionReward::OnLoadLevel.Add<&SeasonSetter::ShowLoadingAndLoadLevel>(this);
}

void SeasonSetter::OnDisable() {
    OpenPopup.Remove<&SeasonSetter::SetSkin>(this);
    PolePositionReward::OnLoadLevel.Remove<&SeasonSetter::ShowLoadingAndLoadLevel>(this);
}

void SeasonSetter::SetSkin() {
    if (currentLevel == nullptr) {
        engine::Log::Warning("Stage pop-up: no stage was chosen");
        return;
    }
    const StageInfo& level = *currentLevel;
    if (stageName != nullptr) stageName->text = level.stageName;
    if (modeName != nullptr) modeName->text = ModeLine(level.mode);
    if (descriptionMode != nullptr)
        descriptionMode->text = UpperCase(SentencesReader::Sentence(DescriptionSentence(level.mode)));
    if (flagIcon != nullptr) flagIcon->sprite = level.flag;
    SetCircuit();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i] == nullptr) continue;
        // Labels beyond the stage's targets are blanked, or they would keep the text of the stage
        // shown before: with three labels and two targets, the third is emptied.
        targets[i]->text = i < level.targets.size() ? TargetLine(level.targets[i]) : "";
    }
    SetStars();
    if (popUp != nullptr) {
        popUp->SetActive(true);
        popUp->SetAsLastSibling();
    }
}

// Reads currentLevel without a check, so it may be called only once SetSkin has found a stage.
void SeasonSetter::SetCircuit() {
    if (circuitIcon == nullptr) return;
    const auto outline = circuitOutlines.find(currentLevel->circuit);
    if (outline == circuitOutlines.end()) {
        engine::Log::Warning("Stage '{}': no track outline named '{}'", currentLevel->id,
                             currentLevel->circuit);
        // Without this the outline of the stage shown before would stay under the new name.
        circuitIcon->points.clear();
        return;
    }
    circuitIcon->points = outline->second;
}

void SeasonSetter::SetStars() {
    if (currentLevel != nullptr) ShowStars(starsToggle, currentLevel->GetStarAmount());
}

// When SpendGas refuses, the pole reward stays closed and the pop-up is left as it was.
void SeasonSetter::ButtonAction() {
    if (!SeasonLaunch::SpendGas()) return;
    OpenPoleReward();
}

void SeasonSetter::OpenPoleReward() {
    if (poleRewardPanel != nullptr) poleRewardPanel->SetActive(true);
}

void SeasonSetter::ShowLoadingAndLoadLevel() {
    if (loading != nullptr) loading->SetActive(true);
    Invoke([this] { LoadStage(); }, LOAD_DELAY);
}

void SeasonSetter::LoadStage() {
    // currentLevel is read when the delay ends, not when the loading screen went up, so it is
    // checked again here.
    if (currentLevel == nullptr) {
        engine::Log::Error("Stage pop-up: no stage to launch");
        return;
    }
    StageManager::LoadStage(*currentLevel);
}

}  // namespace game
