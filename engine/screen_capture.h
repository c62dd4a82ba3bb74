#pragma once
// Screenshot requests from the game to whoever draws the window. The game decides when and under which
// file name; the front end, after drawing a frame, takes the request and saves what it drew. Headless
// runs draw nothing, so a request there simply waits unanswered.

#include <optional>
#include <string>

#include "engine/static_state.h"

namespace engine::ScreenCapture {

// Asks for the next drawn frame to be saved as a PNG at `path`; a later request replaces an unanswered one.
void Request(const std::string& path);
// The pending request, cleared by taking it.
std::optional<std::string> Take();
// Tests only.
void Reset();

inline const StaticState::Registrar screenCaptureReset{"ScreenCapture", &Reset};

}  // namespace engine::ScreenCapture
