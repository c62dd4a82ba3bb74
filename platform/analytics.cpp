#include "platform/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/file_io.h"
#include "engine/log.h"

namespace platform {

void Analytics::CustomEvent(std::string_view name, const Parameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters)
        std::visit([&params, &parameter](const auto& v) { params[parameter.first] = v; }, parameter.second);
    nlohmann::ordered_json line = {{"event", name}, {"params", params}, {"time", engine::Device::Now().ToString()}};

    // One appended line per event: cheap however long the file grows, and a crash can at worst cut the
    // last line short (the next append closes it). Past its cap the file becomes the one previous file.
    std::string path = engine::DataFolder::File(FILE_NAME);
    engine::FileIo::RotateIfLarger(path, maxBytes);
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!engine::FileIo::AppendLine(path, text)) engine::Log::Error("Could not record analytics event {}", name);
}

}  // namespace platform
