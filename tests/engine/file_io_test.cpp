/*
 * Exercises the file layer on a real disk and judges it by what is left there, because a return
 * value alone cannot show a torn or stray file. Tests that touch the disk make their own
 * TempFolder, so they do not depend on running order. Failures are provoked rather than mocked: a
 * writer process is killed, file modes are cleared, odd file kinds are put in the way and FullDisk
 * limits how far a file can grow. LogCapture then shows what was reported. The echo to stderr is a
 * process-wide switch, so a test that turns it off has to turn it back on for those that follow.
 */
#include "engine/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "support/bad_files.h"
#include "support/full_disk.h"
#include "temp_folder.h"

namespace {

namespace FileIo = engine::FileIo;
using test_support::TempFolder;

TEST(FileIoTest, PlainNames) {
    struct Case {
        std::string name;
        bool plain;
    };
    // The pairs sit on the edges of the rule: 255 bytes pass and 256 do not, three dots are a name
    // while one or two are folders, and bytes outside ASCII are accepted while control bytes and
    // both slashes are refused. The nul case passes its length of 5, since without it the string
    // would end at "nul" and count as plain.
    const Case cases[] = {
        {"prefs.json", true},
        {"PlayerVehicle", true},
        {"best lap 3", true},
        {".hidden", true},
        {"...", true},
        {"Pequeño", true},
        {std::string(255, 'a'), true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/etc", false},
        {"..\\..\\x", false},
        {"tab\there", false},
        {"new\nline", false},
        {std::string("nul\0x", 5), false},
        {"del\x7f", false},
        {std::string(256, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileIo::IsPlainName(c.name), c.plain) << "name: " << c.name;
}

TEST(FileIoTest, WriteAtomicCreatesAndReplacesWithoutLeavingTemporaries) {
    TempFolder folder;
    std::string path = folder.File("save.txt");
    ASSERT_TRUE(FileIo::WriteAtomic(path, "first"));
    EXPECT_EQ(FileIo::Read(path), "first");
    // The length 6 keeps the nul inside the string, so this also proves that content is handled as
    // bytes and not as C text.
    ASSERT_TRUE(FileIo::WriteAtomic(path, std::string("sec\0nd", 6)));
    EXPECT_EQ(FileIo::Read(path), std::string("sec\0nd", 6));
    // Writing nothing must leave an empty file: Read gives an empty string here, whereas a missing
    // file gives no value.
    ASSERT_TRUE(FileIo::WriteAtomic(path, ""));
    EXPECT_EQ(FileIo::Read(path), "");
    // A temporary left by one of the three writes would appear here as a second name.
    EXPECT_EQ(FileIo::ListFiles(folder.Path()), std::vector<std::string>{"save.txt"});
}

TEST(FileIoTest, AppendLineAddsWholeLinesAndClosesATornOne) {
    TempFolder folder;
    std::string path = folder.File("events.jsonl");
    ASSERT_TRUE(FileIo::AppendLine(path, "one"));
    ASSERT_TRUE(FileIo::AppendLine(path, "two"));
    EXPECT_EQ(FileIo::Read(path), "one\ntwo\n");
    ASSERT_TRUE(FileIo::WriteAtomic(path, "one\ntw"));  // as a crash mid-append would leave it
    // The file ends in "tw" with no newline, so the append first closes that line and then adds
    // its own. Without this the result would be "twthree", and both records would be lost instead
    // of one.
    ASSERT_TRUE(FileIo::AppendLine(path, "three"));
    EXPECT_EQ(FileIo::Read(path), "one\ntw\nthree\n");
    EXPECT_FALSE(FileIo::AppendLine(folder.File("missing") + "/x", "lost"));
}

TEST(FileIoTest, WriteIntoMissingFolderFailsAndSaysSo) {
    TempFolder folder;
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    EXPECT_FALSE(FileIo::WriteAtomic(folder.File("missing/save.txt"), "x"));
    engine::Log::SetEchoToStderr(true);
    EXPECT_TRUE(capture.Contains("missing/save.txt"));
    // The writer must not create the missing folder on its way to failing.
    EXPECT_FALSE(FileIo::Exists(folder.File("missing")));
}

// A writer killed at a random moment must leave the whole old content or the whole new content.
TEST(FileIoTest, KilledWriterLeavesOldOrNewContent) {
    TempFolder folder;
    std::string path = folder.File("garage.txt");
    // Large enough that a torn write would be likely if the write were not atomic.
    const std::string contentA(200000, 'a');
    // Letter and length both differ from the other content, so a mix of the two or a cut-off copy
    // equals neither.
    const std::string contentB(150001, 'b');
    ASSERT_TRUE(FileIo::WriteAtomic(path, contentA));
    // The seed fixes the delays, but where in a write the kill lands still depends on scheduling;
    // the 40 rounds are there to spread it.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child never returns into the test runner; only the kill
            // ends it. It begins with contentB, so the first write already changes a file that
            // holds contentA.
            for (int i = 0;; ++i) FileIo::WriteAtomic(path, i % 2 == 0 ? contentB : contentA);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        // Waiting for the child before reading makes sure the writer is gone and the file can no
        // longer change.
        int status = 0;
        ::waitpid(child, &status, 0);
        std::optional<std::string> text = FileIo::Read(path);
        ASSERT_TRUE(text.has_value());
        // Comparing inside ASSERT_TRUE keeps a failure message to the round and the size, where
        // ASSERT_EQ would print up to 200000 letters.
        ASSERT_TRUE(*text == contentA || *text == contentB) << "round " << round << ", size " << text->size();
    }
    // The interrupted temporaries are recognised and cleared.
    FileIo::RemoveStaleTemporaries(path);
    EXPECT_EQ(FileIo::ListFiles(folder.Path()), std::vector<std::string>{"garage.txt"});
}

TEST(FileIoTest, StaleTemporariesOfOtherFilesAreKept) {
    TempFolder folder;
    ASSERT_TRUE(FileIo::WriteAtomic(folder.File(".prefs.json.tmp.Ab12Cd"), "stale"));
    ASSERT_TRUE(FileIo::WriteAtomic(folder.File(".other.json.tmp.Ab12Cd"), "someone else's"));
    ASSERT_TRUE(FileIo::WriteAtomic(folder.File(".prefs.json.tmp.notmine"), "not a temporary"));
    // Only the first file counts: it has the target's name and a six-character ending. The second
    // belongs to another file, and "notmine" has seven characters.
    EXPECT_EQ(FileIo::RemoveStaleTemporaries(folder.File("prefs.json")), 1);
    EXPECT_EQ(FileIo::ListFiles(folder.Path()),
              (std::vector<std::string>{".other.json.tmp.Ab12Cd", ".prefs.json.tmp.notmine"}));
}

// A pipe, a folder or a device where a data file should be is refused at once by every way in (a pipe
// opened the usual way blocks until a writer comes, a device never ends), and nothing replaces it.
TEST(FileIoTest, WrongKindsOfFileAreRefusedWithoutBlockingAndKept) {
    TempFolder folder;
    engine::Log::SetEchoToStderr(false);
    for (test_support::WrongKind kind : test_support::ALL_WRONG_KINDS) {
        SCOPED_TRACE(test_support::Name(kind));
        std::string path = folder.File("coins.dat");
        ASSERT_TRUE(test_support::PutWrongKind(kind, path));
        engine::LogCapture capture;
        EXPECT_EQ(FileIo::ReadFile(path).status, FileIo::ReadStatus::NotRegular);
        EXPECT_EQ(FileIo::Read(path), std::nullopt);
        EXPECT_TRUE(capture.Contains("not a regular file"));
        // Replacing by rename would succeed on a pipe, so the writer has to look at what is there
        // first. MayReplace gives callers the same answer without writing.
        EXPECT_FALSE(FileIo::WriteAtomic(path, "5"));
        EXPECT_FALSE(FileIo::AppendLine(path, "a line"));
        EXPECT_FALSE(FileIo::MayReplace(path));
        // With an error code the check returns false instead of throwing when the path cannot be
        // examined.
        std::error_code ignored;
        EXPECT_FALSE(std::filesystem::is_regular_file(path, ignored)) << "the odd file was replaced";
        test_support::RemoveWrongKind(path);
    }
    engine::Log::SetEchoToStderr(true);
}

// A link in the data folder that leads out of it (to a file of the player's, or one that does not exist
// yet) is never written through: appending to the log or the event log refuses it and writes nothing
// where it points; the link itself is left.
TEST(FileIoTest, AppendingNeverFollowsALinkOutOfTheFolder) {
    TempFolder folder, outside;
    const std::string victim = outside.File("notes.txt");
    ASSERT_TRUE(FileIo::WriteAtomic(victim, "mine\n"));
    const std::string toCreate = outside.File("new.txt");
    engine::Log::SetEchoToStderr(false);
    // The first target exists and could be altered; the second does not, and opening the link for
    // creation would make it.
    for (const std::string& target : {victim, toCreate}) {
        const std::string link = folder.File("analytics.jsonl");
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        engine::LogCapture capture;
        EXPECT_FALSE(FileIo::AppendLine(link, "an event")) << target;
        EXPECT_TRUE(capture.Contains("not a regular file")) << target;

        // The log opens its file by a route of its own, so it is tried on the same link. The
        // checks after the loop cover both routes.
        engine::Log::SetFile(link);
        engine::Log::Warning("a log line");
        engine::Log::SetFile("");
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        // This removes the link and not its target, which frees the name for the next round.
        std::filesystem::remove(link);
    }
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(FileIo::Read(victim), "mine\n");
    EXPECT_FALSE(std::filesystem::exists(toCreate));
}

// A file the game only appends to moves to "<file>.old" past its limit, replacing the one before.
TEST(FileIoTest, AFileGrownPastItsLimitRotatesToOnePreviousFile) {
    TempFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    EXPECT_FALSE(FileIo::RotateIfLarger(path, 10)) << "no file yet";
    ASSERT_TRUE(FileIo::WriteAtomic(path, "0123456789"));
    EXPECT_FALSE(FileIo::RotateIfLarger(path, 10)) << "at the limit it stays";
    // The ten digits have no newline, so the append closes them first: 10 + 1 + 6 gives 17 bytes,
    // past the limit of 10.
    ASSERT_TRUE(FileIo::AppendLine(path, "first"));
    EXPECT_TRUE(FileIo::RotateIfLarger(path, 10));
    EXPECT_FALSE(FileIo::Exists(path));
    ASSERT_TRUE(FileIo::WriteAtomic(path, "second file, past the limit"));
    EXPECT_TRUE(FileIo::RotateIfLarger(path, 10));
    // The second rotation has overwritten the first one's file, so at most one previous file takes
    // up space.
    EXPECT_EQ(FileIo::Read(path + FileIo::ROTATED_SUFFIX), "second file, past the limit");
    EXPECT_EQ(FileIo::ListFiles(folder.Path()), std::vector<std::string>{"analytics.jsonl.old"});
}

TEST(FileIoTest, UnreadableFileIsReportedAndNeverReplaced) {
    TempFolder folder;
    std::string path = folder.File("coins.dat");
    ASSERT_TRUE(FileIo::WriteAtomic(path, "1500"));
    ::chmod(path.c_str(), 0);
    // Root passes over permission bits, so the checks need a user without that right; run as root,
    // the file with mode 0 would simply be read.
    bool passed = test_support::RunUnprivileged(folder.Path(), [&] {
        engine::Log::SetEchoToStderr(false);
        FileIo::ReadResult read = FileIo::ReadFile(path);
        return read.status == FileIo::ReadStatus::Unreadable && read.error == EACCES &&
               !FileIo::WriteAtomic(path, "0");
    });
    EXPECT_TRUE(passed);
    ::chmod(path.c_str(), 0644);
    // The original amount is still there, so a file that could not be read was not taken for a
    // missing one and overwritten.
    EXPECT_EQ(FileIo::Read(path), "1500");
}

TEST(FileIoTest, ReadRefusesFilesOverItsLimit) {
    TempFolder folder;
    std::string path = folder.File("big.json");
    ASSERT_TRUE(FileIo::WriteAtomic(path, std::string(1000, 'x')));
    // The limit is inclusive: 1000 bytes are refused at 999 and read in full at 1000.
    EXPECT_EQ(FileIo::ReadFile(path, 999).status, FileIo::ReadStatus::TooLarge);
    EXPECT_EQ(FileIo::ReadFile(path, 1000).content.size(), 1000u);
}

TEST(FileIoTest, AppendOnAFullDiskAddsNothingAndNamesTheRealError) {
    TempFolder folder;
    std::string path = folder.File("analytics.jsonl");
    ASSERT_TRUE(FileIo::AppendLine(path, "first"));
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    {
        test_support::FullDisk full(10);  // room for 4 more bytes of a 40-byte line
        errno = EBADF;      // a stale error that must not be the one reported
        EXPECT_FALSE(FileIo::AppendLine(path, std::string(39, 'y')));
    }
    engine::Log::SetEchoToStderr(true);
    // The 4 bytes that fitted must be taken back, or the file would end in "yyyy" and the next
    // append would close that fragment as a line.
    EXPECT_EQ(FileIo::Read(path), "first\n");
    EXPECT_TRUE(capture.Contains(std::strerror(EFBIG))) << capture.Lines().back().text;
    EXPECT_FALSE(capture.Contains(std::strerror(EBADF)));
    EXPECT_TRUE(FileIo::AppendLine(path, "second"));
    EXPECT_EQ(FileIo::Read(path), "first\nsecond\n");
}

TEST(FileIoTest, LogLinesAreWrittenWholeOrNotAtAll) {
    TempFolder folder;
    std::string path = folder.File("log.txt");
    engine::Log::SetEchoToStderr(false);
    engine::Log::SetFile(path);
    engine::Log::Info("kept");
    std::size_t before = FileIo::Read(path)->size();
    {
        // Ten more bytes hold just the date of the next line, so a plain write would leave a piece
        // of it behind.
        test_support::FullDisk full(before + 10);
        engine::Log::Info("{}", std::string(200, 'z'));
    }
    engine::Log::Info("after");
    engine::Log::SetFile("");
    engine::Log::SetEchoToStderr(true);
    std::istringstream text(FileIo::Read(path).value_or(""));
    const std::regex whole(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d INFO (kept|after)$)");
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // The long line has to vanish entirely. A fragment would either add a third line or run into
    // "after" and break the pattern.
    ASSERT_EQ(lines.size(), 2u) << text.str();
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, whole)) << line;
}

TEST(FileIoTest, OnlyOurTemporariesAreClearedFromAFolder) {
    TempFolder folder;
    const std::vector<std::string> ours = {".coins.dat.tmp.Ab12Cd", ".prefs.json.tmp.000000",
                                           "..journal.tmp.zZ9yY8"};
    // Each of the first four misses the pattern in one way: five characters at the end, a sign
    // that is no letter or digit, no leading dot, or text after the ending. The last is an
    // ordinary data file.
    const std::vector<std::string> kept = {".coins.dat.tmp.Ab12C", ".coins.dat.tmp.Ab12C!",
                                           "coins.dat.tmp.Ab12Cd", "notes.tmp.abcdef.txt", "coins.dat"};
    for (const auto& name : ours) ASSERT_TRUE(FileIo::WriteAtomic(folder.File(name), "stale"));
    for (const auto& name : kept) ASSERT_TRUE(FileIo::WriteAtomic(folder.File(name), "keep"));
    EXPECT_EQ(FileIo::RemoveAllStaleTemporaries(folder.Path()), static_cast<int>(ours.size()));
    std::vector<std::string> expected = kept;
    // ListFiles returns names in byte order, so the expected list is sorted the same way.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileIo::ListFiles(folder.Path()), expected);
}

TEST(FileIoTest, FolderHelpers) {
    TempFolder folder;
    std::string nested = FileIo::Join(folder.Path(), "a/b/c");
    ASSERT_TRUE(FileIo::MakeDirectories(nested));
    EXPECT_TRUE(FileIo::MakeDirectories(nested));  // already there is fine
    // Each file holds its own name, which lets the rename below prove that the content moved
    // along: z.json still reads "b.json".
    for (const char* name : {"b.json", "a.json", "C.json", "a10.json", "a2.json"})
        ASSERT_TRUE(FileIo::WriteAtomic(folder.File(name), name));
    // Sub-folders are not files; byte order puts capitals first.
    EXPECT_EQ(FileIo::ListFiles(folder.Path()),
              (std::vector<std::string>{"C.json", "a.json", "a10.json", "a2.json", "b.json"}));
    // A missing folder gives an empty list, so callers cannot tell it from an empty one by this
    // call.
    EXPECT_TRUE(FileIo::ListFiles(folder.File("nowhere")).empty());

    EXPECT_TRUE(FileIo::Rename(folder.File("b.json"), folder.File("z.json")));
    EXPECT_FALSE(FileIo::Exists(folder.File("b.json")));
    EXPECT_EQ(FileIo::Read(folder.File("z.json")), "b.json");
    EXPECT_TRUE(FileIo::Remove(folder.File("z.json")));
    EXPECT_FALSE(FileIo::Remove(folder.File("z.json")));
    EXPECT_FALSE(FileIo::Read(folder.File("z.json")).has_value());
    EXPECT_FALSE(FileIo::Read(folder.Path()).has_value());  // a folder is not a readable file

    EXPECT_EQ(FileIo::Join("/data", "prefs.json"), "/data/prefs.json");
    EXPECT_EQ(FileIo::Join("/data/", "prefs.json"), "/data/prefs.json");
    EXPECT_EQ(FileIo::Join("", "prefs.json"), "prefs.json");
}

}  // namespace
