#pragma once
// The hard-coin (gem) counter.

#include "game/ui/balance_counter.h"

namespace game {

class HardCoinsSetter : public BalanceCounter {
protected:
    int Balance() const override;
    engine::Event<>& ChangeEvent() const override;
};

}  // namespace game
