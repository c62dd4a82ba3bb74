/*
 * Passes a video request on to the ad manager when there is one; the offer's name is used only for
 * the log.
 */
#include "game/ads/rewarded_video.h"

#include "engine/log.h"
#include "game/ads/adman.h"

namespace game::RewardedVideo {

void Request(std::string_view offer) {
    if (Adman::instance == nullptr) {
        engine::Log::Info("{}: no ad manager, so no rewarded video", offer);
        return;
    }
    Adman::instance->ShowRewardedAd();
}

bool Available() { return Adman::instance != nullptr; }

}  // namespace game::RewardedVideo
