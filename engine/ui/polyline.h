#pragma once
// A line drawn through points inside its UiRect (a map outline, a graph). Points are fractions of the
// rect, x to the right and y down, so the drawing scales with the rect; a closed line joins the last
// point back to the first.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Polyline : public Component {
public:
    std::vector<Vector2> points;
    Color color = Color::White();
    float thickness = 6.0f;  // canvas units
    bool closed = true;
};

}  // namespace engine
