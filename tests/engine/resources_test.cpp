/*
 * Builds a small resource tree in a temporary folder, points the loader at it and checks what
 * comes back for good, missing, malformed and refused names. The fixture writes the files, sets
 * the static root and silences the log echo before each test, then resets both settings
 * afterwards. Failures are judged by two things together: an empty result and the number of lines
 * a LogCapture picked up.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/file_io.h"
#include "engine/log.h"
#include "temp_folder.h"

namespace {

namespace Resources = engine::Resources;
namespace FileIo = engine::FileIo;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The root lies one level below the temporary folder, so ../secret from here names a file
        // that really exists once .txt is added.
        root_ = outer_.Path() + "/resources";
        Put("Languages/GameMessages.txt", "\xEF\xBB\xBFHello\nHola\n");
        Put("RacerNames.txt", "Ana\nBea\n");
        Put("PlayerVehicles/Car01.json", R"({"name": "Car01", "mass": 1200})");
        // Stages are written as 10, 02, 01, so a sorted result cannot come from the order of
        // creation.
        Put("Stages/Stage10.json", R"({"id": 10})");
        Put("Stages/Stage02.json", R"({"id": 2})");
        Put("Stages/Stage01.json", R"({"id": 1})");
        Put("Stages/Broken.json", R"({"id": )");
        Put("Stages/notes.txt", "not a stage");
        // Its name ends in .json, so a listing that went by extension alone would take it for a
        // stage.
        FileIo::MakeDirectories(root_ + "/Stages/Sub.json");  // a folder, not a file
        // Outside the root: a refused name must not reach it even though it exists.
        ASSERT_TRUE(FileIo::WriteAtomic(outer_.Path() + "/secret.txt", "secret"));
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        Resources::SetRoot("");
        engine::Log::SetEchoToStderr(true);
    }
    void Put(const std::string& name, const std::string& content) {
        std::string path = root_ + "/" + name;
        ASSERT_TRUE(FileIo::MakeDirectories(path.substr(0, path.find_last_of('/'))));
        ASSERT_TRUE(FileIo::WriteAtomic(path, content));
    }

    test_support::TempFolder outer_;
    std::string root_;
};

TEST_F(ResourcesTest, TextAndJsonByNameWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Languages/GameMessages"), "Hello\nHola\n");  // byte-order mark dropped
    EXPECT_EQ(Resources::LoadText("RacerNames"), "Ana\nBea\n");
    std::optional<nlohmann::json> car = Resources::LoadJson("PlayerVehicles/Car01");
    ASSERT_TRUE(car.has_value());
    EXPECT_EQ((*car)["mass"], 1200);
}

TEST_F(ResourcesTest, MissingOrBrokenResourceGivesNoneAndOneLine) {
    engine::LogCapture capture;
    EXPECT_FALSE(Resources::LoadText("Languages/Klingon").has_value());
    EXPECT_EQ(capture.Count("Languages/Klingon"), 1);
    EXPECT_FALSE(Resources::LoadJson("Stages/Broken").has_value());
    EXPECT_EQ(capture.Count("Stages/Broken"), 1);
    EXPECT_FALSE(Resources::LoadJson("RacerNames").has_value());  // only the .txt exists
    // One line for each of the three failures and no others; the two counts above would miss a
    // stray line.
    EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST_F(ResourcesTest, FolderLoadsInFileNameOrderSkippingBadFiles) {
    engine::LogCapture capture;
    auto stages = Resources::LoadJsonFolder("Stages");
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].first, "Stage01");
    EXPECT_EQ(stages[1].first, "Stage02");
    EXPECT_EQ(stages[2].first, "Stage10");
    EXPECT_EQ(stages[0].second["id"], 1);
    EXPECT_EQ(stages[2].second["id"], 10);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("Stages/Broken.json"), std::string::npos);

    EXPECT_TRUE(Resources::LoadJsonFolder("Items").empty());
    EXPECT_TRUE(capture.Contains("Items"));
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheRootAreRefused) {
    // Languages//GameMessages and Languages/./GameMessages would reach a real file inside the
    // root, yet they are refused too: the form of the name decides, not where it leads.
    const char* names[] = {
        "../secret",  "Languages/../../secret",   "/etc/passwd", "Languages//GameMessages", "Languages/", "",
        "..\\secret", "Languages/./GameMessages", "Race\nNames"};
    for (const char* name : names) {
        engine::LogCapture capture;
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
        EXPECT_TRUE(Resources::LoadJsonFolder(name).empty()) << name;
        // Two refusals, one from each loader; the capture is new for each name, so counts do not
        // add up across names.
        EXPECT_EQ(capture.Count("Refused resource name"), 2) << name;
    }
}

TEST(ResourcesRootTest, DefaultRootIsThePackagedFolder) {
    Resources::SetRoot("");
    // The test program has no resources folder beside it, so the source tree's copy is used.
    EXPECT_EQ(Resources::Root(), RACER_RESOURCE_DIR);
}

}  // namespace
