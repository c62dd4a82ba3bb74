#include "game/progression/gui_manager.h"

#include <cmath>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/item_info.h"
#include "game/progression/re_open_season.h"
#include "game/progression/serialization_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"

namespace game {

namespace {

struct Catalogues {
    std::optional<GuiManager::ItemList> items;
    std::optional<GuiManager::StageList> stages;
};

Catalogues& State() {
    static Catalogues catalogues;
    return catalogues;
}

// Stores the experience and announces it, without the level-up check.
void StorePlayerPx(int value) {
    SerializationManager::SaveFile("playerPx", value);
    GuiManager::NotifyChangePlayerPx();
}

template <class T>
std::vector<std::unique_ptr<T>> LoadCatalogue(std::string_view folder, const char* what) {
    std::vector<std::unique_ptr<T>> list;
    std::set<std::string> ids;
    for (const auto& [name, asset] : engine::Resources::LoadJsonFolder(folder)) {
        std::unique_ptr<T> entry = T::FromJson(asset, std::string(folder) + "/" + name);
        if (!entry) continue;
        if (!ids.insert(entry->id).second) {
            engine::Log::Error("{} asset {}/{} repeats the id \"{}\"; skipped", what, folder, name, entry->id);
            continue;
        }
        list.push_back(std::move(entry));
    }
    if (list.empty()) engine::Log::Error("No {} assets found in \"{}\"", what, folder);
    return list;
}

}  // namespace

int GuiManager::GetCoins() { return SerializationManager::ReadFileInt("coins", 0); }
void GuiManager::SetCoins(int value) {
    SerializationManager::SaveFile("coins", value);
    NotifyChangeCoins();
}
int GuiManager::GetHardCoins() { return SerializationManager::ReadFileInt("hardCoins", 0); }
void GuiManager::SetHardCoins(int value) {
    SerializationManager::SaveFile("hardCoins", value);
    NotifyChangeHardCoins();
}
int GuiManager::GetGasAmount() { return SerializationManager::ReadFileInt("gasAmount", maxGasAmount); }
void GuiManager::SetGasAmount(int value) {
    SerializationManager::SaveFile("gasAmount", value);
    NotifyChangeGas();
}
int GuiManager::GetPlayerLevel() { return SerializationManager::ReadFileInt("playerLevel", 1); }
void GuiManager::SetPlayerLevel(int value) {
    SerializationManager::SaveFile("playerLevel", value);
    NotifyChangePlayerLevel();
}
int GuiManager::GetPlayerPx() { return SerializationManager::ReadFileInt("playerPx", 0); }
void GuiManager::SetPlayerPx(int value) {
    StorePlayerPx(value);
    CheckLevelUp();
}

int GuiManager::CalculateRequirePx(int level) {
    if (level <= 1) return 0;
    // Single precision on purpose, multiplied in this order: the requirement table depends on it.
    float l = static_cast<float>(level);
    float v = std::log10(l) * l;
    v = v * 100.0f;
    return engine::Mathf::RoundToInt(v);
}

int GuiManager::CalculateRequirePx() { return CalculateRequirePx(GetPlayerLevel() + 1); }

void GuiManager::SendLevelUpMessage() {
    const int sentence = engine::Random::Range(FIRST_LEVEL_UP_SENTENCE, LAST_LEVEL_UP_SENTENCE + 1);
    MsgManager::SendLevelUpMsg(SentencesReader::Sentence(sentence));
}

void GuiManager::CheckLevelUp() {
    for (;;) {
        int required = CalculateRequirePx(GetPlayerLevel() + 1);
        int px = GetPlayerPx();
        if (px < required) return;
        // The experience is announced once the new level is stored, so a widget that redraws on it
        // measures the experience left against the next level's requirement, not the old one's.
        SerializationManager::SaveFile("playerPx", px - required);
        SetPlayerLevel(GetPlayerLevel() + 1);
        NotifyChangePlayerPx();
        SendLevelUpMessage();
    }
}

void GuiManager::EndGame(int pos) {
    if (isFinished) return;
    isFinished = true;
    const StageInfo* stage = StageManager::currentStage;
    int stars = 0;
    if (stage == nullptr) {
        // A race scene opened without a launch in this run: there is no stage to record or pay.
        engine::Log::Error("Race finished in position {} with no stage launched; nothing recorded", pos);
    } else {
        stars = 3;
        for (int target : stage->targets) {
            if (target == pos) break;
            stars = std::max(0, stars - 1);
        }
        stage->CompleteLevel(stars);
    }
    NotifyEndGame(pos, stars);
    ReOpenSeason::reOpen = true;
}

void GuiManager::EndQuickRace(int pos) {
    int stars = pos == 1 ? 3 : pos == 2 ? 2 : pos == 3 ? 1 : 0;
    NotifyEndGame(pos, stars);
    ReOpenSeason::reOpen = false;
}

const GuiManager::ItemList& GuiManager::Items() {
    Catalogues& c = State();
    if (!c.items) {
        c.items = LoadCatalogue<ItemInfo>("Items", "Car");
        bool anySelected = false;
        for (const auto& item : *c.items) anySelected |= item->selectedAtStart;
        if (!c.items->empty() && !anySelected) engine::Log::Warning("No car asset is selected at start");
    }
    return *c.items;
}

void GuiManager::SetItems(ItemList items) { State().items = std::move(items); }

const GuiManager::StageList& GuiManager::Stages() {
    Catalogues& c = State();
    if (!c.stages) {
        c.stages = LoadCatalogue<StageInfo>("Stages", "Stage");
        LinkUnlockStages(*c.stages);
    }
    return *c.stages;
}

void GuiManager::SetStages(StageList stages) { State().stages = std::move(stages); }

void GuiManager::LinkUnlockStages(const StageList& stages) {
    for (const auto& stage : stages) {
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
    ReOpenSeason::reOpen = false;
}

}  // namespace game
