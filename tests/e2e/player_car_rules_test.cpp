// The track rules a real race fits the player's car with: the ghost penalty, live on it, that a barrier on
// the layer "CarCollision" dropped on the road ahead sets off (the car drives through it), and the shadow
// projector aimed at the player's car.

#include <gtest/gtest.h>

#include <vector>

#include "engine/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/render/draw_target.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/vehicle/collision_penalty.h"
#include "race/race_fixture.h"

namespace {

constexpr float BARRIER_AHEAD = 25.0f;  // metres in front of the player's car, some two seconds of race

class PlayerCarRules : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
    }
};

TEST_F(PlayerCarRules, ABarrierOnTheRoadGhostsThePlayersCarWhichDrivesThroughIt) {
    game::RaceRunSettings s;
    s.track = "Harbour";
    s.opponents = 0;  // the barrier stays on the road: no computer car should meet it first
    s.laps = 1;
    s.seed = 3;
    const engine::SceneObject* barrier = nullptr;
    int ghosted = 0, livePenalties = 0;
    bool aimed = false;
    float passedBarrierBy = -1e9f;
    game::CollisionPenalty::OnPenaltyStarted.Add(this, [&](const engine::SceneObject&) { ++ghosted; });
    const game::RaceRunResult r = game::RaceRunner::Run(s, [&] {
        game::RaceManager* race = game::RaceManager::instance;
        if (race == nullptr || race->playerClone == nullptr || !race->raceStarted) return;
        engine::SceneObject& car = *race->playerClone;
        engine::Scene& scene = engine::SceneManager::Active();
        if (barrier == nullptr) {
            std::vector<game::CollisionPenalty*> all;
            scene.FindComponents<game::CollisionPenalty>(all, true);
            for (const game::CollisionPenalty* p : all) livePenalties += p->Enabled() ? 1 : 0;
            const auto* projector = scene.FindComponent<engine::DrawTarget>();
            aimed = projector != nullptr && projector->target == car.Find("Body");
            // Across the road ahead, in the car's own frame, so the car meets it square on.
            engine::SceneObject& wall = scene.CreateObject("Barrier");
            wall.SetLayer(engine::Layers::NameToLayer("CarCollision"));
            const engine::Transform& t = car.GetTransform();
            wall.GetTransform().SetPosition(t.Position() + t.Forward() * BARRIER_AHEAD +
                                            engine::Vector3{0, 1, 0});
            wall.GetTransform().SetRotation(t.Rotation());
            wall.AddComponent<engine::BoxCollider>().SetSize({30.0f, 2.0f, 0.5f});
            barrier = &wall;
        }
        // How far past the barrier the car gets while it is a ghost, along the barrier's facing.
        if (!car.GetComponent<game::CollisionPenalty>()->onPenalty) return;
        const engine::Transform& b = barrier->GetTransform();
        const float along = engine::Vector3::Dot(car.GetTransform().Position() - b.Position(), b.Forward());
        if (along > passedBarrierBy) passedBarrierBy = along;
    });
    game::CollisionPenalty::OnPenaltyStarted.Remove(this);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(livePenalties, 1);
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(aimed) << "the projector follows the player's car";
    EXPECT_EQ(ghosted, 1) << "one hit, one penalty";
    EXPECT_GT(passedBarrierBy, 3.0f) << "the ghost drove on through the barrier";
}

}  // namespace
