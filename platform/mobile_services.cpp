/*
 * Keeps an initialised flag and a start counter in static storage; each Initialize call adds one
 * to the count, even when already initialised, until Reset clears both.
 */
#include "platform/mobile_services.h"

#include "engine/log.h"

namespace platform {

namespace {
struct RuntimeState {
    bool initialized = false;
    int starts = 0;
};
RuntimeState& State() {
    static RuntimeState state;
    return state;
}
}  // namespace

bool MobileServices::IsInitialized() { return State().initialized; }

void MobileServices::Initialize() {
    State().initialized = true;
    ++State().starts;
    engine::Log::Info("Mobile services initialised");
}

int MobileServices::InitializeCount() { return State().starts; }

void MobileServices::Reset() { State() = RuntimeState{}; }

}  // namespace platform
