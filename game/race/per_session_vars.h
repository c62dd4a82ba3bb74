#pragma once
// Values that last for one run of the game: what doubling a quick-race reward adds.

namespace game {

class PerSessionVars {
public:
    PerSessionVars() = delete;

    static inline int duplicateCoins = 0;
    static inline int duplicateExp = 0;

    static void Reset() {
        duplicateCoins = 0;
        duplicateExp = 0;
    }
};

}  // namespace game
