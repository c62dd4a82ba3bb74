#pragma once
// The developer's advert test panel: buttons that drive the ad manager directly (banner on and off, an
// interstitial through the gate, a rewarded video), the player's consent answer, and how many rewarded
// videos were watched to the end. Hidden at start; F9 opens and closes it. The scene carries it only
// for a developer run, so a player never reaches it.

#include <string>

#include "engine/component.h"
#include "platform/ads/ad_types.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class AdmanButtons : public engine::Component {
public:
    // A whole number: the rewarded videos watched to the end since the panel was built.
    engine::Text* reward = nullptr;
    engine::Text* consentStatus = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::Button* showBannerButton = nullptr;
    engine::Button* hideBannerButton = nullptr;
    engine::Button* interstitialButton = nullptr;
    engine::Button* rewardedButton = nullptr;
    engine::Button* closeButton = nullptr;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void GetReward(platform::AdNetwork network, const std::string& placement);
    void Toggle();
};

}  // namespace game
