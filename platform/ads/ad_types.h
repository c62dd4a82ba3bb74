#pragma once
// Names shared by the advertising module, the engine's own ad service and the advert overlay.

namespace platform {

enum class AdNetwork { AdMob = 0, EngineAds = 1 };
enum class AdKind { Interstitial = 0, Rewarded = 1 };

// How a shown advert ended: an interstitial always completes (closed or run out); a rewarded video
// completes only when watched to the end, and is skipped otherwise.
enum class AdvertOutcome { Completed = 0, Skipped = 1 };

const char* NetworkName(AdNetwork network);

}  // namespace platform
