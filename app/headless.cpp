/*
 * Loads the Boot scene, steps the engine for the requested number of frames and names the scene
 * left active; a failed load exits with 1.
 */
#include "app/headless.h"

#include "app/stop_signal.h"
#include <cstdio>

#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/scene_manager.h"

namespace app {

int RunBootFrames(const Options& options) {
    if (engine::SceneManager::SceneCount() == 0 || !engine::SceneManager::LoadSceneNow("Boot")) {
        std::fprintf(stderr, "racer: the boot scene could not be loaded\n");
        return 1;
    }
    for (int i = 0; i < options.frames; ++i) {
        engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
        // Checked after the frame has run, so i + 1 counts it too.
        if (StopSignal::Requested()) return StopSignal::Report("the boot scene", i + 1);
    }
    std::printf("Ran %d frames; active scene '%s'\n", options.frames,
                engine::SceneManager::ActiveSceneName().c_str());
    return 0;
}

}  // namespace app
