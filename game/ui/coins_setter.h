#pragma once
// The coin counter.

#include "game/ui/balance_counter.h"

namespace game {

class CoinsSetter : public BalanceCounter {
protected:
    int Balance() const override;
    engine::Event<>& ChangeEvent() const override;
};

}  // namespace game
