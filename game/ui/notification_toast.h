#pragma once
// Shows the game's local notifications that fall due while it runs: a toast with the title and the body
// for a few seconds, on a canvas that lives through every scene.

#include "engine/component.h"

namespace engine {
class Text;
}

namespace game {

class NotificationToast : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    // The object shown while a toast is up (the toast's panel).
    engine::SceneObject* panel = nullptr;
    // Seconds of real time a toast stays (a paused race does not hold it up).
    float showSeconds = 4.0f;

    void OnStart() override;
    void OnFrame() override;

private:
    double hideAt_ = 0.0;
};

}  // namespace game
