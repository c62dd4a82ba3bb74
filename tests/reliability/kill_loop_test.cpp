// A game killed at any moment while it pays a race and levels up comes back, after the next start, with
// every saved value old or new and every group of values that change together all old or all new, and
// with no temporary file left behind.
//
// A child process runs a fixed script of pay-outs (each followed by its level-ups) through the real save
// store and is killed: once at each write step in turn (the file layer's step hook kills it at the Nth
// temporary written, rename or removal), then at random moments. After each kill the test starts the way
// the game does (claiming the data folder) and compares what is saved with the states the same script
// passes through when nothing stops it.
//
// The bounded form runs with the suite. The long form takes the number of random kills from the
// environment:
//     RACER_KILL_LOOP_KILLS=1000 build/tests/reliability_tests --gtest_filter='KillLoop*'

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/file_journal.h"
#include "engine/log.h"
#include "game/progression/gui_manager.h"
#include "game/progression/serialization_manager.h"

namespace {

using game::GuiManager;
using game::SerializationManager;

constexpr int BOUNDED_RANDOM_KILLS = 200;
constexpr int PAY_OUTS = 8;

struct Saved {
    int coins;
    int px;
    int level;
    auto operator<=>(const Saved&) const = default;
};

// Straight from the files, so that reading puts nothing back.
Saved ReadSaved() {
    return {SerializationManager::ReadFileInt("coins", 0), SerializationManager::ReadFileInt("playerPx", 0),
            SerializationManager::ReadFileInt("playerLevel", 1)};
}

void Script() {
    for (int i = 0; i < PAY_OUTS; ++i) GuiManager::Pay(50 + i, 90 + 7 * i);
}

int stepsSeen = 0;
int stepsBeforeKill = 0;
void CountStep() { ++stepsSeen; }
void KillAtStep() {
    if (--stepsBeforeKill == 0) ::raise(SIGKILL);
}

class KillLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // Memory-backed when there is one: a kill needs no sync to keep what was renamed, and a thousand
        // runs should not wait on a disk.
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/" : ::testing::TempDir();
        folder_ = base + "racer_kill_XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        previous_ = engine::DataFolder::Path();
        GuiManager::Reset();
    }
    void TearDown() override {
        engine::FileIo::SetStepHook(nullptr);
        engine::DataFolder::SetPath(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        GuiManager::Reset();
        engine::Log::SetEchoToStderr(true);
    }

    void StartFresh() {
        engine::DataFolder::SetPath(previous_);
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        engine::DataFolder::SetPath(folder_);
    }

    // Every state the script passes through, in order: each change event comes right after a save.
    void RecordReference() {
        StartFresh();
        states_.insert(ReadSaved());
        for (auto* event :
             {&GuiManager::OnChangeCoins, &GuiManager::OnChangePlayerPx, &GuiManager::OnChangePlayerLevel})
            event->Add(this, [this] { states_.insert(ReadSaved()); });
        stepsSeen = 0;
        engine::FileIo::SetStepHook(&CountStep);
        auto start = std::chrono::steady_clock::now();
        Script();
        scriptTime_ = std::chrono::steady_clock::now() - start;
        engine::FileIo::SetStepHook(nullptr);
        totalSteps_ = stepsSeen;
        final_ = ReadSaved();
        GuiManager::Reset();
    }

    // A child runs the script and dies at the given step, or is killed after the given time.
    void RunAndKill(int atStep, std::chrono::microseconds after) {
        StartFresh();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            stepsBeforeKill = atStep;
            if (atStep > 0) engine::FileIo::SetStepHook(&KillAtStep);
            Script();
            ::_exit(0);
        }
        if (atStep == 0) {
            std::this_thread::sleep_for(after);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    // The next start, then what must hold after it.
    void CheckAfterRestart(const std::string& what) {
        engine::DataFolder::SetPath(folder_);
        ASSERT_TRUE(engine::DataFolder::Claim()) << what;
        Saved saved = ReadSaved();
        EXPECT_TRUE(states_.count(saved) == 1)
            << what << ": coins " << saved.coins << ", px " << saved.px << ", level " << saved.level
            << " is not a state of the script";
        const std::set<std::string> allowed = {".lock", "coins.dat", "playerPx.dat", "playerLevel.dat"};
        for (const std::string& name : engine::FileIo::ListFiles(folder_))
            EXPECT_TRUE(allowed.count(name) == 1) << what << ": left behind " << name;
    }

    std::string folder_;
    std::string previous_;
    std::set<Saved> states_;
    std::chrono::steady_clock::duration scriptTime_{};
    int totalSteps_ = 0;
    Saved final_{};
};

TEST_F(KillLoopTest, EveryKillLeavesWholeGroupsAndNoTemporaries) {
    RecordReference();
    ASSERT_GT(totalSteps_, PAY_OUTS * 7) << "the script should save through groups";
    ASSERT_GT(final_.level, 2) << "the script should level up";

    int kills = 0;
    for (int step = 1; step <= totalSteps_; ++step, ++kills) {
        RunAndKill(step, {});
        CheckAfterRestart("killed at step " + std::to_string(step));
        if (HasFailure()) return;
    }
    int randomKills = BOUNDED_RANDOM_KILLS;
    if (const char* wanted = std::getenv("RACER_KILL_LOOP_KILLS"))
        randomKills = std::max(1, std::atoi(wanted));
    auto longest = std::chrono::duration_cast<std::chrono::microseconds>(scriptTime_) * 3 / 2;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> delay(0, std::max<long>(1, longest.count()));
    for (int i = 0; i < randomKills; ++i, ++kills) {
        auto after = std::chrono::microseconds(delay(random));
        RunAndKill(0, after);
        CheckAfterRestart("killed after " + std::to_string(after.count()) + " us");
        if (HasFailure()) return;
    }
    std::printf("%d kills (%d at each step, %d at random moments within %ld us), %zu states of the script\n",
                kills, totalSteps_, randomKills, static_cast<long>(longest.count()), states_.size());
}

}  // namespace
