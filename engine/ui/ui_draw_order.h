#pragma once
// The order screens are drawn in, shared by the front end and UiHitTest: outermost canvases from the
// bottom up (lower sortOrder first, equal ones in hierarchy order), each drawn depth first, a parent
// before its children and siblings in order. Inactive objects are not drawn, nor is anything under a
// disabled canvas (nested ones included).

#include <vector>

namespace engine {

class Canvas;
class Scene;

namespace UiDrawOrder {

// Fills `out` (cleared first) with the outermost active canvases, bottom first. Reuse `out` across
// frames to avoid allocating.
void Canvases(const Scene& scene, std::vector<Canvas*>& out);

}  // namespace UiDrawOrder

}  // namespace engine
