/*
 * Adds a pop-up of test tools to a screen, and the button that opens it, when the developer switch
 * is on. The hack, track, erase and screenshot controls do no work themselves: they write fields
 * and raise a flag on a component that carries out the request. The switch is read while a screen
 * is being built, so it has to be set before that; turning it later neither adds nor removes a
 * panel.
 */
#include "content/dev_panel.h"

#include "content/screen_builder.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/localisation/sentence_id.h"
#include "game/progression/stage_manager.h"
#include "game/services/capture_screenshot.h"
#include "game/services/delete_pps.h"
#include "game/devtools/hack_tool.h"
#include "game/devtools/super_cheto.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;

// One value for the whole process, off until EnableDeveloperPanel is called. The boot scene reads
// it too, for the advert test panel.
bool developerPanel = false;

// What the hack button gives each time.
constexpr int HACK_COINS = 1000;
constexpr int HACK_HARD_COINS = 50;
constexpr int HACK_PX = 500;

constexpr float ROW_WIDTH = 560.0f;
constexpr float ROW_HEIGHT = 72.0f;
constexpr float ROW_STEP = 84.0f;
constexpr float FIRST_ROW_Y = 96.0f;

// Rows are counted from 0 and lie 84 apart, 12 of it gap. Row 4, the last one used, runs from 432
// to 504, and the close button starts at 640 - 24 - 76 = 540, so no further row fits without a
// taller panel.
Place Row(int row) {
    return At(TOP, {0, FIRST_ROW_Y + ROW_STEP * static_cast<float>(row)}, {ROW_WIDTH, ROW_HEIGHT});
}

engine::Button& ToolButton(engine::Scene& scene, engine::SceneObject& panel, const char* name, int sentence,
                           int row) {
    return TextButton(scene, panel, name, sentence, Row(row), Palette::PANEL, SMALL_TEXT + 4);
}

// The next quick-race track, 0 to the last quick-race stage; moving it points the next quick race there.
void TrackRow(engine::Scene& scene, engine::SceneObject& panel, game::HackTool& hack, int row) {
    // The row is split in two halves of 280, with the label centred at -140 and the slider at
    // +140. The slider is 44 high in a row of 72, so 14 more units down centre it.
    const Place place = Row(row);
    Label(scene, panel, "DevTrackLabel", Id::DEV_NEXT_TRACK,
          At(TOP, {-ROW_WIDTH / 4, place.position.y}, {ROW_WIDTH / 2, ROW_HEIGHT}), SMALL_TEXT,
          engine::TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    engine::SceneObject& track =
        Group(scene, panel, "DevTrackSlider",
              At(TOP, {ROW_WIDTH / 4, place.position.y + 14}, {ROW_WIDTH / 2 - 40, 44}));
    auto& slider = track.AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = game::StageManager::QUICK_RACE_STAGES - 1;
    slider.wholeNumbers = true;
    // Starts from the quick-race counter in the stored preferences, so the slider shows the track
    // that is due now; 0 when nothing is stored.
    hack.forceTrackNumber = engine::Prefs::GetInt(game::StageManager::QUICK_RACE_COUNTER_KEY, 0);
    // Set before the listener is added, so showing the stored number does not raise the hack flag.
    slider.SetValue(static_cast<float>(hack.forceTrackNumber), false);
    slider.OnValueChanged.Add(&slider, [tool = &hack](float value) {
        tool->forceTrackNumber = static_cast<int>(value);
        tool->hack = true;
    });
}

}  // namespace

void EnableDeveloperPanel(bool enabled) { developerPanel = enabled; }

bool DeveloperPanelEnabled() { return developerPanel; }

engine::SceneObject* BuildDevPanel(engine::Scene& scene, engine::SceneObject& canvas) {
    if (!developerPanel) return nullptr;
    engine::SceneObject* root = nullptr;
    engine::SceneObject& panel = PopUp(scene, canvas, "DevPanel", {680, 640}, &root);
    Label(scene, panel, "Title", Id::DEV_TITLE, At(TOP, {0, 24}, {620, 56}), MEDIUM_TEXT,
          engine::TextAlignment::MiddleCenter, true, Palette::ACCENT);

    auto& hack = root->AddComponent<game::HackTool>();
    engine::Button& give = ToolButton(scene, panel, "DevHackButton", Id::DEV_HACK, 0);
    // The amounts are written again at each press, and the flag that asks for them comes last.
    give.OnClick.Add(&give, [tool = &hack] {
        tool->coins = HACK_COINS;
        tool->hardCoins = HACK_HARD_COINS;
        tool->pxPoints = HACK_PX;
        tool->hack = true;
    });
    engine::Button& super = ToolButton(scene, panel, "DevSuperButton", Id::DEV_SUPER, 1);
    // Each press drops a fresh SuperCheto into the menu, which pays when it starts.
    super.OnClick.Add(&super,
                      [&scene] { scene.CreateObject("SuperCheto").AddComponent<game::SuperCheto>(); });
    TrackRow(scene, panel, hack, 2);

    auto& prefs = root->AddComponent<game::DeletePPs>();
    engine::Button& erase = ToolButton(scene, panel, "DevDeletePrefsButton", Id::DEV_DELETE_PREFS, 3);
    erase.OnClick.Add(&erase, [tool = &prefs] { tool->deletePrefs = true; });
    // The panel closes first, so the picture shows the menu rather than the tools.
    engine::Button& shot = ToolButton(scene, panel, "DevScreenshotButton", Id::DEV_SCREENSHOT, 4);
    CloseOnClick(shot, *root);
    shot.OnClick.Add(&shot, [] {
        // Looked up at the press and in the persistent scene, so the request does not depend on
        // the pop-up that has just closed. Without such a component the button only closes the
        // panel.
        if (auto* capture = engine::SceneManager::Persistent().FindComponent<game::CaptureScreenshot>())
            capture->capture = true;
    });
    CloseOnClick(TextButton(scene, panel, "DevCloseButton", Id::CLOSE, At(BOTTOM, {0, -24}, {260, 76}),
                            Palette::ACCENT),
                 *root);

    // On the canvas, not inside the pop-up, so it stays when the pop-up is hidden.
    engine::Button& open = TextButton(scene, canvas, "DevButton", Id::DEV_BUTTON,
                                      At(BOTTOM_LEFT, {20, -48}, {120, 96}), Palette::BAD, SMALL_TEXT + 4);
    open.OnClick.Add(&open, [popUp = root] { popUp->SetActive(true); });
    return root;
}

}  // namespace content
