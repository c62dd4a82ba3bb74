// libFuzzer target for car catalogue entries (resources/Items): whatever the text, reading an entry must not
// crash, and an entry it accepts answers its statistics without reading outside its tables.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "game/progression/item_info.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);  // every damaged input logs; the fuzzer would drown in it
    // Progress is read from the save store; a folder of our own keeps the fuzzer off the player's saves.
    const auto folder = std::filesystem::temp_directory_path() / "racer_catalogue_fuzzer";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    const auto item = game::ItemInfo::FromJson(document, "Fuzz");
    if (!item) return 0;
    for (int level : {-1, 0, 3, 10, 1000}) {
        (void)item->CalculateUpgrade(level);
    }
    (void)item->GetTotalSpeed();
    (void)item->GetTotalBrakes();
    (void)item->GetTotalAccel();
    return 0;
}
