#pragma once
// A stand-in for a person at the keyboard, for measuring what a player can do: it holds the Left or
// the Right key (or neither) and taps Down when the brake prompt shows, nothing else. It looks at the
// road ahead of the player's car, as a person sees it (the circuit's centre line in front of the car,
// the car's position, heading and speed, and the cars in the way; never the computer driver's aim points), and what it decides
// from what it sees now reaches the keys `reactionSeconds` later. The keys go into the engine's input
// model as the window's keyboard feeder sends real ones (the key itself, and the "Horizontal" and
// "Vertical" axes the keyboard makes of the arrows), so the race cannot tell it from a keyboard.
//
// It lives in the persistent scene, which runs before the race scene in every phase: its keys are set
// before the cars read them in the same physics step, as the feeder sets them before the frame.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class ArcadeCar;
class QtEGuiButtons;
class WaypointCircuit;

class KeyDriver : public engine::Component {
public:
    // A quarter second: a player watching the road and reacting to it.
    static constexpr float DEFAULT_REACTION_SECONDS = 0.25f;
    // The longest delay the decisions can wait for (the size of the queue is what limits it).
    static constexpr float MAX_REACTION_SECONDS = 2.0f;

    float reactionSeconds = DEFAULT_REACTION_SECONDS;
    // For measuring what a missed brake zone costs: the prompt is seen and never answered.
    bool ignoreBrakePrompt = false;

    // The keys a decision holds.
    struct Keys {
        bool left = false;
        bool right = false;
        bool brake = false;
        bool operator==(const Keys&) const = default;
    };

    // What a person steers by: the side of the road ahead (`aimPoint`) seen from the car, with a
    // little play around straight ahead where the hands stay off; the brake while the prompt shows.
    static Keys Decide(engine::Vector3 carPosition, engine::Vector3 carForward, engine::Vector3 aimPoint,
                       bool promptShown);

    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    struct Decision {
        double time = 0.0;
        Keys keys;
    };

    // Finds the player's car and the race's circuit and prompt; false while there is no car to drive.
    bool FindRace();
    Keys Look();
    // The point to steer for: on the road `ahead` metres on, beside a slower car in the way.
    engine::Vector3 AimPoint(engine::Vector3 position, engine::Vector3 forward, float speed, float here);
    // The nearest slower car in the car's line, `ahead` metres in front; nullptr when the way is clear.
    const ArcadeCar* CarInTheWay(engine::Vector3 position, engine::Vector3 forward, float speed,
                                 float& ahead) const;
    // The car being passed is still beside or ahead of ours.
    static bool Alongside(const ArcadeCar& other, engine::Vector3 position, engine::Vector3 forward);
    float NearestRouteDistance(engine::Vector3 position);
    void Remember(double now, Keys keys);
    // The newest decision old enough to have reached the hands, taken off the queue.
    Keys Reached(double now);
    static void Press(Keys keys);

    ArcadeCar* car_ = nullptr;
    WaypointCircuit* circuit_ = nullptr;
    QtEGuiButtons* prompt_ = nullptr;
    std::vector<ArcadeCar*> rivals_;  // the other cars of the race, gathered once when it starts
    float routeDistance_ = -1.0f;  // where on the lap the car was last seen; negative: not yet found
    const ArcadeCar* passing_ = nullptr;  // the slower car being passed, kept until it is behind
    float passSide_ = 0.0f;               // the side it is passed on: 1 right, -1 left
    Keys held_{};
    double stepClock_ = 0.0;  // seconds of physics steps this driver has seen

    // One decision a physics step (50 a second): the longest reaction fits with room to spare.
    static constexpr std::size_t QUEUE_SIZE = 128;
    std::array<Decision, QUEUE_SIZE> queue_{};
    std::size_t head_ = 0;  // oldest
    std::size_t count_ = 0;
};

}  // namespace game
