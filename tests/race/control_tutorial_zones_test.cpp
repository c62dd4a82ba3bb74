// Where the touch-controls tutorial's zones go: on the first stage's track only, in driving order, the
// hints in the order a new player needs them, the last one marked.

#include "content/control_tutorial_zones.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/localisation/sentence_id.h"
#include "game/race/new_control_trigger.h"
#include "race/race_fixture.h"

namespace {

using game::NewControlTrigger;
namespace Id = game::SentenceId;

// The zones depend on the stage catalogue as well as on the track, so every test begins with a
// catalogue whose first stage is Harbour and whose second is Forest.
class ControlTutorialZonesTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        racetest::RaceWorld::SetUp();
        SetStageScenes({"Harbour", "Forest"});
        // Comes after the catalogue is in place, so the scenes are built against the two stages
        // above.
        RegisterScenes();
    }
    // Loads the scene afresh and collects its zones. The pointers belong to that scene, so a list
    // must not be used after another call. A failed load is only an expectation because an
    // assertion cannot return from a function that gives a value.
    static std::vector<NewControlTrigger*> ZonesOf(const char* scene) {
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        std::vector<NewControlTrigger*> zones;
        engine::SceneManager::Active().FindComponents(zones, true);
        return zones;
    }
};

TEST_F(ControlTutorialZonesTest, TheFirstTrackTeachesSteeringThenBrakingAndEndsAtItsLastZone) {
    const std::vector<NewControlTrigger*> zones = ZonesOf("Harbour");
    // The count has to hold before the fixed positions 0 to 3 are read below.
    ASSERT_EQ(zones.size(), 4u);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(zones[i]->Object().name, "ControlZone_" + std::to_string(i));
        // Exactly the zone at index 3 carries the mark.
        EXPECT_EQ(zones[i]->isLast, i == 3) << i;
        ASSERT_NE(zones[i]->Object().Parent(), nullptr);
        EXPECT_EQ(zones[i]->Object().Parent()->name, "StartLine") << "the zones drive the normal way only";
    }
    // The four zones go through the pairs of two flags: steering with both sides, steering with
    // one, braking with one, braking with both.
    EXPECT_TRUE(zones[0]->isSteerTrigger && zones[0]->isBothSides);
    EXPECT_EQ(zones[0]->sentIndex, Id::CONTROL_HINT_STEER_BOTH);
    EXPECT_TRUE(zones[1]->isSteerTrigger && !zones[1]->isBothSides);
    // Which side a one-sided zone teaches is left to the track; the test holds only that the
    // sentence agrees with isRight, so a hint never names the other side.
    EXPECT_EQ(zones[1]->sentIndex,
              zones[1]->isRight ? Id::CONTROL_HINT_STEER_RIGHT : Id::CONTROL_HINT_STEER_LEFT);
    EXPECT_TRUE(!zones[2]->isSteerTrigger && !zones[2]->isBothSides);
    EXPECT_EQ(zones[2]->sentIndex,
              zones[2]->isRight ? Id::CONTROL_HINT_BRAKE_RIGHT : Id::CONTROL_HINT_BRAKE_LEFT);
    EXPECT_TRUE(!zones[3]->isSteerTrigger && zones[3]->isBothSides);
    EXPECT_EQ(zones[3]->sentIndex, Id::CONTROL_HINT_BRAKE_BOTH);
}

TEST_F(ControlTutorialZonesTest, EachZoneComesBeforeTheBrakeZoneItPreparesFor) {
    const std::vector<NewControlTrigger*> zones = ZonesOf("Harbour");
    ASSERT_EQ(zones.size(), 4u);
    engine::Scene& scene = engine::SceneManager::Active();
    // The hint comes a car's second or two before the red and white bars, not on them.
    const struct {
        std::size_t zone;
        const char* brakeZone;
    } pairs[] = {{2, "StartLine/BrakeZone_0"}, {3, "StartLine/BrakeZone_1"}};
    for (const auto& pair : pairs) {
        const engine::SceneObject* brake = scene.Find(pair.brakeZone);
        ASSERT_NE(brake, nullptr) << pair.brakeZone;
        // Straight-line distance between world positions, so it holds whatever parent either
        // object hangs on.
        const float apart = engine::Vector3::Distance(zones[pair.zone]->GetTransform().Position(),
                                                      brake->GetTransform().Position());
        // Strictly between 15 and 45: at 30 m/s those are half a second and a second and a half of
        // driving.
        EXPECT_GT(apart, 15.0f) << pair.brakeZone;
        EXPECT_LT(apart, 45.0f) << pair.brakeZone;
    }
}

TEST_F(ControlTutorialZonesTest, OtherTracksAndARaceWithoutCatalogueHaveNoZone) {
    EXPECT_TRUE(ZonesOf("Forest").empty());
    // Forest is in the catalogue but second, Canyon is not in it at all; neither gets a zone.
    EXPECT_TRUE(ZonesOf("Canyon").empty());
    // Harbour had four zones under the fixture's catalogue. With no first stage to match, loading
    // the same scene again must give none.
    game::GuiManager::SetStages({});
    EXPECT_TRUE(ZonesOf("Harbour").empty());
}

}  // namespace
