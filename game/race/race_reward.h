#pragma once
// What a finished race pays the player, for the results to show and the doubling offers to double. A
// quick race pays by place, (9 - position) steps of 50 coins and 20 experience; a season stage pays its
// own reward, and only from one star on (the stage pays it when the race is recorded).

namespace game {

class StageInfo;

struct RaceReward {
    int coins = 0;
    int px = 0;
};

namespace RaceRewards {

// Nothing past eighth place: a bigger grid does not take coins away.
RaceReward QuickRace(int pos);
RaceReward Stage(const StageInfo& stage, int stars);
// What doubling video number `video` (1 or 2) adds to a race that earned `earned`: the earned amount
// once, then twice, so that each video doubles what the race has paid so far.
int VideoAdds(int earned, int video);
// What the race has paid in all after `videos` doubling videos.
int PaidAfter(int earned, int videos);

}  // namespace RaceRewards

}  // namespace game
