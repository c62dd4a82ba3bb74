// The shadow projector's aim: the object tagged "ShadowTarget" when the projector is created, given to
// its draw target each time it is enabled.

#include "game/race/shadow_target_setter.h"

#include <gtest/gtest.h>

#include "engine/render/draw_target.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "race/race_fixture.h"

namespace {

class ShadowTargetSetterTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        engine::SceneManager::Register("Shadows", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Shadows"));
    }
    engine::Scene& scene() { return engine::SceneManager::Active(); }
    engine::SceneObject& Tagged(const char* name) {
        engine::SceneObject& object = scene().CreateObject(name);
        object.tag = game::ShadowTargetSetter::TAG;
        return object;
    }
    // A projector created asleep, as the race scene has it, then woken.
    engine::DrawTarget& Projector() {
        engine::SceneObject& object = scene().CreateObject("ShadowProjector");
        object.SetActive(false);
        auto& target = object.AddComponent<engine::DrawTarget>();
        object.AddComponent<game::ShadowTargetSetter>();
        object.SetActive(true);
        return target;
    }
};

TEST_F(ShadowTargetSetterTest, TheTaggedObjectBecomesTheTargetWhenTheProjectorIsEnabled) {
    engine::SceneObject& car = Tagged("Body");
    engine::DrawTarget& projector = Projector();
    EXPECT_EQ(projector.target, &car);

    // Aimed elsewhere meanwhile, it is aimed back at its target when enabled again.
    projector.target = nullptr;
    auto* setter = projector.GetComponent<game::ShadowTargetSetter>();
    setter->SetEnabled(false);
    setter->SetEnabled(true);
    EXPECT_EQ(projector.target, &car);
}

TEST_F(ShadowTargetSetterTest, AnObjectTaggedAfterTheProjectorWasCreatedIsNotPickedUp) {
    engine::DrawTarget& projector = Projector();
    EXPECT_EQ(projector.target, nullptr) << "nothing tagged yet";
    Tagged("LateCar");
    auto* setter = projector.GetComponent<game::ShadowTargetSetter>();
    setter->SetEnabled(false);
    setter->SetEnabled(true);
    EXPECT_EQ(projector.target, nullptr);
}

TEST_F(ShadowTargetSetterTest, WithoutADrawTargetTheSetterStaysIdle) {
    Tagged("Body");
    engine::SceneObject& object = scene().CreateObject("NoProjector");
    auto& setter = object.AddComponent<game::ShadowTargetSetter>();
    EXPECT_NE(setter.shadowTarget, nullptr);
    EXPECT_EQ(setter.dto, nullptr);
}

}  // namespace
