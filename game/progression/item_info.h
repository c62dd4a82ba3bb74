#pragma once
// One car of the catalogue: its fixed description from the "Items" assets, and the player's progress
// with it (owned, selected, upgrade levels) read from and written to the save store at every access.
// Every car alive hears the selection broadcast, so exactly the chosen car ends up selected.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

class ItemInfo {
public:
    enum class unlockModes { video = 0, softCoins = 1, hardCoins = 2, videoPurchase = 3 };

    ItemInfo();
    ~ItemInfo();
    ItemInfo(const ItemInfo&) = delete;
    ItemInfo& operator=(const ItemInfo&) = delete;

    // A car from its asset; nullptr (logged) when the asset has no id.
    static std::unique_ptr<ItemInfo> FromJson(const nlohmann::json& asset, std::string_view assetName);

    std::string id;
    std::string itemName;
    std::string key;
    bool selectedAtStart = false;
    bool unlockedAtStart = false;
    std::vector<unlockModes> unlockBy;
    int priceInCoins = 0;
    int priceInHardCoins = 0;
    int priceInVideos = 0;
    int speed = 0;
    std::string speedName, speedDescription;
    int brakes = 0;
    std::string brakesName, brakesDescription;
    int accel = 0;
    std::string accelName, accelDescription;
    // Indexed by upgrade level: entry L + 1 is what the upgrade from level L costs (coins), adds (points)
    // and takes (seconds). Level 0 holds 0 everywhere.
    std::vector<int> priceTable = {0, 50, 100, 150, 300, 500, 1200, 2500, 3000, 5000, 10000};
    std::vector<int> upgradeTable = {0, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5};
    std::vector<int> timeTable = {0, 20, 40, 120, 300, 1800, 3600, 10800, 18000, 28800, 43200};

    int GetSpeedLevel() const;
    void SetSpeedLevel(int level) const;
    int GetBrakesLevel() const;
    void SetBrakesLevel(int level) const;
    int GetAccelLevel() const;
    void SetAccelLevel(int level) const;
    // A car selected at start is owned too.
    bool IsUnlocked() const;
    void SetUnlocked(bool unlocked) const;
    // The save keys of the car's unlock and of its three upgrade levels, for actions that save them in a
    // group with other values.
    std::string UnlockedKey() const { return "unlocked_" + id; }
    std::string SpeedLevelKey() const { return "speedUpgrade_" + id; }
    std::string BrakesLevelKey() const { return "brakesUpgrade_" + id; }
    std::string AccelLevelKey() const { return "accelUpgrade_" + id; }
    bool IsSelected() const;
    void SetSelected(bool selected) const;

    // Points added by the upgrades up to `level`, clipped to the table; 0 for a negative level.
    int CalculateUpgrade(int level) const;
    int GetUpgradeSpeed() const;
    int GetCurrentSpeed() const;
    int GetTotalSpeed() const;
    int GetUpgradeBrakes() const;
    int GetCurrentBrakes() const;
    int GetTotalBrakes() const;
    int GetUpgradeAccel() const;
    int GetCurrentAccel() const;
    int GetTotalAccel() const;

    // Makes this the selected car (broadcast to every car).
    void SelectItem() const;
    // Every car's answer to the broadcast.
    void CheckSelectSkin(const std::string& _id);

    static inline engine::Event<const std::string&> OnSelectItem;
    static void NotifySelectItem(const std::string& id) { OnSelectItem.Raise(id); }

    static constexpr const char* CURRENT_CAR_KEY = "CurrentCar";
};

inline const engine::StaticState::Registrar itemInfoReset("ItemInfo", [] { ItemInfo::OnSelectItem.Clear(); });

}  // namespace game
