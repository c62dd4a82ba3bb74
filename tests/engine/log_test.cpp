/*
 * Checks which log lines reach a capture or the log file, and what they look like there. Captures
 * take every level and form a chain in which the innermost live one records; the file takes only
 * lines at or above the minimum level. A line that nobody would receive is not formatted at all,
 * and opening a file appends to it or, when it is large, moves it aside first. Echo and level are
 * process-wide, so the fixture saves them and puts them back.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/file_io.h"
#include "temp_folder.h"

namespace {

// Counts how often the formatter below runs. It is shared by the whole process, so a test sets it
// to zero before relying on it.
int formatCount = 0;
struct Expensive {};

}  // namespace

// Formats as plain text and counts each call, which shows whether the log really built a line. A
// specialisation of a library template cannot sit in the unnamed namespace, so that is closed
// before it and opened again after, and it has to come before the first use of Expensive in a log
// call.
template <>
struct fmt::formatter<Expensive> : fmt::formatter<std::string_view> {
    auto format(Expensive, fmt::format_context& context) const {
        ++formatCount;
        return fmt::formatter<std::string_view>::format("expensive", context);
    }
};

namespace {

using engine::LogCapture;
using engine::LogLevel;
namespace Log = engine::Log;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        echo_ = Log::EchoToStderr();
        level_ = Log::MinimumLevel();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Log::SetFile("");
        Log::SetEchoToStderr(echo_);
        Log::SetMinimumLevel(level_);
    }

private:
    bool echo_ = true;
    LogLevel level_ = LogLevel::Debug;
};

TEST_F(LogTest, CaptureRecordsLevelAndFormattedText) {
    LogCapture capture;
    Log::Info("Loaded {} cars from {}", 3, "Items");
    Log::Error("Missing {}", "Stage07");

    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "Loaded 3 cars from Items");
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("Stage07"));
    EXPECT_FALSE(capture.Contains("Stage08"));

    Log::Warning("Missing {}", "Stage09");
    // Counts matching lines at any level: the error about Stage07 and the warning about Stage09.
    EXPECT_EQ(capture.Count("Missing"), 2);
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LogTest, OnlyTheInnermostCaptureRecords) {
    LogCapture outer;
    Log::Info("first");
    {
        // While this one lives it takes the lines instead of the outer capture, not as well as it.
        // Leaving the block hands recording back.
        LogCapture inner;
        Log::Info("second");
        EXPECT_TRUE(inner.Contains("second"));
        EXPECT_FALSE(inner.Contains("first"));
    }
    Log::Info("third");
    EXPECT_TRUE(outer.Contains("first"));
    EXPECT_FALSE(outer.Contains("second"));
    EXPECT_TRUE(outer.Contains("third"));
}

TEST_F(LogTest, CapturesDestroyedOutOfOrderKeepTheChainValid) {
    auto outer = std::make_unique<LogCapture>();
    auto middle = std::make_unique<LogCapture>();
    auto inner = std::make_unique<LogCapture>();
    // The inner capture must now lead to the outer one. If its link still pointed here, the log
    // would write to freed memory once the inner one went.
    middle.reset();  // destroyed while the inner one is still alive
    Log::Info("to inner");
    EXPECT_TRUE(inner->Contains("to inner"));
    EXPECT_FALSE(outer->Contains("to inner"));

    // With the inner one gone the outer one is next, not the destroyed middle one.
    inner.reset();
    Log::Info("to outer");
    EXPECT_TRUE(outer->Contains("to outer"));
}

TEST_F(LogTest, SwitchedOffLinesAreNotEvenFormatted) {
    formatCount = 0;
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Debug("speed {}", Expensive{});
    Log::Info("speed {}", Expensive{});
    // Zero means the arguments were never turned into text, not merely that the finished lines
    // were thrown away.
    EXPECT_EQ(formatCount, 0);
    Log::Warning("speed {}", Expensive{});
    EXPECT_EQ(formatCount, 1);
    {
        // A capture listens to every level, so it must see the debug line.
        LogCapture capture;
        Log::Debug("speed {}", Expensive{});
        EXPECT_TRUE(capture.Contains("speed expensive"));
    }
    // One from the warning and one from the captured debug line, although the minimum level is
    // still Warning.
    EXPECT_EQ(formatCount, 2);
}

TEST_F(LogTest, MinimumLevelFiltersTheFileButNotCaptures) {
    test_support::TempFolder folder;
    std::string path = folder.File("log.txt");
    Log::SetFile(path);
    Log::SetMinimumLevel(LogLevel::Warning);
    LogCapture capture;
    Log::Debug("quiet detail");
    Log::Warning("loud problem");
    Log::SetFile("");

    std::optional<std::string> text = engine::FileIo::Read(path);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find("quiet detail"), std::string::npos);
    // Lines in the file carry the level's name in front of the message; captures keep level and
    // text apart.
    EXPECT_NE(text->find("WARN loud problem"), std::string::npos);
    EXPECT_TRUE(capture.Contains("quiet detail"));

    // Re-opening appends rather than truncating: a run's log keeps earlier runs.
    Log::SetFile(path);
    Log::Error("second run");
    Log::SetFile("");
    text = engine::FileIo::Read(path);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("loud problem"), std::string::npos);
    EXPECT_NE(text->find("second run"), std::string::npos);
}

TEST_F(LogTest, LargeLogIsMovedAsideWhenOpened) {
    test_support::TempFolder folder;
    std::string path = folder.File("log.txt");
    // 2 << 20 is 2,097,152 bytes, enough to make opening the log move the file away.
    ASSERT_TRUE(engine::FileIo::WriteAtomic(path, std::string(2 << 20, 'x')));
    Log::SetFile(path);
    Log::Warning("fresh start");
    Log::SetFile("");
    EXPECT_EQ(engine::FileIo::Read(path + ".old")->size(), static_cast<std::size_t>(2 << 20));
    std::optional<std::string> text = engine::FileIo::Read(path);
    ASSERT_TRUE(text.has_value());
    // The new file holds little more than the fresh line, so none of the old content was copied
    // into it.
    EXPECT_LT(text->size(), 100u);
    EXPECT_NE(text->find("fresh start"), std::string::npos);
}

}  // namespace
