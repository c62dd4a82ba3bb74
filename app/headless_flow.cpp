#include "app/headless.h"

#include <cstdio>

namespace app {

int RunHeadlessFlow(const Options&) {
    std::fprintf(stderr, "racer: the menu flow is not available in this build yet\n");
    return 1;
}

}  // namespace app
