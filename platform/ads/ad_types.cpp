/*
 * Gives a network's name for log lines; a value outside the enum reads as "Unknown".
 */
#include "platform/ads/ad_types.h"

namespace platform {

const char* NetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob:
            return "AdMob";
        case AdNetwork::EngineAds:
            return "EngineAds";
    }
    return "Unknown";
}

}  // namespace platform
