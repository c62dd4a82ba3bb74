#pragma once
// One mask of the menu tutorial: the screen dimmed all round one live button, an outline pulsing round
// that button and a hint bobbing above it. The dim is four panels framing the button, each stopping the
// pointer (a side panel's pointer area reaches up above the button, where the top panel stops it too),
// so only the button can be pressed and only it can take the keyboard or gamepad focus (the
// focus goes only where a press would reach). The frame follows the button each frame, so it stays
// true when the window changes shape.

#include <array>

#include "engine/component.h"

namespace engine {
class Image;
class UiRect;
}  // namespace engine

namespace game {

class TutorialMask : public engine::Component {
public:
    // Above, below, left of and right of the button; children of the mask, which covers the screen.
    static constexpr int PIECES = 4;
    // The outline stands this far out from the button; the hint this far above it.
    static constexpr float OUTLINE_GAP = 8.0f;
    static constexpr float HINT_GAP = 18.0f;
    static constexpr float BOB_HEIGHT = 8.0f;
    static constexpr float BOB_PER_SECOND = 3.0f;

    engine::UiRect* hole = nullptr;
    std::array<engine::Image*, PIECES> pieces{};
    // Drawn over the dim round the hole (no pointer target); its alpha pulses.
    std::array<engine::Image*, PIECES> outline{};
    // Sits above the hole, or below it when there is no room above.
    engine::UiRect* hint = nullptr;

    void Fit();
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace game
