#pragma once
// Routes the input model's pointer to the widgets of a scene, the same way for the front end and for
// tests: a press goes to the widget UiHitTest finds, drags follow that widget while held, and the
// release tells it whether the pointer came up over it (only then does a Button click).
// One per pointer; call Update once a frame after the pointer state for that frame is set.

#include "engine/math.h"

namespace engine {

class Scene;
class Selectable;

class UiPointer {
public:
    void Update(Scene& scene);
    // The widget held down right now, if any.
    Selectable* Held() const { return held_; }
    // Forgets the held widget without telling it (its scene is going away).
    void Cancel();

private:
    bool StillInScene(const Scene& scene) const;

    const Scene* scene_ = nullptr;
    Selectable* held_ = nullptr;
};

}  // namespace engine
