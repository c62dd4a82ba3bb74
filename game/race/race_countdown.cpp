/*
 * Keeps its whole count in the race controller's fields and shows nothing itself: each number goes
 * out as a countdown event. Clearing startCountdown from elsewhere ends the routine without a
 * start.
 */
#include "game/race/race_countdown.h"

#include "engine/time.h"
#include "game/race/game_events_manager.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"

namespace game::RaceCountdown {

namespace {

constexpr float GO_TEXT_SECONDS = 1.0f;

}  // namespace

engine::Routine Run(RaceManager& race, float delay) {
    race.SwitchRaceState(RaceState::Racing);
    RaceEvents::CallCameraCue(CameraCue::Player);
    // A lone car against the clock hears its music from the start on, not during the countdown.
    if (race._raceType != RaceType::TimeTrial) RaceEvents::CallMusicCue(MusicCue::CountdownBegins);
    GameEventsManager::CallPlayerCarActive();

    co_await engine::Wait(delay);
    // One above the first number, because the loop lowers the count before announcing it. From
    // countdownFrom 3 the count begins at 4; with a full second on the timer, "3" comes a second
    // after the delay, and reaching 0 announces nothing, since the next pass raises GO.
    race.currentCountdownTime = race.countdownFrom + 1;
    race.startCountdown = true;
    while (race.startCountdown) {
        race.countdownTimer -= engine::Time::DeltaTime();
        if (race.currentCountdownTime < 1) {
            race.startCountdown = false;
            RaceEvents::CallCountdownStep(RaceEvents::COUNTDOWN_GO);
            race.StartRace();
            co_await engine::Wait(GO_TEXT_SECONDS);
            RaceEvents::CallCountdownStep(RaceEvents::COUNTDOWN_OVER);
            co_return;
        }
        if (race.countdownTimer < 0.01f) {
            --race.currentCountdownTime;
            race.countdownTimer = 1.0f;
            if (race.currentCountdownTime > 0) RaceEvents::CallCountdownStep(race.currentCountdownTime);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game::RaceCountdown
