/*
 * Each enabling past the new-player races starts a delayed routine that updates the shared count.
 */
#include "game/services/on_enable_show_rate.h"

#include "game/services/races_finished.h"
#include "game/services/rate_me_manager.h"

namespace game {

void OnEnableShowRate::OnEnable() {
    if (!RacesFinished::NewPlayer()) StartRoutine(OfferLater());
}

engine::Routine OnEnableShowRate::OfferLater() {
    co_await engine::Wait(OFFER_DELAY_SECONDS);
    if (count >= waitTimes) {
        if (RateMeManager::instance != nullptr) RateMeManager::instance->ShowRate();
        count = 0;
    }
    // Runs after an offer too: with waitTimes 1 the count goes 1, 0, 1, so the next pass offers
    // again.
    ++count;
}

}  // namespace game
