#pragma once
// Marks the start of a play session: the count of races this session is reset to 0 when it is created.

#include "engine/component.h"

namespace game {

class SessionData : public engine::Component {
public:
    void OnCreate() override;

    static constexpr const char* SESSION_RACES_KEY = "SessionRaces";
};

}  // namespace game
