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

    // Rewritten whole through an atomic replace, so a crash never leaves half a line behind.
    std::string path = engine::DataFolder::File(FILE_NAME);
    std::string content = engine::FileIo::Read(path).value_or("");
    if (!content.empty() && content.back() != '\n') content += '\n';
    content += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    content += '\n';
    if (!engine::FileIo::WriteAtomic(path, content)) engine::Log::Error("Could not record analytics event {}", name);
}

}  // namespace platform
