#pragma once
// A text widget that shows the tilt reading; the player's input component writes into `steerInfo`.

#include "engine/component.h"
#include "engine/static_state.h"

namespace engine {
class Text;
}

namespace game {

class InputInfo : public engine::Component {
public:
    // The one on screen, or null.
    static inline InputInfo* instance = nullptr;
    engine::Text* steerInfo = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
};

inline const engine::StaticState::Registrar inputInfoReset("InputInfo",
                                                           [] { InputInfo::instance = nullptr; });

}  // namespace game
