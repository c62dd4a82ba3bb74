#pragma once
// Stand-in for the engine's analytics service: each custom event is appended as one JSON line
// ({"event": name, "params": {...}, "time": local time}) to "analytics.jsonl" in the data folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/static_state.h"

namespace platform {

class Analytics {
public:
    Analytics() = delete;

    using Value = std::variant<std::string, int, float>;
    // In the order given; the line keeps it.
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static void CustomEvent(std::string_view name, const Parameters& parameters = {});

    static constexpr const char* FILE_NAME = "analytics.jsonl";
    // Past this size the file is moved to "analytics.jsonl.old" (replacing the one before) and a new one
    // starts: some 20 000 events, years of play. Tests lower it.
    static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 4u << 20;
    static inline std::uintmax_t maxBytes = DEFAULT_MAX_BYTES;
};

inline const engine::StaticState::Registrar analyticsReset("Analytics", [] {
    Analytics::maxBytes = Analytics::DEFAULT_MAX_BYTES;
});

}  // namespace platform
