#pragma once
// Stars over the whole stage catalogue.

namespace game {

class StarsCounter {
public:
    StarsCounter() = delete;

    // Sum of the best stars of every stage.
    static int GetStarsAmount();
    // Three per stage.
    static int GetTotalStarsAmount();
    // Reports "allstars" once every star has been earned.
    static void CheckAllStarsFirstSeason();
};

}  // namespace game
