#pragma once
// The menu tutorial's masks and panels, over the menu and inside the garage, and the tutorial that
// shows them by step (game/ui/tutorial_manager.h). The cars it uses: the Hyper, the top of the
// catalogue, lent for the first race; the Hatch, the first car after the starter (sold for coins or a few
// gems), given and bought.

namespace engine {
class Button;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class QuickRaceSetter;
class TutorialManager;
}  // namespace game

namespace content {

struct MenuTutorialButtons {
    engine::Button* quickRace = nullptr;
    engine::Button* garage = nullptr;
    engine::Button* season = nullptr;
    game::QuickRaceSetter* quickRaceSetter = nullptr;
};

inline constexpr const char* TUTORIAL_BASIC_CAR = "car_hatch";
inline constexpr const char* TUTORIAL_PRO_CAR = "car_hyper";

struct MenuTutorial {
    // The menu's masks and explanation: the menu hides it with its other objects while the garage is open.
    engine::SceneObject* group = nullptr;
    // On an object of its own, so it follows the garage's steps too.
    game::TutorialManager* manager = nullptr;
};

// The menu's masks and explanation, in a group named "Tutorial" under `canvas`, and the tutorial.
MenuTutorial BuildMenuTutorial(engine::Scene& scene, engine::SceneObject& canvas,
                               const MenuTutorialButtons& buttons);
// The garage's masks and buy panel, inside `garage` (its root), wired to the menu's tutorial. Call after
// BuildMenuTutorial and after the garage's own buttons are wired, so the tutorial hears the garage's
// opening after the garage has shown its car.
void BuildGarageTutorial(engine::Scene& scene, game::TutorialManager& tutorial, engine::SceneObject& garage,
                         engine::Button& openButton);

}  // namespace content
