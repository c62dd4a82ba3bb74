#pragma once
// The driving assist of a racing car. Its switch and amount are the player's, shared by every car: the
// switch is the save store's "isEnabled" (on when never set), read and written at every access, every
// write announced by OnChangeMode (the options screen redraws its button on it); the amount is the
// save store's "NewSensitivity", which the sensitivity slider writes. While the switch is on, the car's
// wheels ease towards that share of the path-following angle whenever the driver's hands are off, and
// the player's side keys choose the line: holding one moves the car's aim that way across the road
// (at LINE_SHIFT_SPEED, never further than MAX_LINE_OFFSET from the racing line), and the aim stays
// where the keys left it. So a key is a lane change, not a swing of the wheels: a player can pull out
// from behind a slower car and a quarter second late on the key costs a little line, not a weave.
//
// It also puts a car back on the circuit that stays pressed against a track wall (layer "Boundaries")
// for a second. The end of any contact starts the count again, so brushing a wall now and then never
// adds up to a respawn.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

class ArcadeCar;
class DrivingSettingsStore;
class PathTargets;

class WaypointSeeker : public engine::Component {
public:
    static constexpr const char* KEY = "isEnabled";
    static constexpr const char* AMOUNT_KEY = "NewSensitivity";
    static constexpr float DEFAULT_AMOUNT = 0.25f;
    // Seconds against a wall before the car is put back, and how long it then ignores other cars.
    static constexpr float RESPAWN_AFTER = 1.0f;
    static constexpr float RESPAWN_IGNORE_COLLISIONS = 3.0f;
    // Metres a second the player's aim moves across the road while a side key is held, and how far
    // from the racing line it may go: the narrowest road is 12 m wide, so the car stays on it.
    static constexpr float LINE_SHIFT_SPEED = 3.0f;
    static constexpr float MAX_LINE_OFFSET = 4.0f;

    // The assist amount, 0..1; 0 until an assist is created or the sensitivity setting loads it.
    static inline float helperAmount = 0.0f;
    static inline engine::Event<> OnChangeMode;

    static bool IsEnabled();
    static void SetEnabled(bool on);
    static void NotifyChangeMode() { OnChangeMode.Raise(); }
    // Tests only: the shared state lives for the whole run otherwise.
    static void Reset();

    PathTargets* stats = nullptr;
    float cTime = 0.0f;  // seconds of unbroken contact with a wall
    float lineOffset = 0.0f;  // the player's aim, metres right of the racing line

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnContactEnter(const engine::Collision& collision) override;
    void OnContactStay(const engine::Collision& collision) override;
    void OnContactExit(const engine::Collision& collision) override;

private:
    void ReadMode();
    void KeepPlayerLine(float dt);
    void CountBoundaryContact(const engine::Collision& collision);

    ArcadeCar* car_ = nullptr;
    // The switch as last announced: the physics step must not read the save store.
    bool enabled_ = true;
};

inline const engine::StaticState::Registrar waypointSeekerReset{"WaypointSeeker", &WaypointSeeker::Reset};

}  // namespace game
