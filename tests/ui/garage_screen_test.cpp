// The garage's showroom, built from the car templates on disk when the menu opens: a template that is no
// JSON object, or whose fields have the wrong types, never stops the menu; a car that cannot race is left
// out of the showroom with a log line naming its file.

#include "content/garage_screen.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/scene_registry.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/temp_folder.h"
#include "platform/ads/consent.h"
#include "ui/game_fixture.h"

namespace {

class GarageScreenTest : public GameTest {
protected:
    void TearDown() override {
        engine::Resources::SetRoot("");
        GameTest::TearDown();
    }
    // The packaged resources with some car templates replaced.
    void UseResourcesWith(const std::vector<std::pair<std::string, std::string>>& templates) {
        std::filesystem::copy(engine::Resources::Root(), root_.Path(), std::filesystem::copy_options::recursive);
        for (const auto& [key, text] : templates)
            ASSERT_TRUE(engine::FileIo::WriteAtomic(root_.File("PlayerVehicles/" + key + ".json"), text));
        engine::Resources::SetRoot(root_.Path());
    }

    test_support::TempFolder root_;
};

TEST_F(GarageScreenTest, DamagedCarTemplatesNeverStopTheMenu) {
    UseResourcesWith({
        {"Rally", "[1, 2, 3]"},
        {"Hatch", R"({"name": 5, "components": "none", "children": [{"name": 7, "position": ["a", 1, 2]},
                     {"name": "WheelFL", "position": "low"}]})"},
        {"Coupe", R"({"name": "Coupe", "components": [{"type": "ArcadeCar", "axles": [{"radius": "big"}]}],
                     "children": [{"name": "WheelFL", "position": [0, "up", 0]}]})"},
    });
    engine::LogCapture log;
    platform::Consent::GrantDataPrivacyConsent();
    content::RegisterScenes();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
    RunFor(1.1);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(log.Contains("PlayerVehicles/Rally.json cannot be shown: an object of the tree is not an object"));
    const engine::SceneObject* rally = engine::SceneManager::Active().Find("Rally");
    ASSERT_NE(rally, nullptr) << "the car keeps its place on the turntable";
    EXPECT_TRUE(rally->Children().empty()) << "with no model";
    EXPECT_NE(engine::SceneManager::Active().Find("Coupe"), nullptr);
}

}  // namespace
