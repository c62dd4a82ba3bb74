#pragma once
// Values that last for one run of the game: the coins and experience the last race paid, which its
// doubling offers double.

#include "engine/static_state.h"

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

inline const engine::StaticState::Registrar perSessionVarsReset{"PerSessionVars", &PerSessionVars::Reset};

}  // namespace game
