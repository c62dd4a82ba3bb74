#pragma once
// The free-coins panel: coins for a watched video, and a smaller free gift once an hour on its own
// wall clock (the ClockManager on the same object). While the gift waits the panel shows the time left.

#include <string>

#include "engine/component.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class ClockManager;

class FreeCoinsReward : public engine::Component {
public:
    int coinsVideoAmount = 200;
    int coinsFreeAmount = 50;
    engine::Button* buttonVideoReward = nullptr;
    engine::Button* buttonVideoRewardPopUp = nullptr;
    engine::Button* buttonFreeReward = nullptr;
    engine::Text* coinsVideoText = nullptr;
    engine::Text* coinsFreeText = nullptr;
    // Its parent object is the waiting panel.
    engine::Text* timeText = nullptr;
    engine::SceneObject* getCoinsPopUp = nullptr;
    engine::Text* coinsGetText = nullptr;
    engine::Text* msgText = nullptr;
    ClockManager* clock = nullptr;
    bool active = false;

    static bool GetWaiting();
    static void SetWaiting(bool waiting);

    void ButtonVideoReward();
    void GetVideoReward();
    void ButtonFreeReward();
    void EndWait();
    void SetSkin();

    static constexpr const char* WAITING_KEY = "FreeCoinsReward_waiting";
    static constexpr const char* NOTIFICATION_KEY = "freeCoins";
    // The clock's hour and a few seconds, so the gift is ready when the player comes back.
    static constexpr int NOTIFICATION_SECONDS = 3605;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    bool WaitingOnAnEndedClock() const;
    void ShowReceived(int coins, const std::string& hint);
    engine::SceneObject* WaitingPanel() const;
};

}  // namespace game
