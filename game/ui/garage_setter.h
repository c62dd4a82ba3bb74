#pragma once
// The garage's car panel: the name and place of the car on show, its statistic bars, the unlock offers
// with their prices for a locked car, and for an owned car the three upgrade buttons with the running
// upgrade's countdown and finish price. The upgrade pop-up shows what the next level of a statistic
// costs, adds and takes, "MAX" once the tables are used up, and the countdown with a finish-now offer
// while that statistic is being upgraded.

#include <array>
#include <cstdint>
#include <string>

#include "engine/component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ClockManager;
class ItemInfo;
class VideoPurchase;
enum class stats;

class GarageSetter : public engine::Component {
public:
    static constexpr int STAT_COUNT = 3;
    template <class T>
    using PerStat = std::array<T*, STAT_COUNT>;

    engine::Text* carName = nullptr;
    engine::Text* carIndex = nullptr;
    // Speed, brakes, acceleration.
    PerStat<engine::Button> upgradeButtons{};
    PerStat<engine::Text> timeTexts{};
    PerStat<engine::Text> priceTexts{};
    engine::Button* unlockVideo = nullptr;
    engine::Button* unlockCoins = nullptr;
    engine::Button* unlockHardCoins = nullptr;
    engine::Button* unlockVideoPurchase = nullptr;
    engine::Text* priceInCoins = nullptr;
    engine::Text* priceInHardCoins = nullptr;
    engine::Text* priceInVideos = nullptr;
    PerStat<engine::Image> barStatsBase{};
    PerStat<engine::Image> barStatsUpgrade{};
    PerStat<engine::Slider> barStatsLimit{};
    engine::SceneObject* upgradePopUp = nullptr;
    engine::Text* upgradeName = nullptr;
    engine::Text* upgradeDescription = nullptr;
    engine::Text* upgradeType = nullptr;
    engine::Text* upgradeValue = nullptr;
    engine::Text* upgradeExtraValue = nullptr;
    engine::Text* upgradeTime = nullptr;
    engine::Text* upgradePrice = nullptr;
    engine::Image* upgradeIcon = nullptr;
    // The pop-up's two actions: start the next level, or finish the running one for hard coins.
    engine::Button* startUpgradeButton = nullptr;
    engine::Button* finishNowButton = nullptr;
    ClockManager* clock = nullptr;
    bool active = false;

    // Every bar is this many points long.
    static constexpr float STAT_SCALE = 600.0f;
    // How long after an unlock the panel is drawn again (the car's model has changed by then).
    static constexpr float REDRAW_DELAY = 0.5f;

    void OpenUpgradeSpeed();
    void OpenUpgradeBrakes();
    void OpenUpgradeAccel();
    void UnlockByCoins();
    void UnlockByHardCoins();
    void UnlockByVideo();
    void UnlockByPurchaseVideo();
    void SetSkin();
    void DrawStats();
    void GetUnlockReward();
    void GetUnlockReward(const std::string& purchaseId);
    void FinishNow();
    void UpgradeStarted();
    void UpgradeEnded();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OpenUpgrade(stats stat);
    void ShowUpgradeOffer(const ItemInfo& car, int level);
    void ShowRunningUpgrade();
    void ShowUnlockOffers(const ItemInfo& car);
    void ShowRunningRow();
    void Unlock();
    VideoPurchase* ShownPurchase() const;

    // The statistic being upgraded on the car on show (-1 for none), and the one of the open pop-up.
    int runningStat_ = -1;
    // What the running upgrade's texts last showed: seconds left, and whether its pop-up showed them.
    std::int64_t shownTimeLeft_ = -1;
    bool shownInPopUp_ = false;
    int popUpStat_ = -1;
};

}  // namespace game
