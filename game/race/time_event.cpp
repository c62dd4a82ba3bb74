/*
 * Each lifecycle hook passes its own moment to InvokeAt, which starts the wait only when that
 * moment matches the setting; CastTimeEvent starts one regardless of it.
 */
#include "game/race/time_event.h"

namespace game {

void TimeEvent::CastTimeEvent() { StartRoutine(WaitAndRaise()); }

void TimeEvent::OnCreate() { InvokeAt(MagicMethods::Awake); }

void TimeEvent::OnEnable() { InvokeAt(MagicMethods::OnEnable); }

void TimeEvent::OnStart() { InvokeAt(MagicMethods::Start); }

void TimeEvent::InvokeAt(MagicMethods moment) {
    if (invokeAt == moment) CastTimeEvent();
}

engine::Routine TimeEvent::WaitAndRaise() {
    co_await engine::Wait(time);
    OnTimeEnd.Raise();
}

}  // namespace game
