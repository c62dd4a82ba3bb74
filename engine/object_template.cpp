#include "engine/object_template.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine::Templates {
namespace {

std::map<std::string, ComponentFactory, std::less<>>& Factories() {
    static std::map<std::string, ComponentFactory, std::less<>> factories;
    return factories;
}

int ReadLayer(const nlohmann::json& j) {
    auto it = j.find("layer");
    if (it == j.end()) return Layers::Default;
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
            continue;
        }
        it->second(object, settings);
    }
}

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

template <class T, class Check>
T Read(const nlohmann::json& j, std::string_view key, T fallback, Check isRightType) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!isRightType(*it)) {
        Log::Warning("Setting '{}' has the wrong type; keeping its default", key);
        return fallback;
    }
    return it->template get<T>();
}

}  // namespace

void RegisterComponent(const std::string& type, ComponentFactory factory) {
    Factories()[type] = std::move(factory);
}

bool IsRegistered(std::string_view type) { return Factories().find(type) != Factories().end(); }

SceneObject& Build(Scene& scene, const nlohmann::json& description, SceneObject* parent) {
    Scene::Batch batch(scene);
    return BuildTree(scene, description, parent);
}

SceneObject& Instantiate(Scene& scene, const nlohmann::json& description, Vector3 position, Quaternion rotation,
                         SceneObject* parent) {
    Scene::Batch batch(scene);
    SceneObject& root = BuildTree(scene, description, parent);
    root.name += "(Clone)";
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

float ReadFloat(const nlohmann::json& j, std::string_view key, float fallback) {
    return Read<float>(j, key, fallback, [](const nlohmann::json& v) { return v.is_number(); });
}
int ReadInt(const nlohmann::json& j, std::string_view key, int fallback) {
    return Read<int>(j, key, fallback, [](const nlohmann::json& v) { return v.is_number_integer(); });
}
bool ReadBool(const nlohmann::json& j, std::string_view key, bool fallback) {
    return Read<bool>(j, key, fallback, [](const nlohmann::json& v) { return v.is_boolean(); });
}
std::string ReadString(const nlohmann::json& j, std::string_view key, std::string_view fallback) {
    return Read<std::string>(j, key, std::string(fallback), [](const nlohmann::json& v) { return v.is_string(); });
}

Vector3 ReadVector3(const nlohmann::json& j, std::string_view key, Vector3 fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        Log::Warning("Setting '{}' is not a 3-vector; keeping its default", key);
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

Color ReadColor(const nlohmann::json& j, std::string_view key, Color fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string()) return Color::FromHex(it->get<std::string>().c_str(), fallback);
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        bool numbers = true;
        for (const auto& v : *it) numbers = numbers && v.is_number();
        if (numbers)
            return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                    it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
    }
    Log::Warning("Setting '{}' is not a colour; keeping its default", key);
    return fallback;
}

void Reset() { Factories().clear(); }

}  // namespace engine::Templates
