#pragma once
// The request every rewarded-video offer makes once it has armed itself: the ad manager shows the video
// and raises Adman::OnGetReward when it has been watched. Without an ad manager nothing is shown (logged).

#include <string_view>

namespace game::RewardedVideo {

void Request(std::string_view offer);
// Whether a video can be asked for at all (an ad manager runs); screens grey their video buttons out
// otherwise.
bool Available();

}  // namespace game::RewardedVideo
