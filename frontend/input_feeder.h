#pragma once
// Turns SDL's keyboard, mouse, touch and game-controller events into the engine's input model: keys,
// the "Horizontal" and "Vertical" axes, the pointer (in drawable pixels) and the gamepad flag.

#include <SDL.h>

#include <array>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/ui/ui_focus_navigator.h"

namespace frontend {

class InputFeeder {
public:
    InputFeeder() = default;
    ~InputFeeder();
    InputFeeder(const InputFeeder&) = delete;
    InputFeeder& operator=(const InputFeeder&) = delete;

    // Opens a game controller that is already plugged in.
    void OpenControllers();
    // One SDL event; window and drawable sizes convert window points to drawable pixels.
    void Handle(const SDL_Event& event, engine::Vector2 windowSize, engine::Vector2 drawableSize);
    // The on-screen touch controls held last frame: steer -1..1 and the hand brake.
    void SetTouch(float steer, bool handBrake) {
        touchSteer_ = steer;
        touchHandBrake_ = handBrake;
    }
    // Writes this frame's axes and the touch brake into engine::Input; call once before the frame runs.
    // Keys reach the engine as their events come (Handle).
    void Commit();
    // The stick pushed over to one side since last asked, once per push, for moving the menus' focus.
    bool TakeStickStep(engine::UiFocusNavigator::Direction& direction);

private:
    bool Pressed(engine::KeyCode key) const;  // on the keyboard or the pad
    bool Held(engine::KeyCode key) const;     // also by the on-screen brake
    void SetKeyboard(engine::KeyCode key, bool held);
    void SetGamepad(engine::KeyCode key, bool held);
    void OpenController(int deviceIndex);

    static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(engine::KeyCode::Count);
    std::array<bool, KEY_COUNT> keyboard_{};
    std::array<bool, KEY_COUNT> gamepad_{};
    float stickX_ = 0.0f, stickY_ = 0.0f, triggers_ = 0.0f;
    float touchSteer_ = 0.0f;
    bool touchHandBrake_ = false;
    bool stickOver_ = false;  // pushed past the menu threshold at the last TakeStickStep
    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
};

// The engine key for an SDL scancode; false when the game does not use that key.
bool KeyForScancode(SDL_Scancode scancode, engine::KeyCode& key);
// A stick axis from SDL's -32768..32767 to -1..1 with a dead zone around the centre.
float StickValue(Sint16 raw);

}  // namespace frontend
