#pragma once
// A picture or a plain coloured panel filling its UiRect. An empty sprite name draws a flat panel of
// `color`. A fill amount below 1 shows only part of it (a fuel gauge, a timer ring).
//
// With raycastTarget set, the image also stops the pointer: a click on it goes to the Button, Toggle
// or Slider on its object or above it, or to nothing (a pop-up's backdrop shields what is behind it).

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class FillMethod {
    Horizontal,  // revealed from the left edge
    Vertical,    // revealed from the bottom edge
    Radial,      // revealed clockwise from twelve o'clock
};

class Image : public Component {
public:
    std::string sprite;  // resource name under "UIReferences/", or empty for a flat panel
    Color color = Color::White();
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;

    // The part shown, clamped to 0..1 (a NaN shows nothing).
    float ShownFraction() const { return fillAmount >= 0.0f ? Mathf::Clamp01(fillAmount) : 0.0f; }
};

}  // namespace engine
