/*
 * Registers the factories that build the racer pointer and the name tag from JSON scene data.
 */
#include "game/ui/race_screen_components.h"

#include <nlohmann/json.hpp>

#include "engine/object_template.h"
#include "engine/scene_object.h"
#include "game/ui/racer_name_tag.h"
#include "game/ui/racer_pointer.h"

namespace game {

// Must run before a template that names either component is built.
void RegisterRaceScreenComponents() {
    using namespace engine::Templates;
    RegisterComponent("RacerPointer", [](engine::SceneObject& object, const nlohmann::json& s) {
        auto& pointer = object.AddComponent<RacerPointer>();
        // The component's own initial value is passed as the default for a setting the data leaves
        // out.
        pointer.height = ReadFloat(s, "height", pointer.height);
        pointer.color = ReadColor(s, "color", pointer.color);
    });
    RegisterComponent("RacerNameTag", [](engine::SceneObject& object, const nlohmann::json& s) {
        auto& tag = object.AddComponent<RacerNameTag>();
        tag.height = ReadFloat(s, "height", tag.height);
    });
}

}  // namespace game
