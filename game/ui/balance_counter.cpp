/*
 * Keeps a balance text and a separate difference text in step with a wallet: enabling draws the
 * balance and subscribes, and each change event compares the new balance with the number still on
 * screen, then queues the redraw.
 */
#include "game/ui/balance_counter.h"

#include <charconv>
#include <string>

#include "engine/scene_object.h"
#include "engine/ui/text.h"

namespace game {
namespace {
// The number a counter shows; 0 when it shows none yet.
int Shown(const engine::Text& text) {
    int value = 0;
    const char* begin = text.text.data();
    std::from_chars(begin, begin + text.text.size(), value);
    return value;
}
}  // namespace

void BalanceCounter::OnCreate() {
    if (myText == nullptr) myText = GetComponent<engine::Text>();
}

void BalanceCounter::OnEnable() {
    Set();
    ChangeEvent().Add<&BalanceCounter::SetValue>(this);
}

void BalanceCounter::OnDisable() { ChangeEvent().Remove<&BalanceCounter::SetValue>(this); }

void BalanceCounter::Set() {
    if (myText != nullptr) myText->text = std::to_string(Balance());
}

void BalanceCounter::SetValue() {
    // Measured against the number on screen, not the previous balance, so changes within
    // COUNT_DELAY add up: with 100 shown, 150 gives +50 and 170 right after it gives +70.
    const int delta = Balance() - (myText != nullptr ? Shown(*myText) : 0);
    if (extraCoins != nullptr) {
        extraCoins->text = Difference(delta);
        extraCoins->color = delta < 0 ? spendColor : gainColor;
        extraCoins->Object().SetActive(true);
        const int change = ++changes_;
        Invoke([this, change] { HideDifference(change); }, DIFFERENCE_TIME);
    }
    Invoke([this] { Set(); }, COUNT_DELAY);
}

std::string BalanceCounter::Difference(int delta) {
    // Negated as long long, since the lowest int has no positive counterpart.
    return (delta < 0 ? "- " : "+ ") + std::to_string(delta < 0 ? -static_cast<long long>(delta) : delta);
}

void BalanceCounter::HideDifference(int change) {
    // A later change has shown its own difference, which waits for its own time.
    if (change == changes_ && extraCoins != nullptr) extraCoins->Object().SetActive(false);
}

}  // namespace game
