#pragma once
// A scene hook: `time` seconds of game time after it is created, enabled or started (as `invokeAt`
// says), and after every CastTimeEvent, it raises OnTimeEnd. A pause holds the wait.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace game {

enum class MagicMethods { Awake = 0, OnEnable = 1, Start = 2 };

class TimeEvent : public engine::Component {
public:
    float time = 0.0f;
    MagicMethods invokeAt = MagicMethods::Start;
    engine::Event<> OnTimeEnd;

    void CastTimeEvent();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void InvokeAt(MagicMethods moment);
    engine::Routine WaitAndRaise();
};

}  // namespace game
