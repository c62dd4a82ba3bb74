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
#include "game/progression/save_group.h"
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

std::string UpgradeManager::LevelKey(const ItemInfo& car, stats stat) {
    switch (stat) {
        case stats::BRAKES:
            return car.BrakesLevelKey();
        case stats::ACCEL:
            return car.AccelLevelKey();
        case stats::SPEED:
            break;
    }
    return car.SpeedLevelKey();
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

// One upgrade runs at a time: a second start while one runs is refused with a message, never paid for,
// so the first one and its coins are kept.
void UpgradeManager::StartUpgrade() {
    const ItemInfo* car = ShownCar();
    if (car == nullptr || clock == nullptr) return;
    if (!GetCarId().empty()) {
        MsgManager::SendMsg(SentencesReader::Sentence(SentenceId::UPGRADE_ALREADY_RUNNING));
        return;
    }
    const int target = LevelOf(*car, currentStat) + 1;
    if (target >= static_cast<int>(car->priceTable.size())) return;  // at the top of the tables
    const int price = Entry(car->priceTable, target);
    if (!GuiManager::CanSpend(Currency::Coins, price)) {
        ShopRequests::OpenCoins.Raise();
        return;
    }
    if (GuiManager::GetPlayerLevel() < target) {
        MsgManager::SendMsg(LevelRefusal(target));
        return;
    }
    InitUpgrade(currentStat, price);
}

// The clock's start goes to the preference store first: on its own, with no car named, it starts
// nothing. The coins, the car and the statistic are then saved as one group.
void UpgradeManager::InitUpgrade(stats upgradeStat, int price) {
    const ItemInfo* car = ShownCar();
    if (car == nullptr || clock == nullptr) return;
    const int seconds = Entry(car->timeTable, LevelOf(*car, upgradeStat) + 1);
    clock->SetTotalTime(0, 0, seconds);
    clock->RestartTime();
    SaveGroup group;
    GuiManager::AddToBalance(group, Currency::Coins, -price);
    group.Add(CAR_ID_KEY, car->id);
    group.Add(STAT_KEY, StatName(upgradeStat));
    if (!group.Commit()) return;
    GuiManager::NotifyChangeCoins();
    NotificationsManager::CreateNotification(NOTIFICATION_KEY, "Upgrade completed",
                                             "Visit your garage to check it.",
                                             seconds + NOTIFICATION_DELAY_SECONDS);
    OnStartUpgrade.Raise();
}

void UpgradeManager::CompleteUpgrade() {
    SaveGroup group;
    if (AddCompletion(group) && group.Commit()) Announce();
}

// The level gained and the running upgrade cleared are one change: saved apart, a kill between them
// would grant the level a second time later.
bool UpgradeManager::AddCompletion(SaveGroup& group) {
    const std::string id = GetCarId();
    if (id.empty()) return false;
    if (const ItemInfo* car = GuiManager::GetItemById(id)) {
        const stats stat = GetStat();
        group.Add(LevelKey(*car, stat), LevelOf(*car, stat) + 1);
    } else {
        engine::Log::Warning("The upgraded car '{}' is not in the catalogue; the upgrade is dropped", id);
    }
    group.Add(CAR_ID_KEY, "");
    return true;
}

void UpgradeManager::Announce() {
    OnCompleteUpgrade.Raise();
    MsgManager::SendMsg(SentencesReader::Sentence(SentenceId::UPGRADE_DONE));
    NotificationsManager::CancelNotification(NOTIFICATION_KEY);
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
    const int price = GetCurrentFinishPrice();
    if (!GuiManager::CanSpend(Currency::HardCoins, price)) {
        ShopRequests::OpenHardCoins.Raise();
        return;
    }
    SaveGroup group;
    GuiManager::AddToBalance(group, Currency::HardCoins, -price);
    if (!AddCompletion(group) || !group.Commit()) return;
    GuiManager::NotifyChangeHardCoins();
    Announce();
}

// Clears the static state only; an upgrade recorded in the save store remains.
void UpgradeManager::Reset() {
    instance = nullptr;
    currentStat = stats::SPEED;
    OnCompleteUpgrade.Clear();
    OnStartUpgrade.Clear();
}

}  // namespace game
