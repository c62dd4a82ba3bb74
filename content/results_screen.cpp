#include "content/results_screen.h"

#include <string>

#include "content/screen_builder.h"
#include "content/survey_screen.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/race/end_game_setter.h"
#include "game/ui/toggle_sprite.h"

namespace content {

using namespace Screen;
namespace Id = game::SentenceId;

void BuildResultsScreen(engine::Scene& scene) {
    // Above the race screen's own canvases.
    engine::SceneObject& canvas = Canvas(scene, "ResultsCanvas", 50);
    auto& setter = canvas.AddComponent<game::EndGameSetter>();

    engine::SceneObject* popUp = nullptr;
    engine::SceneObject& frame = PopUp(scene, canvas, "PopUp", {800, 560}, &popUp);
    // The picture is the pop-up's face: the frame panel itself stays clear.
    frame.GetComponent<engine::Image>()->color = engine::Color::Clear();
    engine::Image& background = StretchedPanel(scene, frame, "Background", Palette::TEXT);
    background.sprite = "popupGood";
    engine::SceneObject& face = background.Object();

    setter.popUp = popUp;
    setter.background = &background;
    setter.title = &Value(scene, face, "Title", At(TOP, {0, 92}, {720, 64}), MEDIUM_TEXT);

    engine::SceneObject& stars = Group(scene, face, "Stars", At(TOP, {0, 168}, {360, 100}));
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher and bigger, like a podium.
        const float size = i == 1 ? 100.0f : 84.0f;
        engine::Image& star = Panel(scene, stars, "Star" + std::to_string(i),
                                    At(CENTRE, {(i - 1) * 116.0f, i == 1 ? -8.0f : 4.0f}, {size, size}),
                                    Palette::TEXT, "starOff");
        // The star's state lives on a child without a rect: only the picture shows it.
        engine::SceneObject& state = scene.CreateObject("State", &star.Object());
        auto& toggle = state.AddComponent<engine::Toggle>();
        toggle.interactable = false;  // shows the result; not the player's to change
        auto& sprite = state.AddComponent<game::ToggleSprite>();
        sprite.onSprite = "starOn";
        sprite.offSprite = "starOff";
        sprite.target = &star;
        setter.starsToggle.push_back(&toggle);
    }

    setter.posText = &Value(scene, face, "Position", At(TOP, {0, 280}, {400, 56}), MEDIUM_TEXT);

    // Coins and experience side by side: icon, caption and "+ 400".
    const struct {
        const char* name;
        const char* icon;
        int caption;
        float x;
        engine::Color color;
        engine::Text** target;
    } rewards[] = {
        {"Coins", "coin", Id::COINS, -170.0f, Palette::COIN, &setter.coinsText},
        {"Experience", "level", Id::EXPERIENCE, 170.0f, Palette::GOOD, &setter.xpText},
    };
    for (const auto& reward : rewards) {
        engine::Image& box =
            Panel(scene, face, reward.name, At(TOP, {reward.x, 348}, {300, 92}), Palette::PANEL);
        Panel(scene, box.Object(), "Icon", At(LEFT, {12, 0}, {64, 64}), Palette::TEXT, reward.icon);
        Label(scene, box.Object(), "Caption", reward.caption, At(TOP_LEFT, {88, 8}, {200, 30}), SMALL_TEXT,
              engine::TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
        *reward.target = &Value(scene, box.Object(), "Amount", At(BOTTOM_LEFT, {88, -6}, {200, 48}),
                                MEDIUM_TEXT, engine::TextAlignment::MiddleLeft, true, reward.color);
    }

    engine::Text& advice =
        Label(scene, face, "Advice", Id::RESULTS_ADVICE, At(BOTTOM, {-150, -20}, {460, 76}), SMALL_TEXT,
              engine::TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);
    setter.advice = &advice.Object();

    engine::Button& next = TextButton(scene, face, "ContinueButton", Id::RESULTS_CONTINUE,
                                      At(BOTTOM_RIGHT, {-28, -22}, {260, 84}), Palette::ACCENT);
    next.OnClick.Add<&game::EndGameSetter::Continue>(&setter);
    BuildSurveyScreen(scene, *popUp, next.Object());

    // The reward may raise the player's level: its message shows over the top of the results.
    MessagePanel(scene, canvas, At(TOP, {0, 24}, {760, 72}));
}

}  // namespace content
