// Driver input and steering, and the computer driver's path following: Ackermann yaw, the return of the
// wheels to straight, the player's side choice, throttle, hand brake and reverse flags, the turn grip,
// brake lights and brake sparks, and a computer car driving to a point.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::Vector3;

class SteeringTest : public VehicleTest {
protected:
    // A target point on the car, placed in the world.
    FixedTargets& Targets(game::ArcadeCar& car, Vector3 target, Vector3 further) {
        auto& t = car.Object().AddComponent<FixedTargets>();
        engine::SceneObject& a = scene().CreateObject("Target");
        engine::SceneObject& b = scene().CreateObject("AntTarget");
        a.GetTransform().SetPosition(target);
        b.GetTransform().SetPosition(further);
        t.target = &a.GetTransform();
        t.antTarget = &b.GetTransform();
        car.stats = &t;
        return t;
    }
    // Race on, car rolling straight at `speed` m/s along +z.
    void Rolling(game::ArcadeCar& car, float speed) {
        Step(30);
        game::RaceLink::raceStarted = true;
        car.rb->SetVelocity({0.0f, 0.0f, speed});
        Step();
    }
};

TEST_F(SteeringTest, AckermannTurnsTheInnerWheelMore) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    Step();
    const float L = 2.4f, W = 1.5f;
    for (float steer : {-20.0f, -5.0f, 5.0f, 20.0f}) {
        car.axles[0].steerAngle = steer;
        car.CalculateAckermannSteering();
        const float left = car.axles[0].wheelDataL.yawRad;
        const float right = car.axles[0].wheelDataR.yawRad;
        EXPECT_FLOAT_EQ(left, steer * 0.017453292f) << steer;
        EXPECT_NEAR(right, std::atan(L / (L / std::tan(steer * 0.017453292f) - W)), 1e-4f) << steer;
        EXPECT_EQ(right < 0.0f, steer < 0.0f) << steer;
        if (steer < 0.0f) {
            EXPECT_LT(std::fabs(right), std::fabs(left)) << "left turn: the right wheel is outside";
        } else {
            EXPECT_GT(std::fabs(right), std::fabs(left)) << "right turn: the right wheel is inside";
        }
        EXPECT_FLOAT_EQ(car.axles[1].wheelDataL.yawRad, 0.0f);
    }
    // Straight ahead: both wheels straight.
    car.axles[0].steerAngle = 0.0f;
    car.CalculateAckermannSteering();
    EXPECT_EQ(car.axles[0].wheelDataR.yawRad, 0.0f);
}

TEST_F(SteeringTest, AckermannNeedsAFrontSteeringAxle) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    Step();
    car.axles[0].steerAngle = 15.0f;
    car.axles[1].steerAngle = 3.0f;
    engine::LogCapture log;
    car.CalculateAckermannSteering();
    EXPECT_TRUE(log.Contains("Ackermann work only for vehicles with forward steering axle."));
    EXPECT_FLOAT_EQ(car.axles[0].wheelDataL.yawRad, car.axles[0].wheelDataR.yawRad);
    EXPECT_FLOAT_EQ(car.axles[1].wheelDataR.yawRad, 3.0f * 0.017453292f);
}

TEST_F(SteeringTest, HandsOffTheWheelsReturnToStraightFromEitherSide) {
    for (float start : {15.0f, -15.0f}) {
        SetUp();
        Ground();
        game::ArcadeCar& car = DefaultCar();
        car.controllable = true;
        Rolling(car, 15.0f);
        car.axles[0].steerAngle = start;
        Step();
        const float s = car.speedKmH;
        ASSERT_GT(s, 2.0f);  // fast enough for the full reset rate
        const float rate = car.steeringResetSpeed.Evaluate(s);
        EXPECT_NEAR(car.angleReturnSpeedDegPerSec, rate, 1e-3f);
        EXPECT_NEAR(car.axles[0].steerAngle, (std::fabs(start) - rate * 0.02f) * (start > 0 ? 1.0f : -1.0f),
                    1e-3f);
        // It keeps returning at that rate and stops at straight without swinging over.
        float previous = std::fabs(car.axles[0].steerAngle);
        for (int i = 0; i < 200; ++i) {
            Step();
            const float a = car.axles[0].steerAngle;
            EXPECT_TRUE(a == 0.0f || (a > 0.0f) == (start > 0.0f)) << a;
            EXPECT_LE(std::fabs(a), previous);
            previous = std::fabs(a);
        }
        EXPECT_EQ(car.axles[0].steerAngle, 0.0f);
        TearDown();
    }
}

// With the driving assist, hands off the wheels settle at the assist's share of the path-following
// angle instead of straight: the car is eased back towards the racing line, more with a bigger share.
TEST_F(SteeringTest, HandsOffTheAssistTurnsTheWheelsByItsShareOfThePathAngle) {
    float settled[3] = {};
    const float shares[3] = {0.0f, 0.25f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        SetUp();
        Ground();
        game::ArcadeCar& car = DefaultCar();
        car.controllable = true;
        car.steerAssist = shares[i];
        Targets(car, {40.0f, 0.7f, 40.0f}, {80.0f, 0.7f, 80.0f});  // 45 degrees to the right, far off
        Rolling(car, 15.0f);
        Step(60);
        settled[i] = car.axles[0].steerAngle;
        if (shares[i] > 0.0f) {
            EXPECT_NEAR(settled[i], shares[i] * car.steerLimit, 0.5f) << shares[i];
        }
        TearDown();
    }
    EXPECT_EQ(settled[0], 0.0f);
    EXPECT_GT(settled[1], 0.0f);
    EXPECT_GT(settled[2], settled[1]);
}

TEST_F(SteeringTest, ThePlayerPicksTheSideAndThePathPicksTheSize) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    car.controllable = true;
    // A target 30 degrees to the right, far away.
    Targets(car, {50.0f, 0.0f, 86.6f}, {100.0f, 0.0f, 173.2f});
    Rolling(car, 5.0f);
    struct Case {
        float axis;
        float side;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}, Case{0.3f, 1.0f}}) {
        SetHorizontal(c.axis);
        car.rb->SetVelocity({0.0f, 0.0f, 5.0f});
        car.rb->SetAngularVelocity(Vector3::Zero());
        car.GetTransform().SetRotation(engine::Quaternion::Identity());
        Step();
        const float limit = car.GetSteerAngleLimitInDeg(std::fabs(car.speed) * 3.6f);
        const float expected = std::fmin(std::fabs(car.desiredAngle), limit);
        EXPECT_GT(expected, 5.0f);
        EXPECT_NEAR(car.axles[0].steerAngle, expected * c.side, 0.05f) << c.axis;
    }
    // Pointing straight at the target, steering gives nothing.
    car.stats->target->SetPosition(car.GetTransform().Position() + Vector3(0.0f, 0.0f, 80.0f));
    car.stats->antTarget->SetPosition(car.GetTransform().Position() + Vector3(0.0f, 0.0f, 160.0f));
    car.GetTransform().SetRotation(engine::Quaternion::Identity());
    SetHorizontal(1.0f);
    Step();
    EXPECT_NEAR(car.axles[0].steerAngle, 0.0f, 0.5f);
}

TEST_F(SteeringTest, ThrottleHandBrakeAndReverseFlags) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    car.controllable = true;
    Rolling(car, 10.0f);
    EXPECT_TRUE(car.isAcceleration);
    EXPECT_FLOAT_EQ(car.v, 1.0f);

    // A penalty cuts the throttle: the car coasts and rolling friction slows it.
    car.penalty = true;
    const float before = car.GetSpeed();
    Step(100);
    EXPECT_FALSE(car.isAcceleration);
    EXPECT_LT(car.GetSpeed(), before - 0.3f);

    // Hand brake without throttle: the wheels lock.
    SetHandBrake(true);
    Step();
    EXPECT_TRUE(car.isHandBrake);
    EXPECT_TRUE(car.axles[0].handBrakeLeft && car.axles[1].handBrakeRight);
    EXPECT_FALSE(car.isBrake);
    SetHandBrake(false);
    Step();
    EXPECT_FALSE(car.isHandBrake);
    EXPECT_FALSE(car.axles[1].handBrakeLeft);
    car.penalty = false;

    // Rolling backwards faster than 0.5 m/s: no forward throttle; reverse only with "Vertical" < 0.
    car.rb->SetVelocity({0.0f, 0.0f, -3.0f});
    Step();
    EXPECT_FALSE(car.isAcceleration);
    EXPECT_FALSE(car.isReverseAcceleration);
    SetVertical(-1.0f);
    car.rb->SetVelocity({0.0f, 0.0f, -3.0f});
    Step();
    EXPECT_TRUE(car.isReverseAcceleration);
    EXPECT_LT(car.accelerationForceMagnitude, 0.0f);
}

TEST_F(SteeringTest, AngleDirAndTheTargetDirection) {
    struct Case {
        Vector3 target;
        float dir;
    };
    const Case cases[] = {{{1, 0, 1}, 1.0f}, {{-1, 0, 1}, -1.0f}, {{0, 0, 1}, 0.0f}, {{0, 0, -1}, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(game::ArcadeCar::AngleDir(Vector3::Forward(), c.target.Normalized(), Vector3::Up()), c.dir);

    Ground();
    game::ArcadeCar& car = DefaultCar();
    Targets(car, {0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 60.0f});
    Step();
    game::RaceLink::raceStarted = true;
    car.GetTransform().SetRotation(engine::Quaternion::Identity());
    // Straight ahead: 0.  Behind: 180 degrees but no side, so 0.  Above: the same as its projection.
    const float p = car.GetTransform().Position().y;
    car.stats->target->SetPosition({0.0f, p, 30.0f});
    EXPECT_NEAR(car.DesiredAngle(), 0.0f, 1e-3f);
    car.stats->target->SetPosition({0.0f, p, -30.0f});
    EXPECT_EQ(car.DesiredAngle(), 0.0f);
    EXPECT_NEAR(car.desiredAngle, 180.0f, 1e-2f);
    car.stats->target->SetPosition({10.0f, p, 10.0f});
    const float flat = car.DesiredAngle();
    car.stats->target->SetPosition({10.0f, p + 25.0f, 10.0f});
    EXPECT_FLOAT_EQ(car.DesiredAngle(), flat);
    EXPECT_GT(flat, 0.0f);
    // Limited by the steer angle limit at this (standing) speed.
    EXPECT_NEAR(flat, car.steerAngleLimit.Evaluate(0.0f), 1e-3f);
    // The avoidance offset moves the target to the car's right.
    car.stats->target->SetPosition({0.0f, p, 30.0f});
    car.avoidingMultiplier = 5.0f;
    EXPECT_GT(car.DesiredAngle(), 5.0f);
}

TEST_F(SteeringTest, SharpTurnsAtSpeedCostGripOnlyForFastCars) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    Targets(car, {0.0f, 0.0f, 30.0f}, {30.0f, 0.0f, 17.3f});  // the far point 60 degrees off
    Step();
    game::RaceLink::raceStarted = true;
    car.GetTransform().SetRotation(engine::Quaternion::Identity());
    car.slipperyAmount = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    const float p = car.GetTransform().Position().y;
    car.stats->target->SetPosition({30.0f, p, 30.0f});  // 45 degrees to the right
    struct Case {
        float vMax;
        float steer;
        bool slips;
    };
    const Case cases[] = {{200.0f, 10.0f, true}, {200.0f, 3.0f, false}, {140.0f, 10.0f, false}};
    for (const Case& c : cases) {
        car.vMax = c.vMax;
        car.v = 1.0f;
        car.turnSlippery = 1.0f;
        car.cTime = 0.0f;
        car.axles[0].steerAngle = c.steer;
        car.DesiredAngle();
        if (c.slips) {
            EXPECT_NEAR(car.turnSlippery, car.slipperyAmount.Evaluate(std::fabs(car.desiredAngleCos)), 1e-5f);
            EXPECT_LT(car.turnSlippery, 0.95f);
            EXPECT_EQ(car.cTime, 0.0f);
        } else {
            EXPECT_EQ(car.turnSlippery, 1.0f) << c.vMax << " " << c.steer;
            EXPECT_GT(car.cTime, 0.0f);
        }
    }
    // Out of the turn, the grip comes back within 0.8 s.
    car.vMax = 200.0f;
    car.turnSlippery = 0.5f;
    car.cTime = 0.0f;
    car.axles[0].steerAngle = 0.0f;
    for (int i = 0; i < 40; ++i) car.DesiredAngle();
    EXPECT_FLOAT_EQ(car.turnSlippery, 1.0f);
}

TEST_F(SteeringTest, BrakeLightsComeOnWhenTheCarLosesSpeedQuickly) {
    Ground();
    game::ArcadeCar& car = Spawn("Coupe");
    ASSERT_NE(car.brakeGroup, nullptr);
    Rolling(car, 25.0f);
    Step();
    EXPECT_FALSE(car.brakeGroup->ActiveSelf());
    // Gradual loss below 5 m/s: dark.
    car.rb->SetVelocity({0.0f, 0.0f, car.GetSpeed() - 4.0f});
    Step();
    EXPECT_FALSE(car.brakeGroup->ActiveSelf());
    // Another 2 m/s: more than 5 below the reference now.
    car.rb->SetVelocity({0.0f, 0.0f, car.GetSpeed() - 2.0f});
    Step();
    EXPECT_TRUE(car.brakeGroup->ActiveSelf());
    // Gaining speed again turns them off.
    Step(3);
    EXPECT_FALSE(car.brakeGroup->ActiveSelf());
}

TEST_F(SteeringTest, BrakeSparksShowOnlyAheadOfThePlayerAndNear) {
    Ground();
    game::ArcadeCar& player = Spawn("Hatch");
    player.Object().tag = "Player";
    game::ArcadeCar& ai = Spawn("GT", {0.0f, 0.25f, 20.0f});
    Step();
    game::RaceLink::onPlayerCarActive.Raise();
    ASSERT_NE(ai.brakeSparkles, nullptr);
    struct Case {
        Vector3 player;
        bool shown;
    };
    const Case cases[] = {{{0, 0.25f, 0}, true},     // 20 m behind the computer car
                          {{0, 0.25f, -40}, false},  // 60 m behind
                          {{0, 0.25f, 40}, false}};  // ahead of it
    for (const Case& c : cases) {
        player.GetTransform().SetPosition(c.player);
        ai.ActivateBrakeFXGroup();
        EXPECT_EQ(ai.brakeSparkles->ActiveSelf(), c.shown) << c.player.z;
    }
    // The player's own car never shows sparks.
    ASSERT_NE(player.brakeSparkles, nullptr);
    player.playerCar = &ai.GetTransform();
    player.ActivateBrakeFXGroup();
    EXPECT_FALSE(player.brakeSparkles->ActiveSelf());
}

TEST_F(SteeringTest, AComputerCarDrivesToAPointFiftyMetresToItsRight) {
    Ground();
    game::ArcadeCar& car = Spawn("Coupe");
    ASSERT_FALSE(car.controllable);
    const Vector3 target{50.0f, 0.0f, 0.0f};
    Targets(car, target, target);
    Step(30);
    game::RaceLink::raceStarted = true;
    float closest = 1e9f;
    bool steeredRight = false;
    for (int i = 0; i < 750 && closest > 2.0f; ++i) {
        Step();
        if (i < 50 && car.axles[0].steerAngle > 5.0f) steeredRight = true;
        EXPECT_GT(car.GetTransform().Up().y, 0.8f);
        const Vector3 p = car.GetTransform().Position();
        closest = std::fmin(closest, std::hypot(p.x - target.x, p.z - target.z));
    }
    EXPECT_TRUE(steeredRight);
    EXPECT_LT(closest, 2.0f);
}

}  // namespace
}  // namespace vehicle_test
