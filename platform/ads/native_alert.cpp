/*
 * Keeps one alert model in static storage: Show overwrites it, Current exposes it for drawing, and
 * Answer writes the chosen index into it before telling subscribers. A negative answer marks the
 * alert as open, so the model stays readable after it closes.
 */
#include "platform/ads/native_alert.h"

#include <optional>

#include "engine/log.h"

namespace platform {

namespace {

struct AlertState {
    std::optional<NativeAlertModel> alert;
    int shown = 0;
};

AlertState& State() {
    static AlertState state;
    return state;
}

}  // namespace

void NativeAlert::Show(std::string title, std::string message, std::vector<std::string> buttons) {
    if (buttons.empty()) buttons.emplace_back("OK");
    AlertState& state = State();
    state.alert = NativeAlertModel{std::move(title), std::move(message), std::move(buttons), -1};
    ++state.shown;
    engine::Log::Info("Native alert: {} - {}", state.alert->title, state.alert->message);
}

bool NativeAlert::IsShowing() { return State().alert && State().alert->answer < 0; }

const NativeAlertModel* NativeAlert::Current() { return State().alert ? &*State().alert : nullptr; }

void NativeAlert::Answer(int index) {
    AlertState& state = State();
    if (!IsShowing()) {
        engine::Log::Warning("Native alert answered while none is showing; ignored");
        return;
    }
    if (index < 0 || index >= static_cast<int>(state.alert->buttons.size())) {
        engine::Log::Warning("Native alert has no button {}; ignored", index);
        return;
    }
    // Stored before the event is raised, so a handler finds no alert showing and may open a new
    // one without its answer being overwritten.
    state.alert->answer = index;
    OnAnswered.Raise(index);
}

int NativeAlert::ShownCount() { return State().shown; }

void NativeAlert::Reset() {
    State() = AlertState{};
    OnAnswered.Clear();
}

}  // namespace platform
