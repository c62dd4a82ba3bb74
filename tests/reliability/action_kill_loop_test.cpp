// Every player action that changes several saved values comes back, after a kill at any moment and the
// next start, with all of them old or all of them new: a car bought, coins for hard coins, an upgrade
// started, finished early or ended by its clock, the hourly gift, a stage's end and a race's pay-out with
// its level-ups.
//
// For each action a child process starts from the same saved state, opens the garage (or the action's
// own screen), runs the action and is killed: once at each write step in turn (the file layer's step
// hook), then at random moments. After each kill the test claims the folder as the next start does and
// reads the action's keys, which must hold the state before the action or the state after it.
//
// The bounded form runs with the suite. The long form takes the number of random kills per action from
// the environment:
//     RACER_KILL_LOOP_KILLS=1000 build/tests/reliability_tests --gtest_filter='ActionKillLoop*'

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/ads/free_coins_reward.h"
#include "game/progression/classic_item_shop_setter.h"
#include "game/progression/stage_manager.h"
#include "support/garage_fixture.h"

namespace {

using game::GuiManager;

constexpr int BOUNDED_RANDOM_KILLS = 15;

int stepsSeen = 0;
int stepsBeforeKill = 0;
void CountStep() { ++stepsSeen; }
void KillAtStep() {
    if (--stepsBeforeKill == 0) ::raise(SIGKILL);
}

// The saved content of each key ("-" when absent), straight from the files.
using State = std::vector<std::string>;

struct Action {
    const char* name;
    std::map<std::string, std::string> savedBefore;  // key -> file content
    std::vector<std::string> keys;                   // the values the action changes together
};

class ActionKillLoopTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/" : ::testing::TempDir();
        folder_ = base + "racer_action_kill_XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        engine::DataFolder::SetPath(folder_);
    }
    void TearDown() override {
        engine::FileIo::SetStepHook(nullptr);
        engine::DataFolder::SetPath(data_.Path());
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        GarageTest::TearDown();
    }

    // The folder as the action finds it: only the action's starting values, the clocks started an hour
    // ago by the fake clock.
    void Prepare(const Action& action) {
        engine::DataFolder::SetPath(data_.Path());
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        for (const auto& [key, content] : action.savedBefore)
            ASSERT_TRUE(engine::FileIo::WriteAtomic(folder_ + "/" + key + ".dat", content));
        engine::DataFolder::SetPath(folder_);
        engine::Prefs::SetString("UpgradeClock", "2026-05-02 17:59:00");
        engine::Prefs::SetString("GiftClock", "2026-05-02 16:00:00");
    }

    State Read(const Action& action) const {
        State state;
        for (const std::string& key : action.keys) {
            engine::FileIo::ReadResult file = engine::FileIo::ReadFile(folder_ + "/" + key + ".dat");
            state.push_back(file.status == engine::FileIo::ReadStatus::Ok ? file.content : "-");
        }
        return state;
    }

    // A child runs `run` and exits with the number of write steps it took, or dies at the given step, or
    // is killed after the given time.
    int RunInChild(const std::function<void()>& run, int atStep, std::chrono::microseconds after) {
        pid_t child = ::fork();
        if (child == 0) {
            stepsSeen = 0;
            stepsBeforeKill = atStep;
            engine::FileIo::SetStepHook(atStep > 0 ? &KillAtStep : &CountStep);
            run();
            ::_exit(std::min(stepsSeen, 255));
        }
        if (atStep == 0 && after.count() > 0) {
            std::this_thread::sleep_for(after);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void CheckAfterRestart(const Action& action, const State& before, const State& after,
                           const std::string& what) {
        engine::DataFolder::SetPath(data_.Path());
        engine::DataFolder::SetPath(folder_);
        ASSERT_TRUE(engine::DataFolder::Claim()) << what;
        const State saved = Read(action);
        EXPECT_TRUE(saved == before || saved == after)
            << action.name << ", " << what << ": " << ::testing::PrintToString(saved)
            << " is neither before nor after";
        for (const std::string& name : engine::FileIo::ListFiles(folder_))
            EXPECT_TRUE(name.find(".tmp.") == std::string::npos && name != ".journal")
                << action.name << ", " << what << ": left behind " << name;
    }

    void KillEverywhere(const Action& action, const std::function<void()>& run) {
        Prepare(action);
        const State before = Read(action);
        auto start = std::chrono::steady_clock::now();
        const int steps = RunInChild(run, -1, {});
        const auto took = std::chrono::steady_clock::now() - start;
        const State after = Read(action);
        ASSERT_GT(steps, 0) << action.name;
        ASSERT_NE(before, after) << action.name << " changed nothing";

        int randomKills = BOUNDED_RANDOM_KILLS;
        if (const char* wanted = std::getenv("RACER_KILL_LOOP_KILLS"))
            randomKills = std::max(1, std::atoi(wanted));
        for (int step = 1; step <= steps; ++step) {
            Prepare(action);
            RunInChild(run, step, {});
            CheckAfterRestart(action, before, after, "killed at step " + std::to_string(step));
            if (HasFailure()) return;
        }
        const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(took) * 3 / 2;
        std::mt19937 random(20270104);
        std::uniform_int_distribution<long> delay(1, std::max<long>(2, longest.count()));
        for (int i = 0; i < randomKills; ++i) {
            Prepare(action);
            const auto wait = std::chrono::microseconds(delay(random));
            RunInChild(run, 0, wait);
            CheckAfterRestart(action, before, after, "killed after " + std::to_string(wait.count()) + " us");
            if (HasFailure()) return;
        }
        std::printf("%s: %d kills (%d at each step, %d at random moments within %ld us)\n", action.name,
                    steps + randomKills, steps, randomKills, static_cast<long>(longest.count()));
    }

    // The garage opened in the child, then `act` on it.
    std::function<void()> InGarage(std::function<void()> act) {
        return [this, act] {
            OpenGarage();
            act();
            Frames(1);
        };
    }

    std::string folder_;
};

TEST_F(ActionKillLoopTest, ACarBoughtIsPaidAndUnlockedTogether) {
    KillEverywhere({"car bought with coins", {{"coins", "500"}}, {"coins", "unlocked_car_b"}},
                   InGarage([this] {
                       Show("B");
                       garage->UnlockByCoins();
                   }));
    KillEverywhere({"car bought with hard coins", {{"hardCoins", "50"}}, {"hardCoins", "unlocked_car_c"}},
                   InGarage([this] {
                       Show("C");
                       garage->UnlockByHardCoins();
                   }));
}

TEST_F(ActionKillLoopTest, AnUpgradeIsPaidAndGrantedOnce) {
    KillEverywhere({"upgrade started",
                    {{"coins", "1000"}, {"playerLevel", "5"}},
                    {"coins", "upgradeCarId", "upgradeStat"}},
                   InGarage([this] {
                       game::UpgradeManager::currentStat = game::stats::BRAKES;
                       upgrades->StartUpgrade();
                   }));
    // Level 1 takes 20 seconds: the clock started a minute ago is still running for level 5's 300.
    const std::map<std::string, std::string> running = {{"hardCoins", "10"},
                                                        {"upgradeCarId", "car_a"},
                                                        {"upgradeStat", "SPEED"},
                                                        {"speedUpgrade_car_a", "4"}};
    KillEverywhere({"upgrade finished early", running, {"hardCoins", "speedUpgrade_car_a", "upgradeCarId"}},
                   InGarage([this] { upgrades->FinishUpgrade(); }));
    const std::map<std::string, std::string> waitedOut = {
        {"upgradeCarId", "car_a"}, {"upgradeStat", "BRAKES"}, {"brakesUpgrade_car_a", "0"}};
    KillEverywhere({"upgrade's natural end", waitedOut, {"brakesUpgrade_car_a", "upgradeCarId"}},
                   InGarage([this] { Pass(60); }));
}

TEST_F(ActionKillLoopTest, CoinsForHardCoinsAndTheHourlyGiftAreOneChangeEach) {
    KillEverywhere(
        {"coins for hard coins", {{"coins", "300"}, {"hardCoins", "1"}}, {"coins", "hardCoins"}}, [] {
            Open("Shop", [](engine::Scene& scene) {
                auto& shop = scene.CreateObject("Shop").AddComponent<game::ClassicItemShopSetter>();
                shop.price = 200;
                shop.amount = 5;
            });
            Frames(1);
            engine::SceneManager::Active().FindComponent<game::ClassicItemShopSetter>()->BuyAction();
        });
    KillEverywhere(
        {"hourly gift",
         {{"coins", "7"}, {"FreeCoinsReward_waiting", "False"}},
         {"coins", "FreeCoinsReward_waiting"}},
        [] {
            Open("Gift", [](engine::Scene& scene) {
                engine::SceneObject& gift = scene.CreateObject("Gift");
                gift.AddComponent<game::ClockManager>().clockName = "GiftClock";
                gift.AddComponent<game::FreeCoinsReward>();
            });
            Frames(1);
            engine::SceneManager::Active().FindComponent<game::FreeCoinsReward>()->ButtonFreeReward();
        });
}

TEST_F(ActionKillLoopTest, AStageEndAndARacePayOutAreSavedWithTheirLevelUps) {
    const std::map<std::string, std::string> start = {{"coins", "10"}, {"playerPx", "50"}};
    KillEverywhere(
        {"a stage's end",
         start,
         {"coins", "playerPx", "playerLevel", "Stage0_starAmount", "Stage1_unlocked", "Stage2_unlocked"}},
        [] {
            UseQuickRaceStages();
            const auto& stages = GuiManager::Stages();
            stages[0]->unlockStageIds = {"Stage1", "Stage2"};
            GuiManager::LinkUnlockStages(stages);
            game::StageManager::currentStage = stages[0].get();
            GuiManager::EndGame(1);
        });
    KillEverywhere({"a race's pay-out", start, {"coins", "playerPx", "playerLevel"}},
                   [] { GuiManager::Pay(450, 400); });
}

}  // namespace
