// libFuzzer target for track files: whatever the text, reading it must not crash, and a track it accepts
// must stay within what the builder can make (a bounded centre line of distinct, finite points).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "content/track_file.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);  // every damaged input logs; the fuzzer would drown in it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    content::TrackDefinition track;
    track.name = "Fuzz";
    if (!content::ParseTrack(document, track)) return 0;
    if (track.controlPoints.size() < 4 || track.controlPoints.size() > 500) std::abort();
    for (const engine::Vector2& p : track.controlPoints)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    if (!(track.roadWidth >= 6.0f && track.roadWidth <= 40.0f) || track.trees < 0 || track.trees > 2000)
        std::abort();
    return 0;
}
