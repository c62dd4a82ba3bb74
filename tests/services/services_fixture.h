#pragma once
// Fresh data folder, fresh scenes and signed-out services for each test; helpers that read back what
// the analytics stand-in wrote.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_loop.h"
#include "engine/scene_manager.h"
#include "engine/static_state.h"
#include "game/services/analytics_manager.h"
#include "game/services/game_services_manager.h"
#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/mobile_services.h"
#include "progression/test_data_folder.h"

namespace testsupport {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        engine::EngineLoop::Reset();
        engine::StaticState::ResetAll();
    }

    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::string text = engine::FileIo::Read(folder.File(platform::Analytics::FILE_NAME)).value_or("");
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            events.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        return events;
    }
    // Name and parameters of each event, without the time stamp.
    std::vector<nlohmann::json> Sent() const {
        std::vector<nlohmann::json> out;
        for (const auto& e : Events()) out.push_back({e["event"], e["params"]});
        return out;
    }

    TestDataFolder folder;
};

}  // namespace testsupport
