#pragma once
// The visible side of a car's wheels: every frame each wheel model is put where the suspension holds the
// wheel, turned by its steer yaw and spun by the ground speed under it. Reads the ArcadeCar on the same
// object and never feeds back into its physics. An axle without wheel models is left alone.

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class ArcadeCar;
struct Axle;
struct WheelData;

class WheelVisuals : public engine::Component {
public:
    void OnStart() override;
    void OnLateFrame() override;

    // Places and spins every wheel model of `car`, `dt` seconds after the last time.
    static void ApplyVisual(ArcadeCar& car, float dt);
    // Where the wheel model of one wheel goes: hanging lengthRelaxed below its attach point when fully
    // extended, at the attach point when fully compressed; turned by steer yaw and spun by its rotation.
    // The left model (index 0) is turned half a turn about up, so its spin is mirrored.
    static void CalculateWheelVisualTransform(const ArcadeCar& car, engine::Vector3 wsAttachPoint,
                                              engine::Vector3 wsDownDirection, const Axle& axle,
                                              const WheelData& data, int wheelIndex, engine::Vector3& pos,
                                              engine::Quaternion& rot);
    // Adds the spin of `dt` seconds of rolling: the body's velocity at the touch point (or at the model
    // when the wheel is in the air) along the wheel's heading, over the radius.
    static void CalculateWheelRotationFromSpeed(const ArcadeCar& car, const Axle& axle, WheelData& data,
                                                engine::Vector3 wsPos, float dt);

private:
    ArcadeCar* car_ = nullptr;
};

}  // namespace game
