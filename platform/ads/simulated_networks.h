#pragma once
// The ad networks behind the advertising module and the engine's ad service. A load request is filled
// after the configured delay, or not at all when the networks have no fill (an offline phone); a filled
// advert stays ready until it is shown. Time passes through Advance (real time, from the frame loop).

#include <string_view>

#include "engine/static_state.h"
#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_types.h"

namespace platform {

class SimulatedNetworks {
public:
    SimulatedNetworks() = delete;

    // The packaged settings ("Ads/AdNetwork") until Configure replaces them.
    static const AdNetworkSettings& Settings();
    static void Configure(AdNetworkSettings settings);
    // Fill on or off from now on; requests already on their way answer by the new state.
    static void SetFill(bool fill);

    // A request for one advert; nothing happens while one is loaded or on its way.
    static void Load(AdNetwork network, AdKind kind, std::string_view placement);
    static bool IsReady(AdNetwork network, AdKind kind, std::string_view placement);
    static bool IsLoading(AdNetwork network, AdKind kind, std::string_view placement);
    // Whether an automatic loader should ask now: nothing loaded or on its way, and not just refused.
    static bool WantsAutoLoad(AdNetwork network, AdKind kind, std::string_view placement);
    // Hands out the loaded advert; false when none is ready.
    static bool Take(AdNetwork network, AdKind kind, std::string_view placement);

    static void Advance(float seconds);

    // Automatic loaders wait this long after a request went unfilled before they ask again.
    static constexpr float NO_FILL_RETRY_SECONDS = 5.0f;

    // Nothing loaded; the packaged settings are read again on next use.
    static void Reset();
};

inline const engine::StaticState::Registrar simulatedNetworksReset{"SimulatedNetworks",
                                                                   &SimulatedNetworks::Reset};

}  // namespace platform
