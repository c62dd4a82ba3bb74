#include "content/time_trial_screen.h"

#include <string>

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/ui/time_trial_hud.h"

namespace content {

namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vector2;

// Lined up with the race's times panel above it (its width, the HUD's margin).
constexpr float MARGIN = 20.0f;
constexpr float PANEL_TOP = MARGIN + 148.0f + 10.0f;
constexpr Vector2 PANEL_SIZE{270, 120};
constexpr float ROW_STEP = 34.0f;

engine::Text& Row(engine::Scene& scene, SceneObject& panel, const char* name, int caption, int row, int size,
                  engine::Color color) {
    const float y = 8.0f + ROW_STEP * static_cast<float>(row);
    Label(scene, panel, std::string(name) + "Label", caption, At(TOP_LEFT, {16, y}, {120, 30}), 18,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    return Value(scene, panel, std::string(name) + "Text", At(TOP_RIGHT, {-16, y}, {130, 30}), size,
                 TextAlignment::MiddleRight, true, color);
}

}  // namespace

void BuildTimeTrialPanel(engine::Scene& scene, SceneObject& hud) {
    engine::Image& panel =
        Panel(scene, hud, "TimeTrialPanel", At(TOP_RIGHT, {-MARGIN, PANEL_TOP}, PANEL_SIZE), Palette::PANEL);
    SceneObject& box = panel.Object();
    auto& setter = box.AddComponent<game::TimeTrialHud>();
    setter.panel = &box;
    setter.ahead = Palette::GOOD;
    setter.behind = Palette::BAD;
    setter.even = Palette::TEXT;
    setter.ghostSplitText = &Row(scene, box, "GhostSplit", Id::TIME_TRIAL_GHOST, 0, 30, Palette::TEXT);
    setter.lastLapText = &Row(scene, box, "LastLap", Id::TIME_TRIAL_LAST_LAP, 1, 26, Palette::TEXT);
    setter.ghostLapText = &Row(scene, box, "GhostLap", Id::TIME_TRIAL_GHOST_LAP, 2, 26, Palette::COIN);
}

}  // namespace content
