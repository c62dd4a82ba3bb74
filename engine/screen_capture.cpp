/*
 * Keeps a single pending path in a function-local static that Request overwrites and Take empties.
 */
#include "engine/screen_capture.h"

namespace engine::ScreenCapture {
namespace {

std::optional<std::string>& Pending() {
    static std::optional<std::string> pending;
    return pending;
}

}  // namespace

void Request(const std::string& path) { Pending() = path; }

std::optional<std::string> Take() {
    std::optional<std::string> taken = std::move(Pending());
    // A moved-from optional still holds a value, so without this the next Take would report a
    // request again.
    Pending().reset();
    return taken;
}

void Reset() { Pending().reset(); }

}  // namespace engine::ScreenCapture
