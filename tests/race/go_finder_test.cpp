// The object registry: live GoFound components answer a search for their id.

#include "game/race/go_finder.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "race/race_fixture.h"

namespace {

using game::GoFinder;

// The registry is static, so it is emptied on both sides of each test; an object left over from
// one would answer in the next.
class GoFinderTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        racetest::RaceWorld::SetUp();
        GoFinder::Reset();
        engine::SceneManager::Register("Race", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Race"));
    }
    void TearDown() override {
        GoFinder::Reset();
        racetest::RaceWorld::TearDown();
    }
    // Needs an active scene, which SetUp loads. The id is given after the component is added, so a
    // search must compare the id of that moment.
    engine::SceneObject& Registered(const char* name, const char* id) {
        engine::SceneObject& object = engine::SceneManager::Active().CreateObject(name);
        object.AddComponent<game::GoFound>().id = id;
        return object;
    }
};

TEST_F(GoFinderTest, ASearchFindsTheObjectOfItsIdAndNothingForAnUnknownOne) {
    Registered("Gate", "gate");
    engine::SceneObject& lamp = Registered("Lamp", "lamp");
    EXPECT_EQ(GoFinder::Search("lamp"), &lamp);
    EXPECT_EQ(GoFinder::Search("crane"), nullptr) << "a miss after a hit is still a miss";
}

TEST_F(GoFinderTest, TheLastOfSeveralMatchesWinsAndADisabledOneIsNotAsked) {
    Registered("First", "twin");
    engine::SceneObject& second = Registered("Second", "twin");
    // Both objects carry the id "twin"; the one registered later is returned.
    EXPECT_EQ(GoFinder::Search("twin"), &second);
    second.SetActive(false);
    // With the later one inactive the earlier match takes over, so a duplicate hides the first
    // object without replacing it.
    EXPECT_EQ(GoFinder::Search("twin")->name, "First");
}

}  // namespace
