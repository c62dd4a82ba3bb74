/*
 * Checks the store that keeps each saved value in its own file, named after its key with ".dat"
 * added, as plain text or as encoded object text. Most tests save through the static manager and
 * then look at both sides: what a typed read returns, and which files and bytes the data folder
 * holds. Others plant a file by hand and check that a bad one gives the caller's default, is
 * logged, and is either moved aside or left where it is. The rest cover saves of several keys at
 * once, a writer killed midway, a full disk, and the digest and random word helpers.
 */
#include "game/progression/serialization_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_journal.h"
#include "engine/log.h"
#include "engine/random.h"
#include "progression/test_data_folder.h"
#include "support/bad_files.h"
#include "support/full_disk.h"

using game::SavedObject;
using game::SerializationManager;
using game::StringList;

namespace {

// The manager is static and writes into the current data folder; a new folder for each test keeps
// saves from leaking into the next.
class SerializationManagerTest : public ::testing::Test {
protected:
    testsupport::TestDataFolder folder;
};

TEST_F(SerializationManagerTest, EveryKindRoundTripsInItsTextForm) {
    SerializationManager::SaveFile("name", std::string("Pista ñ"));
    SerializationManager::SaveFile("coins", 1234);
    SerializationManager::SaveFile("debt", -5);
    SerializationManager::SaveFile("music", true);
    SerializationManager::SaveFile("fx", false);
    SerializationManager::SaveFile("NewSensitivity", SavedObject{0.25f});
    // The missing entry and the repeated name must both come back, in their places: the list is
    // neither compacted nor made unique.
    SerializationManager::SaveFile("names", SavedObject{StringList{"Ana", std::nullopt, "Ana", "Bo"}});

    EXPECT_EQ(SerializationManager::ReadFileString("name", "x"), "Pista ñ");
    EXPECT_EQ(SerializationManager::ReadFileInt("coins", 0), 1234);
    EXPECT_EQ(SerializationManager::ReadFileInt("debt", 0), -5);
    // The defaults here differ from the saved values, so a read that fell back to its default
    // would fail the check.
    EXPECT_TRUE(SerializationManager::ReadFileBool("music", false));
    EXPECT_FALSE(SerializationManager::ReadFileBool("fx", true));
    EXPECT_EQ(SerializationManager::ReadFileObject("NewSensitivity", {}), SavedObject{0.25f});
    EXPECT_EQ(SerializationManager::ReadFileObject("names", {}),
              (SavedObject{StringList{"Ana", std::nullopt, "Ana", "Bo"}}));

    // The exact bytes on disk: no byte-order mark, no line end.
    EXPECT_EQ(folder.Content("name.dat"), "Pista ñ");
    EXPECT_EQ(folder.Content("debt.dat"), "-5");
    EXPECT_EQ(folder.Content("music.dat"), "True");
    EXPECT_EQ(folder.Content("fx.dat"), "False");
    EXPECT_EQ(folder.Content("NewSensitivity.dat"),
              "AAEAAAD/////AQAAAAAAAAAEAQAAAA1TeXN0ZW0uU2luZ2xlAQAAAAdtX3ZhbHVlAAsAAIA+Cw==");
}

TEST_F(SerializationManagerTest, StringLiteralSavesAsTextNotBool) {
    // A string literal converts to bool by a built-in conversion, which C++ prefers to building a
    // std::string. Without an overload of its own the literal would be saved as "True".
    SerializationManager::SaveFile("upgradeStat", "BRAKES");
    EXPECT_EQ(folder.Content("upgradeStat.dat"), "BRAKES");
}

TEST_F(SerializationManagerTest, IntReadsDecimalWithSignAndSpaces) {
    struct Case {
        const char* text;
        int expected;
    };
    // Spaces around the number, a plus sign and a UTF-8 byte-order mark are accepted, up to both
    // ends of the int range. The mark and "12" are separate literals because a hex escape would
    // swallow the digits after it. The lowest int is written as a subtraction because 2147483648
    // itself doesn't fit an int.
    const Case cases[] = {{"42", 42},
                          {" 42\n", 42},
                          {"+7", 7},
                          {"-0", 0},
                          {"\xEF\xBB\xBF"
                           "12",
                           12},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1}};
    for (const Case& c : cases) {
        folder.Put("n.dat", c.text);
        EXPECT_EQ(SerializationManager::ReadFileInt("n", 99), c.expected) << c.text;
    }
}

TEST_F(SerializationManagerTest, BoolReadsEitherCaseWithSpaces) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"true", true}, {"TRUE", true}, {" False\r\n", false}, {"fAlSe", false}, {"\xEF\xBB\xBFTrue", true}};
    for (const Case& c : cases) {
        folder.Put("b.dat", c.text);
        // The default is the opposite of the expected value, so only a real parse can pass.
        EXPECT_EQ(SerializationManager::ReadFileBool("b", !c.expected), c.expected) << c.text;
    }
}

TEST_F(SerializationManagerTest, DamagedFileGivesDefaultAndIsKeptAside) {
    struct Case {
        const char* kind;
        const char* text;
    };
    // The whole text has to parse: one past the int range, trailing letters, two numbers,
    // hexadecimal or a lone sign are all damage. So is an empty file for these three kinds,
    // although for a string it is a valid value.
    const Case cases[] = {{"int", ""},    {"int", "2147483648"},     {"int", "12a"},
                          {"int", "1 2"}, {"int", "0x10"},           {"int", "+-1"},
                          {"int", "-"},   {"bool", "yes"},           {"bool", "1"},
                          {"bool", ""},   {"object", "not base64!"}, {"object", "AAAA"},
                          {"object", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.text + "'");
        // Each row has its own data folder, so the listing below holds just this row's file.
        testsupport::TestDataFolder fresh;
        fresh.Put("k.dat", c.text);
        engine::LogCapture log;
        std::string kind = c.kind;
        if (kind == "int") {
            EXPECT_EQ(SerializationManager::ReadFileInt("k", 77), 77);
        } else if (kind == "bool") {
            EXPECT_TRUE(SerializationManager::ReadFileBool("k", true));
        } else {
            EXPECT_EQ(SerializationManager::ReadFileObject("k", SavedObject{20.0f}), SavedObject{20.0f});
        }
        EXPECT_EQ(log.Count("\"k\""), 1);
        // The file is moved, not copied: nothing remains under the old name, and the bytes are
        // kept for a later look.
        EXPECT_EQ(fresh.Files(), std::vector<std::string>{"k.dat.damaged"});
        EXPECT_EQ(fresh.Content("k.dat.damaged"), c.text);
    }
}

// A save that is there but cannot be used reads as the default, once logged, and survives every later
// save of its key: it may hold the player's balance.
TEST_F(SerializationManagerTest, WrongKindOfFileReadsTheDefaultAndIsNeverReplaced) {
    for (test_support::WrongKind kind : test_support::ALL_WRONG_KINDS) {
        SCOPED_TRACE(test_support::Name(kind));
        testsupport::TestDataFolder fresh;
        ASSERT_TRUE(test_support::PutWrongKind(kind, fresh.File("coins.dat")));
        engine::LogCapture log;
        EXPECT_EQ(SerializationManager::ReadFileInt("coins", 3), 3);
        EXPECT_EQ(log.Count("not a regular file"), 1);
        SerializationManager::SaveFile("coins", 10);
        // One key that can't be replaced fails the whole commit. playerPx alone could have been
        // written, but the listing below shows that it was not.
        EXPECT_FALSE(SerializationManager::Commit({{"coins", 11}, {"playerPx", 5}}));
        EXPECT_EQ(fresh.Files(), std::vector<std::string>{"coins.dat"});
        EXPECT_FALSE(std::filesystem::is_regular_file(fresh.File("coins.dat")));
        test_support::RemoveWrongKind(fresh.File("coins.dat"));
    }
}

TEST_F(SerializationManagerTest, UnreadableSaveIsReportedAndKept) {
    folder.Put("coins.dat", "1500");
    ::chmod(folder.File("coins.dat").c_str(), 0);
    // File permissions don't bind root, so the read runs without privileges; otherwise a test run
    // as root would read the file and prove nothing.
    bool passed = test_support::RunUnprivileged(folder.path, [] {
        engine::LogCapture log;
        bool defaulted =
            SerializationManager::ReadFileInt("coins", 0) == 0 && log.Contains("Permission denied");
        // This save must not replace the file it could not read; the 1500 read at the end shows
        // that it did not.
        SerializationManager::SaveFile("coins", 100);
        return defaulted;
    });
    EXPECT_TRUE(passed);
    ::chmod(folder.File("coins.dat").c_str(), 0644);
    EXPECT_EQ(SerializationManager::ReadFileInt("coins", 0), 1500);
}

TEST_F(SerializationManagerTest, HugeSaveIsDamagedAndSetAside) {
    // One byte over the limit. Any text is a valid string, so size is the only thing wrong with
    // this file.
    folder.Put("CurrentCar.dat", std::string(SerializationManager::MAX_FILE_BYTES + 1, 'c'));
    engine::LogCapture log;
    EXPECT_EQ(SerializationManager::ReadFileString("CurrentCar", "none"), "none");
    EXPECT_TRUE(log.Contains("too large"));
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"CurrentCar.dat.damaged"});
}

TEST_F(SerializationManagerTest, CommitSavesEveryKindInItsTextForm) {
    SerializationManager::SaveFile("coins", 10);
    ASSERT_TRUE(SerializationManager::Commit({{"coins", -5}, {"unlocked_car", true}, {"CurrentCar", "car"}}));
    EXPECT_EQ(folder.Content("coins.dat"), "-5");
    EXPECT_EQ(folder.Content("unlocked_car.dat"), "True");
    EXPECT_EQ(folder.Content("CurrentCar.dat"), "car");
    // Only the three saves are listed, so a finished commit leaves no journal or temporary file
    // behind.
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"CurrentCar.dat", "coins.dat", "unlocked_car.dat"}));
    // The refused key stops the commit before anything is written: coins keeps -5, although its
    // own entry was fine.
    EXPECT_FALSE(SerializationManager::Commit({{"coins", 1}, {"../escape", 2}}));
    EXPECT_EQ(folder.Content("coins.dat"), "-5");
}

TEST_F(SerializationManagerTest, SecondDamagedCopyDoesNotReplaceTheFirst) {
    folder.Put("coins.dat", "first");
    EXPECT_EQ(SerializationManager::ReadFileInt("coins", 0), 0);
    // With the damaged file out of the way the key works normally again, so a second damage can
    // happen later.
    SerializationManager::SaveFile("coins", 10);
    EXPECT_EQ(SerializationManager::ReadFileInt("coins", 0), 10);
    folder.Put("coins.dat", "second");
    EXPECT_EQ(SerializationManager::ReadFileInt("coins", 0), 0);
    EXPECT_EQ(folder.Content("coins.dat.damaged"), "first");
    // The name ".damaged" is taken, so the second copy has a number added and the first one
    // survives.
    EXPECT_EQ(folder.Content("coins.dat.damaged.1"), "second");
}

TEST_F(SerializationManagerTest, EmptyStringIsAValueNotAbsence) {
    SerializationManager::SaveFile("CurrentCar", std::string());
    EXPECT_EQ(folder.Content("CurrentCar.dat"), "");
    // An empty file counts as saved here; the default is only for a key that has no file.
    EXPECT_EQ(SerializationManager::ReadFileString("CurrentCar", "default"), "");
}

TEST_F(SerializationManagerTest, ShorterSecondWriteLeavesNoTrace) {
    SerializationManager::SaveFile("k", std::string("a much longer first value"));
    // The new file replaces the old one whole. Writing over the old bytes in place would leave the
    // tail of the longer value behind the shorter one.
    SerializationManager::SaveFile("k", std::string("short"));
    EXPECT_EQ(SerializationManager::ReadFileString("k", ""), "short");
    SerializationManager::SaveFile("n", 123456);
    SerializationManager::SaveFile("n", 7);
    EXPECT_EQ(folder.Content("n.dat"), "7");
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"k.dat", "n.dat"}));
}

TEST_F(SerializationManagerTest, NeverSavedKeyReadsEachCallersDefaultAndCreatesNothing) {
    EXPECT_EQ(SerializationManager::ReadFileInt("gasAmount", 10), 10);
    // Another default for the same key is returned as given, so the 10 from the first call was
    // neither saved nor remembered.
    EXPECT_EQ(SerializationManager::ReadFileInt("gasAmount", 3), 3);
    EXPECT_TRUE(SerializationManager::ReadFileBool("music", true));
    EXPECT_EQ(SerializationManager::ReadFileString("upgradeStat", "SPEED"), "SPEED");
    EXPECT_EQ(SerializationManager::ReadFileObject("NewTiltSensitivity", SavedObject{20.0f}),
              SavedObject{20.0f});
    EXPECT_EQ(SerializationManager::ReadFileObject("OnLineRacerNames", {}), SavedObject{});
    EXPECT_TRUE(folder.Files().empty());
}

TEST_F(SerializationManagerTest, KeysThatAreNotPlainNamesAreRefused) {
    // A key becomes part of a file name, so path separators of both kinds, an empty name, the
    // parent folder and control characters are refused, in saving and reading alike.
    for (const char* key : {"../escape", "a/b", "", "..", "tab\tkey", "back\\slash"}) {
        SCOPED_TRACE(key);
        engine::LogCapture log;
        SerializationManager::SaveFile(key, 5);
        EXPECT_EQ(SerializationManager::ReadFileInt(key, -1), -1);
        EXPECT_TRUE(log.Contains("Refused save key"));
    }
    EXPECT_TRUE(folder.Files().empty());
    // The first key would have landed here, one level above the data folder.
    EXPECT_FALSE(engine::FileIo::Exists(folder.path + "/../escape.dat"));
}

TEST_F(SerializationManagerTest, NoObjectIsNotWritten) {
    engine::LogCapture log;
    // An object holding no value has no text form, so nothing is created, and the log names the
    // key.
    SerializationManager::SaveFile("k", SavedObject{});
    EXPECT_TRUE(folder.Files().empty());
    EXPECT_TRUE(log.Contains("\"k\""));
}

TEST(SerializationManagerDigest, Md5IsLowercaseHexOfUtf8Bytes) {
    EXPECT_EQ(SerializationManager::Md5Encrypter(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SerializationManager::Md5Encrypter("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The digest is taken over the UTF-8 bytes, not the letters: the five letters here are seven
    // bytes.
    EXPECT_EQ(SerializationManager::Md5Encrypter("ñandú"), "97e5094e8302a2129151f075165779e2");
}

TEST(SerializationManagerDigest, RandomWordDrawsFromLettersAndDigitsInBothCases) {
    EXPECT_EQ(SerializationManager::GenerateRandomWord(0), "");
    // A negative length counts as zero.
    EXPECT_EQ(SerializationManager::GenerateRandomWord(-3), "");
    engine::Random::Seed(7);
    // Long enough that each of the three kinds of character turns up, and the fixed seed makes the
    // result the same on every run.
    std::string word = SerializationManager::GenerateRandomWord(2000);
    ASSERT_EQ(word.size(), 2000u);
    bool upper = false, lower = false, digit = false;
    for (char c : word) {
        upper |= c >= 'A' && c <= 'Z';
        lower |= c >= 'a' && c <= 'z';
        digit |= c >= '0' && c <= '9';
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    }
    EXPECT_TRUE(upper && lower && digit);
    // The word depends on nothing but the generator's state, so the same seed gives the same word.
    engine::Random::Seed(7);
    EXPECT_EQ(SerializationManager::GenerateRandomWord(2000), word);
}

// A writer killed at an arbitrary moment must leave every key with a whole value it wrote (or the one
// it found), never a torn or empty file.
TEST_F(SerializationManagerTest, KilledWriterLeavesOldOrNewValue) {
    // Five values that differ in both letter and length: 1, 901, 1801, 2701 and 3601 characters,
    // from 'a' to 'e'. Round 7 writes 1801 times 'c'. A value cut short or mixed from two rounds
    // equals none of them.
    auto valueFor = [](int round) {
        return std::string(static_cast<std::size_t>(1 + (round % 5) * 900), 'a' + round % 5);
    };
    const std::vector<std::string> keys = {"coins", "playerPx", "CurrentCar"};
    // Every key has a value before the first writer starts, so an absent key later on means a lost
    // save.
    for (const std::string& key : keys) SerializationManager::SaveFile(key, valueFor(0));

    constexpr int RUNS = 40;
    for (int run = 0; run < RUNS; ++run) {
        // The child sends one byte through this pipe once it runs, so the parent's delay is
        // measured from there and not from the fork.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            char go = 1;
            // _exit ends the child at once, without running the exit handlers and buffer flushes
            // it inherited from the test program.
            if (::write(ready[1], &go, 1) != 1) ::_exit(1);
            // No end condition: the child saves round after round until it is killed, and so never
            // returns into the test framework.
            for (int round = 1;; ++round)
                for (const std::string& key : keys) SerializationManager::SaveFile(key, valueFor(round));
        }
        ::close(ready[1]);
        char go = 0;
        // Blocks until the child is running. The delay after it is 200 microseconds plus a part
        // that changes with the run, 0 for run 0, 373 for run 1 and 222 for run 14, so the kill
        // strikes at different points of a save.
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(200 + (run * 373) % 5000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child has been waited for, so nothing is writing any more when the files are read.
        // Ending by a signal also proves that it was killed in its loop and did not leave through
        // _exit.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Each key is judged alone. Every SaveFile call stands by itself, so after a kill the keys
        // may come from different rounds.
        for (const std::string& key : keys) {
            std::string value = SerializationManager::ReadFileString(key, "<absent>");
            bool whole = false;
            // Any of the five values will do, since the round the child had reached is unknown;
            // "<absent>" matches none of them.
            for (int round = 0; round < 5; ++round) whole |= value == valueFor(round);
            ASSERT_TRUE(whole) << key << " holds " << value.size() << " bytes after run " << run;
        }
    }
}

}  // namespace

namespace {

TEST(SerializationManagerText, ObjectTextRoundTripsAndRefusesDamage) {
    const SavedObject values[] = {SavedObject{20.0f}, SavedObject{StringList{"a", std::nullopt}},
                                  SavedObject{StringList{}}};
    for (const SavedObject& v : values) {
        std::string text = SerializationManager::SerializeToString(v);
        // The text has no line breaks, so it can be stored as a single line.
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(SerializationManager::DeserializeFromString(text), v);
    }
    // No value turns into empty text, done before the log is captured and so outside the count
    // below.
    EXPECT_EQ(SerializationManager::SerializeToString(SavedObject{}), "");
    engine::LogCapture log;
    std::string text = SerializationManager::SerializeToString(SavedObject{1.0f});
    // Four characters are one whole base64 group, so the rest still decodes and the damage shows
    // only when the shortened bytes are read as an object.
    EXPECT_EQ(SerializationManager::DeserializeFromString(text.substr(0, text.size() - 4)), SavedObject{});
    // '%' is not in the base64 alphabet, so this one fails a step earlier, in the decoding. Each
    // failure logs one line.
    EXPECT_EQ(SerializationManager::DeserializeFromString("%%%%"), SavedObject{});
    EXPECT_EQ(log.Count("Saved object"), 2);
}

}  // namespace


// A race won on a full disk keeps its reward: every read sees it, the player is told once, the files
// keep their old values, and the next save once there is room saves it with its own values.
TEST_F(SerializationManagerTest, AFullDiskKeepsTheRewardInMemoryAndSavesItAtTheNextChance) {
    // Saved while there is room, so the disk holds an old value to compare with.
    SerializationManager::SaveFile("coins", 100);
    int refusals = 0, savedAgain = 0;
    SerializationManager::OnSaveRefused.Add(this, [&refusals] { ++refusals; });
    SerializationManager::OnSavedAgain.Add(this, [&savedAgain] { ++savedAgain; });
    {
        // The disk is full only while this object lives; the end of the block gives the room back.
        test_support::FullDisk full;
        // A full disk does not make the commit fail: it answers true because the values are held
        // in memory and reads already see them. That differs from a refused key or a file that
        // can't be replaced, where nothing is taken.
        EXPECT_TRUE(SerializationManager::Commit({{"coins", 600}, {"playerPx", 40}}));
        // Joins the values already waiting instead of replacing them.
        SerializationManager::SaveFile("hardCoins", 3);
        EXPECT_TRUE(SerializationManager::HasUnsaved());
        // Reads look at the waiting values before the files, where coins is still 100.
        EXPECT_EQ(SerializationManager::ReadFileInt("coins", 0), 600);
        EXPECT_EQ(SerializationManager::ReadFileInt("playerPx", 0), 40);
        EXPECT_EQ(SerializationManager::ReadFileInt("hardCoins", 0), 3);
        // A retry while there is still no room reports false and keeps the values waiting.
        EXPECT_FALSE(SerializationManager::SaveUnsaved());
    }
    // Three attempts failed, but the player hears of it only once, at the first.
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(folder.Content("coins.dat"), "100") << "nothing half written";
    EXPECT_FALSE(std::filesystem::exists(folder.File("playerPx.dat")));

    // A save of an unrelated key is enough: the waiting values are written along with it, and the
    // second event is raised once for all of them.
    SerializationManager::SaveFile("fx", false);
    EXPECT_FALSE(SerializationManager::HasUnsaved());
    EXPECT_EQ(savedAgain, 1);
    EXPECT_EQ(folder.Content("coins.dat"), "600");
    EXPECT_EQ(folder.Content("playerPx.dat"), "40");
    EXPECT_EQ(folder.Content("hardCoins.dat"), "3");
    EXPECT_EQ(folder.Content("fx.dat"), "False");
    // The listeners refer to this test's local counters and the manager outlives the test, so it
    // is reset before they go out of scope.
    SerializationManager::Reset();
}
