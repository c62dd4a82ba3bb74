#pragma once
// The race screen, drawn from the race's screen model (RaceUI): position and lap top-left with the
// running order, times top-right, speed bottom-centre, the countdown in the middle, race messages,
// wrong-way and penalty signs, name tags and pointers over the cars, the touch controls and the view
// switch. The pause button and the pause and failure pop-ups are the race scene's own widgets, drawn
// with every other screen. Labels come from the translation table.
//
// The view switch is pressed here but acted on after the frame (TakeAction), so the game never changes
// state from inside drawing.

#include <string>
#include <vector>

#include "engine/math.h"
#include "frontend/scene_renderer.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Scene;
}
namespace game {
class RaceUI;
class RacerNameTag;
class RacerPointer;
}  // namespace game

namespace frontend {

class RaceHud {
public:
    enum class Action { None, SwitchView };

    // Fonts of the three sizes, smallest first (bold).
    void SetFonts(ImFont* small, ImFont* medium, ImFont* large) {
        fonts_[0] = small;
        fonts_[1] = medium;
        fonts_[2] = large;
    }
    // Draws the screen of the race running in the active scene, if any. `view` projects the tags.
    void Draw(ImDrawList& list, int width, int height, const ViewSetup& view);
    // The touch scheme's on-screen controls as the pointer holds them this frame: steer -1 (left), 0 or
    // 1 (right), and either brake pad (the hand brake, and the brake zones' press). The window feeds them to
    // the input model with the keyboard's.
    float TouchSteer() const { return touchSteer_; }
    bool TouchHandBrake() const { return touchHandBrake_; }
    // The button released over this frame, once; then None.
    Action TakeAction();
    // Carries an action out (switches the race camera's view).
    static void Apply(Action action);

private:
    struct Ui;
    enum Label {
        POSITION,
        LAP,
        TIME,
        BEST,
        GO,
        PENALTY,
        WRONG_WAY,
        NEXT_OUT,
        TIME_LEFT,
        LAST_PLACE,
        LAPS_LEFT,
        TRAP_TOTAL,
        IN_DANGER,
        LABELS
    };
    // Labels are read from the translation table once per scene, not built every frame.
    void RefreshLabels();
    bool Button(Ui& ui, int id, engine::Vector2 center, engine::Vector2 size);
    // `keepClear` lists the HUD's panels (min x, min y, max x, max y) that name tags must not cover.
    void DrawMarkers(Ui& ui, const ViewSetup& view, const float (*keepClear)[4], int keepClearCount);

    // `tutorial`: the touch-controls tutorial's layout is up (framed, labelled pads).
    void DrawTouchControls(Ui& ui, bool tutorial);
    static bool TutorialLayoutShown();
    // Top-centre: the mode's own read-out (time to the next elimination, time left, laps left, trap
    // total) with what the latest gate gave and the mode's warning under it; returns its bottom edge.
    float DrawModePanel(Ui& ui, const game::RaceUI& model, float top);

    ImFont* fonts_[3] = {};
    float touchSteer_ = 0.0f;
    bool touchHandBrake_ = false;
    std::string labels_[LABELS];
    const engine::Scene* labelScene_ = nullptr;
    std::vector<game::RacerPointer*> pointers_;
    std::vector<game::RacerNameTag*> tags_;
    int pressedId_ = 0;
    Action action_ = Action::None;
};

}  // namespace frontend
