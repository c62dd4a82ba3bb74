/*
 * Raises the static open requests for coins, hard coins and gas and checks which panels of a small
 * menu scene become active. The fixture hangs three hidden panels under one root, hands them to
 * the manager on that root and runs a frame before the tests raise anything. Requests reach the
 * panels through the manager's subscriptions, so disabling it or leaving its scene must leave the
 * events empty.
 */
#include "game/ui/pop_up_manager.h"

#include "engine/scene_object.h"
#include "ui/ui_fixture.h"

namespace {

using game::PopUpManager;

class PopUpManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Open("Menu", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateObject("PopUps");
            coins = &scene.CreateObject("Coins", &root);
            gems = &scene.CreateObject("Gems", &root);
            gas = &scene.CreateObject("Gas", &root);
            // The manager sits on the root, which stays active while its panels are hidden, so it
            // can still hear requests.
            manager = &root.AddComponent<PopUpManager>();
            manager->coinsPanel = coins;
            manager->hardCoinsPanel = gems;
            manager->gasPanel = gas;
            for (engine::SceneObject* panel : {coins, gems, gas}) panel->SetActive(false);
        });
        Frames(1);
    }
    engine::SceneObject* coins = nullptr;
    engine::SceneObject* gems = nullptr;
    engine::SceneObject* gas = nullptr;
    PopUpManager* manager = nullptr;
};

TEST_F(PopUpManagerTest, EachRequestShowsItsOwnPanel) {
    PopUpManager::OpenGas.Raise();
    EXPECT_TRUE(gas->ActiveSelf());
    EXPECT_FALSE(coins->ActiveSelf());
    EXPECT_FALSE(gems->ActiveSelf());
    // Two requests in a row leave both panels open: showing one does not close the other.
    PopUpManager::OpenCoins.Raise();
    PopUpManager::OpenHardCoins.Raise();
    EXPECT_TRUE(coins->ActiveSelf());
    EXPECT_TRUE(gems->ActiveSelf());
}

TEST_F(PopUpManagerTest, ADisabledManagerOrNoManagerIgnoresRequests) {
    manager->SetEnabled(false);
    PopUpManager::OpenCoins.Raise();
    EXPECT_FALSE(coins->ActiveSelf());
    EXPECT_TRUE(PopUpManager::OpenCoins.Empty());

    // A scene without any manager: the request simply does nothing.
    engine::SceneManager::LoadScene("Race");
    Frames(1);
    PopUpManager::OpenCoins.Raise();
    PopUpManager::OpenHardCoins.Raise();
    PopUpManager::OpenGas.Raise();
    EXPECT_TRUE(PopUpManager::OpenGas.Empty());
}

}  // namespace
