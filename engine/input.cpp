#include "engine/input.h"

#include <array>
#include <cmath>
#include <cstring>

#include "engine/log.h"

namespace engine::Input {

namespace {

// Room for the two driving axes and a few more (camera look, menu navigation). Names are copied into
// fixed buffers so reading an axis never allocates.
constexpr int MAX_AXES = 8;
constexpr std::size_t MAX_AXIS_NAME = 31;

struct Axis {
    char name[MAX_AXIS_NAME + 1] = "";
    std::size_t length = 0;
    float value = 0.0f;
};

// A window delivers its events in a burst between two frames, so a tap shorter than a frame arrives as a
// press and a release together. Each frame reports at most one change of a key: a later one waits here
// and is reported the frame after, so the tap is seen down and held for one frame, then up the next.
// A few changes may wait; beyond that a press and release that undo each other are folded away.
constexpr std::size_t MAX_WAITING = 4;

struct Edges {
    bool held = false;
    bool down = false;
    bool up = false;
    bool changed = false;  // held changed this frame (stays set when a reader takes the press)
    std::array<bool, MAX_WAITING> waiting{};
    std::size_t waitingCount = 0;
};

struct InputState {
    std::array<Axis, MAX_AXES> axes{};
    int axisCount = 0;
    std::array<Edges, static_cast<std::size_t>(KeyCode::Count)> keys{};
    Edges pointer{};
    Vector2 pointerPosition{};
    int screenWidth = DEFAULT_SCREEN_WIDTH;
    int screenHeight = DEFAULT_SCREEN_HEIGHT;
    bool gamepadConnected = false;
    Device lastDevice = Device::Keyboard;
};

InputState& State() {
    static InputState state;
    return state;
}

Axis* FindAxis(InputState& state, std::string_view name) {
    for (int i = 0; i < state.axisCount; ++i) {
        Axis& axis = state.axes[static_cast<std::size_t>(i)];
        if (std::string_view(axis.name, axis.length) == name) return &axis;
    }
    return nullptr;
}

Axis* AddAxis(InputState& state, std::string_view name) {
    if (state.axisCount == MAX_AXES || name.empty() || name.size() > MAX_AXIS_NAME) {
        Log::Error("Input axis {:?} cannot be added (at most {} axes of up to {} characters)", name, MAX_AXES,
                   MAX_AXIS_NAME);
        return nullptr;
    }
    Axis& axis = state.axes[static_cast<std::size_t>(state.axisCount++)];
    std::memcpy(axis.name, name.data(), name.size());
    axis.name[name.size()] = '\0';
    axis.length = name.size();
    axis.value = 0.0f;
    return &axis;
}

void RegisterDrivingAxes(InputState& state) {
    AddAxis(state, HORIZONTAL);
    AddAxis(state, VERTICAL);
}

InputState& Initialised() {
    InputState& state = State();
    if (state.axisCount == 0) RegisterDrivingAxes(state);
    return state;
}

void Report(Edges& edges, bool held) {
    edges.held = held;
    edges.down = held;
    edges.up = !held;
    edges.changed = true;
}

void Press(Edges& edges, bool held) {
    const bool last = edges.waitingCount > 0 ? edges.waiting[edges.waitingCount - 1] : edges.held;
    if (held == last) return;  // a repeat from the keyboard, or no change
    if (!edges.changed) {
        Report(edges, held);
    } else if (edges.waitingCount == MAX_WAITING) {
        --edges.waitingCount;  // this change undoes the newest waiting one
    } else {
        edges.waiting[edges.waitingCount++] = held;
    }
}

// The frame is over: its edges go, and the oldest waiting change becomes the next frame's.
void NextFrame(Edges& edges) {
    edges.down = edges.up = edges.changed = false;
    if (edges.waitingCount == 0) return;
    Report(edges, edges.waiting[0]);
    for (std::size_t i = 1; i < edges.waitingCount; ++i) edges.waiting[i - 1] = edges.waiting[i];
    --edges.waitingCount;
}

const Edges& KeyEdges(KeyCode key) {
    static const Edges none{};
    auto index = static_cast<std::size_t>(key);
    return index < State().keys.size() ? State().keys[index] : none;
}

}  // namespace

float GetAxis(std::string_view name) {
    const Axis* axis = FindAxis(Initialised(), name);
    return axis != nullptr ? axis->value : 0.0f;
}

void SetAxis(std::string_view name, float value) {
    InputState& state = Initialised();
    Axis* axis = FindAxis(state, name);
    if (axis == nullptr) axis = AddAxis(state, name);
    if (axis == nullptr) return;
    axis->value = std::isnan(value) ? 0.0f : Mathf::Clamp(value, -1.0f, 1.0f);
}

bool GetKey(KeyCode key) { return KeyEdges(key).held; }
bool GetKeyDown(KeyCode key) { return KeyEdges(key).down; }
bool GetKeyUp(KeyCode key) { return KeyEdges(key).up; }

void UseKeyDown(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    if (index < State().keys.size()) State().keys[index].down = false;
}

bool AnyKeyDown() {
    for (const Edges& edges : State().keys)
        if (edges.down) return true;
    return false;
}

void SetKey(KeyCode key, bool held) {
    auto index = static_cast<std::size_t>(key);
    if (index >= State().keys.size()) return;
    Press(State().keys[index], held);
}

Vector2 PointerPosition() { return State().pointerPosition; }
void SetPointerPosition(Vector2 pixels) { State().pointerPosition = pixels; }
bool PointerHeld() { return State().pointer.held; }
bool PointerPressed() { return State().pointer.down; }
bool PointerReleased() { return State().pointer.up; }
void SetPointerHeld(bool held) { Press(State().pointer, held); }

void SetScreenSize(int width, int height) {
    // A minimised window reports 0x0; layout keeps the last usable size instead of dividing by zero.
    if (width <= 0 || height <= 0) return;
    State().screenWidth = width;
    State().screenHeight = height;
}
int ScreenWidth() { return State().screenWidth; }
int ScreenHeight() { return State().screenHeight; }

bool GamepadConnected() { return State().gamepadConnected; }
void SetGamepadConnected(bool connected) { State().gamepadConnected = connected; }

Device LastDevice() { return State().lastDevice; }
void SetLastDevice(Device device) { State().lastDevice = device; }

void EndFrame() {
    InputState& state = State();
    for (Edges& edges : state.keys) NextFrame(edges);
    NextFrame(state.pointer);
}

void Reset() {
    InputState& state = State();
    state = InputState{};
    RegisterDrivingAxes(state);
}

}  // namespace engine::Input
