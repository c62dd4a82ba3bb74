/*
 * Runs one boost offer from click to reward. The click marks this offer as waiting and asks the ad
 * manager for a video; the reward event then comes back through GetReward, which sets the shared
 * flag for the statistic, announces it and swaps the offer for the confirmation panel. The flags
 * are static, so the offers of a scene share them, and creating an offer clears all three.
 */
#include "game/race/stat_reward_setter.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/services/analytics_manager.h"

namespace game {
namespace {

// The statistic named in the player's language, as the garage names it ("VELOCIDAD"); the plain name
// (which analytics and the save also use) while no table is loaded.
std::string ShownName(RewardedStat stat) {
    const int sentence = stat == RewardedStat::BRAKES  ? SentenceId::GARAGE_BRAKES
                         : stat == RewardedStat::ACCEL ? SentenceId::GARAGE_ACCEL
                                                       : SentenceId::GARAGE_SPEED;
    return SentencesReader::SentenceOr(sentence, StatRewardSetter::StatName(stat));
}

void ShowStat(RewardedStat stat, engine::Text* label, engine::Image* icon) {
    if (label != nullptr) label->text = ShownName(stat);
    if (icon != nullptr) icon->sprite = StatRewardSetter::StatPicture(stat);
}

// Returns a reference so that GetReward can set the flag through it. SPEED leaves the switch and
// shares the last return with values outside the enum.
bool& BoostFlag(RewardedStat stat) {
    switch (stat) {
        case RewardedStat::BRAKES:
            return StatRewardSetter::maxBrakes;
        case RewardedStat::ACCEL:
            return StatRewardSetter::maxAccel;
        case RewardedStat::SPEED:
            break;
    }
    return StatRewardSetter::maxSpeed;
}

}  // namespace

const char* StatRewardSetter::StatName(RewardedStat stat) {
    switch (stat) {
        case RewardedStat::BRAKES:
            return "BRAKES";
        case RewardedStat::ACCEL:
            return "ACCEL";
        case RewardedStat::SPEED:
            break;
    }
    return "SPEED";
}

const char* StatRewardSetter::StatPicture(RewardedStat stat) {
    switch (stat) {
        case RewardedStat::BRAKES:
            return "Brakes";
        case RewardedStat::ACCEL:
            return "Accel";
        case RewardedStat::SPEED:
            break;
    }
    return "Speed";
}

// A new race scene: no boost has been watched for it yet.
void StatRewardSetter::OnCreate() { Reset(); }

// Each handler added here has its removal in OnDisable; the two must stay paired, because the
// handlers are bound to this object.
void StatRewardSetter::OnEnable() {
    if (button != nullptr) button->OnClick.Add<&StatRewardSetter::ShowVideoReward>(this);
    Adman::OnGetReward.Add<&StatRewardSetter::GetReward>(this);
    ShowStat(stat, label, icon);
}

void StatRewardSetter::OnDisable() {
    if (button != nullptr) button->OnClick.Remove<&StatRewardSetter::ShowVideoReward>(this);
    Adman::OnGetReward.Remove<&StatRewardSetter::GetReward>(this);
}

void StatRewardSetter::ShowVideoReward() {
    // Sent before the manager check, so a click is reported even when there is no video to show.
    AnalyticsManager::SendEvent("VideoReward", "Power Boost", StatName(stat), -1);
    if (Adman::instance == nullptr) {
        engine::Log::Warning("Power boost: no ad manager, so no video to watch");
        return;
    }
    // Set before the ad is requested, so a reward reported during that very call is still
    // accepted.
    active = true;
    Adman::instance->ShowRewardedAd();
}

void StatRewardSetter::GetReward() {
    // The reward event carries no statistic and reaches each subscribed offer. Without this test
    // one video would grant the boosts of the other offers too.
    if (!active) return;
    active = false;
    // The flag is raised before the announcement, so a listener that reads it finds the boost
    // already granted.
    BoostFlag(stat) = true;
    GameEventsManager::CallRewardedStatVideoAd(stat);
    ShowStat(stat, rewardLabel, rewardIcon);
    if (rewardPanel != nullptr) rewardPanel->SetActive(true);
    Object().SetActive(false);
}

}  // namespace game
