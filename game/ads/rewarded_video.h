#pragma once
// The request every rewarded-video offer makes once it has armed itself: the ad manager shows the video
// and raises Adman::OnGetReward when it has been watched. Without an ad manager nothing is shown (logged).

#include <string_view>

namespace game::RewardedVideo {

void Request(std::string_view offer);

}  // namespace game::RewardedVideo
