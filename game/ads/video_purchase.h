#pragma once
// Counts the rewarded videos watched towards unlocking one car (one per car model in the garage). The
// count is saved ("currentAds_" + id) and only grows; every count at or above the price completes the
// purchase again, and the garage unlocks the car it is showing when the ids match.

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace engine {
class Text;
}

namespace game {

class VideoPurchase : public engine::Component {
public:
    std::string id;
    engine::Text* priceLabel = nullptr;
    int maxAmount = 1;
    bool active = false;

    static inline engine::Event<const std::string&> OnCompletePurchase;
    // The garage's unlock-by-videos button raises it with the shown car's id.
    static inline engine::Event<const std::string&> ShowVideo;

    int GetCurrentAds() const;
    void SetCurrentAds(int value);

    void ShowVideoReward(const std::string& _id);
    void ShowVideoReward();
    void GetReward();
    // Takes `label` as the price label: "3 Ads".
    void SetSkin(engine::Text& label);
    // The bare number of videos still needed, on the price label.
    void SetSkin();

    void OnEnable() override;
    void OnDisable() override;

    static void Reset();

private:
    std::string CountKey() const { return "currentAds_" + id; }
    int VideosLeft() const { return maxAmount - GetCurrentAds(); }
};

inline const engine::StaticState::Registrar videoPurchaseReset{"VideoPurchase", &VideoPurchase::Reset};

}  // namespace game
