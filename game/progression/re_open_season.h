#pragma once
// Whether the menu should come back to the season screen after a race: set by a finished season stage,
// cleared by a quick race.

namespace game {

class ReOpenSeason {
public:
    static inline bool reOpen = false;
};

}  // namespace game
