// The developer tools that need nothing above the services: emptying the preference store and naming
// screenshots for the front end to save.

#include <gtest/gtest.h>

#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/file_io.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/screen_capture.h"
#include "game/progression/serialization_manager.h"
#include "game/services/capture_screenshot.h"
#include "game/services/delete_pps.h"
#include "services/services_fixture.h"

namespace {

// The tests put one tool component into a scene of its own, set its switch or press its key, step
// frames by hand and read the outcome back from the stores or from the pending screenshot request.
// The device clock is a fake held at one moment, so names built from the date can be written out
// in full.
class DeveloperToolsTest : public testsupport::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Device::SetClock(&clock);
    }
    // The clock is a member of this fixture and dies with it, so the device must let go of the
    // pointer first. Input is reset because the F12 test ends with the key still down.
    void TearDown() override {
        engine::Device::SetClock(nullptr);
        engine::Input::Reset();
        ServicesTest::TearDown();
    }
    // The builder writes through a reference to a local variable, so the scene has to be loaded
    // inside this call. The frame run before returning takes the tool through its first update
    // with the switch still off.
    template <class Tool>
    Tool& Drop() {
        Tool* tool = nullptr;
        engine::SceneManager::Register("Test", [&tool](engine::Scene& scene) {
            tool = &scene.CreateObject("Tool").AddComponent<Tool>();
        });
        engine::SceneManager::LoadSceneNow("Test");
        engine::EngineLoop::Frame(0.02f);
        return *tool;
    }

    // Gives the stamp 20260304-050607, each part padded with zeros.
    engine::FakeClock clock{{2026, 3, 4, 5, 6, 7}};
};

TEST_F(DeveloperToolsTest, DeletePPsEmptiesThePreferencesButKeepsTheSaveStore) {
    engine::Prefs::SetInt("LanguageSelected", 0);
    engine::Prefs::SetInt("RateValue", 1);
    engine::Prefs::SetString("TypeControl", "Tilt");
    engine::Prefs::SetString("freeCoinsStart", "2026-01-01 12:00:00");
    game::SerializationManager::SaveFile("coins", 1234);
    game::SerializationManager::SaveFile("stage01", true);

    auto& tool = Drop<game::DeletePPs>();
    engine::EngineLoop::Frame(0.02f);
    EXPECT_TRUE(engine::Prefs::HasKey("RateValue")) << "nothing happens until the switch is set";
    tool.deletePrefs = true;
    engine::EngineLoop::Frame(0.02f);

    // The tool puts its own switch back, so setting it once empties the store once.
    EXPECT_FALSE(tool.deletePrefs);
    for (const char* key : {"LanguageSelected", "RateValue", "TypeControl", "freeCoinsStart"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    // Reading the store back from disk would bring the keys back if they had been removed in
    // memory only.
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("RateValue")) << "the emptied store is what is on disk";
    EXPECT_EQ(game::SerializationManager::ReadFileInt("coins", 0), 1234);
    EXPECT_TRUE(game::SerializationManager::ReadFileBool("stage01", false));
}

TEST_F(DeveloperToolsTest, CaptureAsksForOneFileInTheDataFolder) {
    const struct {
        const char* captureName;
        const char* file;
    } cases[] = {
        {"", "screenshot-20260304-050607.png"},
        {"garage", "garage.png"},
        {"../outside", "screenshot-20260304-050607.png"},  // not a plain name: the date instead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captureName);
        auto& capture = Drop<game::CaptureScreenshot>();
        EXPECT_FALSE(engine::ScreenCapture::Take()) << "nothing asked before the switch";
        capture.captureName = c.captureName;
        capture.capture = true;
        engine::EngineLoop::Frame(0.02f);
        EXPECT_FALSE(capture.capture);
        // Taking the request also has to use it up, as the check after the next frame finds none
        // although nothing was asked again.
        EXPECT_EQ(engine::ScreenCapture::Take(), engine::DataFolder::File(c.file));
        engine::EngineLoop::Frame(0.02f);
        EXPECT_FALSE(engine::ScreenCapture::Take()) << "one request per switch";
    }
}

TEST_F(DeveloperToolsTest, TheScreenshotKeyCapturesAndPicturesOfOneSecondAreNumbered) {
    Drop<game::CaptureScreenshot>();
    // With the dated name already in the folder, the next picture of that second must get the
    // suffix -2 instead of overwriting it.
    engine::FileIo::WriteAtomic(engine::DataFolder::File("screenshot-20260304-050607.png"), "png");
    engine::Input::SetKey(engine::KeyCode::F12, true);
    engine::EngineLoop::Frame(0.02f);
    EXPECT_EQ(engine::ScreenCapture::Take(), engine::DataFolder::File("screenshot-20260304-050607-2.png"));
    engine::EngineLoop::Frame(0.02f);  // still held: one picture per press
    EXPECT_FALSE(engine::ScreenCapture::Take());
}

}  // namespace
