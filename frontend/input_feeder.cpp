/*
 * Merges two devices' held keys with the analogue stick, triggers and touch controls, and hands
 * the result to engine::Input. Handle takes events one at a time: a key or button updates its own
 * device's array and its merged level goes straight on, while stick and trigger positions are only
 * stored. Commit then rewrites every key once a frame and adds the stored analogue values to the
 * key directions to make the two axes. Keyboard and pad keep separate arrays so that a release on
 * one does not let go of a key the other still holds. One controller is open at a time, and
 * TakeStickStep reads the same stored stick for the menus.
 */
#include "frontend/input_feeder.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "frontend/ui_layout.h"

namespace frontend {

using engine::KeyCode;

namespace {

// Resting sticks drift by a few percent; below this they read as centred.
constexpr float STICK_DEAD_ZONE = 0.18f;

}  // namespace

// Scancodes name positions on the keyboard, not letters, so W, A, S and D stay in the same block
// on other layouts. On false `key` is left untouched, so a caller must test the result before
// reading it.
bool KeyForScancode(SDL_Scancode scancode, KeyCode& key) {
    switch (scancode) {
        case SDL_SCANCODE_LEFT:
            key = KeyCode::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = KeyCode::Right;
            return true;
        case SDL_SCANCODE_UP:
            key = KeyCode::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            key = KeyCode::Down;
            return true;
        case SDL_SCANCODE_A:
            key = KeyCode::A;
            return true;
        case SDL_SCANCODE_D:
            key = KeyCode::D;
            return true;
        case SDL_SCANCODE_W:
            key = KeyCode::W;
            return true;
        case SDL_SCANCODE_S:
            key = KeyCode::S;
            return true;
        case SDL_SCANCODE_SPACE:
            key = KeyCode::Space;
            return true;
        case SDL_SCANCODE_ESCAPE:
            key = KeyCode::Escape;
            return true;
        // The main and keypad keys share one engine key, here and for the digits below.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            key = KeyCode::Return;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            key = KeyCode::Backspace;
            return true;
        case SDL_SCANCODE_TAB:
            key = KeyCode::Tab;
            return true;
        case SDL_SCANCODE_LSHIFT:
            key = KeyCode::LeftShift;
            return true;
        case SDL_SCANCODE_F1:
            key = KeyCode::F1;
            return true;
        case SDL_SCANCODE_F2:
            key = KeyCode::F2;
            return true;
        case SDL_SCANCODE_F3:
            key = KeyCode::F3;
            return true;
        case SDL_SCANCODE_F4:
            key = KeyCode::F4;
            return true;
        case SDL_SCANCODE_F9:
            key = KeyCode::F9;
            return true;
        case SDL_SCANCODE_F11:
            key = KeyCode::F11;
            return true;
        case SDL_SCANCODE_F12:
            key = KeyCode::F12;
            return true;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1:
            key = KeyCode::Num1;
            return true;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2:
            key = KeyCode::Num2;
            return true;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3:
            key = KeyCode::Num3;
            return true;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4:
            key = KeyCode::Num4;
            return true;
        default:
            return false;
    }
}

// Example: a raw 19333 is 0.59 of full travel and comes out as (0.59 - 0.18) / 0.82 = 0.5; without
// the rescale the value would jump from 0 to 0.18 at the edge of the dead zone.
float StickValue(Sint16 raw) {
    // The negative side has one step more than the positive: -32768 / 32767 falls just past -1,
    // and the clamp brings it back.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::fabs(v) < STICK_DEAD_ZONE) return 0.0f;
    // Rescale past the dead zone so the stick still reaches full lock smoothly.
    return std::copysign((std::fabs(v) - STICK_DEAD_ZONE) / (1.0f - STICK_DEAD_ZONE), v);
}

// The feeder owns the open controller, which is why it cannot be copied; it has to be destroyed
// while SDL is still running.
InputFeeder::~InputFeeder() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

void InputFeeder::OpenControllers() {
    // Stops at the first controller that opens. One that fails leaves controller_ null, so the
    // next index is tried.
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i)
        if (SDL_IsGameController(i)) OpenController(i);
}

void InputFeeder::OpenController(int deviceIndex) {
    // SDL also announces controllers that were plugged in before the start, so the same pad can
    // arrive both here and through OpenControllers; the first one opened stays.
    if (controller_ != nullptr) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (controller_ == nullptr) {
        engine::Log::Warning("Game controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    // A device index shifts as pads come and go, and the removal event carries the instance id
    // instead, so the id is kept to recognise this pad later.
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    engine::Log::Info("Game controller: {}", SDL_GameControllerName(controller_));
}

bool InputFeeder::Pressed(KeyCode key) const {
    const auto i = static_cast<std::size_t>(key);
    return keyboard_[i] || gamepad_[i];
}

// A brake pad is the hand brake and, in a brake zone, the brake press.
bool InputFeeder::Held(KeyCode key) const {
    // Only key levels see the touch brake. Commit builds the vertical axis from Pressed, so the
    // brake pad sends Down without also pulling that axis to -1.
    return Pressed(key) || (touchHandBrake_ && (key == KeyCode::Space || key == KeyCode::Down));
}

// Each press and release goes to the engine as it comes, not only the level at the next frame, so a
// tap that starts and ends between two frames still reaches the game.
void InputFeeder::SetKeyboard(KeyCode key, bool held) {
    // Only a press names the device in use; letting go of a key after picking up the pad must not
    // switch back to the keyboard.
    if (held) engine::Input::SetLastDevice(engine::Input::Device::Keyboard);
    keyboard_[static_cast<std::size_t>(key)] = held;
    // Held reads the array just written, so the store comes first. With Space down on both
    // devices, releasing it here still sends true, because gamepad_ holds it.
    engine::Input::SetKey(key, Held(key));
}

void InputFeeder::SetGamepad(KeyCode key, bool held) {
    if (held) engine::Input::SetLastDevice(engine::Input::Device::Gamepad);
    gamepad_[static_cast<std::size_t>(key)] = held;
    engine::Input::SetKey(key, Held(key));
}

void InputFeeder::Handle(const SDL_Event& event, engine::Vector2 windowSize, engine::Vector2 drawableSize) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key;
            // `key` has no value until KeyForScancode answers true. Auto-repeat arrives as further
            // SDL_KEYDOWN events and just sends the same level again.
            if (KeyForScancode(event.key.keysym.scancode, key)) SetKeyboard(key, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            engine::Input::SetPointerPosition(UiLayout::WindowToDrawable(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, windowSize,
                drawableSize));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse buttons out of touches; those are dropped here because the
            // finger events below already press the pointer.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            engine::Input::SetPointerPosition(UiLayout::WindowToDrawable(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, windowSize,
                drawableSize));
            // Sent after the position, so the press belongs to the spot where the button changed
            // and not to the last motion event.
            engine::Input::SetPointerHeld(event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Touch points come normalised to the window.
            engine::Input::SetPointerPosition(
                {event.tfinger.x * drawableSize.x, event.tfinger.y * drawableSize.y});
            // A moving finger changes the position alone; the held state changes only when a
            // finger lands or lifts.
            if (event.type != SDL_FINGERMOTION) engine::Input::SetPointerHeld(event.type == SDL_FINGERDOWN);
            if (event.type == SDL_FINGERDOWN) engine::Input::SetLastDevice(engine::Input::Device::Touch);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, as SDL_GameControllerOpen wants it; in the
            // removal event below it is an instance id.
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Pulling out some other pad must not close the one in use.
            if (controller_ != nullptr && event.cdevice.which == controllerId_) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                controllerId_ = -1;
                // Clears the buttons without counting on release events from a pad that is gone;
                // the next Commit passes the releases on.
                gamepad_.fill(false);
                // The last stick and trigger positions would otherwise go on steering and driving
                // in every later Commit.
                stickX_ = stickY_ = triggers_ = 0.0f;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool held = event.type == SDL_CONTROLLERBUTTONDOWN;
            auto set = [this, held](KeyCode key) { SetGamepad(key, held); };
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    set(KeyCode::Space);
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                case SDL_CONTROLLER_BUTTON_BACK:
                    set(KeyCode::Escape);
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    set(KeyCode::Return);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    set(KeyCode::Backspace);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    set(KeyCode::Left);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    set(KeyCode::Right);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    set(KeyCode::Up);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    set(KeyCode::Down);
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    set(KeyCode::F1);
                    break;
                // Unmapped buttons do not mark the gamepad as the device in use either.
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Axis positions are only stored; the game sees them at the next Commit.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = StickValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = StickValue(event.caxis.value);
            // Past the dead zone only: a resting stick that drifts is not the player's hand.
            if (StickValue(event.caxis.value) != 0.0f)
                engine::Input::SetLastDevice(engine::Input::Device::Gamepad);
            // The event tells of one trigger, but triggers_ holds the difference of both, so both
            // are read afresh. Right fully pressed and left at 0.59 of its travel give 1 - 0.5 =
            // 0.5.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ||
                event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                float right =
                    StickValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
                float left =
                    StickValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
                triggers_ = right - left;
            }
            break;
        default:
            break;
    }
}

void InputFeeder::Commit() {
    // The keys already follow every event; this adds the touch brake and a pad that was pulled out.
    for (std::size_t i = 0; i < KEY_COUNT; ++i) {
        const auto key = static_cast<KeyCode>(i);
        engine::Input::SetKey(key, Held(key));
    }
    // Opposite directions cancel: Left and Right together give 0, while Right and D together still
    // give 1.
    float horizontal = (Pressed(KeyCode::Right) || Pressed(KeyCode::D) ? 1.0f : 0.0f) -
                       (Pressed(KeyCode::Left) || Pressed(KeyCode::A) ? 1.0f : 0.0f);
    float vertical = (Pressed(KeyCode::Up) || Pressed(KeyCode::W) ? 1.0f : 0.0f) -
                     (Pressed(KeyCode::Down) || Pressed(KeyCode::S) ? 1.0f : 0.0f);
    // SDL's stick y grows downwards; pushing up means forward.
    engine::Input::SetAxis(engine::Input::HORIZONTAL, horizontal + stickX_ + touchSteer_);
    // Half a push up stores stickY_ as -0.5 and so adds 0.5; a full left trigger takes away 1.
    // Keys, stick and triggers add up, and the sum is handed over as it is.
    engine::Input::SetAxis(engine::Input::VERTICAL, vertical - stickY_ + triggers_);
    engine::Input::SetGamepadConnected(controller_ != nullptr);
}

}  // namespace frontend

namespace frontend {

namespace {

// How far the stick must go to move the menus' focus, and how far back before it may move it again.
constexpr float STICK_STEP = 0.6f;
// The gap between the two limits keeps a stick trembling around 0.6 from stepping again and again.
// Both apply after StickValue's rescale, so 0.6 is about 0.67 of the real travel and 0.3 about
// 0.43.
constexpr float STICK_REST = 0.3f;

}  // namespace

// Readings of 0.7, 0.5, 0.65, 0.2 and 0.7 give a step at the first and the last only: 0.5 is not
// far enough back to release the latch, 0.2 is. `direction` is written only when the answer is
// true.
bool InputFeeder::TakeStickStep(engine::UiFocusNavigator::Direction& direction) {
    using Direction = engine::UiFocusNavigator::Direction;
    // The larger axis decides, not the stick's length: a diagonal of 0.5 and 0.5 does not step.
    const float reach = std::max(std::fabs(stickX_), std::fabs(stickY_));
    if (reach < STICK_REST) stickOver_ = false;
    if (stickOver_ || reach < STICK_STEP) return false;
    // Latched for both axes together, so rolling the stick from right to up along its rim gives no
    // second step.
    stickOver_ = true;
    // SDL's stick y grows downwards, as the screen's does.
    if (std::fabs(stickX_) >= std::fabs(stickY_)) {
        // An exact diagonal counts as sideways.
        direction = stickX_ > 0.0f ? Direction::Right : Direction::Left;
    } else {
        direction = stickY_ > 0.0f ? Direction::Down : Direction::Up;
    }
    return true;
}

}  // namespace frontend
