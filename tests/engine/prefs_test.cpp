/*
 * Checks the preferences store against its JSON file: each set is saved at once, and Reload drops
 * what is in memory so that the next read loads the file again. Besides round trips, the tests
 * cover files that are damaged, unreadable or too deeply nested, and a process killed while
 * saving. Bad content is set aside and the store carries on, while a file that cannot be read is
 * kept untouched. The fixture points the data folder at a temporary folder of its own, so no real
 * preferences are involved.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "support/bad_files.h"
#include "temp_folder.h"

namespace {

namespace Prefs = engine::Prefs;
namespace FileIo = engine::FileIo;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::DataFolder::SetPath(folder_.Path());
    }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    std::string PrefsFile() const { return folder_.File("prefs.json"); }
    // Puts content on disk behind the store's back. Without the reload the store could go on
    // answering from memory. A failed write leaves this helper but not the test that called it.
    void WritePrefsFile(const std::string& content) const {
        ASSERT_TRUE(FileIo::WriteAtomic(PrefsFile(), content));
        Prefs::Reload();
    }

    // Built with the fixture, before SetUp asks for its path, so each test gets its own folder.
    test_support::TempFolder folder_;
};

TEST_F(PrefsTest, EachKindRoundTripsThroughTheFile) {
    Prefs::SetInt("Laps", 3);
    // The smallest int, written as a sum because 2147483648 by itself does not fit in an int.
    Prefs::SetInt("Negative", -2147483647 - 1);
    Prefs::SetFloat("MasterVolume", 0.8f);
    Prefs::SetFloat("Whole", 2.0f);  // must stay a float, not turn into an int
    Prefs::SetString("TrackName", "Bosque Nevado \"2\"");
    Prefs::SetString("Empty", "");

    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Laps"), 3);
    EXPECT_EQ(Prefs::GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetFloat("MasterVolume"), 0.8f);
    // The default tells the kinds apart: had 2.0 come back as an int, this read would answer -1.
    EXPECT_EQ(Prefs::GetFloat("Whole", -1.0f), 2.0f);
    EXPECT_EQ(Prefs::GetString("TrackName"), "Bosque Nevado \"2\"");
    EXPECT_TRUE(Prefs::HasKey("Empty"));
    EXPECT_EQ(Prefs::GetString("Empty", "default"), "");

    // The file itself is plain JSON any tool can read.
    nlohmann::json document = nlohmann::json::parse(*FileIo::Read(PrefsFile()));
    EXPECT_EQ(document["Laps"], 3);
    EXPECT_EQ(document["TrackName"], "Bosque Nevado \"2\"");
}

// The text is written into a buffer kept between saves: a shorter file after a longer one leaves nothing of
// it, and reads as the JSON library's own dump (invalid UTF-8 replaced, a float as its double).
TEST_F(PrefsTest, TheFileIsTheLibrarysDumpAfterALongerOne) {
    Prefs::SetString("Name", std::string(3000, 'x'));
    Prefs::SetString("Name", "bad \xff byte");
    Prefs::SetFloat("Volume", 0.1f);
    // The key order matters for the text comparison: the library keeps object keys sorted, so Name
    // comes before Volume. The byte \xff cannot occur in valid UTF-8, which makes the replacing
    // error handler necessary; the default one would throw.
    const nlohmann::json expected = {{"Name", "bad \xff byte"}, {"Volume", 0.1f}};
    EXPECT_EQ(FileIo::Read(PrefsFile()),
              expected.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
}

TEST_F(PrefsTest, APreparedKeyStoresNothingUntilItIsSet) {
    Prefs::SetInt("Laps", 3);
    // A copy of the whole file, to show that preparing keys does not cause a save.
    const std::optional<std::string> before = FileIo::Read(PrefsFile());
    Prefs::Prepare("BestTimeForest");
    Prefs::Prepare("Laps");  // stored already: left as it is
    EXPECT_FALSE(Prefs::HasKey("BestTimeForest"));
    EXPECT_EQ(Prefs::GetString("BestTimeForest", "none"), "none");
    EXPECT_EQ(FileIo::Read(PrefsFile()), before);
    Prefs::SetInt("Other", 1);  // a save of another key does not write it either
    EXPECT_EQ(nlohmann::json::parse(*FileIo::Read(PrefsFile())).count("BestTimeForest"), 0u);

    // From here on the key is an ordinary one and is saved like the others.
    Prefs::SetFloat("BestTimeForest", 61.5f);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetFloat("BestTimeForest"), 61.5f);
    EXPECT_EQ(Prefs::GetInt("Laps"), 3);
}

TEST_F(PrefsTest, MissingKeyOrOtherKindAnswersTheDefault) {
    Prefs::SetInt("Coins", 7);
    Prefs::SetFloat("Volume", 0.5f);
    Prefs::SetString("Name", "Ana");
    EXPECT_EQ(Prefs::GetInt("Nope", 42), 42);
    // Kinds are not converted: the stored int 7 is not handed out as 7.0, the caller's default is.
    EXPECT_EQ(Prefs::GetFloat("Coins", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("Coins", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("Volume", -1), -1);
    EXPECT_EQ(Prefs::GetInt("Name", -1), -1);
    // Writing another kind replaces the value and its kind.
    Prefs::SetString("Coins", "many");
    EXPECT_EQ(Prefs::GetInt("Coins", -1), -1);
    EXPECT_EQ(Prefs::GetString("Coins"), "many");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersist) {
    Prefs::SetInt("A", 1);
    Prefs::SetInt("B", 2);
    Prefs::SetString("C", "three");
    Prefs::DeleteKey("A");
    // Deleting a key that does not exist must leave the others as they are.
    Prefs::DeleteKey("NotThere");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("A"));
    EXPECT_EQ(Prefs::GetInt("B"), 2);

    Prefs::DeleteAll();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("B"));
    EXPECT_FALSE(Prefs::HasKey("C"));
    Prefs::SetInt("After", 9);  // the store still works after wiping it
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("After"), 9);
}

TEST_F(PrefsTest, DamagedFileIsSetAsideWithOneLogLine) {
    // Cut off in the middle, valid JSON that is not an object, and bytes that are not JSON.
    const std::string damaged[] = {"{\"Laps\": 3,", "[1, 2]", "\x01\x02garbage"};
    for (const std::string& content : damaged) {
        WritePrefsFile(content);
        // Must exist before the first read, because the file is loaded by that read and not by the
        // reload.
        engine::LogCapture capture;
        EXPECT_FALSE(Prefs::HasKey("Laps")) << content;
        EXPECT_EQ(Prefs::GetInt("Laps", -1), -1);
        // Two reads but one line: a failed load is not tried again on each read.
        ASSERT_EQ(capture.Lines().size(), 1u) << content;
        EXPECT_NE(capture.Lines()[0].text.find("prefs.json"), std::string::npos);
        EXPECT_EQ(FileIo::Read(PrefsFile() + ".damaged"), content);
        // The bad file has been moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(FileIo::Exists(PrefsFile()));
        // The store goes on working and writes a good file again.
        Prefs::SetInt("Laps", 4);
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("Laps"), 4);
    }
}

TEST_F(PrefsTest, EntriesOfUnknownKindAreSkippedNotTheWholeFile) {
    // Flag and List are of kinds the store does not keep, and 99999999999 is above the int limit
    // of 2147483647. That makes three skipped keys, while Laps and Name still load.
    WritePrefsFile(R"({"Laps": 3, "Flag": true, "List": [1], "Huge": 99999999999, "Name": "x"})");
    engine::LogCapture capture;
    EXPECT_EQ(Prefs::GetInt("Laps"), 3);
    EXPECT_EQ(Prefs::GetString("Name"), "x");
    EXPECT_FALSE(Prefs::HasKey("Flag"));
    EXPECT_FALSE(Prefs::HasKey("Huge"));
    EXPECT_EQ(capture.Count("skipped key"), 3);
    EXPECT_FALSE(FileIo::Exists(PrefsFile() + ".damaged"));
}

TEST_F(PrefsTest, NonFiniteFloatIsRefused) {
    Prefs::SetFloat("Volume", 0.25f);
    engine::LogCapture capture;
    Prefs::SetFloat("Volume", std::nanf(""));
    Prefs::SetFloat("Volume", INFINITY);
    // Each refusal logs a line that names the key. JSON has no way to write NaN or infinity as a
    // number.
    EXPECT_EQ(capture.Count("Volume"), 2);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.25f);
}

// Preferences that cannot be read are still the player's: they are reported, kept, and not saved over.
TEST_F(PrefsTest, UnreadableFileIsKeptAndChangesStayInMemory) {
    WritePrefsFile(R"({"Laps": 3})");
    ::chmod(PrefsFile().c_str(), 0);
    std::string file = PrefsFile();
    // Permission bits do not stop root from reading a file, so the check goes through
    // RunUnprivileged and reports back as a single bool.
    bool passed = test_support::RunUnprivileged(folder_.Path(), [&] {
        engine::LogCapture capture;
        Prefs::Reload();
        // The read has to come first in this expression, since it triggers the load that logs the
        // message.
        bool defaulted = Prefs::GetInt("Laps", -1) == -1 && capture.Contains("cannot be read");
        Prefs::SetInt("Laps", 5);
        // The new value can be read back from memory even though it was not saved.
        return defaulted && Prefs::GetInt("Laps") == 5 && !FileIo::Exists(file + ".damaged");
    });
    EXPECT_TRUE(passed);
    ::chmod(PrefsFile().c_str(), 0644);
    // Still 3 and not 5: the change stayed in memory and the file was not touched.
    EXPECT_EQ(FileIo::Read(PrefsFile()), R"({"Laps": 3})");
}

TEST_F(PrefsTest, DeeplyNestedFileIsSetAsideNotWrittenBack) {
    const std::string deep =
        "{\"Laps\": 3, \"x\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    WritePrefsFile(deep);
    engine::LogCapture capture;
    // Laps comes before the deep part, yet it is not salvaged: the file is refused as a whole.
    EXPECT_EQ(Prefs::GetInt("Laps", -1), -1);
    EXPECT_TRUE(capture.Contains("nested deeper"));
    Prefs::SetInt("Laps", 4);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Laps"), 4);
    // The save above wrote a new file, so this copy is the only place where the old content
    // survives.
    EXPECT_EQ(FileIo::Read(PrefsFile() + ".damaged"), deep);
}

// A game killed at any moment while saving must come back with whole preferences: one of the values
// that were being written, never a torn file.
TEST_F(PrefsTest, KilledWhileWritingLeavesAWholeFile) {
    // Saved before the first fork, so a child killed before it has written anything still leaves
    // valid values to find.
    Prefs::SetInt("Counter", 0);
    Prefs::SetString("Name", "start");
    // A fixed seed gives the same delays on every run. They range up to 8 milliseconds, so the
    // kill lands at different points of a save.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int killedMidWay = 0;
    for (int round = 0; round < 100; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never ends by itself, so the child cannot return into the test framework and run the
            // rest of the tests a second time.
            for (int i = 1;; ++i) {
                // The two values are saved one after the other, so a kill between them can leave a
                // new counter beside an old name. That is why they are checked separately below.
                // Switching between a short name and one of 4000 characters changes the file's
                // length a lot, which would make a torn write show up.
                Prefs::SetInt("Counter", i % 2 == 0 ? 111 : 222);
                Prefs::SetString("Name", i % 2 == 0 ? "even" : std::string(4000, 'o'));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        // Waiting makes sure the writer is gone before the file is read, and leaves no zombie
        // process behind.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++killedMidWay;

        engine::LogCapture capture;
        // The child changed only its own copy of the memory, so the parent has to go back to the
        // file to see what was saved.
        Prefs::Reload();
        int counter = Prefs::GetInt("Counter", -1);
        ASSERT_TRUE(counter == 0 || counter == 111 || counter == 222) << "round " << round << ": " << counter;
        std::string name = Prefs::GetString("Name", "missing");
        ASSERT_TRUE(name == "start" || name == "even" || name == std::string(4000, 'o')) << "round " << round;
        // A file that had to be set aside would also mean that a save was torn, even if the
        // defaults went unnoticed.
        ASSERT_FALSE(capture.Contains("damaged")) << "round " << round;
    }
    // A child that had exited by itself would not be counted, and its round would have tested
    // nothing.
    EXPECT_EQ(killedMidWay, 100);
    // Loading cleared the temporaries the killed writers left.
    EXPECT_EQ(FileIo::ListFiles(folder_.Path()), std::vector<std::string>{"prefs.json"});
}

}  // namespace
