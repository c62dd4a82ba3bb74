#include "game/race/end_game_setter.h"

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/per_session_vars.h"
#include "game/race/race_reward.h"
#include "game/race/stats_request.h"

namespace game {
namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Title sentence and background picture for 0 to 3 stars.
struct Skin {
    int sentence;
    const char* picture;
};
// Indexed directly by the number of stars, so the order of the rows matters.
constexpr Skin SKINS[] = {
    {SentenceId::RESULTS_0_STARS, "popupBad"},
    {SentenceId::RESULTS_1_STAR, "popupGood"},
    {SentenceId::RESULTS_2_STARS, "popupGood"},
    {SentenceId::RESULTS_3_STARS, "popupGood"},
};

// Says what the three stars ask for: a quick race's go to first place, a stage's to its first target.
// Written into the text's own storage, made when the screen was built: the results fill in mid-race.
void WriteAdvice(std::string& text) {
    const StageInfo* stage = StageManager::currentStage;
    const int place =
        StageManager::isQuickRace || stage == nullptr || stage->targets.empty() ? 1 : stage->targets.front();
    if (place == 1) {
        text = SentencesReader::Sentence(SentenceId::RESULTS_ADVICE);
        return;
    }
    text = SentencesReader::Sentence(SentenceId::RESULTS_ADVICE_PLACE);
    constexpr std::string_view PLACEHOLDER = "{0}";
    char digits[12];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), place).ptr;
    if (const auto at = text.find(PLACEHOLDER); at != std::string::npos)
        text.replace(at, PLACEHOLDER.size(), digits, static_cast<std::size_t>(end - digits));
}

RaceReward Earned(int pos, int stars) {
    if (StageManager::isQuickRace) return RaceRewards::QuickRace(pos);
    if (const StageInfo* stage = StageManager::currentStage) return RaceRewards::Stage(*stage, stars);
    // A race scene opened without a launch: nothing was raced for, nothing to show.
    engine::Log::Warning("Results of a race with no stage: no reward shown");
    return {};
}

}  // namespace

void EndGameSetter::OnEnable() { GuiManager::OnEndGame.Add<&EndGameSetter::SetSkin>(this); }

void EndGameSetter::OnDisable() { GuiManager::OnEndGame.Remove<&EndGameSetter::SetSkin>(this); }

void EndGameSetter::SetSkin(int pos, int stars) {
    engine::Log::Info("EndSetter - POS: {} STARS: {}", pos, stars);
    if (stars >= 0 && stars <= 3) {
        const Skin& skin = SKINS[stars];
        SetText(title, SentencesReader::Sentence(skin.sentence));
        if (background != nullptr) background->sprite = skin.picture;
    }
    currentStars = stars;
    for (std::size_t i = 0; i < starsToggle.size(); ++i)
        if (starsToggle[i] != nullptr) starsToggle[i]->SetIsOn(static_cast<int>(i) < stars);
    SetText(posText, "POS: " + std::to_string(pos));

    const RaceReward earned = Earned(pos, stars);
    // The stage paid its reward when the race was recorded; a quick race is paid here.
    if (StageManager::isQuickRace) GuiManager::Pay(earned.coins, earned.px);
    SetText(coinsText, "+ " + std::to_string(earned.coins));
    SetText(xpText, "+ " + std::to_string(earned.px));
    PerSessionVars::duplicateCoins = earned.coins;
    PerSessionVars::duplicateExp = earned.px;

    if (engine::Text* text = advice != nullptr ? advice->GetComponent<engine::Text>() : nullptr;
        text != nullptr && stars < 3)
        WriteAdvice(text->text);
    Show(advice, stars < 3);
    Show(popUp, true);
}

void EndGameSetter::Continue() {
    // Here the menu is left to the offers panel, so the scene is not loaded.
    if (duplicateRewardPanel != nullptr) {
        duplicateRewardPanel->SetActive(true);
        return;
    }
    engine::SceneManager::LoadScene(MENU_SCENE);
}

void EndGameSetter::ApplyStats() { StatsRequest::CallSetStats(); }

}  // namespace game
