/*
 * Passes each enable and disable to the ad manager as a banner call, or does nothing without one.
 */
#include "game/ads/show_banner.h"

#include "game/ads/adman.h"

namespace game {

void ShowBanner::OnEnable() {
    if (Adman::instance != nullptr) Adman::instance->ShowBanner();
}

void ShowBanner::OnDisable() {
    if (Adman::instance != nullptr) Adman::instance->HideBanner();
}

}  // namespace game
