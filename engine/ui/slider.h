#pragma once
// A horizontal slider (volume). The value is kept within [minValue, maxValue] and, with wholeNumbers,
// rounded to an integer. OnValueChanged carries the new value. Dragging maps the pointer's x across the
// slider's UiRect, left = minValue.

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> OnValueChanged;

    // The value within the current limits.
    float Value() const;
    void SetValue(float value, bool notify = true);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void PointerDown(Vector2 screenPoint) override;
    void PointerDrag(Vector2 screenPoint) override;

private:
    float Constrained(float value) const;
    void FollowPointer(Vector2 screenPoint);

    float value_ = 0.0f;
};

}  // namespace engine
