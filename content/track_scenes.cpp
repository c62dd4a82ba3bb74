#include "content/track_scenes.h"

#include <nlohmann/json.hpp>

#include "content/track_builder.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/physics/physics_components.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "game/ui/race_screen_components.h"
#include "game/vehicle/vehicle_components.h"

namespace content {

void RegisterTrackScenes() {
    if (!engine::Templates::IsRegistered("RigidBody")) engine::RegisterPhysicsComponents();
    if (!engine::Templates::IsRegistered("ArcadeCar")) game::RegisterVehicleComponents();
    if (!engine::Templates::IsRegistered("RacerPointer")) game::RegisterRaceScreenComponents();
    // One scene per track file, named after the track, and its mirrored variant "<Track> Mirror", which
    // races the other way round whatever the stage says (stages pick mirror mode themselves).
    for (auto& [file, description] : engine::Resources::LoadJsonFolder("Tracks")) {
        TrackDefinition track;
        track.name = file;
        if (!ParseTrack(description, track)) {
            engine::Log::Error("Track file '{}' is unusable; no scene registered", file);
            continue;
        }
        engine::SceneManager::Register(
            track.name, [track](engine::Scene& scene) { BuildTrackScene(scene, track, false); });
        engine::SceneManager::Register(
            track.name + " Mirror", [track](engine::Scene& scene) { BuildTrackScene(scene, track, true); });
    }
}

}  // namespace content
