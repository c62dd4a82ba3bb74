// libFuzzer target for the files the game reads back from its data folder, which a player or a damaged
// disk can change: the preference file and the game-services file. Whatever the bytes, loading them must
// not crash and must leave each store answering with its defaults or with what the file held.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/game_services.h"

namespace {

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);  // every damaged input logs; the fuzzer would drown in it
    const auto folder = std::filesystem::temp_directory_path() / "racer_data_files_fuzzer";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Write(engine::DataFolder::File("prefs.json"), data, size);
    engine::Prefs::Reload();
    (void)engine::Prefs::GetInt("RaceType", 0);
    (void)engine::Prefs::GetFloat("MasterVolume", 1.0f);
    (void)engine::Prefs::GetString("TrackName", "");

    Write(engine::DataFolder::File(platform::GameServices::FILE_NAME), data, size);
    (void)platform::GameServices::Achievements();
    (void)platform::GameServices::Leaderboards();
    (void)platform::GameServices::Leaderboard("stars");
    return 0;
}
