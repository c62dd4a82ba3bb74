/*
 * Looks up the button on its own object once, at creation, and binds its press to an interstitial
 * request while enabled. Without an ad manager a press does nothing.
 */
#include "game/ads/show_custom_ad.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/ads/adman.h"

namespace game {

void ShowCustomAd::OnCreate() {
    thisBtn = GetComponent<engine::Button>();
    if (thisBtn == nullptr)
        engine::Log::Warning("ShowCustomAd on {} has no button; it stays idle", Object().name);
}

void ShowCustomAd::OnEnable() {
    if (thisBtn != nullptr) thisBtn->OnClick.Add<&ShowCustomAd::ShowAd>(this);
}

void ShowCustomAd::OnDisable() {
    // Undoes OnEnable's binding, so a later enable does not add a second one.
    if (thisBtn != nullptr) thisBtn->OnClick.Remove<&ShowCustomAd::ShowAd>(this);
}

void ShowCustomAd::ShowAd() {
    if (Adman::instance != nullptr) Adman::instance->ShowInterstitial();
}

}  // namespace game
