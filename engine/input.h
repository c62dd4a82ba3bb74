#pragma once
// The input model the game reads: named axes, keys, one pointer, the screen size and a gamepad flag.
// The front end (keyboard, mouse, gamepad, on-screen controls) or a test feeds it; the game reads it.
// "Down" and "Up" edges last one frame: EndFrame, at the end of every frame, clears them. A key (or the
// pointer) changes at most once a frame as the game sees it: pressed and released before a frame, it
// reads down and held that frame and up the next, so a tap shorter than a frame is never lost.
// Nothing here allocates when read, so driving code may query it every physics step.

#include <string_view>

#include "engine/math.h"

namespace engine {

enum class KeyCode {
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    LeftShift,
    F1,
    F2,
    F3,
    F4,
    F9,
    F11,
    F12,
    Num1,
    Num2,
    Num3,
    Num4,
    Count  // number of keys, not a key
};

namespace Input {

// The two axes every driving scheme writes; other names may be added by SetAxis (up to a small fixed
// number, see input.cpp). Values are clamped to -1..1; an axis never set reads 0.
inline constexpr std::string_view HORIZONTAL = "Horizontal";
inline constexpr std::string_view VERTICAL = "Vertical";
float GetAxis(std::string_view name);
void SetAxis(std::string_view name, float value);

bool GetKey(KeyCode key);      // held now
bool GetKeyDown(KeyCode key);  // went down this frame
bool GetKeyUp(KeyCode key);    // went up this frame
bool AnyKeyDown();
void SetKey(KeyCode key, bool held);
// Takes this frame's press of `key` for one reader (the menus): readers after it see no press.
void UseKeyDown(KeyCode key);

// Pointer (mouse or touch) in screen pixels, origin top-left, y growing down.
Vector2 PointerPosition();
void SetPointerPosition(Vector2 pixels);
bool PointerHeld();
bool PointerPressed();   // went down this frame
bool PointerReleased();  // went up this frame
void SetPointerHeld(bool held);

// The drawable size in pixels (1280x720 until the front end says otherwise).
inline constexpr int DEFAULT_SCREEN_WIDTH = 1280;
inline constexpr int DEFAULT_SCREEN_HEIGHT = 720;
void SetScreenSize(int width, int height);
int ScreenWidth();
int ScreenHeight();

bool GamepadConnected();
void SetGamepadConnected(bool connected);

// The kind of device the player last pressed, so a screen can speak of the controls in their hands. The
// front end sets it; a headless run stays on the keyboard.
enum class Device { Keyboard, Gamepad, Touch };
Device LastDevice();
void SetLastDevice(Device device);

// Clears the this-frame edges and reports a change that waited for the next frame; the frame loop calls
// it once at the end of every frame.
void EndFrame();
// Everything back to the start state (tests).
void Reset();

}  // namespace Input

}  // namespace engine
