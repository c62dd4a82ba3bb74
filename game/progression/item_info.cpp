/*
 * Builds a car from its JSON asset and combines its fixed figures with the progress kept in the
 * save store. The store keys are made from `id`, so levels, ownership and selection belong to the
 * right car only once `id` is set, which the JSON path does before it reads any other field. A
 * current statistic is the base value plus the upgrade points up to the saved level. Choosing a
 * car raises a static event, which each living car answers by saving its own flag.
 */
#include "game/progression/item_info.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/progression/asset_fields.h"
#include "game/progression/serialization_manager.h"

namespace game {

namespace {
// In the order of `unlockModes`: "softCoins" is entry 1 here and has the value 1 there.
const char* const UNLOCK_MODE_NAMES[] = {"video", "softCoins", "hardCoins", "videoPurchase"};
}  // namespace

// The event calls back through `this`, so the car must keep its address while it lives; the
// deleted copy operations see to that.
ItemInfo::ItemInfo() { OnSelectItem.Add<&ItemInfo::CheckSelectSkin>(this); }

// The static event outlives the car; without this removal the next selection would call a
// destroyed object.
ItemInfo::~ItemInfo() { OnSelectItem.Remove<&ItemInfo::CheckSelectSkin>(this); }

namespace {

constexpr int MAX_PRICE = 999'999'999;  // the most a wallet holds
constexpr int MAX_STATISTIC = 100'000;  // points of speed, brakes or acceleration, upgrades included
constexpr int MAX_VIDEOS = 100;
constexpr std::size_t MAX_UPGRADE_LEVELS = 64;
constexpr int MAX_UPGRADE_SECONDS = 30 * 24 * 3600;

// An upgrade entry may be at most 100,000 / 64 = 1562 points, so a full table of 64 adds no more
// than 99,968 and base plus upgrades stays far below the int limit. The checks stop at the first
// value out of range.
bool WithinLimits(const ItemInfo& item, std::string_view assetName) {
    using AssetFields::InRange;
    using AssetFields::ListInRange;
    return InRange(assetName, "priceInCoins", item.priceInCoins, 0, MAX_PRICE) &&
           InRange(assetName, "priceInHardCoins", item.priceInHardCoins, 0, MAX_PRICE) &&
           InRange(assetName, "priceInVideos", item.priceInVideos, 0, MAX_VIDEOS) &&
           InRange(assetName, "speed", item.speed, 0, MAX_STATISTIC) &&
           InRange(assetName, "brakes", item.brakes, 0, MAX_STATISTIC) &&
           InRange(assetName, "accel", item.accel, 0, MAX_STATISTIC) &&
           ListInRange(assetName, "priceTable", item.priceTable, MAX_UPGRADE_LEVELS, 0, MAX_PRICE) &&
           // Every statistic can take every upgrade, so the whole table must fit on top of the base value.
           ListInRange(assetName, "upgradeTable", item.upgradeTable, MAX_UPGRADE_LEVELS, 0,
                       MAX_STATISTIC / static_cast<int>(MAX_UPGRADE_LEVELS)) &&
           ListInRange(assetName, "timeTable", item.timeTable, MAX_UPGRADE_LEVELS, 0, MAX_UPGRADE_SECONDS);
}

}  // namespace

std::unique_ptr<ItemInfo> ItemInfo::FromJson(const nlohmann::json& asset, std::string_view assetName) {
    if (!asset.is_object()) {
        engine::Log::Error("Car asset {} is not an object; skipped", assetName);
        return nullptr;
    }
    // The constructor has already subscribed the car to selections; a return of nullptr below
    // destroys it and so unsubscribes it.
    auto item = std::make_unique<ItemInfo>();
    using namespace AssetFields;
    Read(asset, "id", item->id, assetName);
    // Cars with an empty id would all save under the same keys, such as "unlocked_", and share one
    // progress.
    if (item->id.empty()) {
        engine::Log::Error("Car asset {} has no id; skipped", assetName);
        return nullptr;
    }
    Read(asset, "itemName", item->itemName, assetName);
    Read(asset, "key", item->key, assetName);
    Read(asset, "selectedAtStart", item->selectedAtStart, assetName);
    Read(asset, "unlockedAtStart", item->unlockedAtStart, assetName);
    ReadEnumList(asset, "unlockBy", item->unlockBy, UNLOCK_MODE_NAMES, assetName);
    Read(asset, "priceInCoins", item->priceInCoins, assetName);
    Read(asset, "priceInHardCoins", item->priceInHardCoins, assetName);
    Read(asset, "priceInVideos", item->priceInVideos, assetName);
    Read(asset, "speed", item->speed, assetName);
    Read(asset, "speedName", item->speedName, assetName);
    Read(asset, "speedDescription", item->speedDescription, assetName);
    Read(asset, "brakes", item->brakes, assetName);
    Read(asset, "brakesName", item->brakesName, assetName);
    Read(asset, "brakesDescription", item->brakesDescription, assetName);
    Read(asset, "accel", item->accel, assetName);
    Read(asset, "accelName", item->accelName, assetName);
    Read(asset, "accelDescription", item->accelDescription, assetName);
    ReadList(asset, "priceTable", item->priceTable, assetName);
    ReadList(asset, "upgradeTable", item->upgradeTable, assetName);
    ReadList(asset, "timeTable", item->timeTable, assetName);
    if (!WithinLimits(*item, assetName)) return nullptr;
    return item;
}

// The saved level comes back unclamped, 0 when none was saved; CalculateUpgrade does the clipping.
int ItemInfo::GetSpeedLevel() const { return SerializationManager::ReadFileInt(SpeedLevelKey(), 0); }
void ItemInfo::SetSpeedLevel(int level) const { SerializationManager::SaveFile(SpeedLevelKey(), level); }
int ItemInfo::GetBrakesLevel() const { return SerializationManager::ReadFileInt(BrakesLevelKey(), 0); }
void ItemInfo::SetBrakesLevel(int level) const {
    SerializationManager::SaveFile(BrakesLevelKey(), level);
}
int ItemInfo::GetAccelLevel() const { return SerializationManager::ReadFileInt(AccelLevelKey(), 0); }
void ItemInfo::SetAccelLevel(int level) const { SerializationManager::SaveFile(AccelLevelKey(), level); }

// The start flags count only while no usable value is saved: a saved False keeps even a start car
// locked.
bool ItemInfo::IsUnlocked() const {
    return SerializationManager::ReadFileBool(UnlockedKey(), unlockedAtStart || selectedAtStart);
}
void ItemInfo::SetUnlocked(bool unlocked) const {
    SerializationManager::SaveFile(UnlockedKey(), unlocked);
}
bool ItemInfo::IsSelected() const {
    return SerializationManager::ReadFileBool("selected_" + id, selectedAtStart);
}
void ItemInfo::SetSelected(bool selected) const {
    SerializationManager::SaveFile("selected_" + id, selected);
}

// Entry 0 is part of the sum. With the default table, level 2 gives 0 + 50 + 45 = 95, and level 11
// or more stops at the last entry with 275.
int ItemInfo::CalculateUpgrade(int level) const {
    int sum = 0;
    for (int i = 0; i <= level && i < static_cast<int>(upgradeTable.size()); ++i)
        sum += upgradeTable[static_cast<std::size_t>(i)];
    return sum;
}

int ItemInfo::GetUpgradeSpeed() const { return CalculateUpgrade(GetSpeedLevel()); }
int ItemInfo::GetCurrentSpeed() const { return speed + CalculateUpgrade(GetSpeedLevel()); }
// The table's size is one past its last index, so the clipping yields the whole table's sum
// whatever level is saved: a base of 100 with the default table gives 375.
int ItemInfo::GetTotalSpeed() const {
    return speed + CalculateUpgrade(static_cast<int>(upgradeTable.size()));
}
int ItemInfo::GetUpgradeBrakes() const { return CalculateUpgrade(GetBrakesLevel()); }
int ItemInfo::GetCurrentBrakes() const { return brakes + CalculateUpgrade(GetBrakesLevel()); }
int ItemInfo::GetTotalBrakes() const {
    return brakes + CalculateUpgrade(static_cast<int>(upgradeTable.size()));
}
int ItemInfo::GetUpgradeAccel() const { return CalculateUpgrade(GetAccelLevel()); }
int ItemInfo::GetCurrentAccel() const { return accel + CalculateUpgrade(GetAccelLevel()); }
int ItemInfo::GetTotalAccel() const {
    return accel + CalculateUpgrade(static_cast<int>(upgradeTable.size()));
}

void ItemInfo::SelectItem() const { NotifySelectItem(id); }

// The chosen car saves true and the others false, which clears the previous car without looking it
// up. Each also writes the same current-car id, so the order of the answers does not matter.
void ItemInfo::CheckSelectSkin(const std::string& _id) {
    SetSelected(_id == id);
    SerializationManager::SaveFile(CURRENT_CAR_KEY, std::string_view(_id));
}

}  // namespace game
