/*
 * Each enable requests one interstitial; without an ad manager nothing happens.
 */
#include "game/ads/on_enable_show_ad.h"

#include "game/ads/adman.h"

namespace game {

void OnEnableShowAd::OnEnable() {
    if (Adman::instance != nullptr) Adman::instance->ShowInterstitial();
}

}  // namespace game
