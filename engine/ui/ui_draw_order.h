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
// The whole screen: the active scene's canvases (none when `active` is null) and the persistent
// scene's, merged by sortOrder, the persistent scene's on top of equal ones. `scratch` holds the
// persistent scene's list; reuse both vectors across frames to avoid allocating.
void ScreenCanvases(const Scene* active, const Scene& persistent, std::vector<Canvas*>& out,
                    std::vector<Canvas*>& scratch);

}  // namespace UiDrawOrder

}  // namespace engine
