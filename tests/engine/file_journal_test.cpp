/*
 * Checks that a group of files changes together or not at all, even across a crash. Commit first
 * writes the new contents to a journal in the same folder, then replaces the files and removes the
 * journal. While a journal remains the group counts as pending, and Recover, Settle or the next
 * Commit has to finish it. Some tests write the journal by hand to set up the state after a crash;
 * another blocks a file in the middle of a real Commit.
 */
#include "engine/file_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_io.h"
#include "engine/log.h"
#include "temp_folder.h"

namespace {

namespace FileIo = engine::FileIo;
namespace FileJournal = engine::FileJournal;
using Change = FileJournal::Change;
using test_support::TempFolder;

class FileJournalTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override {
        FileJournal::Recover(folder.Path());  // nothing of this test stays pending for the next
        engine::Log::SetEchoToStderr(true);
    }
    // A missing file reads as "-", which keeps it apart from an empty one.
    std::string Content(const std::string& name) const {
        return FileIo::Read(folder.File(name)).value_or("-");
    }
    // Bypasses Commit, so that unfinished and damaged journals can be set up. A failed ASSERT in
    // here leaves only this helper; the calling test goes on.
    void PutJournal(const std::string& text) const {
        ASSERT_TRUE(FileIo::WriteAtomic(folder.File(FileJournal::FILE_NAME), text));
    }
    TempFolder folder;
};

TEST_F(FileJournalTest, CommitReplacesEveryFileAndLeavesNoJournal) {
    ASSERT_TRUE(FileIo::WriteAtomic(folder.File("playerPx.dat"), "300"));
    // The last content has line breaks and a number, much like the journal's own lines; it
    // survives because lengths, not separators, mark where a value ends.
    const std::vector<Change> group = {
        {"playerPx.dat", "240"}, {"playerLevel.dat", "2"}, {"odd.dat", "a\nb 3\n"}};
    ASSERT_TRUE(FileJournal::Commit(folder.Path(), group));
    EXPECT_EQ(Content("playerPx.dat"), "240");
    EXPECT_EQ(Content("playerLevel.dat"), "2");
    EXPECT_EQ(Content("odd.dat"), "a\nb 3\n");
    EXPECT_EQ(FileIo::ListFiles(folder.Path()),
              (std::vector<std::string>{"odd.dat", "playerLevel.dat", "playerPx.dat"}));
}

// What a kill after the journal reached the disk leaves: the journal and some files still old.
TEST_F(FileJournalTest, RecoverFinishesAnInterruptedGroup) {
    ASSERT_TRUE(FileIo::WriteAtomic(folder.File("coins.dat"), "100"));
    // After the layout line comes the number of files, then for each the lengths of name and
    // content followed by both without a gap: "9 3" reads "coins.dat" and "150", "12 2" reads
    // "playerPx.dat" and "50". The "end" line shows that the journal is complete.
    PutJournal("racer journal 1\n2\n9 3\ncoins.dat150\n12 2\nplayerPx.dat50\nend\n");
    engine::LogCapture capture;
    EXPECT_TRUE(FileJournal::Recover(folder.Path()));
    EXPECT_EQ(Content("coins.dat"), "150");
    EXPECT_EQ(Content("playerPx.dat"), "50");
    EXPECT_FALSE(FileIo::Exists(folder.File(FileJournal::FILE_NAME)));
    EXPECT_TRUE(capture.Contains("Completing 2 saved values"));
}

TEST_F(FileJournalTest, DamagedJournalIsSetAsideAndNotApplied) {
    // The first one holds an intact entry for coins.dat, yet nothing of it may be applied, since
    // the second file of its group is lost.
    const std::string damaged[] = {
        "racer journal 1\n2\n9 3\ncoins.dat150\n",               // cut short
        "racer journal 1\n1\n9 3\ncoins.dat150\nend\ntrailing",  // more after the end
        "racer journal 1\n1\n9 9\ncoins.dat150\nend\n",          // length past the end
        "racer journal 1\n1\n12 1\n../coins.dat1\nend\n",        // a path, not a name
        "racer journal 2\n0\nend\n",                             // another layout
        "",
    };
    for (const std::string& text : damaged) {
        ASSERT_TRUE(FileIo::WriteAtomic(folder.File("coins.dat"), "100"));
        PutJournal(text);
        engine::LogCapture capture;
        // True although nothing was applied: with the journal set aside, no group is pending and
        // saving can go on.
        EXPECT_TRUE(FileJournal::Recover(folder.Path())) << text;
        EXPECT_EQ(Content("coins.dat"), "100") << text;
        // The text is kept byte for byte under the new name, and each round replaces the file left
        // by the one before.
        EXPECT_EQ(Content(std::string(FileJournal::FILE_NAME) + ".damaged"), text);
        EXPECT_TRUE(capture.Contains("damaged")) << text;
        EXPECT_FALSE(FileIo::Exists(folder.File("../coins.dat")));
    }
}

TEST_F(FileJournalTest, RefusedTargetRefusesTheWholeGroup) {
    ASSERT_TRUE(FileIo::WriteAtomic(folder.File("coins.dat"), "100"));
    // A folder under the target's name cannot be replaced by a file.
    ASSERT_TRUE(FileIo::MakeDirectories(folder.File("playerPx.dat")));
    const std::vector<Change> group = {{"coins.dat", "150"}, {"playerPx.dat", "50"}};
    EXPECT_FALSE(FileJournal::Commit(folder.Path(), group));
    // coins.dat comes first in the group and is still old, so all targets are checked before
    // anything is written.
    EXPECT_EQ(Content("coins.dat"), "100");
    EXPECT_FALSE(FileIo::Exists(folder.File(FileJournal::FILE_NAME)));
    const std::vector<Change> badName = {{"coins.dat", "150"}, {"a/b", "1"}};
    EXPECT_FALSE(FileJournal::Commit(folder.Path(), badName));
    EXPECT_EQ(Content("coins.dat"), "100");
}

// Something in the way of one file once the journal is on the disk (here a folder put in its place): the
// group stays pending, is finished before the next group is written, and the later group wins.
std::string blockedPath;
// Counts down to the step at which the folder appears; below zero the hook does nothing more.
// These variables sit outside the test because the hook is a plain function and can capture
// nothing.
int stepsUntilBlocked = 0;
void BlockAfterJournal() {
    if (--stepsUntilBlocked == 0) FileIo::MakeDirectories(blockedPath);
}

TEST_F(FileJournalTest, GroupLeftHalfWrittenIsFinishedBeforeTheNext) {
    ASSERT_TRUE(FileIo::WriteAtomic(folder.File("coins.dat"), "100"));
    blockedPath = folder.File("playerPx.dat");
    stepsUntilBlocked = 2;  // the journal's temporary written, then renamed into place
    // Commit checks its targets before the journal is written, so the obstacle has to appear
    // later, from inside the call.
    FileIo::SetStepHook(&BlockAfterJournal);
    const std::vector<Change> first = {{"coins.dat", "150"}, {"playerPx.dat", "50"}};
    bool committed = FileJournal::Commit(folder.Path(), first);
    // Cleared before the checks, so that later file operations do not run the hook.
    FileIo::SetStepHook(nullptr);
    EXPECT_FALSE(committed);
    // The journal is kept on failure, as it holds the only copy of the value that could not be
    // written.
    EXPECT_TRUE(FileIo::Exists(folder.File(FileJournal::FILE_NAME)));
    EXPECT_FALSE(FileJournal::Settle(folder.Path())) << "still in the way";
    const std::vector<Change> second = {{"coins.dat", "170"}};
    EXPECT_FALSE(FileJournal::Commit(folder.Path(), second)) << "a later group must wait for the first";
    // 150 comes from the first group, whose unblocked file was written; the 170 of the refused
    // group has not touched it.
    EXPECT_EQ(Content("coins.dat"), "150");

    std::filesystem::remove(blockedPath);
    // This one call finishes the first group, giving playerPx.dat its 50, and then writes 170 over
    // the 150. In the other order the old value would win.
    EXPECT_TRUE(FileJournal::Commit(folder.Path(), second));
    EXPECT_EQ(Content("playerPx.dat"), "50");
    EXPECT_EQ(Content("coins.dat"), "170");
    EXPECT_FALSE(FileIo::Exists(folder.File(FileJournal::FILE_NAME)));
}

}  // namespace
