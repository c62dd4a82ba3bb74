#pragma once
// A scene hook that relays its own lifecycle: an event when it is enabled, disabled, created and
// started, for level designers to bind.

#include "engine/component.h"
#include "engine/event.h"

namespace game {

class MagicEvent : public engine::Component {
public:
    engine::Event<> OnEnableEvent;
    engine::Event<> OnDisableEvent;
    engine::Event<> AwakeEvent;
    engine::Event<> StartEvent;

    void OnCreate() override { AwakeEvent.Raise(); }
    void OnEnable() override { OnEnableEvent.Raise(); }
    void OnDisable() override { OnDisableEvent.Raise(); }
    void OnStart() override { StartEvent.Raise(); }
};

}  // namespace game
