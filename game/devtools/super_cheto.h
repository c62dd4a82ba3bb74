#pragma once
// Developer tool: 10000 coins for the wallet when it starts.

#include "engine/component.h"

namespace game {

class SuperCheto : public engine::Component {
public:
    static constexpr int COINS = 10000;

    void OnStart() override;
};

}  // namespace game
