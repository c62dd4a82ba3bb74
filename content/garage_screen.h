#pragma once
// The garage, inside the menu scene: a showroom with every car of the catalogue on a turntable, the car
// browser and panel over it, the upgrade pop-up, and the menu camera's two views. The menu opens it with
// the Garage button; its Back button returns to the menu.

#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct MenuViews {
    // The menu's own objects, hidden while the garage is open (its background hides the showroom).
    std::vector<engine::SceneObject*> menuObjects;
};

// Builds the garage into the menu's canvas (hidden) and the showroom into the scene; returns the
// garage's root. `openButton` opens it.
engine::SceneObject& BuildGarage(engine::Scene& scene, engine::SceneObject& canvas,
                                 engine::SceneObject& openButton, const MenuViews& menu);

}  // namespace content
