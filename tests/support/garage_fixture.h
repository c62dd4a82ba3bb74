/*
 * Sets up the state a garage test needs in two stages. SetUp installs what outlives a scene,
 * namely the clock, the catalogue and the event listeners; OpenGarage then builds a scene from
 * that catalogue and stores pointers to its components in the fixture. Tests act through Show,
 * WatchVideo and Pass, and read the results from the widgets, the pop-up counters and the
 * collected messages. The scene owns what the pointers refer to, so they are null before
 * OpenGarage and must not be used once another scene has replaced the garage.
 */
#pragma once
// A garage over a fresh installation with a fake wall clock: a catalogue of three cars ("A" owned and
// selected, "B" for coins or three videos, "C" for one video or hard coins), the upgrade manager with
// its clock, the car browser and the car panel with every widget, the translation table, and counters
// of the shop pop-ups requested. Rewarded videos are "watched" by raising Adman::CastGetReward.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/ads/video_purchase.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/car_selection.h"
#include "game/progression/clock_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/shop_requests.h"
#include "game/progression/upgrade_manager.h"
#include "game/ui/garage_setter.h"
#include "platform/game_services.h"
#include "platform/notifications/local_notifications.h"
#include "ui/game_fixture.h"

class GarageTest : public GameTest {
protected:
    // The catalogue has to be in place before OpenGarage, because Build makes one model and one
    // dot for each item it finds in GuiManager. The listeners are registered under `this`, the key
    // by which TearDown takes the shop ones off again.
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetClock(&clock_);
        platform::GameServices::ManagedInitialization();
        game::GuiManager::SetItems(Catalogue());
        game::ShopRequests::OpenCoins.Add(this, [this] { ++coinsPopUps; });
        game::ShopRequests::OpenHardCoins.Add(this, [this] { ++hardCoinsPopUps; });
        game::MsgManager::OnShowMsg.Add(this, [this](const std::string& text) { messages.push_back(text); });
    }
    // Leaves the garage scene while the fake clock is still installed, so its components go away
    // under the same clock they ran with. The clock is uninstalled before the fixture, which owns
    // clock_, is destroyed.
    void TearDown() override {
        game::ShopRequests::OpenCoins.Remove(this);
        game::ShopRequests::OpenHardCoins.Remove(this);
        engine::SceneManager::LoadSceneNow("Menu");
        engine::Device::SetClock(nullptr);
        GameTest::TearDown();
    }

    static game::GuiManager::ItemList Catalogue() {
        game::GuiManager::ItemList items;
        // The returned reference stays good while more cars are added: the vector may move its
        // pointers, but each ItemInfo stays where it is on the heap. That is why `a` can still be
        // filled in after its push_back.
        auto car = [&items](const char* id, const char* key) -> game::ItemInfo& {
            items.push_back(std::make_unique<game::ItemInfo>());
            game::ItemInfo& item = *items.back();
            item.id = id;
            item.itemName = std::string("Car ") + key;
            item.key = key;
            item.speedName = "Engine";
            item.speedDescription = "More power.";
            return item;
        };
        game::ItemInfo& a = car("car_a", "A");
        a.selectedAtStart = true;
        a.speed = 150;
        a.brakes = 100;
        a.accel = 120;
        game::ItemInfo& b = car("car_b", "B");
        b.unlockBy = {game::ItemInfo::unlockModes::softCoins, game::ItemInfo::unlockModes::videoPurchase};
        b.priceInCoins = 50;
        b.priceInVideos = 3;
        game::ItemInfo& c = car("car_c", "C");
        // This car lists `video`, not `videoPurchase` as B does, and sets no priceInVideos, which
        // keeps ItemInfo's default.
        c.unlockBy = {game::ItemInfo::unlockModes::video, game::ItemInfo::unlockModes::hardCoins};
        c.priceInHardCoins = 20;
        return items;
    }

    // Runs two frames after the scene is opened, so tests start from a garage that has already
    // been updated.
    void OpenGarage() {
        Open("Garage", [this](engine::Scene& scene) { Build(scene); });
        Frames(2);
    }

    // Takes the item's id, such as "car_b", whereas Show takes its key, such as "B". The id must
    // be in the catalogue, as the result is dereferenced unchecked.
    game::ItemInfo& Car(const char* id) { return *game::GuiManager::GetItemById(id); }
    // Steps right until the wanted car is current, and does nothing if it already is. The key must
    // belong to the catalogue, since the loop has no other way out. No frame is run afterwards.
    void Show(const char* key) {
        while (selection->GetCurrentItem()->key != key) selection->Right();
    }
    // Asks about the whole chain of parents: a widget that is active itself still counts as not
    // shown while its holder or pop-up is inactive.
    static bool Shown(const engine::Component* widget) { return widget->Object().ActiveInHierarchy(); }
    static bool Shown(const engine::SceneObject* object) { return object->ActiveInHierarchy(); }
    void WatchVideo() {
        game::Adman::CastGetReward();
        Frames(1);
    }
    // The clock jumps in one step and a single frame follows, however long the time. From the
    // 18:00 start, Pass(21600) lands on midnight, six hours later, after one update.
    void Pass(std::int64_t seconds) {
        clock_.AdvanceSeconds(seconds);
        Frames(1);
    }

    engine::FakeClock clock_{{2026, 5, 2, 18, 0, 0}};
    // The scene's ClockManager, not to be confused with clock_, the fake device clock that Pass
    // moves.
    game::ClockManager* clock = nullptr;
    game::UpgradeManager* upgrades = nullptr;
    game::CarSelection* selection = nullptr;
    game::GarageSetter* garage = nullptr;
    // Car models in catalogue order: 0 is A, 1 is B, 2 is C. Build appends without clearing.
    std::vector<engine::SceneObject*> cars;
    int coinsPopUps = 0, hardCoinsPopUps = 0;
    std::vector<std::string> messages;

private:
    template <class T>
    T& Widget(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
        // Each widget gets an object of its own, so it can be shown or hidden without affecting
        // its siblings.
        return scene.CreateObject(name, &parent).AddComponent<T>();
    }

    void Build(engine::Scene& scene) {
        scene.CreateObject("Reader").AddComponent<game::SentencesReader>();
        engine::SceneObject& manager = scene.CreateObject("Upgrades");
        clock = &manager.AddComponent<game::ClockManager>();
        clock->clockName = "UpgradeClock";
        upgrades = &manager.AddComponent<game::UpgradeManager>();

        engine::SceneObject& root = scene.CreateObject("Garage");
        selection = &root.AddComponent<game::CarSelection>();
        // `cars` and `balls` are filled in the same pass, so one index means the same car in both.
        // The id on VideoPurchase ties the model to its catalogue item.
        for (const auto& item : game::GuiManager::Items()) {
            engine::SceneObject& model = scene.CreateObject(item->key, &root);
            model.AddComponent<game::VideoPurchase>().id = item->id;
            cars.push_back(&model);
            selection->cars.push_back(&model);
            selection->balls.push_back(&Widget<engine::Image>(scene, root, "Dot" + item->key));
        }
        selection->selectButton = &Widget<engine::Button>(scene, root, "Select");

        garage = &root.AddComponent<game::GarageSetter>();
        garage->clock = clock;
        garage->carName = &Widget<engine::Text>(scene, root, "Name");
        garage->carIndex = &Widget<engine::Text>(scene, root, "Index");
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            // Only the button goes under the holder. Hiding UpgradeHolder1 therefore hides
            // Upgrade1 but leaves Time1, Price1 and the bars, which hang from the root.
            engine::SceneObject& holder = scene.CreateObject("UpgradeHolder" + n, &root);
            garage->upgradeButtons[i] = &Widget<engine::Button>(scene, holder, "Upgrade" + n);
            garage->timeTexts[i] = &Widget<engine::Text>(scene, root, "Time" + n);
            garage->priceTexts[i] = &Widget<engine::Text>(scene, root, "Price" + n);
            garage->barStatsBase[i] = &Widget<engine::Image>(scene, root, "Base" + n);
            garage->barStatsUpgrade[i] = &Widget<engine::Image>(scene, root, "Upgraded" + n);
            garage->barStatsLimit[i] = &Widget<engine::Slider>(scene, root, "Limit" + n);
        }
        engine::SceneObject& unlock = scene.CreateObject("Unlock", &root);
        garage->unlockVideo = &Widget<engine::Button>(scene, unlock, "Video");
        garage->unlockCoins = &Widget<engine::Button>(scene, unlock, "Coins");
        garage->unlockHardCoins = &Widget<engine::Button>(scene, unlock, "HardCoins");
        garage->unlockVideoPurchase = &Widget<engine::Button>(scene, unlock, "Videos");
        garage->priceInCoins = &Widget<engine::Text>(scene, unlock, "CoinsPrice");
        garage->priceInHardCoins = &Widget<engine::Text>(scene, unlock, "HardCoinsPrice");
        garage->priceInVideos = &Widget<engine::Text>(scene, unlock, "VideosPrice");

        engine::SceneObject& popUp = scene.CreateObject("UpgradePopUp", &root);
        garage->upgradePopUp = &popUp;
        garage->upgradeName = &Widget<engine::Text>(scene, popUp, "UpgradeName");
        garage->upgradeDescription = &Widget<engine::Text>(scene, popUp, "UpgradeDescription");
        garage->upgradeType = &Widget<engine::Text>(scene, popUp, "UpgradeType");
        garage->upgradeValue = &Widget<engine::Text>(scene, popUp, "UpgradeValue");
        garage->upgradeExtraValue = &Widget<engine::Text>(scene, popUp, "UpgradeExtra");
        garage->upgradeTime = &Widget<engine::Text>(scene, popUp, "UpgradeTime");
        garage->upgradePrice = &Widget<engine::Text>(scene, popUp, "UpgradePrice");
        garage->upgradeIcon = &Widget<engine::Image>(scene, popUp, "UpgradeIcon");
        garage->startUpgradeButton = &Widget<engine::Button>(scene, popUp, "Start");
        garage->finishNowButton = &Widget<engine::Button>(scene, popUp, "FinishNow");
        // Binds to the manager created at the top of Build, so `upgrades` must be set by now. A
        // click on Start goes straight to it, without passing through the panel.
        garage->startUpgradeButton->OnClick.Add<&game::UpgradeManager::StartUpgrade>(upgrades);
        // Starts closed: Shown is false for all of the pop-up's widgets until something activates
        // it.
        popUp.SetActive(false);
    }
};
