#pragma once
// Timed car upgrades: the player pays coins, a wall-clock wait of the level's duration starts, and when
// it ends the car's level of that statistic rises by one. One upgrade runs at a time in the whole game;
// which car and statistic it concerns is in the save store. The player may end it at once for a few
// hard coins. A local notification announces the end while the game is closed.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

class ClockManager;
class ItemInfo;
class SaveGroup;

enum class stats { SPEED = 0, BRAKES = 1, ACCEL = 2 };

class UpgradeManager : public engine::Component {
public:
    static inline UpgradeManager* instance = nullptr;
    // The statistic of the upgrade pop-up now open.
    static inline stats currentStat = stats::SPEED;
    static inline engine::Event<> OnCompleteUpgrade;
    // Raised when an upgrade's wait starts; the garage redraws on it.
    static inline engine::Event<> OnStartUpgrade;

    ClockManager* clock = nullptr;

    // The car being upgraded ("upgradeCarId"), empty when none is.
    static std::string GetCarId();
    static void SetCarId(std::string_view id);
    // The statistic being upgraded ("upgradeStat", stored by name).
    static stats GetStat();
    static void SetStat(stats stat);
    static const char* StatName(stats stat);

    // The level of `stat` on `car`, and the save key that holds it.
    static int LevelOf(const ItemInfo& car, stats stat);
    static std::string LevelKey(const ItemInfo& car, stats stat);

    // True while an upgrade of `stat` on `car` runs.
    static bool IsUpgrading(const ItemInfo& car, stats stat);

    // Refused, with a message, while another upgrade runs.
    void StartUpgrade();
    void InitUpgrade(stats upgradeStat, int price);
    void CompleteUpgrade();
    int GetCurrentFinishPrice() const;
    void FinishUpgrade();

    static constexpr const char* CAR_ID_KEY = "upgradeCarId";
    static constexpr const char* STAT_KEY = "upgradeStat";
    static constexpr const char* NOTIFICATION_KEY = "upgrade";
    // The notification comes a little after the wait ends, so the game has completed it by then.
    static constexpr int NOTIFICATION_DELAY_SECONDS = 5;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reset();

private:
    void RestoreRunningDuration();
    // Adds the running upgrade's level and its end to `group`; false when none runs.
    static bool AddCompletion(SaveGroup& group);
    static void Announce();
};

inline const engine::StaticState::Registrar upgradeManagerReset{"UpgradeManager", &UpgradeManager::Reset};

}  // namespace game
