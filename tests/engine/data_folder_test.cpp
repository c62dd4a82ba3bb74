#include "engine/data_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "temp_folder.h"

namespace {

namespace DataFolder = engine::DataFolder;
using test_support::ScopedEnv;
using test_support::TempFolder;

class DataFolderTest : public ::testing::Test {
protected:
    // Several tests provoke log messages on purpose; the echo is off for the whole process, so
    // TearDown has to turn it on again.
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override {
        DataFolder::SetPath(scratch_.Path());  // never leave the store pointing at the real home folder
        engine::Log::SetEchoToStderr(true);
    }
    TempFolder scratch_;
};

TEST_F(DataFolderTest, DefaultFollowsXdgDataHomeThenHome) {
    TempFolder home;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (home.Path() + "/xdg").c_str());
        DataFolder::ResetToDefault();
        EXPECT_EQ(DataFolder::Path(), home.Path() + "/xdg/com.arcaderacer.game");
        EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));
    }
    // Unset, or relative (which the XDG rules call invalid): the home folder's default.
    for (const char* value : {static_cast<const char*>(nullptr), "relative/path"}) {
        // A null value stands for the variable being unset. HOME is redirected as well, so falling
        // back to the default cannot touch the real home folder.
        ScopedEnv xdg("XDG_DATA_HOME", value);
        ScopedEnv homeVar("HOME", home.Path().c_str());
        DataFolder::ResetToDefault();
        EXPECT_EQ(DataFolder::Path(), home.Path() + "/.local/share/com.arcaderacer.game");
    }
}

TEST_F(DataFolderTest, SetPathCreatesTheFolderAndPlainNamesJoin) {
    TempFolder root;
    std::string path = root.Path() + "/deep/data";
    DataFolder::SetPath(path);
    EXPECT_EQ(DataFolder::Path(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(DataFolder::File("coins.txt"), path + "/coins.txt");
}

TEST_F(DataFolderTest, RefusedNamesStayInsideTheFolder) {
    DataFolder::SetPath(scratch_.Path());
    const std::string names[] = {"../escape", "..", "a/b", "/etc/passwd", "", "bad\nname", "back\\slash"};
    for (const std::string& name : names) {
        // A new capture for each name, so that exactly one message must come from each refusal.
        engine::LogCapture capture;
        std::string file = DataFolder::File(name);
        EXPECT_EQ(capture.Lines().size(), 1u) << name;
        // Directly in the folder: nothing after the folder's slash can climb or descend.
        std::filesystem::path resolved(file);
        EXPECT_EQ(resolved.parent_path().string(), scratch_.Path()) << name;
        // A refused name still gets a path, and the name put in its place must itself pass the
        // check for plain names.
        EXPECT_TRUE(engine::FileIo::IsPlainName(resolved.filename().string())) << name;
    }
}

TEST_F(DataFolderTest, ChangingTheFolderReloadsThePreferences) {
    TempFolder first;
    TempFolder second;
    DataFolder::SetPath(first.Path());
    engine::Prefs::SetInt("Laps", 5);
    DataFolder::SetPath(second.Path());
    EXPECT_FALSE(engine::Prefs::HasKey("Laps"));
    // Going back finds the 5 again, so the value was stored with the first folder and not just
    // dropped from memory.
    DataFolder::SetPath(first.Path());
    EXPECT_EQ(engine::Prefs::GetInt("Laps"), 5);
}

TEST_F(DataFolderTest, UnusableFolderIsReportedOnceAndPreferencesStillAnswer) {
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions.
    ASSERT_TRUE(engine::FileIo::WriteAtomic(scratch_.File("a-file"), "not a folder"));
    engine::LogCapture capture;
    DataFolder::SetPath(scratch_.File("a-file/data"));
    // The returned paths don't matter; these calls give the failure two more chances to be
    // reported, and the count must still be 1.
    DataFolder::File("coins.txt");
    DataFolder::File("gas.txt");
    EXPECT_EQ(capture.Count("Cannot create the data folder"), 1);

    // The write fails and says so, but the game keeps the value for this run.
    engine::Prefs::SetInt("Laps", 2);
    EXPECT_TRUE(capture.Contains("prefs.json"));
    EXPECT_EQ(engine::Prefs::GetInt("Laps"), 2);
}

}  // namespace

namespace {

// Claiming in a child process stands for a second game started on the same folder.
bool ClaimedByAnotherProcess() {
    // The child answers through its exit code, 0 for claimed and 1 for refused. It leaves by _exit
    // so that it doesn't run the exit handlers copied from the test process.
    pid_t child = ::fork();
    if (child == 0) {
        engine::DataFolder::SetPath(engine::DataFolder::Path());  // a fresh claim, not the inherited one
        ::_exit(engine::DataFolder::Claim() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and counts as not having claimed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DataFolderTest, OnlyOneRunningGameClaimsAFolder) {
    TempFolder data;
    DataFolder::SetPath(data.Path());
    engine::LogCapture capture;
    ASSERT_TRUE(DataFolder::Claim());
    EXPECT_TRUE(DataFolder::Claim()) << "claiming again in the same run changes nothing";
    EXPECT_FALSE(ClaimedByAnotherProcess());
    DataFolder::SetPath(scratch_.Path());  // leaving the folder lets it go
    DataFolder::SetPath(data.Path());
    EXPECT_TRUE(ClaimedByAnotherProcess());
}

TEST_F(DataFolderTest, ClaimClearsWhatAKilledRunLeftBehind) {
    TempFolder data;
    ASSERT_TRUE(engine::FileIo::WriteAtomic(data.File(".coins.dat.tmp.k1ll3d"), "7"));
    ASSERT_TRUE(engine::FileIo::WriteAtomic(data.File("coins.dat"), "5"));
    // The journal holds a write not yet carried out: 9 and 1 fit the lengths of coins.dat and of
    // its new content, 6. The claim must finish it, turning the stored 5 into 6.
    ASSERT_TRUE(
        engine::FileIo::WriteAtomic(data.File(".journal"), "racer journal 1\n1\n9 1\ncoins.dat6\nend\n"));
    DataFolder::SetPath(data.Path());
    ASSERT_TRUE(DataFolder::Claim());
    EXPECT_EQ(engine::FileIo::Read(data.File("coins.dat")), "6");
    // The whole listing is compared, so both the temporary file and the journal must be gone, with
    // only the lock file added.
    EXPECT_EQ(engine::FileIo::ListFiles(data.Path()), (std::vector<std::string>{".lock", "coins.dat"}));
}

// A lock that cannot be held would let a second game onto the folder: the game refuses the folder as it
// does one in use, and clears nothing in it.
TEST_F(DataFolderTest, ALockFileOfTheWrongKindRefusesTheFolder) {
    using Put = bool (*)(const std::string&);
    const std::pair<const char*, Put> kinds[] = {
        {"folder", [](const std::string& path) { return engine::FileIo::MakeDirectories(path); }},
        {"named pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }},
        {"dangling link",
         [](const std::string& path) { return ::symlink("/nonexistent/lock", path.c_str()) == 0; }},
        {"link to a file",
         [](const std::string& path) {
             return engine::FileIo::WriteAtomic(path + ".real", "") &&
                    ::symlink((path + ".real").c_str(), path.c_str()) == 0;
         }},
    };
    for (const auto& [name, put] : kinds) {
        SCOPED_TRACE(name);
        TempFolder data;
        ASSERT_TRUE(put(data.File(DataFolder::LOCK_FILE_NAME)));
        ASSERT_TRUE(engine::FileIo::WriteAtomic(data.File(".coins.dat.tmp.k1ll3d"), "7"));
        DataFolder::SetPath(data.Path());
        engine::LogCapture capture;
        EXPECT_FALSE(DataFolder::Claim());
        EXPECT_TRUE(capture.Contains("cannot be locked")) << name;
        EXPECT_TRUE(engine::FileIo::Exists(data.File(".coins.dat.tmp.k1ll3d")))
            << "unlocked, nothing is cleared";
    }
}

// A full disk still takes an empty file; the check writes what a save writes, so it is not fooled.
TEST_F(DataFolderTest, AFullDiskFailsTheStartUpCheck) {
    TempFolder data;
    DataFolder::SetPath(data.Path());
    EXPECT_EQ(DataFolder::Unusable(), "");
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        ::_exit(DataFolder::Unusable().find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(engine::FileIo::ListFiles(data.Path()), std::vector<std::string>{}) << "the probe is removed";
}

}  // namespace
