/*
 * Builds the rating pop-up and hands its parts to a RateMeManager on the same canvas. The widgets
 * go into the inner panel, while the manager and the caller get the root that PopUp fills in. No
 * click handler is attached here: the manager receives pointers to the stars and both buttons
 * instead.
 */
#include "content/rate_me_screen.h"

#include <string>

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/localisation/sentence_id.h"
#include "game/services/rate_me_manager.h"
#include "game/ui/toggle_sprite.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;

constexpr int STAR_COUNT = 5;
constexpr float STAR_SIZE = 88.0f;
// Centre to centre, so 88-unit stars stand 20 units apart.
constexpr float STAR_STEP = 108.0f;

// A star the player taps: its picture tells whether it is ticked.
engine::Toggle& Star(engine::Scene& scene, engine::SceneObject& row, int index) {
    // Centres the row on its middle star: index 0 lands at (0 - 2) * 108 = -216, index 2 at 0 and
    // index 4 at 216.
    const float x = (static_cast<float>(index) - (STAR_COUNT - 1) / 2.0f) * STAR_STEP;
    engine::Image& picture = Panel(scene, row, "RateStar" + std::to_string(index + 1),
                                   At(CENTRE, {x, 0}, {STAR_SIZE, STAR_SIZE}), Palette::TEXT, "starOff");
    auto& toggle = picture.Object().AddComponent<engine::Toggle>();
    auto& sprite = picture.Object().AddComponent<game::ToggleSprite>();
    sprite.onSprite = "starOn";
    sprite.offSprite = "starOff";
    sprite.target = &picture;
    return toggle;
}

}  // namespace

engine::SceneObject& BuildRateMeScreen(engine::Scene& scene, engine::SceneObject& canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject& panel = PopUp(scene, canvas, "RateMe", {720, 470}, &root);
    Label(scene, panel, "Title", Id::RATE_TITLE, At(TOP, {0, 26}, {660, 60}), MEDIUM_TEXT,
          engine::TextAlignment::MiddleCenter, true, Palette::ACCENT);
    Label(scene, panel, "Text", Id::RATE_TEXT, At(TOP, {0, 96}, {660, 76}), SMALL_TEXT);

    auto& manager = canvas.AddComponent<game::RateMeManager>();
    manager.rateMePanel = root;
    engine::SceneObject& row = Group(scene, panel, "Stars", At(TOP, {0, 196}, {STAR_STEP * STAR_COUNT, 100}));
    // Pushed left to right, so the front entry below is the leftmost star; front() also needs
    // STAR_COUNT to be at least 1.
    for (int i = 0; i < STAR_COUNT; ++i) manager.starsToggles.push_back(&Star(scene, row, i));
    // A rating is at least one star: the first is ticked and not the player's to clear.
    engine::Toggle& first = *manager.starsToggles.front();
    first.SetIsOn(true, false);
    first.interactable = false;

    // At 300 wide and 170 either side of the middle, the two buttons keep 40 units between them.
    manager.laterButton = &TextButton(scene, panel, "RateLaterButton", Id::RATE_LATER,
                                      At(BOTTOM, {-170, -30}, {300, 90}), Palette::PANEL);
    manager.rateButton = &TextButton(scene, panel, "RateButton", Id::RATE_BUTTON,
                                     At(BOTTOM, {170, -30}, {300, 90}), Palette::ACCENT);
    return *root;
}

}  // namespace content
