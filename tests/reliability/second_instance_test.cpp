// Two games on one data folder would each overwrite the other's coins and experience: the second one to
// start says that the folder is in use and stops with status 3, touching nothing.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "support/command_run.h"

namespace {

test_support::CommandRun Racer(const std::string& folder) {
    return test_support::RunCommand(std::string(RACER_BINARY) + " --headless --frames 1 --data-dir " +
                                    folder + " 2>&1");
}

TEST(SecondInstanceTest, AGameStartedOnAFolderInUseStopsAndTouchesNothing) {
    std::string folder = ::testing::TempDir() + "racer_second_XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string previous = engine::DataFolder::Path();
    engine::Log::SetEchoToStderr(false);
    engine::DataFolder::SetPath(folder);
    ASSERT_TRUE(engine::DataFolder::Claim());  // this process stands for the game already running
    ASSERT_TRUE(engine::FileIo::WriteAtomic(engine::FileIo::Join(folder, ".coins.dat.tmp.r4c1ng"), "mine"));

    const test_support::CommandRun second = Racer(folder);
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("in use by another running game"), std::string::npos) << second.output;
    EXPECT_TRUE(engine::FileIo::Exists(engine::FileIo::Join(folder, ".coins.dat.tmp.r4c1ng")))
        << "the running game's write in progress was removed";

    engine::DataFolder::SetPath(previous);  // the first game ends
    const test_support::CommandRun alone = Racer(folder);
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_FALSE(engine::FileIo::Exists(engine::FileIo::Join(folder, ".coins.dat.tmp.r4c1ng")));
    engine::Log::SetEchoToStderr(true);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
