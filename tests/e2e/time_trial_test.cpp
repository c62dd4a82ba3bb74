// Time trials, headless, the computer at the wheel: a lap becomes the ghost, the next run races it.

#include "game/race/time_trial.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/progression/gui_manager.h"
#include "game/race/ghost_file.h"
#include "game/race/ghost_lap.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/race/time_trial_lap.h"
#include "race/race_fixture.h"

namespace {

using game::GhostLap;
using game::TimeTrial;

class TimeTrialRun : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
        TimeTrial::OnSplit.Add(this, [this](const game::TimeTrialSplit& s) { splits.push_back(s); });
        TimeTrial::OnLapTimed.Add(this, [this](const game::TimeTrialLapTime& l) { laps.push_back(l); });
    }
    game::RaceRunResult Run(const char* track, int laps_, const std::function<void()>& afterFrame = {}) {
        splits.clear();
        laps.clear();
        game::RaceRunSettings s;
        s.track = track;
        s.opponents = 0;
        s.laps = laps_;
        s.seed = 3;
        TimeTrial::active = true;
        game::RaceRunResult result = game::RaceRunner::Run(s, afterFrame);
        TimeTrial::active = false;
        return result;
    }
    static GhostLap Stored(const char* track, bool mirror) {
        GhostLap lap{track, mirror, "Rookie", {}, {}};
        game::GhostFile::Load(lap);
        return lap;
    }
    static const game::TimeTrialLap* PlayerLap() {
        const game::RaceManager* race = game::RaceManager::instance;
        if (race == nullptr || race->playerClone == nullptr) return nullptr;
        return race->playerClone->GetComponent<game::TimeTrialLap>();
    }

    std::vector<game::TimeTrialSplit> splits;
    std::vector<game::TimeTrialLapTime> laps;
};

TEST_F(TimeTrialRun, TheFirstLapBecomesTheGhostAndNothingIsPaid) {
    const int coins = game::GuiManager::GetCoins(), px = game::GuiManager::GetPlayerPx();
    const game::RaceRunResult result = Run("Harbour", 1);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.order.size(), 1u);
    ASSERT_EQ(laps.size(), 1u);
    EXPECT_TRUE(laps[0].newGhost);
    ASSERT_FALSE(splits.empty());
    for (const auto& split : splits) EXPECT_FALSE(split.hasGhost);

    const GhostLap ghost = Stored("Harbour", false);
    ASSERT_FALSE(ghost.Empty());
    EXPECT_FLOAT_EQ(ghost.LapSeconds(), laps[0].lapSeconds);
    EXPECT_EQ(ghost.splits.size(), splits.size());
    EXPECT_FALSE(engine::FileIo::Exists(engine::DataFolder::File("ghost_Harbour_mirror_Rookie.dat")));
    EXPECT_EQ(game::GuiManager::GetCoins(), coins);
    EXPECT_EQ(game::GuiManager::GetPlayerPx(), px);
}

// The same seed drives the same lap: the ghost car goes through the stored poses at the very steps, the
// splits tie to the hundredth and a tie does not replace the ghost.
TEST_F(TimeTrialRun, TheGhostReplaysItsOwnLapStepForStep) {
    ASSERT_TRUE(Run("Forest", 1).ok);
    const GhostLap ghost = Stored("Forest", false);
    ASSERT_FALSE(ghost.Empty());

    std::vector<game::GhostPose> shown;
    bool ghostCollides = false, ghostHasLooks = false;
    const game::RaceRunResult second = Run("Forest", 1, [&] {
        const game::TimeTrialLap* lap = PlayerLap();
        engine::SceneObject* car = lap != nullptr ? lap->GhostCar() : nullptr;
        if (car == nullptr || !lap->GhostShown()) return;
        std::vector<engine::Collider*> colliders;
        car->GetComponentsInChildren(colliders, true);
        ghostCollides |= !colliders.empty() || car->GetComponent<engine::RigidBody>() != nullptr;
        std::vector<engine::MeshRenderer*> looks;
        car->GetComponentsInChildren(looks, true);
        for (const engine::MeshRenderer* look : looks)
            ghostHasLooks |= look->visible && look->mesh != nullptr && look->tint.a < 1.0f;
        const engine::Transform& t = car->GetTransform();
        shown.push_back(game::GhostPose::Of(t.Position(), t.Rotation()));
    });
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_FALSE(ghostCollides);
    // Headless races build the cars' meshes too: the ghost wears them, see-through.
    EXPECT_TRUE(ghostHasLooks);
    ASSERT_EQ(shown.size(), ghost.poses.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i].Position(), ghost.poses[i].Position()) << "step " << i;
        // The rotation went through a quaternion and back: the same shares or one apart.
        ASSERT_LE(std::abs(shown[i].qw - ghost.poses[i].qw), 1) << "step " << i;
    }
    ASSERT_EQ(splits.size(), ghost.splits.size());
    for (const auto& split : splits) {
        EXPECT_TRUE(split.hasGhost);
        EXPECT_NEAR(split.delta, 0.0f, 1e-4f);
    }
    ASSERT_EQ(laps.size(), 1u);
    EXPECT_FALSE(laps[0].newGhost);
}

TEST_F(TimeTrialRun, WithTheGhostSwitchedOffLapsAreStillKeptButNoGhostCarShows) {
    TimeTrial::SetShowGhost(false);
    ASSERT_TRUE(Run("Harbour", 1).ok);
    bool shown = false;
    ASSERT_TRUE(Run("Harbour", 1, [&] {
                    const game::TimeTrialLap* lap = PlayerLap();
                    shown |= lap != nullptr && lap->GhostCar() != nullptr;
                }).ok);
    EXPECT_FALSE(shown);
    ASSERT_FALSE(splits.empty());
    EXPECT_TRUE(splits.front().hasGhost);
}

// A flying lap beats the standing start's: the ghost is replaced at the line, and the next lap is raced
// against the new one.
TEST_F(TimeTrialRun, ABeatenLapReplacesTheGhostAtTheLine) {
    ASSERT_TRUE(Run("Harbour", 3).ok);
    ASSERT_EQ(laps.size(), 3u);
    EXPECT_TRUE(laps[0].newGhost);
    EXPECT_TRUE(laps[1].newGhost);
    EXPECT_LT(laps[1].lapSeconds, laps[0].lapSeconds);
    EXPECT_FLOAT_EQ(laps[2].bestSeconds, std::min(laps[1].lapSeconds, laps[2].lapSeconds));
    const GhostLap ghost = Stored("Harbour", false);
    EXPECT_FLOAT_EQ(ghost.LapSeconds(), laps[2].bestSeconds);
    // The third lap's splits are measured against the second lap, not the first.
    const std::size_t perLap = splits.size() / 3;
    ASSERT_GT(perLap, 0u);
    EXPECT_LT(std::abs(splits[2 * perLap].delta), std::abs(splits[perLap].delta));
}

}  // namespace
