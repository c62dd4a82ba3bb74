#pragma once
// A wallet counter (coins, hard coins): draws the balance when enabled; on a change it shows the
// difference at once in `extraCoins` ("+ 50", or "- 100" for a spend) and the new balance half a second
// later, so the eye catches the gain before the total moves. The difference goes again a few seconds
// later: left up, an old spend would still read under the counter screens later.

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {
class Text;
}

namespace game {

class BalanceCounter : public engine::Component {
public:
    static inline constexpr float COUNT_DELAY = 0.5f;
    static inline constexpr float DIFFERENCE_TIME = 2.5f;  // seconds the difference stays up

    engine::Text* myText = nullptr;
    engine::Text* extraCoins = nullptr;
    // The difference's colour: a gain and a spend must not read alike at a glance.
    engine::Color gainColor = engine::Color::White();
    engine::Color spendColor = engine::Color::White();

    // Draws the balance.
    void Set();
    // The change handler.
    void SetValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The text of a change of `delta`: "+ 50", "- 100".
    static std::string Difference(int delta);

protected:
    virtual int Balance() const = 0;
    virtual engine::Event<>& ChangeEvent() const = 0;

private:
    void HideDifference(int change);

    int changes_ = 0;  // changes shown so far: a hide due for an older one leaves a newer one up
};

}  // namespace game
