#pragma once
// One mask of the menu tutorial: the screen dimmed all round one live button, an outline pulsing round
// that button and a hint bobbing above it, an arrow under the hint pointing down at the button (the hint
// goes below the button, its arrow pointing up, when there is no room above). The dim is four panels framing
// the button, each stopping the pointer (a side panel's pointer area reaches up above the button, where the
// top panel stops it too), so only the button can be pressed and only it can take the keyboard or gamepad
// focus (the focus goes only where a press would reach). The frame follows the button each frame, so it stays
// true when the window changes shape.

#include <array>

#include "engine/component.h"

namespace engine {
class Image;
struct Rect;
class SceneObject;
class UiRect;
}  // namespace engine

namespace game {

class TutorialMask : public engine::Component {
public:
    // Above, below, left of and right of the button; children of the mask, which covers the screen.
    static constexpr int PIECES = 4;
    // The outline stands this far out from the button; the hint this far above it, leaving room for
    // its arrow, whose tip touches the outline at the bottom of the bob.
    static constexpr float OUTLINE_GAP = 8.0f;
    static constexpr float HINT_GAP = 34.0f;
    // A hint over a button near a side keeps this far from that side of the screen rather than run off
    // its edge (the garage's way back sits in the top-left corner).
    static constexpr float SIDE_MARGIN = 16.0f;
    static constexpr float BOB_HEIGHT = 8.0f;
    static constexpr float BOB_PER_SECOND = 3.0f;
    static constexpr float ARROW_WIDTH = 40.0f;
    static constexpr float ARROW_HEIGHT = 20.0f;
    // The arrow keeps this far from the hint's ends, clear of its rounded corners.
    static constexpr float ARROW_INSET = 16.0f;
    // The arrow's pictures (drawn as icons when there is no picture file).
    static constexpr const char* ARROW_DOWN_SPRITE = "arrowDown";
    static constexpr const char* ARROW_UP_SPRITE = "arrowUp";

    engine::UiRect* hole = nullptr;
    std::array<engine::Image*, PIECES> pieces{};
    // Drawn over the dim round the hole (no pointer target); its alpha pulses.
    std::array<engine::Image*, PIECES> outline{};
    // Sits above the hole, or below it when there is no room above.
    engine::UiRect* hint = nullptr;
    // Between the hint and the button, pointing at the button's middle as far as the hint's width allows.
    engine::Image* arrow = nullptr;
    // A card the player reads first: while it is up the mask only dims, its outline, hint and arrow
    // wait, so they neither peek out from under the card nor point past it.
    engine::SceneObject* heldBy = nullptr;

    void Fit();
    void OnEnable() override;
    void OnFrame() override;

private:
    void PlaceArrow(const engine::Rect& hintArea, bool above, float buttonMiddle);
    void ShowPointers(bool shown);
};

}  // namespace game
