/*
 * Runs one timed car upgrade from purchase to level gain. StartUpgrade checks the tables, the
 * coins and the player level, takes the price and calls InitUpgrade, which saves the car and
 * statistic, starts the clock and books a notification. The clock's end event, or a paid
 * FinishUpgrade, leads to CompleteUpgrade, which raises the level and clears the saved car id.
 * That id is what marks an upgrade as running, so the state outlives a restart and OnCreate only
 * has to give the clock its duration again.
 */
#include "game/progression/upgrade_manager.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/car_selection.h"
#include "game/progression/clock_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/notifications_manager.h"
#include "game/progression/serialization_manager.h"
#include "game/progression/shop_requests.h"

namespace game {
namespace {

constexpr stats ALL_STATS[] = {stats::SPEED, stats::BRAKES, stats::ACCEL};

// The table entry at `index`, 0 past the end.
int Entry(const std::vector<int>& table, int index) {
    // A negative index also gives 0; it is tested before the cast, which would turn it into a huge
    // unsigned value.
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : 0;
}

ItemInfo* ShownCar() {
    return CarSelection::instance != nullptr ? CarSelection::instance->GetCurrentItem() : nullptr;
}

std::string LevelRefusal(int target) {
    std::string text = SentencesReader::Sentence(SentenceId::UPGRADE_LEVEL);
    const std::string value = std::to_string(target);
    // The search resumes after the inserted number, so replaced text is not scanned again. With
    // target 4, each "VAR" in the sentence becomes "4".
    for (auto at = text.find("VAR"); at != std::string::npos; at = text.find("VAR", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

std::string UpgradeManager::GetCarId() { return SerializationManager::ReadFileString(CAR_ID_KEY, ""); }
void UpgradeManager::SetCarId(std::string_view id) { SerializationManager::SaveFile(CAR_ID_KEY, id); }

const char* UpgradeManager::StatName(stats stat) {
    // SPEED leaves the switch and shares the final return, so a value outside the enum also reads
    // as "SPEED". These strings are what the save store holds; renaming one makes existing saves
    // fall back to SPEED in GetStat.
    switch (stat) {
        case stats::BRAKES:
            return "BRAKES";
        case stats::ACCEL:
            return "ACCEL";
        case stats::SPEED:
            break;
    }
    return "SPEED";
}

stats UpgradeManager::GetStat() {
    const std::string name = SerializationManager::ReadFileString(STAT_KEY, "SPEED");
    // Reverses StatName by trying each statistic, so a new enum value must be added to ALL_STATS
    // as well or it can be saved but not read back.
    for (stats stat : ALL_STATS)
        if (name == StatName(stat)) return stat;
    engine::Log::Warning("Save key '{}' holds '{}', not a statistic; reading SPEED", STAT_KEY, name);
    return stats::SPEED;
}

void UpgradeManager::SetStat(stats stat) { SerializationManager::SaveFile(STAT_KEY, StatName(stat)); }

int UpgradeManager::LevelOf(const ItemInfo& car, stats stat) {
    switch (stat) {
        case stats::BRAKES:
            return car.GetBrakesLevel();
        case stats::ACCEL:
            return car.GetAccelLevel();
        case stats::SPEED:
            break;
    }
    return car.GetSpeedLevel();
}

void UpgradeManager::RaiseLevel(const ItemInfo& car, stats stat) {
    const int level = LevelOf(car, stat) + 1;
    // Unlike LevelOf, a value outside the enum changes nothing here.
    switch (stat) {
        case stats::BRAKES:
            car.SetBrakesLevel(level);
            return;
        case stats::ACCEL:
            car.SetAccelLevel(level);
            return;
        case stats::SPEED:
            car.SetSpeedLevel(level);
            return;
    }
}

bool UpgradeManager::IsUpgrading(const ItemInfo& car, stats stat) {
    return GetCarId() == car.id && GetStat() == stat;
}

void UpgradeManager::OnCreate() {
    // Set even when the clock is missing, so static users still find the manager.
    instance = this;
    clock = GetComponent<ClockManager>();
    if (clock == nullptr) {
        engine::Log::Error("UpgradeManager on '{}' has no ClockManager; upgrades stay idle", Object().name);
        return;
    }
    RestoreRunningDuration();
}

// A wait that outlived the last run is measured against the duration of the level it is for, so the
// upgrade neither ends at once nor runs longer than it did when it was bought.
void UpgradeManager::RestoreRunningDuration() {
    const std::string id = GetCarId();
    if (id.empty()) return;
    const ItemInfo* car = GuiManager::GetItemById(id);
    if (car == nullptr) return;
    // The level rises only on completion, so level + 1 picks the same table entry InitUpgrade
    // used: a car at level 2 reads timeTable[3]. RestartTime is not called here, because this wait
    // has already begun.
    clock->SetTotalTime(0, 0, Entry(car->timeTable, LevelOf(*car, GetStat()) + 1));
}

void UpgradeManager::OnDestroy() {
    // A newer manager may have taken the slot before this one is destroyed; its pointer must stay.
    if (instance == this) instance = nullptr;
}

void UpgradeManager::OnEnable() {
    // The clock is found in OnCreate, which therefore has to come before this. OnDisable removes
    // the same registration, so a disabled manager does not complete upgrades.
    if (clock != nullptr) clock->OnFinishWait.Add<&UpgradeManager::CompleteUpgrade>(this);
}

void UpgradeManager::OnDisable() {
    if (clock != nullptr) clock->OnFinishWait.Remove<&UpgradeManager::CompleteUpgrade>(this);
}

void UpgradeManager::StartUpgrade() {
    const ItemInfo* car = ShownCar();
    if (car == nullptr) return;
    // The level to reach serves as the index into both tables and as the player level required:
    // from level 2 the target is 3, priced by priceTable[3] and open to players of level 3 or
    // more.
    const int target = LevelOf(*car, currentStat) + 1;
    if (target >= static_cast<int>(car->priceTable.size())) return;  // at the top of the tables
    const int price = Entry(car->priceTable, target);
    // Coins are checked before the player level, so a player short of both is sent to the shop and
    // sees no level message. A balance equal to the price is enough.
    if (GuiManager::GetCoins() < price) {
        ShopRequests::OpenCoins.Raise();
        return;
    }
    if (GuiManager::GetPlayerLevel() < target) {
        MsgManager::SendMsg(LevelRefusal(target));
        return;
    }
    GuiManager::SetCoins(GuiManager::GetCoins() - price);
    InitUpgrade(currentStat);
}

void UpgradeManager::InitUpgrade(stats upgradeStat) {
    const ItemInfo* car = ShownCar();
    if (car == nullptr || clock == nullptr) return;
    // Both keys are written before the duration is looked up, since GetStat below reads the
    // statistic back from the save store.
    SetCarId(car->id);
    SetStat(upgradeStat);
    const int seconds = Entry(car->timeTable, LevelOf(*car, GetStat()) + 1);
    // The duration is set first, then the wait is restarted with it.
    clock->SetTotalTime(0, 0, seconds);
    clock->RestartTime();
    NotificationsManager::CreateNotification(NOTIFICATION_KEY, "Upgrade completed",
                                             "Visit your garage to check it.",
                                             seconds + NOTIFICATION_DELAY_SECONDS);
    OnStartUpgrade.Raise();
}

void UpgradeManager::CompleteUpgrade() {
    const std::string id = GetCarId();
    // Keeps a second call from raising the level again, as the first one has already cleared the
    // id.
    if (id.empty()) return;
    if (const ItemInfo* car = GuiManager::GetItemById(id)) {
        // The level rises before CleanUpgrade raises its event, so listeners already see the new
        // level.
        RaiseLevel(*car, GetStat());
    } else {
        engine::Log::Warning("The upgraded car '{}' is not in the catalogue; the upgrade is dropped", id);
    }
    CleanUpgrade();
    MsgManager::SendMsg(SentencesReader::Sentence(SentenceId::UPGRADE_DONE));
    // When the player paid to end the wait, the notification is still pending and would announce
    // the upgrade a second time.
    NotificationsManager::CancelNotification(NOTIFICATION_KEY);
}

void UpgradeManager::CleanUpgrade() {
    // The id is cleared before the event, so listeners asking IsUpgrading no longer find this car.
    // The saved statistic stays behind and has no meaning without an id.
    SetCarId("");
    OnCompleteUpgrade.Raise();
}

// The seconds field of the time left, not its total: 1, 2 or 3 hard coins.
int UpgradeManager::GetCurrentFinishPrice() const {
    const std::int64_t left = clock != nullptr ? clock->timeLeft : 0;
    // Integer division splits the minute into thirds: 125 seconds left gives 5, then 0, so 1 coin;
    // 59 gives 2, so 3 coins. With no clock the price is 1.
    return static_cast<int>(left % 60 / 20) + 1;
}

void UpgradeManager::FinishUpgrade() {
    if (GetCarId().empty()) return;  // ended meanwhile: nothing left to pay for
    if (GuiManager::GetHardCoins() < GetCurrentFinishPrice()) {
        ShopRequests::OpenHardCoins.Raise();
        return;
    }
    GuiManager::SetHardCoins(GuiManager::GetHardCoins() - GetCurrentFinishPrice());
    CompleteUpgrade();
}

// Clears the static state only; an upgrade recorded in the save store remains.
void UpgradeManager::Reset() {
    instance = nullptr;
    currentStat = stats::SPEED;
    OnCompleteUpgrade.Clear();
    OnStartUpgrade.Clear();
}

}  // namespace game
