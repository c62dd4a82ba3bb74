#pragma once
// A wallet counter (coins, hard coins): draws the balance when enabled; on a change it shows the
// difference at once in `extraCoins` ("+ 50", or "- 100" in `spendColor` for a spend) and the new balance
// half a second later, so the eye catches the change before the total moves; the difference goes away
// again a moment later.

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
    static inline constexpr float EXTRA_SECONDS = 2.5f;

    engine::Text* myText = nullptr;
    engine::Text* extraCoins = nullptr;
    // A gain keeps the colour `extraCoins` was made with.
    engine::Color spendColor{1.0f, 0.42f, 0.38f, 1.0f};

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

private:
    void ShowDifference(int delta);

    engine::Color gainColor_{};
    bool gainColorKept_ = false;
    // Counts the changes, so that only the last one's difference is put away.
    int changes_ = 0;
};

}  // namespace game
