/*
 * Moves each advert slot through empty, loading and ready: Load starts a countdown, Advance runs
 * it down and settles it by the fill setting, and Take empties a ready slot. Slots are matched by
 * network, kind and exact placement name, so one name under two kinds is two adverts. Nothing
 * becomes ready without a call to Advance, even with no delay configured.
 */
#include "platform/ads/simulated_networks.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace platform {

namespace {

enum class SlotState { Empty, Loading, Ready };

// One advert of one network, kind and placement. Slots are created on the first request and kept, so
// the per-frame walk allocates nothing.
struct Slot {
    AdNetwork network;
    AdKind kind;
    std::string placement;
    SlotState state = SlotState::Empty;
    float secondsLeft = 0.0f;  // until the fill answer while loading; until an auto-retry while empty
};

struct NetworksState {
    std::optional<AdNetworkSettings> settings;
    std::vector<Slot> slots;
};

NetworksState& State() {
    static NetworksState state;
    return state;
}

const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded video" : "interstitial"; }

Slot* FindSlot(AdNetwork network, AdKind kind, std::string_view placement) {
    for (Slot& slot : State().slots)
        if (slot.network == network && slot.kind == kind && slot.placement == placement) return &slot;
    return nullptr;
}

// The reference holds only until another slot is added, since the vector may move its elements
// when it grows.
Slot& SlotFor(AdNetwork network, AdKind kind, std::string_view placement) {
    if (Slot* slot = FindSlot(network, kind, placement)) return *slot;
    return State().slots.emplace_back(Slot{network, kind, std::string(placement)});
}

void Answer(Slot& slot) {
    if (SimulatedNetworks::Settings().fill) {
        slot.state = SlotState::Ready;
        return;
    }
    // An empty slot with time left is what a recent refusal looks like; WantsAutoLoad stays false
    // until the wait has run out.
    slot.state = SlotState::Empty;
    slot.secondsLeft = SimulatedNetworks::NO_FILL_RETRY_SECONDS;
    engine::Log::Info("{}: no fill for the {} of placement {}", NetworkName(slot.network),
                      KindName(slot.kind), slot.placement);
}

}  // namespace

const AdNetworkSettings& SimulatedNetworks::Settings() {
    NetworksState& state = State();
    if (!state.settings) state.settings = AdNetworkSettings::Load();
    return *state.settings;
}

void SimulatedNetworks::Configure(AdNetworkSettings settings) { State().settings = std::move(settings); }

void SimulatedNetworks::SetFill(bool fill) {
    // Called for its side effect: it reads the packaged settings if there are none yet, so the
    // optional dereferenced next holds a value.
    Settings();
    State().settings->fill = fill;
}

void SimulatedNetworks::Load(AdNetwork network, AdKind kind, std::string_view placement) {
    Slot& slot = SlotFor(network, kind, placement);
    // A slot still waiting after a refusal passes this check, so a direct request does not have to
    // sit out the retry wait.
    if (slot.state != SlotState::Empty) return;
    slot.state = SlotState::Loading;
    slot.secondsLeft = Settings().fillDelaySeconds;
}

bool SimulatedNetworks::IsReady(AdNetwork network, AdKind kind, std::string_view placement) {
    const Slot* slot = FindSlot(network, kind, placement);
    return slot != nullptr && slot->state == SlotState::Ready;
}

bool SimulatedNetworks::IsLoading(AdNetwork network, AdKind kind, std::string_view placement) {
    const Slot* slot = FindSlot(network, kind, placement);
    return slot != nullptr && slot->state == SlotState::Loading;
}

bool SimulatedNetworks::WantsAutoLoad(AdNetwork network, AdKind kind, std::string_view placement) {
    const Slot* slot = FindSlot(network, kind, placement);
    return slot == nullptr || (slot->state == SlotState::Empty && slot->secondsLeft <= 0.0f);
}

bool SimulatedNetworks::Take(AdNetwork network, AdKind kind, std::string_view placement) {
    Slot* slot = FindSlot(network, kind, placement);
    if (slot == nullptr || slot->state != SlotState::Ready) return false;
    slot->state = SlotState::Empty;
    // No wait after a show, so an automatic loader may ask again at once.
    slot->secondsLeft = 0.0f;
    return true;
}

void SimulatedNetworks::Advance(float seconds) {
    for (Slot& slot : State().slots) {
        if (slot.secondsLeft > 0.0f) slot.secondsLeft -= seconds;
        // Checked after the subtraction: a delay of 1.0 with steps of 0.4 leaves 0.6, 0.2 and then
        // -0.2, so the third call answers. A retry wait set by that answer starts counting on the
        // next call.
        if (slot.state == SlotState::Loading && slot.secondsLeft <= 0.0f) Answer(slot);
    }
}

void SimulatedNetworks::Reset() { State() = NetworksState{}; }

}  // namespace platform
