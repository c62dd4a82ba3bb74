#include "game/ads/free_coins_reward.h"

#include <string>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/ads/rewarded_video.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/clock_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/notifications_manager.h"
#include "game/progression/save_group.h"
#include "game/progression/serialization_manager.h"
#include "game/services/analytics_manager.h"

namespace game {
namespace {
std::string CoinsText(int coins) {
    // With the fallback word, 200 reads "200 COINS".
    return std::to_string(coins) + " " + SentencesReader::SentenceOr(SentenceId::COINS, "COINS");
}
}  // namespace

bool FreeCoinsReward::GetWaiting() { return SerializationManager::ReadFileBool(WAITING_KEY, false); }
void FreeCoinsReward::SetWaiting(bool waiting) { SerializationManager::SaveFile(WAITING_KEY, waiting); }

void FreeCoinsReward::OnCreate() {
    clock = GetComponent<ClockManager>();
    if (buttonVideoReward != nullptr)
        buttonVideoReward->OnClick.Add<&FreeCoinsReward::ButtonVideoReward>(this);
    if (buttonVideoRewardPopUp != nullptr)
        buttonVideoRewardPopUp->OnClick.Add<&FreeCoinsReward::ButtonVideoReward>(this);
    if (buttonFreeReward != nullptr) buttonFreeReward->OnClick.Add<&FreeCoinsReward::ButtonFreeReward>(this);
}

void FreeCoinsReward::OnEnable() {
    if (WaitingOnAnEndedClock()) EndWait();
    SetSkin();
    Adman::OnGetReward.Add<&FreeCoinsReward::GetVideoReward>(this);
    if (clock != nullptr) clock->OnFinishWait.Add<&FreeCoinsReward::EndWait>(this);
}

void FreeCoinsReward::OnDisable() {
    Adman::OnGetReward.Remove<&FreeCoinsReward::GetVideoReward>(this);
    if (clock != nullptr) clock->OnFinishWait.Remove<&FreeCoinsReward::EndWait>(this);
}

void FreeCoinsReward::ButtonVideoReward() {
    AnalyticsManager::SendEvent("VideoReward", "Free Coins");
    // Armed before the request, so that a reward raised during the call itself would still be
    // paid.
    active = true;
    RewardedVideo::Request("Free coins");
}

void FreeCoinsReward::GetVideoReward() {
    // Several offers listen to the same reward event; this flag tells a video asked for here from
    // one that another offer asked for.
    if (!active) return;
    // Disarmed on the first event, so one request pays once: with the default 200, 300 coins
    // become 500 and a second event adds nothing.
    active = false;
    GuiManager::SetCoins(GuiManager::GetCoins() + coinsVideoAmount);
    ShowReceived(coinsVideoAmount, SentencesReader::SentenceOr(SentenceId::FREE_COINS_ANOTHER_VIDEO,
                                                               "Watch another video to get more coins"));
}

// The clock's start goes to the preference store first; the coins and the waiting flag are then saved
// as one group, so a kill cannot pay the gift and leave it unmarked (a second gift at once).
void FreeCoinsReward::ButtonFreeReward() {
    if (GetWaiting()) return;
    if (clock != nullptr) clock->RestartTime();
    SaveGroup group;
    GuiManager::AddToBalance(group, Currency::Coins, coinsFreeAmount);
    group.Add(WAITING_KEY, true);
    if (!group.Commit()) return;
    GuiManager::NotifyChangeCoins();
    ShowReceived(coinsFreeAmount,
                 SentencesReader::SentenceOr(SentenceId::FREE_COINS_COME_BACK,
                                             "Come back in an hour to get more coins or watch a video"));
    SetSkin();
    NotificationsManager::CreateNotification(NOTIFICATION_KEY, "Coins Reaward Available",
                                             "Enter to collect your reward.", NOTIFICATION_SECONDS);
}

void FreeCoinsReward::EndWait() {
    SetWaiting(false);
    SetSkin();
    // The wait has ended with the game running, so the reminder is no longer needed.
    NotificationsManager::CancelNotification(NOTIFICATION_KEY);
}

// The clock's start lives in the preference store and the waiting flag in the save store. A start the
// disk refused leaves the flag saved over a clock whose end was announced already, and no frame would
// ever end that wait: such a gift is ready, since the hour cannot be proven to run.
bool FreeCoinsReward::WaitingOnAnEndedClock() const {
    return clock != nullptr && GetWaiting() && clock->GetNotified();
}

void FreeCoinsReward::ShowReceived(int coins, const std::string& hint) {
    if (msgText != nullptr) msgText->text = hint;
    if (coinsGetText != nullptr) coinsGetText->text = CoinsText(coins);
    if (getCoinsPopUp != nullptr) {
        getCoinsPopUp->SetActive(true);
        getCoinsPopUp->SetAsLastSibling();
    }
}

engine::SceneObject* FreeCoinsReward::WaitingPanel() const {
    // Null without a time text; both callers test for that before using the panel.
    return timeText != nullptr ? timeText->Object().Parent() : nullptr;
}

void FreeCoinsReward::SetSkin() {
    if (coinsVideoText != nullptr) coinsVideoText->text = CoinsText(coinsVideoAmount);
    if (coinsFreeText != nullptr) coinsFreeText->text = CoinsText(coinsFreeAmount);
    if (engine::SceneObject* waiting = WaitingPanel()) waiting->SetActive(GetWaiting());
}

// The save store is read only when the panel is on show: the frame check stays a pointer test.
void FreeCoinsReward::OnFrame() {
    const engine::SceneObject* waiting = WaitingPanel();
    if (waiting != nullptr && waiting->ActiveSelf() && clock != nullptr)
        timeText->text = clock->GetCurrentTime(false);
}

}  // namespace game
