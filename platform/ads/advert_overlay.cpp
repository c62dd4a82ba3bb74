/*
 * Keeps the one advert on screen, with its callback, in a single static state. Open fills that
 * state and Advance drains its seconds. Running out, Close, Skip and Complete all end in Finish,
 * which reports the outcome once. Reset is different: it drops the advert without calling back.
 */
#include "platform/ads/advert_overlay.h"

#include <utility>

#include "engine/log.h"

namespace platform {

namespace {

struct OverlayState {
    AdvertOverlayModel model;
    AdvertOverlay::FinishedCallback onFinished;
};

OverlayState& State() {
    static OverlayState state;
    return state;
}

// The overlay is closed before the callback runs, so the callback may show the next advert.
void Finish(AdvertOutcome outcome) {
    OverlayState& state = State();
    // Complete calls this without a check of its own, so with no advert open nothing may happen.
    if (!state.model.open) return;
    state.model.open = false;
    state.model.secondsLeft = 0.0f;
    // Moved out before the call, because a callback that opens the next advert stores a new
    // onFinished and would otherwise overwrite the function that is still running.
    AdvertOverlay::FinishedCallback onFinished = std::move(state.onFinished);
    state.onFinished = nullptr;
    if (onFinished) onFinished(outcome);
}

}  // namespace

bool AdvertOverlay::Open(AdKind kind, AdNetwork network, std::string_view placement, float durationSeconds,
                         FinishedCallback onFinished) {
    OverlayState& state = State();
    if (state.model.open) {
        engine::Log::Warning("An advert is already on screen; {} {} not shown", NetworkName(network),
                             placement);
        return false;
    }
    state.model.open = true;
    state.model.kind = kind;
    state.model.network = network;
    state.model.placement = placement;
    state.model.durationSeconds = durationSeconds;
    state.model.secondsLeft = durationSeconds;
    state.onFinished = std::move(onFinished);
    return true;
}

bool AdvertOverlay::IsOpen() { return State().model.open; }

const AdvertOverlayModel& AdvertOverlay::Model() { return State().model; }

void AdvertOverlay::Advance(float seconds) {
    AdvertOverlayModel& model = State().model;
    if (!model.open) return;
    model.secondsLeft -= seconds;
    // An advert opened with a duration of 0 ends at the first call.
    if (model.secondsLeft <= 0.0f) Finish(AdvertOutcome::Completed);
}

void AdvertOverlay::Close() {
    if (Model().CanClose()) Finish(AdvertOutcome::Completed);
}

void AdvertOverlay::Skip() {
    if (Model().CanSkip()) Finish(AdvertOutcome::Skipped);
}

void AdvertOverlay::Complete() { Finish(AdvertOutcome::Completed); }

void AdvertOverlay::Reset() { State() = OverlayState{}; }

}  // namespace platform
