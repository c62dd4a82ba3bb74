// The car model: holding on the grid, following the acceleration curve up to the top speed, the engine
// force search, hand-brake factors, the three suspension rays, landing grip and the reset pose.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/random.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::Vector3;

class ArcadeCarTest : public VehicleTest {};

TEST_F(ArcadeCarTest, BeforeTheStartAPushedCarStaysOnItsSpot) {
    Ground();
    game::ArcadeCar& car = Spawn("Coupe");
    Step(50);  // settle on the springs
    const Vector3 start = car.GetTransform().Position();
    // A knock from another car: whatever it gives in one step is taken away at the next speed query.
    car.rb->AddForce({3.0f, 0.0f, 6.0f}, engine::ForceMode::VelocityChange);
    car.rb->AddTorque({0.0f, 2.0f, 0.0f}, engine::ForceMode::VelocityChange);
    Step(50);
    const Vector3 end = car.GetTransform().Position();
    EXPECT_LT(Vector3::Distance(Vector3(start.x, 0, start.z), Vector3(end.x, 0, end.z)), 0.15f);
    EXPECT_LT(std::hypot(car.rb->Velocity().x, car.rb->Velocity().z), 0.01f);
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(0.0f, car.GetTransform().EulerAngles().y)), 2.5f);
    EXPECT_FLOAT_EQ(car.GetSpeed(), 0.0f);
    EXPECT_EQ(car.accelerationForceMagnitude, 0.0f);
    EXPECT_FALSE(car.isBrake);

    // The same push once the race is on moves it.
    game::RaceLink::raceStarted = true;
    car.rb->AddForce({0.0f, 0.0f, 6.0f}, engine::ForceMode::VelocityChange);
    Step(10);
    EXPECT_GT(car.GetTransform().Position().z - end.z, 0.5f);
}

// Every template, flat road, race on, no steering: the speed follows the acceleration curve and stops
// at its last key.
class AccelerationCurveTest : public VehicleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AccelerationCurveTest, SpeedFollowsTheCurveAndNeverPassesTheTopSpeed) {
    Ground();
    game::ArcadeCar& car = Spawn(GetParam(), {0.0f, 0.25f, -1500.0f});
    Step(50);
    game::RaceLink::raceStarted = true;
    const engine::Curve& curve = car.accelerationCurve;
    const float top = curve.LastValue();
    float maxKmH = 0.0f;
    for (int step = 1; step <= 1250; ++step) {
        Step();
        const float kmh = car.GetSpeed() * 3.6f;
        maxKmH = std::fmax(maxKmH, kmh);
        if (step == 100 || step == 250) {
            const float expected = curve.Evaluate(static_cast<float>(step) * 0.02f);
            EXPECT_NEAR(kmh, expected, expected * 0.03f) << GetParam() << " at " << step * 0.02f << " s";
        }
    }
    EXPECT_LE(maxKmH, top * 1.003f) << GetParam();
    EXPECT_GT(maxKmH, top * 0.97f) << GetParam() << " should reach its top speed in 25 s";
    // Straight and upright all the way.
    EXPECT_NEAR(car.GetTransform().Position().x, 0.0f, 0.5f);
    EXPECT_GT(car.GetTransform().Up().y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(EveryCar, AccelerationCurveTest, ::testing::ValuesIn(CAR_KEYS));

TEST_F(ArcadeCarTest, AtOrAboveTheTopSpeedTheEngineForceIsZeroAndSaysSo) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    Step();
    game::RaceLink::raceStarted = true;
    const float top = car.accelerationCurve.LastValue() / 3.6f;  // 100 km/h
    struct Case {
        float speed;
        bool atTop;
    };
    const Case cases[] = {
        {0.0f, false}, {top * 0.5f, false}, {top * 0.99f, false}, {top, true}, {top * 1.3f, true}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        const float force = car.GetAccelerationForceMagnitude(car.accelerationCurve, c.speed, 0.02f);
        if (c.atTop) {
            EXPECT_EQ(force, 0.0f) << c.speed;
            EXPECT_EQ(log.Count("Max speed reached!"), 1) << c.speed;
        } else {
            EXPECT_GT(force, 0.0f) << c.speed;
            EXPECT_FALSE(log.Contains("Max speed reached!")) << c.speed;
        }
    }
    // Below the top the force brings the car to the curve's speed one step further on.
    const float speedKmH = 50.0f;
    float t = 0.0f;
    while (car.accelerationCurve.Evaluate(t) <= speedKmH) t += 0.01f;  // linear 0..100 over 5 s: t ~ 2.5
    const float force = car.GetAccelerationForceMagnitude(car.accelerationCurve, speedKmH / 3.6f, 0.02f);
    EXPECT_NEAR(force, car.mass * (car.accelerationCurve.Evaluate(2.5f + 0.02f) - speedKmH) / 3.6f,
                car.mass * 0.02f);

    // Without debug drawing nothing is logged; with the race not started there is no force.
    car.debugDraw = false;
    {
        engine::LogCapture log;
        EXPECT_EQ(car.GetAccelerationForceMagnitude(car.accelerationCurve, top * 2.0f, 0.02f), 0.0f);
        EXPECT_FALSE(log.Contains("Max speed reached!"));
    }
    game::RaceLink::raceStarted = false;
    EXPECT_EQ(car.GetAccelerationForceMagnitude(car.accelerationCurve, 1.0f, 0.02f), 0.0f);
}

TEST_F(ArcadeCarTest, AtTopSpeedOnTheRoadTheLineIsLoggedEveryStep) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    Step(30);
    game::RaceLink::raceStarted = true;
    Seconds(9.0f);  // the default curve reaches 100 km/h at 5 s
    engine::LogCapture log;
    Step(10);
    EXPECT_EQ(log.Count("Max speed reached!"), 10);
    EXPECT_NEAR(car.GetSpeed() * 3.6f, 100.0f, 1.0f);
}

TEST_F(ArcadeCarTest, CurvesWithOneKeyOrNoneAreHandled) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    Step();
    game::RaceLink::raceStarted = true;
    engine::Curve none;
    EXPECT_EQ(car.GetAccelerationForceMagnitude(none, 1.0f, 0.02f), 0.0f);
    engine::Curve one(std::vector<engine::Key>{{0.0f, 72.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(car.GetAccelerationForceMagnitude(one, 10.0f, 0.02f), car.mass * (72.0f - 36.0f) / 3.6f,
                0.5f);
    EXPECT_EQ(car.GetAccelerationForceMagnitude(one, 30.0f, 0.02f), 0.0f);
}

TEST_F(ArcadeCarTest, HandBrakeUnderThrottleGivesEightyPercentEngineAndOnePercentGrip) {
    Ground();
    game::ArcadeCar& braking = DefaultCar({-5.0f, 0.7f, 0.0f});
    game::ArcadeCar& plain = DefaultCar({5.0f, 0.7f, 0.0f});
    braking.controllable = true;
    plain.controllable = false;  // the space key counts only for the player's car
    Step(30);
    game::RaceLink::raceStarted = true;
    SetHandBrake(true);
    Step();
    SetHandBrake(false);

    // Same speed (both at rest), so the only difference is the hand-brake factor.
    ASSERT_GT(plain.accelerationForceMagnitude, 0.0f);
    EXPECT_NEAR(braking.accelerationForceMagnitude, 0.8f * plain.accelerationForceMagnitude, 1e-3f);
    // Under throttle the wheels' hand-brake flags stay off; the tyres still lose grip.
    EXPECT_TRUE(braking.isAcceleration);
    EXPECT_FALSE(braking.isHandBrake);
    EXPECT_FALSE(braking.axles[1].handBrakeLeft);
    EXPECT_FLOAT_EQ(braking.handBrakeSlipperyTiresTime, 2.2f - 0.02f);
    EXPECT_GT(braking.GetHandBrakeK(), 0.99f);

    // Grip: give both cars the same sideways slide; the hand-braked one keeps nearly all of it.
    braking.rb->SetVelocity({4.0f, 0.0f, 0.0f});
    plain.rb->SetVelocity({4.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_GT(braking.rb->Velocity().x, 3.8f);
    EXPECT_LT(plain.rb->Velocity().x, 3.6f);
}

TEST_F(ArcadeCarTest, HandBrakeFactorsRecoverWithSmootherStep) {
    Ground();
    game::ArcadeCar& car = DefaultCar();
    const float T = car.handBrakeSlipperyTime;
    struct Case {
        float left;
        float k;
    };
    // x^3 (x (6x - 15) + 10) at x = 1, 0.75, 0.5, 0.25, 0.
    const Case cases[] = {
        {T, 1.0f}, {0.75f * T, 0.896484f}, {0.5f * T, 0.5f}, {0.25f * T, 0.103516f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        car.handBrakeSlipperyTiresTime = c.left;
        EXPECT_NEAR(car.GetHandBrakeK(), c.k, 1e-4f) << c.left;
        EXPECT_NEAR(car.GetSteeringHandBrakeK(), std::fmin(1.0f, 0.4f + (1.0f - c.k) * 0.6f), 1e-4f);
    }
    // The engine factor of the step follows it: 0.8 just after, 1 once recovered.
    car.handBrakeSlipperyTiresTime = 0.5f * T;
    EXPECT_NEAR(engine::Mathf::Clamp01(0.8f + (1.0f - car.GetHandBrakeK()) * 0.2f), 0.9f, 1e-5f);

    // In the car, the slippery time runs down by one step each step.
    car.handBrakeSlipperyTiresTime = 1.0f;
    Step(10);
    EXPECT_NEAR(car.handBrakeSlipperyTiresTime, 0.8f, 1e-4f);
}

// A car held without gravity over a strip of ground under its front left wheel only: the wheel pushes
// the car up only when all three of its rays find the ground.
TEST_F(ArcadeCarTest, AWheelWhoseSideRayMissesGivesNoForce) {
    struct Case {
        const char* what;
        float stripFrom;
        float stripTo;
        bool pushes;
    };
    // The front left attach point is at x = -0.75, its side rays at -0.835 and -0.665.
    const Case cases[] = {{"all three rays on the strip", -1.5f, -0.35f, true},
                          {"outer side ray off the strip", -0.80f, -0.35f, false},
                          {"inner side ray off the strip", -1.5f, -0.70f, false}};
    for (const Case& c : cases) {
        SetUp();
        {
            engine::Scene::Batch batch(scene());
            engine::SceneObject& strip = scene().CreateObject("Strip");
            strip.GetTransform().SetPosition({(c.stripFrom + c.stripTo) * 0.5f, -0.5f, 1.2f});
            strip.AddComponent<engine::BoxCollider>().SetSize({c.stripTo - c.stripFrom, 1.0f, 1.0f});
        }
        game::RaceLink::raceStarted = true;
        game::ArcadeCar& car = DefaultCar({0.0f, 0.7f, 0.0f});
        car.Object().GetComponent<engine::RigidBody>()->SetUseGravity(false);
        Step();  // the car's first step: nothing but its own wheel can move it
        EXPECT_EQ(car.axles[0].wheelDataL.isOnGround, c.pushes) << c.what;
        EXPECT_FALSE(car.axles[0].wheelDataR.isOnGround) << c.what;
        if (c.pushes) {
            EXPECT_GT(car.rb->Velocity().y, 0.05f) << c.what;  // the spring lifts the car
        } else {
            EXPECT_NEAR(car.rb->Velocity().Magnitude(), 0.0f, 1e-4f) << c.what;
            EXPECT_NEAR(car.rb->AngularVelocity().Magnitude(), 0.0f, 1e-4f) << c.what;
        }
        TearDown();
    }
}

TEST_F(ArcadeCarTest, RaysIgnoreTriggersTheCarsOwnBodyAndSteepFaces) {
    Ground();
    game::ArcadeCar& car = DefaultCar({0.0f, 0.7f, 0.0f});
    {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& trigger = scene().CreateObject("Checkpoint");
        trigger.GetTransform().SetPosition({0.0f, -0.1f, 0.0f});
        auto& box = trigger.AddComponent<engine::BoxCollider>();
        box.SetSize({10.0f, 0.2f, 10.0f});
        box.SetTrigger(true);
        engine::SceneObject& wall = scene().CreateObject("Wedge");
        wall.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        wall.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 60.0f));
        wall.AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.0f, 2.0f});
    }
    Step();
    engine::RaycastHit hit;
    // Straight down from above the car through its own body and the trigger: the ground at y = 0.
    ASSERT_TRUE(car.RayCast(engine::Ray({0.0f, 2.0f, 0.0f}, Vector3::Down()), 5.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    // Nothing but the ground within reach: too short a ray misses.
    EXPECT_FALSE(car.RayCast(engine::Ray({0.0f, 2.0f, 0.0f}, Vector3::Down()), 1.5f, hit));
    // A face steeper than 53 degrees is skipped, leaving the ground beneath... none within 0.5 m here.
    engine::RaycastHit onWedge;
    EXPECT_FALSE(car.RayCast(engine::Ray({3.0f, 3.0f, 0.0f}, Vector3::Down()), 1.6f, onWedge));
}

TEST_F(ArcadeCarTest, AllWheelsInTheAirMeanLessGripOnLanding) {
    Ground();
    game::ArcadeCar& car = DefaultCar({0.0f, 4.0f, 0.0f});
    Step();
    game::RaceLink::raceStarted = true;
    Step();
    EXPECT_FALSE(car.axles[0].wheelDataL.isOnGround);
    EXPECT_NEAR(car.afterFlightSlipperyTiresTime, 1.0f - 0.02f, 1e-5f);
    // Fall until the wheels touch: the timer reads close to 1 at the first contact.
    int guard = 0;
    while (!car.axles[1].wheelDataL.isOnGround && guard++ < 200) Step();
    ASSERT_LT(guard, 200);
    EXPECT_GT(car.afterFlightSlipperyTiresTime, 0.9f);
    Seconds(1.2f);
    EXPECT_LE(car.afterFlightSlipperyTiresTime, 0.0f);
}

TEST_F(ArcadeCarTest, FlightStabilisationTurnsTheCarUpright) {
    Ground();
    game::ArcadeCar& car = DefaultCar({0.0f, 60.0f, 0.0f});
    car.flightStabilizationDamping = 2.0f;
    car.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 40.0f));
    Step();
    game::RaceLink::raceStarted = true;
    const float before = car.GetTransform().Up().y;
    Seconds(1.0f);
    EXPECT_GT(car.GetTransform().Up().y, before + 0.1f);
}

TEST_F(ArcadeCarTest, ResetPlacesTheCarNearThePointAtRestAndLogsThePose) {
    Ground();
    game::ArcadeCar& car = DefaultCar({0.0f, 0.7f, 0.0f});
    Step();
    car.axles[0].steerAngle = 12.0f;
    car.rb->SetVelocity({3.0f, 0.0f, 9.0f});
    engine::LogCapture log;
    car.Reset({10.0f, 1.0f, 20.0f});
    const Vector3 p = car.GetTransform().Position();
    EXPECT_LE(std::fabs(p.x - 10.0f), 1.0f);
    EXPECT_LE(std::fabs(p.z - 20.0f), 1.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    const float yaw = engine::Mathf::DeltaAngle(0.0f, car.GetTransform().EulerAngles().y);
    EXPECT_LE(std::fabs(yaw), 10.0f + 1e-3f);
    EXPECT_EQ(car.rb->Velocity(), Vector3::Zero());
    EXPECT_EQ(car.axles[0].steerAngle, 0.0f);
    ASSERT_TRUE(log.Contains("Reset "));
    EXPECT_TRUE(log.Contains(", Rot "));
}

TEST_F(ArcadeCarTest, SpeedUpgradeByVideoRaisesOnlyThePlayersTopSpeed) {
    Ground();
    game::ArcadeCar& player = Spawn("Rookie");
    player.Object().tag = "Player";
    game::ArcadeCar& other = Spawn("Rookie", {5, 0.25f, 0});
    // The subscriptions follow the tag at enable time.
    player.Object().SetActive(false);
    player.Object().SetActive(true);
    Step();
    const float templateTop = other.accelerationCurve.LastValue();
    EXPECT_FLOAT_EQ(player.vMax, templateTop);
    game::RaceLink::onRewardedStatVideoAd.Raise(1);  // brakes: ignored
    EXPECT_FLOAT_EQ(player.accelerationCurve.LastValue(), templateTop);
    game::RaceLink::onRewardedStatVideoAd.Raise(0);
    EXPECT_FLOAT_EQ(player.accelerationCurve.LastValue(), 375.0f);
    EXPECT_FLOAT_EQ(player.vMax, 375.0f);
    EXPECT_FLOAT_EQ(other.accelerationCurve.LastValue(), templateTop);
    // Disabled cars no longer listen.
    player.Object().SetActive(false);
    player.accelerationCurve.SetLastValue(templateTop);
    game::RaceLink::onRewardedStatVideoAd.Raise(0);
    EXPECT_FLOAT_EQ(player.accelerationCurve.LastValue(), templateTop);
}

TEST_F(ArcadeCarTest, PlayerCarActiveMakesThePlayerControllableAndHidesBrakeLights) {
    Ground();
    game::ArcadeCar& player = Spawn("Hatch");
    player.Object().tag = "Player";
    game::ArcadeCar& other = Spawn("GT", {5, 0.25f, 0});
    Step();
    ASSERT_NE(other.brakeGroup, nullptr);
    other.brakeGroup->SetActive(true);
    EXPECT_FALSE(player.controllable);
    game::RaceLink::onPlayerCarActive.Raise();
    EXPECT_TRUE(player.controllable);
    EXPECT_FALSE(other.controllable);
    EXPECT_FALSE(other.brakeGroup->ActiveSelf());
    EXPECT_EQ(other.playerCar, &player.GetTransform());
}

TEST_F(ArcadeCarTest, SameSeedSameDrive) {
    auto run = [this]() {
        SetUp();
        Ground(true);
        game::ArcadeCar& car = Spawn("Rally");
        engine::SceneObject& target = scene().CreateObject("Target");
        target.GetTransform().SetPosition({40.0f, 0.0f, 60.0f});
        auto& targets = car.Object().AddComponent<FixedTargets>();
        targets.target = targets.antTarget = &target.GetTransform();
        car.stats = &targets;
        Step(20);
        game::RaceLink::raceStarted = true;
        Seconds(4.0f);
        const Vector3 p = car.GetTransform().Position();
        TearDown();
        return p;
    };
    const Vector3 a = run();
    const Vector3 b = run();
    EXPECT_EQ(a, b);
    EXPECT_GT(a.x, 1.0f);
}

}  // namespace
}  // namespace vehicle_test
