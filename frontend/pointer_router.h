#pragma once
// Sends the pointer to the widgets of the active scene or of the persistent one. A press goes to the
// persistent scene's widgets when one is under the pointer (pop-ups and overlays that outlive scenes
// sit on top), otherwise to the active scene's; a widget held down keeps the pointer until release.
// Call Update once a frame, after the input model has this frame's pointer.

#include "engine/ui/ui_pointer.h"

namespace frontend {

class PointerRouter {
public:
    void Update();

private:
    engine::UiPointer persistent_, active_;
};

}  // namespace frontend
