#pragma once
// Templates: object trees described by data (JSON), instantiated into a scene.
//
//   {"name": "Car", "tag": "Untagged", "layer": "Vehicle", "active": true,
//    "position": [0, 0, 0], "rotation": [pitch, yaw, roll], "scale": [1, 1, 1],
//    "components": [{"type": "BoxCollider", "size": [2, 1, 4]}, ...],
//    "children": [ ...same shape... ]}
//
// Each component "type" must be registered with a factory that adds the component to the object and
// applies its settings. The whole tree is built inside a Scene::Batch, so OnCreate/OnEnable run only
// once every setting is in place. An unknown type or a bad field is logged and skipped.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace engine {

class Component;
class Scene;
class SceneObject;

namespace Templates {

using ComponentFactory = std::function<void(SceneObject&, const nlohmann::json& settings)>;

void RegisterComponent(const std::string& type, ComponentFactory factory);
bool IsRegistered(std::string_view type);

// Builds the tree as described (names unchanged).
SceneObject& Build(Scene& scene, const nlohmann::json& description, SceneObject* parent = nullptr);
// A fresh copy whose root name is the template's name followed by "(Clone)", placed at a world pose.
SceneObject& Instantiate(Scene& scene, const nlohmann::json& description, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);

// Reading helpers for factories: missing or mistyped fields keep `fallback` (mistyped ones are logged).
float ReadFloat(const nlohmann::json& j, std::string_view key, float fallback);
int ReadInt(const nlohmann::json& j, std::string_view key, int fallback);
bool ReadBool(const nlohmann::json& j, std::string_view key, bool fallback);
std::string ReadString(const nlohmann::json& j, std::string_view key, std::string_view fallback);
Vector2 ReadVector2(const nlohmann::json& j, std::string_view key, Vector2 fallback);
Vector3 ReadVector3(const nlohmann::json& j, std::string_view key, Vector3 fallback);
Color ReadColor(const nlohmann::json& j, std::string_view key, Color fallback);

void Reset();  // forgets registrations (tests)

}  // namespace Templates
}  // namespace engine
