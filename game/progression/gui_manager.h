#pragma once
// The player's economy and progress: coins, hard coins, gas, experience and level, each read from and
// written to the save store at every access, each change announced by an event. Also turns a finished
// race into a result (EndGame for a season stage, EndQuickRace for a quick race) and holds the car and
// stage catalogues, loaded on first use.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

class ItemInfo;
class SaveGroup;
class StageInfo;

enum class Currency { Coins, HardCoins };

class GuiManager {
public:
    GuiManager() = delete;

    using ItemList = std::vector<std::unique_ptr<ItemInfo>>;
    using StageList = std::vector<std::unique_ptr<StageInfo>>;

    // Every stored number has a range: balances and experience 0 to MAX_BALANCE, the level 1 to MAX_LEVEL.
    // A value outside it, given to a setter or found in a file, is put back in range with a log line, so no
    // sum on a balance overflows and the level-up check always ends. Level 100 takes about a million points
    // of experience, thousands of races; the cap also bounds the saves one pay-out can cause. Spending
    // checks the balance first.
    static constexpr int MAX_BALANCE = 999'999'999;
    static constexpr int MAX_LEVEL = 100;
    static int GetCoins();
    static void SetCoins(int value);
    static int GetHardCoins();
    static void SetHardCoins(int value);
    static int GetGasAmount();
    static void SetGasAmount(int value);
    static int GetPlayerLevel();
    static void SetPlayerLevel(int value);
    static int GetPlayerPx();
    // Stores, announces, then raises the level while the experience covers the next one.
    static void SetPlayerPx(int value);
    // A race's pay-out: the coins, the experience and the levels it raises are saved as one group (a kill
    // cannot leave the coins paid and the experience not, nor the experience bar overfull), then announced,
    // coins first.
    static void Pay(int coins, int px);

    // What a pay-out changes, worked out before anything is saved, so that one player action can save it
    // with its other values in one group.
    struct PayOut {
        int coins = 0;
        int px = 0;
        int level = 1;
        int levelsGained = 0;
    };
    // Adds the pay-out, and the level-ups it brings, to `group`; announce it once the group is saved.
    static PayOut AddPayOut(SaveGroup& group, int coins, int px);
    static void AnnouncePayOut(const PayOut& payOut);

    // Adds the balance changed by `amount` (put in range) to `group`; a spend checks CanSpend first.
    static void AddToBalance(SaveGroup& group, Currency currency, int amount);
    static bool CanSpend(Currency currency, int price);
    static void NotifyChangeBalance(Currency currency);

    static inline int maxGasAmount = 10;
    // Guards a season race from being recorded twice; the race controller clears it per race.
    static inline bool isFinished = false;
    static inline int quickRacePx = 20;
    static inline int quickRaceCoins = 50;

    // Experience needed to reach `level` from the level below; 0 for level 1 and below.
    static int CalculateRequirePx(int level);
    static int CalculateRequirePx();
    static void CheckLevelUp();
    // One of the level-up sentences, drawn at random, in the player's language, to the message panels
    // (MsgManager's level-up message).
    static void SendLevelUpMessage();

    // The player finished a season stage (StageManager's current stage) in position `pos` (1 = first).
    static void EndGame(int pos);
    static void EndQuickRace(int pos);

    // The catalogues, in asset file-name order; replacing one takes ownership of the new list.
    static const ItemList& Items();
    static void SetItems(ItemList items);
    static const StageList& Stages();
    static void SetStages(StageList stages);
    // Links each stage's unlockStages to the stages of the list named by its unlockStageIds.
    static void LinkUnlockStages(const StageList& stages);
    static ItemInfo* GetSelectedItem();
    static ItemInfo* GetItemById(std::string_view id);

    static inline engine::Event<> OnChangeCoins;
    static inline engine::Event<> OnChangeHardCoins;
    static inline engine::Event<> OnChangeGas;
    static inline engine::Event<> OnChangePlayerLevel;
    static inline engine::Event<> OnChangePlayerPx;
    // Position and stars (0 to 3).
    static inline engine::Event<int, int> OnEndGame;

    static void NotifyChangeCoins() { OnChangeCoins.Raise(); }
    static void NotifyChangeHardCoins() { OnChangeHardCoins.Raise(); }
    static void NotifyChangeGas() { OnChangeGas.Raise(); }
    static void NotifyChangePlayerLevel() { OnChangePlayerLevel.Raise(); }
    static void NotifyChangePlayerPx() { OnChangePlayerPx.Raise(); }
    static void NotifyEndGame(int a, int b) { OnEndGame.Raise(a, b); }

    static constexpr int FIRST_LEVEL_UP_SENTENCE = 39;
    static constexpr int LAST_LEVEL_UP_SENTENCE = 46;

    // Catalogues unloaded (reloaded on next use), fields back to their start values, no subscribers.
    static void Reset();
};

inline const engine::StaticState::Registrar guiManagerReset{"GuiManager", &GuiManager::Reset};

}  // namespace game
