#include "app/headless.h"

#include <cstdio>

namespace app {

int RunHeadlessRace(const Options&) {
    std::fprintf(stderr, "racer: headless races are not available in this build yet\n");
    return 1;
}

}  // namespace app
