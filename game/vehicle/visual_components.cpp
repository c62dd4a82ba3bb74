/*
 * Ties type names to small builders that create the visual, camera and effect components from a
 * template. Each builder gets the object and its JSON settings, adds the component and copies the
 * settings into its public fields. Numbers, switches, vectors and colours fall back to the value
 * the new component already holds, so their defaults live in the component classes and not here.
 * RegisterVehicleComponents calls this as part of its own registration.
 */
#include "game/vehicle/visual_components.h"

#include <nlohmann/json.hpp>

#include "engine/object_template.h"
#include "engine/scene_object.h"
#include "game/vehicle/blur_controller.h"
#include "game/vehicle/blur_manager.h"
#include "game/vehicle/camera_car.h"
#include "game/vehicle/change_camera.h"
#include "game/vehicle/copy_rotation.h"
#include "game/vehicle/race_camera.h"
#include "game/vehicle/random_distortion.h"
#include "game/vehicle/spark_particles.h"
#include "game/vehicle/wheel_visuals.h"

namespace game {

using engine::SceneObject;
using nlohmann::json;
namespace T = engine::Templates;

void RegisterVisualComponents() {
    // This component takes no settings, hence the unnamed JSON parameter; whatever else the
    // template writes for it is ignored.
    T::RegisterComponent("WheelVisuals", [](SceneObject& o, const json&) { o.AddComponent<WheelVisuals>(); });
    T::RegisterComponent("SparkParticles", [](SceneObject& o, const json& s) {
        auto& c = o.AddComponent<SparkParticles>();
        // The pool limits what rate can do: the default 60 births a second with a life of 0.35 s
        // ask for 21 sparks at once, but SparkParticles holds 16.
        c.rate = T::ReadFloat(s, "rate", c.rate);
        // A lifetime of zero or less shows no sparks: each one ends in the frame it is born,
        // before its age is divided by the lifetime.
        c.lifetime = T::ReadFloat(s, "lifetime", c.lifetime);
        c.speed = T::ReadFloat(s, "speed", c.speed);
        c.spread = T::ReadFloat(s, "spread", c.spread);
        // SparkParticles copies the colour into its renderers once, when it starts, so a later
        // change to this field does not show.
        c.color = T::ReadColor(s, "color", c.color);
    });
    T::RegisterComponent("RaceCamera", [](SceneObject& o, const json& s) {
        auto& c = o.AddComponent<RaceCamera>();
        c.distance = T::ReadFloat(s, "distance", c.distance);
        c.height = T::ReadFloat(s, "height", c.height);
        c.lookHeight = T::ReadFloat(s, "lookHeight", c.lookHeight);
        c.headingSharpness = T::ReadFloat(s, "headingSharpness", c.headingSharpness);
        c.positionSharpness = T::ReadFloat(s, "positionSharpness", c.positionSharpness);
        c.restFieldOfView = T::ReadFloat(s, "restFieldOfView", c.restFieldOfView);
        c.fullSpeedFieldOfView = T::ReadFloat(s, "fullSpeedFieldOfView", c.fullSpeedFieldOfView);
        c.fullSpeedKmh = T::ReadFloat(s, "fullSpeedKmh", c.fullSpeedKmh);
        c.eyeOffset = T::ReadVector3(s, "eyeOffset", c.eyeOffset);
        c.wallMargin = T::ReadFloat(s, "wallMargin", c.wallMargin);
        c.waitForPlayerCarActive = T::ReadBool(s, "waitForPlayerCarActive", c.waitForPlayerCarActive);
    });
    T::RegisterComponent("CameraCar", [](SceneObject& o, const json& s) {
        auto& c = o.AddComponent<CameraCar>();
        // The template key is "target", although the field is called targetPath.
        c.targetPath = T::ReadString(s, "target", "");
        c.distance = T::ReadFloat(s, "distance", c.distance);
        c.targetHeightOffset = T::ReadFloat(s, "targetHeightOffset", c.targetHeightOffset);
        c.cameraHeightOffset = T::ReadFloat(s, "cameraHeightOffset", c.cameraHeightOffset);
    });
    T::RegisterComponent("ChangeCamera", [](SceneObject& o, const json&) { o.AddComponent<ChangeCamera>(); });
    T::RegisterComponent("BlurManager", [](SceneObject& o, const json& s) {
        auto& c = o.AddComponent<BlurManager>();
        c.min = T::ReadFloat(s, "min", c.min);
        c.max = T::ReadFloat(s, "max", c.max);
        c.speed = T::ReadFloat(s, "speed", c.speed);
    });
    // Takes the same three keys as BlurManager, but each type falls back to its own defaults.
    T::RegisterComponent("BlurController", [](SceneObject& o, const json& s) {
        auto& c = o.AddComponent<BlurController>();
        c.min = T::ReadFloat(s, "min", c.min);
        c.max = T::ReadFloat(s, "max", c.max);
        c.speed = T::ReadFloat(s, "speed", c.speed);
    });
    T::RegisterComponent("RandomDistortion", [](SceneObject& o, const json& s) {
        auto& c = o.AddComponent<RandomDistortion>();
        c.min = T::ReadFloat(s, "min", c.min);
        c.max = T::ReadFloat(s, "max", c.max);
        c.speed = T::ReadFloat(s, "speed", c.speed);
        c.work = T::ReadBool(s, "work", c.work);
        c.minTime = T::ReadFloat(s, "minTime", c.minTime);
        c.maxTime = T::ReadFloat(s, "maxTime", c.maxTime);
    });
    T::RegisterComponent("CopyRotation", [](SceneObject& o, const json& s) {
        o.AddComponent<CopyRotation>().wheelPath = T::ReadString(s, "wheel", "");
    });
}

}  // namespace game
