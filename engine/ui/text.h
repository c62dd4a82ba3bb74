#pragma once
// A line or block of text inside its UiRect. Holds what to show; the front end lays it out and draws it.

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Where the text sits in its rect: vertical position first, then horizontal.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Component {
public:
    std::string text;
    int fontSize = 24;  // canvas units
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
};

}  // namespace engine
