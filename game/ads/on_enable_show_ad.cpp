/*
 * Requests an interstitial on every enable, provided the player is no longer new and a manager
 * exists.
 */
#include "game/ads/on_enable_show_ad.h"

#include "game/ads/adman.h"
#include "game/services/races_finished.h"

namespace game {

void OnEnableShowAd::OnEnable() {
    if (RacesFinished::NewPlayer()) return;
    if (Adman::instance != nullptr) Adman::instance->ShowInterstitial();
}

}  // namespace game
