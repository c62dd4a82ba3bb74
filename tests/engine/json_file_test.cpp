/*
 * Writes good, bad and unsuitable files into a temporary folder, loads them as JSON, and checks
 * the outcome, the log lines and what is left on disk. Bad content is moved to a ".damaged" file
 * beside the original, while a path that is not a regular file is reported and left in place. The
 * nesting counter is tested by itself on plain text.
 */
#include "engine/json_file.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/file_io.h"
#include "engine/log.h"
#include "support/bad_files.h"
#include "temp_folder.h"

namespace {

namespace FileIo = engine::FileIo;
namespace JsonFile = engine::JsonFile;
using test_support::TempFolder;

// Balanced brackets: a depth of 2 gives "[[]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonFileTest, NestingDepthSkipsStrings) {
    // Depth counts objects and arrays together, so the third case opens an object, an array, an
    // object and an array, which makes 4. Brackets inside strings do not count, and an escaped
    // quote must not end its string early.
    const std::pair<std::string, int> cases[] = {
        {"3", 0},
        {"{}", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"({"[[[": "]]]{"})", 1},
        {R"(["\"[[", []])", 2},
        {Nested(5000), 5000},
    };
    for (const auto& [text, depth] : cases) EXPECT_EQ(JsonFile::NestingDepth(text), depth) << text;
}

TEST(JsonFileTest, DamagedFilesAreSetAsideWithALogLine) {
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    // Each content fails a different check, hence the separate reasons. The last one is 9 bytes
    // over the limit: MAX_BYTES of text plus the wrapping around it.
    const Case cases[] = {
        {"not JSON", "{\"a\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"nested too deep", "{\"a\": " + Nested(100000) + "}", "nested deeper"},
        {"too large", "{\"a\": \"" + std::string(JsonFile::MAX_BYTES, 'x') + "\"}", "larger than"},
    };
    TempFolder folder;
    engine::Log::SetEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path is the same in every round. Loading moves the bad file away, and the next
        // round's copy replaces the earlier ".damaged" one.
        std::string path = folder.File("game_services.json");
        ASSERT_TRUE(FileIo::WriteAtomic(path, c.content));
        engine::LogCapture capture;
        JsonFile::Result result = JsonFile::Load(path, "Game services file");
        EXPECT_EQ(result.outcome, JsonFile::Outcome::SetAside);
        // A failed load still hands back an empty object, so looking for keys in it simply finds
        // none.
        EXPECT_EQ(result.document, nlohmann::json::object());
        EXPECT_TRUE(capture.Contains(c.reason));
        EXPECT_TRUE(capture.Contains("game_services.json"));
        EXPECT_FALSE(FileIo::Exists(path));
        EXPECT_EQ(FileIo::Read(path + ".damaged").value_or("").size(), c.content.size());
    }
    engine::Log::SetEchoToStderr(true);
}

TEST(JsonFileTest, GoodMissingAndWrongKindFiles) {
    TempFolder folder;
    std::string path = folder.File("prefs.json");
    EXPECT_EQ(JsonFile::Load(path, "Preferences file").outcome, JsonFile::Outcome::Missing);
    ASSERT_TRUE(FileIo::WriteAtomic(path, "{\"Laps\": " + std::string("[[[1]]]") + "}"));
    JsonFile::Result good = JsonFile::Load(path, "Preferences file");
    EXPECT_EQ(good.outcome, JsonFile::Outcome::Loaded);
    EXPECT_EQ(good.document["Laps"][0][0][0], 1);
    // Frees the path so that something other than a regular file can be put there.
    FileIo::Remove(path);
    engine::Log::SetEchoToStderr(false);
    for (test_support::WrongKind kind : test_support::ALL_WRONG_KINDS) {
        SCOPED_TRACE(test_support::Name(kind));
        ASSERT_TRUE(test_support::PutWrongKind(kind, path));
        engine::LogCapture capture;
        EXPECT_EQ(JsonFile::Load(path, "Preferences file").outcome, JsonFile::Outcome::Unreadable);
        EXPECT_TRUE(capture.Contains("not a regular file"));
        EXPECT_FALSE(FileIo::Exists(path + ".damaged")) << "kept in place, not set aside";
        test_support::RemoveWrongKind(path);
    }
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
