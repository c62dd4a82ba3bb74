/*
 * Builds three hidden strips along the top of a results pop-up (a question with two answers, a
 * thank-you and a piece of advice) and hands them to one Survey component. Nothing here shows a
 * strip; the component holds the pointers, and the answer buttons call back into it.
 */
#include "content/survey_screen.h"

#include <string>

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/ui/survey.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;

// Both panels sit above the results face, side by side, clear of the advert banner along the bottom, and
// fit a 4:3 window.
constexpr float BAND_HEIGHT = 68.0f;
constexpr float BAND_MARGIN = 6.0f;
// With the 20 unit inset at each side, the two widths need 400 + 660 + 40 = 1100 units of canvas
// before the strips touch.
constexpr float ADVICE_WIDTH = 400.0f;
constexpr float SURVEY_WIDTH = 660.0f;
constexpr float ANSWER_WIDTH = 140.0f;

// `corner` is anchor and pivot at once, so `x` must be negative at a right corner to move inwards.
// The margin is added downwards, which suits top corners only.
engine::SceneObject& BandPanel(engine::Scene& scene, engine::SceneObject& popUp, const char* name,
                               engine::Vector2 corner, float x, float width) {
    engine::Image& panel =
        Panel(scene, popUp, name, At(corner, {x, BAND_MARGIN}, {width, BAND_HEIGHT}), Palette::PANEL_LIGHT);
    panel.raycastTarget = true;
    panel.Object().SetActive(false);
    return panel.Object();
}

void Answer(engine::Scene& scene, engine::SceneObject& panel, game::Survey& survey, const char* name,
            int caption, float x, const std::string& answer) {
    engine::Button& button =
        TextButton(scene, panel, name, caption, At(RIGHT, {x, 0}, {ANSWER_WIDTH, BAND_HEIGHT - 12}),
                   Palette::ACCENT, SMALL_TEXT + 4);
    // `answer` is copied because the caller's temporary string is gone by the time of a press;
    // `survey` is held by reference and must outlive the button. The text sent is fixed and does
    // not follow the translated caption.
    button.OnClick.Add(&button, [&survey, answer] { survey.SendSurveyAnswer(answer); });
}

}  // namespace

void BuildSurveyScreen(engine::Scene& scene, engine::SceneObject& popUp, engine::SceneObject& endPanel) {
    // `popUp` must have a parent, as the component goes there, one level above the strips.
    auto& survey = popUp.Parent()->AddComponent<game::Survey>();
    survey.endPanel = &endPanel;

    engine::SceneObject& question = BandPanel(scene, popUp, "Survey", TOP_RIGHT, -20, SURVEY_WIDTH);
    // The question gets 660 - 280 - 40 = 340 units and ends at 354; the Yes button starts at 368
    // and the No button at 514.
    Label(scene, question, "Question", Id::SURVEY_QUESTION,
          At(LEFT, {14, 0}, {SURVEY_WIDTH - 2 * ANSWER_WIDTH - 40, BAND_HEIGHT}), SMALL_TEXT - 2,
          engine::TextAlignment::MiddleLeft);
    Answer(scene, question, survey, "SurveyNoButton", Id::SURVEY_NO, -6, "No");
    Answer(scene, question, survey, "SurveyYesButton", Id::SURVEY_YES, -12 - ANSWER_WIDTH, "Yes");
    survey.surveyPanel = &question;

    // Takes exactly the question's place, so only one of the two should be visible at a time.
    engine::SceneObject& thanks = BandPanel(scene, popUp, "SurveyThanks", TOP_RIGHT, -20, SURVEY_WIDTH);
    Label(scene, thanks, "Text", Id::SURVEY_THANKS, {}, SMALL_TEXT, engine::TextAlignment::MiddleCenter, true,
          Palette::GOOD)
        .Object()
        .GetComponent<engine::UiRect>()
        ->Stretch(0, 0, 0, 0);
    survey.thanksPanel = &thanks;

    engine::SceneObject& advice = BandPanel(scene, popUp, "SurveyAdvice", TOP_LEFT, 20, ADVICE_WIDTH);
    Label(scene, advice, "Text", Id::SURVEY_ADVICE, {}, SMALL_TEXT - 2)
        .Object()
        .GetComponent<engine::UiRect>()
        ->Stretch(12, 0, 12, 0);
    survey.advicePanel = &advice;
}

}  // namespace content
