#pragma once
// The full-screen advert on top of the game while one is shown. The front end draws Model() and routes
// the player's Close (interstitials) and Skip (rewarded videos) to it; headless, the advert runs out by
// itself, or a test or the script driver ends it with Close, Skip or Complete.
//
// An interstitial completes when it runs out or is closed. A rewarded video counts down and completes
// only when watched to the end; skipping it ends it without a reward.

#include <functional>
#include <string>
#include <string_view>

#include "engine/static_state.h"
#include "platform/ads/ad_types.h"

namespace platform {

struct AdvertOverlayModel {
    bool open = false;
    AdKind kind = AdKind::Interstitial;
    AdNetwork network = AdNetwork::AdMob;
    std::string placement;
    float durationSeconds = 0.0f;
    float secondsLeft = 0.0f;

    bool CanClose() const { return open && kind == AdKind::Interstitial; }
    bool CanSkip() const { return open && kind == AdKind::Rewarded; }
};

class AdvertOverlay {
public:
    AdvertOverlay() = delete;

    using FinishedCallback = std::function<void(AdvertOutcome)>;

    // Refused (logged, false) while another advert is on screen.
    static bool Open(AdKind kind, AdNetwork network, std::string_view placement, float durationSeconds,
                     FinishedCallback onFinished);
    static bool IsOpen();
    static const AdvertOverlayModel& Model();

    // Counts the advert down by real time; it ends when no time is left.
    static void Advance(float seconds);
    // The player's buttons; each does nothing when the advert on screen does not offer it.
    static void Close();
    static void Skip();
    // Ends the advert as if it had run to its end.
    static void Complete();

    static void Reset();
};

inline const engine::StaticState::Registrar advertOverlayReset{"AdvertOverlay", &AdvertOverlay::Reset};

}  // namespace platform
