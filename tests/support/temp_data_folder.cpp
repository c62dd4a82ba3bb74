// Every test program starts with its own empty data folder, so no test can touch the player's real saves
// in ~/.local/share. Tests that need a fresh folder per case still set their own. Writes skip the sync
// to disk there (never in the game).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data_folder.h"
#include "engine/file_io.h"

namespace {

class TempDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        engine::DataFolder::SetPath(folder_);
        // A test's folder is thrown away at the end: waiting for the disk on every save would only slow
        // the suite.
        engine::FileIo::SetSyncToDisk(false);
    }
    void TearDown() override {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new TempDataFolder);

}  // namespace
