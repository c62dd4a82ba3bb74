#include "frontend/window_app.h"

#include <cstdio>

namespace frontend {

// The window arrives with the renderer; until then the game runs headless.
bool DisplayAvailable() { return false; }

int RunWindow(const WindowConfig&) {
    std::fprintf(stderr, "racer: the window is not built yet\n");
    return 1;
}

}  // namespace frontend
