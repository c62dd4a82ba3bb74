/*
 * Turns pointer positions into values through one chain: FollowPointer finds the fraction across
 * the rect, SetNormalizedValue maps it onto the limits, and SetValue constrains, stores and
 * announces it.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/ui_rect.h"

namespace engine {

float Slider::Constrained(float value) const {
    // The limits may be given in reverse, so they are sorted before clamping.
    float lo = std::fmin(minValue, maxValue);
    float hi = std::fmax(minValue, maxValue);
    if (std::isnan(value)) value = lo;
    value = Mathf::Clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

// Constrained again on reading, because the public limits can change after the value was stored.
float Slider::Value() const { return Constrained(value_); }

void Slider::SetValue(float value, bool notify) {
    // Compared in constrained form, so a drag that rounds to the same whole number raises nothing.
    float before = Value();
    value_ = Constrained(value);
    if (notify && value_ != before) OnValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
    // Equal limits leave no range to divide by.
    return maxValue != minValue ? Mathf::InverseLerp(minValue, maxValue, Value()) : 0.0f;
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)), notify);
}

void Slider::FollowPointer(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    const UiRect* rect = GetComponent<UiRect>();
    if (rect == nullptr) return;
    Rect screen = rect->ScreenRect();
    if (screen.width <= 0.0f) return;
    // At x = 150 over a rect starting at 100 and 200 wide, t is 0.25; pointers beyond either edge
    // are clamped to the ends.
    SetNormalizedValue((screenPoint.x - screen.x) / screen.width);
}

void Slider::PointerDown(Vector2 screenPoint) {
    Selectable::PointerDown(screenPoint);
    FollowPointer(screenPoint);
}

void Slider::PointerDrag(Vector2 screenPoint) {
    if (pressed) FollowPointer(screenPoint);
}

}  // namespace engine
