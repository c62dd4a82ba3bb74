/*
 * Turns the JSON description of a widget into a live component on a scene object. Registration
 * ties each type name to an adder; the adder first adds the component, then overwrites its fields
 * from the JSON. Each field's current value is usually passed as the fallback, so a key left out
 * keeps the default declared in the component's class. The adders share no state, and those for
 * pressable widgets go through one helper for their common flags.
 */
#include "engine/ui/ui_components.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

using nlohmann::json;
using Templates::ReadBool;
using Templates::ReadFloat;
using Templates::ReadInt;
using Templates::ReadString;
using Templates::ReadVector2;

// The position of the matching name is cast straight to the enum, so `names` must follow the
// declaration order of an enum counting up from 0. "LowerLeft" is found at index 6, which is
// TextAlignment::LowerLeft.
template <class E, std::size_t N>
E ReadEnum(const json& j, std::string_view key, E fallback, const std::array<std::string_view, N>& names) {
    // A missing key is normal and stays silent; only a key that is present but matches no name
    // gets the warning below.
    if (j.find(key) == j.end()) return fallback;
    std::string name = ReadString(j, key, "");
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    Log::Warning("Setting '{}' has no value {:?}; keeping its default", key, name);
    return fallback;
}

// In the order of the enums' declarations.
constexpr std::array<std::string_view, 9> ALIGNMENT_NAMES = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<std::string_view, 3> FILL_METHOD_NAMES = {"Horizontal", "Vertical", "Radial"};

// The focus flags, focusFirst and firstReturnPresses, are not read from the data and keep their
// defaults here.
void ReadSelectable(Selectable& s, const json& j) {
    s.interactable = ReadBool(j, "interactable", s.interactable);
    s.raycastTarget = ReadBool(j, "raycastTarget", s.raycastTarget);
}

void AddCanvas(SceneObject& object, const json& j) {
    auto& c = object.AddComponent<Canvas>();
    c.referenceResolution = ReadVector2(j, "referenceResolution", c.referenceResolution);
    c.sortOrder = ReadInt(j, "sortOrder", c.sortOrder);
    c.matchWidthOrHeight = ReadFloat(j, "matchWidthOrHeight", c.matchWidthOrHeight);
}

// With no keys given, the widget is 100 by 100 units, centred on its parent.
void AddUiRect(SceneObject& object, const json& j) {
    auto& r = object.AddComponent<UiRect>();
    r.anchorMin = ReadVector2(j, "anchorMin", r.anchorMin);
    r.anchorMax = ReadVector2(j, "anchorMax", r.anchorMax);
    r.pivot = ReadVector2(j, "pivot", r.pivot);
    r.anchoredPosition = ReadVector2(j, "anchoredPosition", r.anchoredPosition);
    r.sizeDelta = ReadVector2(j, "sizeDelta", r.sizeDelta);
}

void AddText(SceneObject& object, const json& j) {
    auto& t = object.AddComponent<Text>();
    t.text = ReadString(j, "text", t.text);
    t.fontSize = ReadInt(j, "fontSize", t.fontSize);
    t.color = Templates::ReadColor(j, "color", t.color);
    t.alignment = ReadEnum(j, "alignment", t.alignment, ALIGNMENT_NAMES);
    t.bold = ReadBool(j, "bold", t.bold);
}

void AddImage(SceneObject& object, const json& j) {
    auto& i = object.AddComponent<Image>();
    i.sprite = ReadString(j, "sprite", i.sprite);
    i.color = Templates::ReadColor(j, "color", i.color);
    i.fillAmount = ReadFloat(j, "fillAmount", i.fillAmount);
    i.fillMethod = ReadEnum(j, "fillMethod", i.fillMethod, FILL_METHOD_NAMES);
    i.raycastTarget = ReadBool(j, "raycastTarget", i.raycastTarget);
}

void AddButton(SceneObject& object, const json& j) { ReadSelectable(object.AddComponent<Button>(), j); }

void AddToggle(SceneObject& object, const json& j) {
    auto& t = object.AddComponent<Toggle>();
    ReadSelectable(t, j);
    // Set without notifying, so building a screen does not look like the player flipping the
    // switch.
    t.SetIsOn(ReadBool(j, "isOn", false), false);
}

void AddSlider(SceneObject& object, const json& j) {
    auto& s = object.AddComponent<Slider>();
    ReadSelectable(s, j);
    s.minValue = ReadFloat(j, "minValue", s.minValue);
    s.maxValue = ReadFloat(j, "maxValue", s.maxValue);
    s.wholeNumbers = ReadBool(j, "wholeNumbers", s.wholeNumbers);
    // Comes after the limits, which bound the value: with maxValue 10, a value of 3 set earlier
    // would meet the default maximum of 1. Without a "value" key the slider starts at the minimum
    // just read.
    s.SetValue(ReadFloat(j, "value", s.minValue), false);
}

}  // namespace

// Must run before any template naming these types is built.
void RegisterUiComponents() {
    Templates::RegisterComponent("Canvas", AddCanvas);
    Templates::RegisterComponent("UiRect", AddUiRect);
    Templates::RegisterComponent("Text", AddText);
    Templates::RegisterComponent("Image", AddImage);
    Templates::RegisterComponent("Button", AddButton);
    Templates::RegisterComponent("Toggle", AddToggle);
    Templates::RegisterComponent("Slider", AddSlider);
}

}  // namespace engine
