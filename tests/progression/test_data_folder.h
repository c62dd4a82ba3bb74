#pragma once
// A fresh, empty data folder for one test, removed afterwards; the log stays quiet on stderr but can
// still be captured.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/log.h"

namespace testsupport {

class TestDataFolder {
public:
    TestDataFolder() {
        std::string pattern = testing::TempDir() + "racer_progression_XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        path = ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
        EXPECT_FALSE(path.empty());
        engine::Log::SetEchoToStderr(false);
        previous_ = engine::DataFolder::Path();
        engine::DataFolder::SetPath(path);
    }
    ~TestDataFolder() {
        // Back to the test program's own folder, never the player's real one.
        engine::DataFolder::SetPath(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    std::string File(const std::string& name) const { return engine::FileIo::Join(path, name); }
    // Names of the files in the folder, hidden temporaries included.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Content(const std::string& name) const {
        return engine::FileIo::Read(File(name)).value_or("<missing>");
    }
    void Put(const std::string& name, const std::string& content) const {
        ASSERT_TRUE(engine::FileIo::WriteAtomic(File(name), content));
    }

    std::string path;

private:
    std::string previous_;
};

}  // namespace testsupport
