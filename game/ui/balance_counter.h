#pragma once
// A wallet counter (coins, hard coins): draws the balance when enabled; on a change it shows the
// difference at once in `extraCoins` ("+ 50", or "+ -100" for a spend) and the new balance half a second
// later, so the eye catches the gain before the total moves.

#include "engine/component.h"
#include "engine/event.h"

namespace engine {
class Text;
}

namespace game {

class BalanceCounter : public engine::Component {
public:
    static inline constexpr float COUNT_DELAY = 0.5f;

    engine::Text* myText = nullptr;
    engine::Text* extraCoins = nullptr;

    // Draws the balance.
    void Set();
    // The change handler.
    void SetValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual int Balance() const = 0;
    virtual engine::Event<>& ChangeEvent() const = 0;
};

}  // namespace game
