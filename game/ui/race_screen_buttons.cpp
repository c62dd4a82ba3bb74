/*
 * Each frame this polls the RaceUI model and switches the pause button, pause panel and failure
 * panel to match its current panel; a retry reloads the component's own scene.
 */
#include "game/ui/race_screen_buttons.h"

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/ui/race_ui.h"
#include "game/ui/season_launch.h"

namespace game {
namespace {

void Show(engine::SceneObject* group, bool shown) {
    // OnFrame asks every frame, so SetActive is called only when the state really changes.
    if (group != nullptr && group->ActiveSelf() != shown) group->SetActive(shown);
}

// Assigning only on a change keeps the frame free of string copies.
void ShowText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text != value) text->text = value;
}

}  // namespace

void RaceScreenButtons::OnFrame() {
    const RaceUI* model = RaceUI::instance;
    // Without a model the panel falls back to StartingGrid, which matches none of the tests below:
    // all three groups hide and the null model is never dereferenced.
    const RaceUI::Panel panel = model != nullptr ? model->panel : RaceUI::Panel::StartingGrid;
    Show(pauseButton, panel == RaceUI::Panel::Race && model->racePanelChildrenVisible);
    Show(pausePanel, panel == RaceUI::Panel::Pause);
    Show(failPanel, panel == RaceUI::Panel::Fail);
    if (panel == RaceUI::Panel::Fail) ShowFailure(*model);
}

void RaceScreenButtons::ShowFailure(const RaceUI& model) {
    // The label is kept after the first successful lookup; while the lookup comes back empty, it
    // is tried again next frame.
    if (model.failTitle.empty() && failedLabel_.empty()) {
        failedLabel_ = SentencesReader::Sentence(SentenceId::RACE_FAILED);
    }
    ShowText(failTitle, model.failTitle.empty() ? failedLabel_ : model.failTitle);
    ShowText(failText, model.failText);
}

// Gas is spent first, so a refused spend leaves both the time scale and the scene untouched.
void RaceScreenButtons::Retry() {
    // A season stage raced again costs its gas again, as Play did.
    if (SeasonLaunch::RacingAStage() && !SeasonLaunch::SpendGas()) return;
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(GetScene().Name());
}

}  // namespace game
