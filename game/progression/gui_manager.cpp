/*
 * Keeps the player's balances, experience and level in the save store and turns race results into
 * stars and events. Reads and writes pass through a range check, so a damaged number is repaired
 * when it is next read. Pay-outs run in three steps: AddPayOut works out the new values and puts
 * them in a SaveGroup, the caller commits it, and AnnouncePayOut raises the events only if that
 * succeeded. The car and stage catalogues are loaded on first use and shared until replaced or
 * reset.
 */
#include "game/progression/gui_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/item_info.h"
#include "game/progression/save_group.h"
#include "game/progression/serialization_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/services/races_finished.h"

namespace game {

namespace {

// An empty optional means not loaded yet, which differs from a loaded but empty list: a folder
// without assets is not read again on each call.
struct Catalogues {
    std::optional<GuiManager::ItemList> items;
    std::optional<GuiManager::StageList> stages;
};

Catalogues& State() {
    // Built on the first call, so it exists whichever static initialiser asks first.
    static Catalogues catalogues;
    return catalogues;
}

struct Range {
    int min;
    int max;
};
// Also the range for gas and experience.
constexpr Range BALANCE{0, GuiManager::MAX_BALANCE};
constexpr Range LEVEL{1, GuiManager::MAX_LEVEL};

// Wide enough for any sum of two ints, so a pay-out is added before it is put in range.
int InRange(std::string_view key, std::int64_t value, Range range) {
    if (value >= range.min && value <= range.max) return static_cast<int>(value);
    // Clamped while still 64 bits wide: 999999990 + 50 is kept as 999999999.
    int kept = static_cast<int>(std::clamp<std::int64_t>(value, range.min, range.max));
    engine::Log::Error("\"{}\" = {} is outside {}..{}; {} is kept instead", key, value, range.min, range.max,
                       kept);
    return kept;
}

// A stored number outside its range (a damaged or hand-edited file) is put back in range once, and stored,
// so the widgets that read it every frame do not repeat the log line.
int ReadInRange(std::string_view key, int defaultValue, Range range) {
    int value = SerializationManager::ReadFileInt(key, defaultValue);
    int kept = InRange(key, value, range);
    // Written only when the value changed, so an ordinary read costs no save.
    if (kept != value) SerializationManager::SaveFile(key, kept);
    return kept;
}

void StoreInRange(std::string_view key, int value, Range range) {
    SerializationManager::SaveFile(key, InRange(key, value, range));
}

// These keys must stay the same as those in GetCoins and GetHardCoins, or a purchase would change
// a number the getters do not read.
const char* BalanceKey(Currency currency) { return currency == Currency::Coins ? "coins" : "hardCoins"; }

// The pay-out that brings the experience to `px`, with the coins and the level-ups it brings.
GuiManager::PayOut AddProgress(SaveGroup& group, int coins, std::int64_t px) {
    GuiManager::PayOut payOut;
    payOut.coins = coins;
    payOut.px = InRange("playerPx", px, BALANCE);
    payOut.level = GuiManager::GetPlayerLevel();
    // One pay-out can raise several levels. At level 1 with 210 points, level 2 takes 60 and
    // leaves 150, level 3 takes 143 and leaves 7, and level 4 needs 241, so the loop ends with two
    // levels gained. At MAX_LEVEL the experience just accumulates.
    while (payOut.level < GuiManager::MAX_LEVEL &&
           payOut.px >= GuiManager::CalculateRequirePx(payOut.level + 1)) {
        payOut.px -= GuiManager::CalculateRequirePx(payOut.level + 1);
        ++payOut.level;
        ++payOut.levelsGained;
    }
    // Coins and level join the group only when they change; the experience is added every time.
    if (coins != 0) GuiManager::AddToBalance(group, Currency::Coins, coins);
    group.Add("playerPx", payOut.px);
    if (payOut.levelsGained > 0) group.Add("playerLevel", payOut.level);
    return payOut;
}

template <class T>
std::vector<std::unique_ptr<T>> LoadCatalogue(std::string_view folder, const char* what) {
    std::vector<std::unique_ptr<T>> list;
    std::set<std::string> ids;
    for (const auto& [name, asset] : engine::Resources::LoadJsonFolder(folder)) {
        std::unique_ptr<T> entry = T::FromJson(asset, std::string(folder) + "/" + name);
        // An asset that yields no entry is left out, and the rest of the folder still loads.
        if (!entry) continue;
        // The first asset with an id wins; insert reports false for a later one.
        if (!ids.insert(entry->id).second) {
            engine::Log::Error("{} asset {}/{} repeats the id \"{}\"; skipped", what, folder, name,
                               entry->id);
            continue;
        }
        list.push_back(std::move(entry));
    }
    if (list.empty()) engine::Log::Error("No {} assets found in \"{}\"", what, folder);
    return list;
}

}  // namespace

int GuiManager::GetCoins() { return ReadInRange("coins", 0, BALANCE); }
void GuiManager::SetCoins(int value) {
    StoreInRange("coins", value, BALANCE);
    NotifyChangeCoins();
}
int GuiManager::GetHardCoins() { return ReadInRange("hardCoins", 0, BALANCE); }
void GuiManager::SetHardCoins(int value) {
    StoreInRange("hardCoins", value, BALANCE);
    NotifyChangeHardCoins();
}
int GuiManager::GetGasAmount() { return ReadInRange("gasAmount", maxGasAmount, BALANCE); }
void GuiManager::SetGasAmount(int value) {
    StoreInRange("gasAmount", value, BALANCE);
    NotifyChangeGas();
}
int GuiManager::GetPlayerLevel() { return ReadInRange("playerLevel", 1, LEVEL); }
void GuiManager::SetPlayerLevel(int value) {
    StoreInRange("playerLevel", value, LEVEL);
    NotifyChangePlayerLevel();
}
int GuiManager::GetPlayerPx() { return ReadInRange("playerPx", 0, BALANCE); }
void GuiManager::SetPlayerPx(int value) {
    // Replaces the experience instead of adding to it; levels it covers are taken off before
    // saving, so the stored number can be lower than the one given.
    SaveGroup group;
    const PayOut payOut = AddProgress(group, 0, value);
    if (group.Commit()) AnnouncePayOut(payOut);
}

void GuiManager::Pay(int coins, int px) {
    SaveGroup group;
    const PayOut payOut = AddPayOut(group, coins, px);
    if (group.Commit()) AnnouncePayOut(payOut);
}

GuiManager::PayOut GuiManager::AddPayOut(SaveGroup& group, int coins, int px) {
    // Widened before adding, so the sum cannot overflow ahead of the range check.
    return AddProgress(group, coins, std::int64_t{GetPlayerPx()} + px);
}

void GuiManager::AnnouncePayOut(const PayOut& payOut) {
    if (payOut.coins != 0) NotifyChangeCoins();
    // The level first, so a widget redrawing on the experience measures it against the new level.
    if (payOut.levelsGained > 0) NotifyChangePlayerLevel();
    NotifyChangePlayerPx();
    // One message per level, so a pay-out that gains two levels sends two.
    for (int i = 0; i < payOut.levelsGained; ++i) SendLevelUpMessage();
}

void GuiManager::AddToBalance(SaveGroup& group, Currency currency, int amount) {
    // The balance comes from the save store, not from the group, so a second change to the same
    // currency in one group would miss the first. Combine such amounts into one call.
    const int balance = currency == Currency::Coins ? GetCoins() : GetHardCoins();
    group.Add(BalanceKey(currency), InRange(BalanceKey(currency), std::int64_t{balance} + amount, BALANCE));
}

bool GuiManager::CanSpend(Currency currency, int price) {
    return (currency == Currency::Coins ? GetCoins() : GetHardCoins()) >= price;
}

void GuiManager::NotifyChangeBalance(Currency currency) {
    if (currency == Currency::Coins)
        NotifyChangeCoins();
    else
        NotifyChangeHardCoins();
}

int GuiManager::CalculateRequirePx(int level) {
    // Stops the logarithm from seeing 0 or a negative level.
    if (level <= 1) return 0;
    // Single precision on purpose, multiplied in this order: the requirement table depends on it.
    float l = static_cast<float>(level);
    // Level 2 gives 0.301 * 2 * 100, rounded to 60; level 10 gives 1 * 10 * 100 = 1000.
    float v = std::log10(l) * l;
    v = v * 100.0f;
    return engine::Mathf::RoundToInt(v);
}

// At MAX_LEVEL this returns the figure for level 101, which AddProgress does not ask for.
int GuiManager::CalculateRequirePx() { return CalculateRequirePx(GetPlayerLevel() + 1); }

void GuiManager::SendLevelUpMessage() {
    const int sentence = engine::Random::Range(FIRST_LEVEL_UP_SENTENCE, LAST_LEVEL_UP_SENTENCE + 1);
    MsgManager::SendLevelUpMsg(SentencesReader::Sentence(sentence));
}

// Experience found over the bar (a file written by an older game, a hand-edited one) is turned into
// levels the same way a pay-out's is.
void GuiManager::CheckLevelUp() {
    SaveGroup group;
    // A pay-out of nothing reruns the level check on the stored experience. If no level is gained,
    // the group is dropped uncommitted.
    const PayOut payOut = AddPayOut(group, 0, 0);
    if (payOut.levelsGained > 0 && group.Commit()) AnnouncePayOut(payOut);
}

void GuiManager::EndGame(int pos) {
    if (isFinished) return;
    // Set before anything is recorded, so a repeated call returns without counting the race again.
    isFinished = true;
    RacesFinished::Add(pos);
    const StageInfo* stage = StageManager::currentStage;
    int stars = 0;
    if (stage == nullptr) {
        // A race scene opened without a launch in this run: there is no stage to record or pay.
        engine::Log::Error("Race finished in position {} with no stage launched; nothing recorded", pos);
    } else {
        // Each target passed before the matching one costs a star. With targets 1, 2, 3, position
        // 2 passes one and earns 2 stars, while position 5 passes all three and earns none.
        stars = 3;
        for (int target : stage->targets) {
            if (target == pos) break;
            stars = std::max(0, stars - 1);
        }
        stage->CompleteLevel(stars);
    }
    NotifyEndGame(pos, stars);
    StageManager::reOpenSeason = true;
}

void GuiManager::EndQuickRace(int pos) {
    RacesFinished::Add(pos);
    // Stars depend on the position alone, as a quick race has no stage targets. Nothing is paid
    // here; listeners of OnEndGame get the position and the stars.
    int stars = pos == 1 ? 3 : pos == 2 ? 2 : pos == 3 ? 1 : 0;
    NotifyEndGame(pos, stars);
    StageManager::reOpenSeason = false;
}

const GuiManager::ItemList& GuiManager::Items() {
    Catalogues& c = State();
    // A list given to SetItems counts as loaded, so neither the folder nor the warning below
    // applies to it. The returned reference holds until SetItems or Reset.
    if (!c.items) {
        c.items = LoadCatalogue<ItemInfo>("Items", "Car");
        bool anySelected = false;
        for (const auto& item : *c.items) anySelected |= item->selectedAtStart;
        if (!c.items->empty() && !anySelected) engine::Log::Warning("No car asset is selected at start");
    }
    return *c.items;
}

// The old items are destroyed with their list, so pointers from GetSelectedItem or GetItemById
// must not be kept across this call.
void GuiManager::SetItems(ItemList items) { State().items = std::move(items); }

const GuiManager::StageList& GuiManager::Stages() {
    Catalogues& c = State();
    if (!c.stages) {
        c.stages = LoadCatalogue<StageInfo>("Stages", "Stage");
        // The links are plain pointers to stages the list owns, so they last only as long as that
        // list.
        LinkUnlockStages(*c.stages);
    }
    return *c.stages;
}

// Stored as given: Stages links only a list it loads itself, so the caller runs LinkUnlockStages
// on this one.
void GuiManager::SetStages(StageList stages) { State().stages = std::move(stages); }

void GuiManager::LinkUnlockStages(const StageList& stages) {
    for (const auto& stage : stages) {
        // Cleared first, so linking the same list again does not double the entries.
        stage->unlockStages.clear();
        for (const std::string& id : stage->unlockStageIds) {
            StageInfo* found = nullptr;
            for (const auto& other : stages) {
                if (other->id == id) {
                    found = other.get();
                    break;
                }
            }
            if (found != nullptr) {
                stage->unlockStages.push_back(found);
            } else {
                engine::Log::Error("Stage {} unlocks an unknown stage \"{}\"", stage->id, id);
            }
        }
    }
}

ItemInfo* GuiManager::GetSelectedItem() {
    // The first selected car in catalogue order is returned, and nullptr when none is, so callers
    // must check.
    for (const auto& item : Items())
        if (item->IsSelected()) return item.get();
    return nullptr;
}

ItemInfo* GuiManager::GetItemById(std::string_view id) {
    for (const auto& item : Items())
        if (item->id == id) return item.get();
    return nullptr;
}

void GuiManager::Reset() {
    State().items.reset();
    State().stages.reset();
    // These repeat the initialisers in the class and must change together with them.
    maxGasAmount = 10;
    isFinished = false;
    quickRacePx = 20;
    quickRaceCoins = 50;
    OnChangeCoins.Clear();
    OnChangeHardCoins.Clear();
    OnChangeGas.Clear();
    OnChangePlayerLevel.Clear();
    OnChangePlayerPx.Clear();
    OnEndGame.Clear();
    StageManager::reOpenSeason = false;
}

}  // namespace game
