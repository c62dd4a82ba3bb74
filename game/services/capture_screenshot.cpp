/*
 * Turns a key press or a set flag into one screenshot request per frame at most. OnFrame gets the
 * path from NextPath, which prefers the configured name and falls back to a dated one.
 */
#include "game/services/capture_screenshot.h"

#include <fmt/format.h>

#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/file_io.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/screen_capture.h"

namespace game {
namespace {

// Two presses within a second are numbered rather than overwriting the first picture.
constexpr int MAX_SAME_SECOND = 100;

// "screenshot-20260101-120000": sorts by time and needs no quoting in a shell.
std::string DateName() {
    const engine::DateTime now = engine::Device::Now();
    // The zero padding keeps names in time order: month 3 is written "03" and so sorts before
    // "11".
    return fmt::format("screenshot-{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day, now.hour,
                       now.minute, now.second);
}

}  // namespace

std::string CaptureScreenshot::NextPath() const {
    std::string name = captureName;
    if (!name.empty() && !engine::FileIo::IsPlainName(name + ".png")) {
        engine::Log::Warning("Screenshot name '{}' is not a plain file name; using the date instead", name);
        name.clear();
    }
    // A configured name is used as it is, without a number, so repeated captures all go to the
    // same path.
    if (!name.empty()) return engine::DataFolder::File(name + ".png");
    const std::string stem = DateName();
    std::string path = engine::DataFolder::File(stem + ".png");
    // The unnumbered file counts as the first, so the next one in the same second ends in "-2".
    for (int n = 2; engine::FileIo::Exists(path) && n < MAX_SAME_SECOND; ++n)
        path = engine::DataFolder::File(fmt::format("{}-{}.png", stem, n));
    return path;
}

void CaptureScreenshot::OnStart() { engine::SceneManager::DontDestroyOnLoad(Object()); }

void CaptureScreenshot::OnFrame() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F12)) capture = true;
    if (!capture) return;
    // Cleared before the request, so one press or one set flag gives one picture.
    capture = false;
    const std::string path = NextPath();
    engine::ScreenCapture::Request(path);
    engine::Log::Info("Captura {} guardada.", path);
}

}  // namespace game
