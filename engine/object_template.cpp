/*
 * Turns JSON descriptions into object trees in a scene. Factories are registered by type name
 * first; Build and Instantiate then open a batch and walk the description recursively, creating
 * each object, setting its fields and handing each component entry to its factory. The registry is
 * one map shared by the whole process.
 */
#include "engine/object_template.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine::Templates {
namespace {

// Made on first use, so registration also works during static initialisation. The transparent
// comparator lets a string_view be looked up without making a string.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
    static std::map<std::string, ComponentFactory, std::less<>> factories;
    return factories;
}

int ReadLayer(const nlohmann::json& j) {
    auto it = j.find("layer");
    if (it == j.end()) return Layers::Default;
    // A number is used as given; only names go through the lookup, where a negative result means
    // unknown.
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) {
        int layer = Layers::NameToLayer(it->get<std::string>());
        if (layer >= 0) return layer;
        Log::Warning("Template layer '{}' is unknown; using Default", it->get<std::string>());
    }
    return Layers::Default;
}

void AddComponents(SceneObject& object, const nlohmann::json& list) {
    if (!list.is_array()) return;
    for (const auto& settings : list) {
        std::string type = ReadString(settings, "type", "");
        auto it = Factories().find(type);
        if (it == Factories().end()) {
            Log::Warning("Template '{}': component type '{}' is not registered", object.name, type);
            // Only this entry is dropped; the rest of the list is still built.
            continue;
        }
        it->second(object, settings);
    }
}

// An object's components are added before its children exist, so a factory can't find child
// objects yet.
SceneObject& BuildTree(Scene& scene, const nlohmann::json& d, SceneObject* parent) {
    SceneObject& object = scene.CreateObject(ReadString(d, "name", "Object"), parent);
    object.tag = ReadString(d, "tag", "Untagged");
    object.SetLayer(ReadLayer(d));
    Transform& t = object.GetTransform();
    t.localPosition = ReadVector3(d, "position", Vector3::Zero());
    t.localRotation = Quaternion::Euler(ReadVector3(d, "rotation", Vector3::Zero()));
    t.localScale = ReadVector3(d, "scale", Vector3::One());
    if (!ReadBool(d, "active", true)) object.SetActive(false);
    if (auto it = d.find("components"); it != d.end()) AddComponents(object, *it);
    if (auto it = d.find("children"); it != d.end() && it->is_array())
        for (const auto& child : *it) BuildTree(scene, child, &object);
    return object;
}

}  // namespace

void RegisterComponent(const std::string& type, ComponentFactory factory) {
    // Registering a type again replaces its earlier factory.
    Factories()[type] = std::move(factory);
}

bool IsRegistered(std::string_view type) { return Factories().find(type) != Factories().end(); }

SceneObject& Build(Scene& scene, const nlohmann::json& description, SceneObject* parent) {
    Scene::Batch batch(scene);
    return BuildTree(scene, description, parent);
}

SceneObject& Instantiate(Scene& scene, const nlohmann::json& description, Vector3 position,
                         Quaternion rotation, SceneObject* parent) {
    Scene::Batch batch(scene);
    SceneObject& root = BuildTree(scene, description, parent);
    root.name += "(Clone)";
    // Replaces the position and rotation the description gave the root, but keeps its scale. Done
    // while the batch is still open, as is the renaming, so the creation callbacks see the final
    // name and pose.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

void Reset() { Factories().clear(); }

}  // namespace engine::Templates
