#pragma once
// The ghost files in the data folder, one per track, direction and car: "ghost_<track>_<forward|mirror>_
// <car>.dat". Written atomically; a file that cannot be read as a ghost is set aside (".damaged", or
// ".foreign" for another version's) with a log line, so the next best lap starts a fresh one.

#include <string>

namespace game {

struct GhostLap;

class GhostFile {
public:
    GhostFile() = delete;

    static constexpr const char* PREFIX = "ghost_";
    // The file's name; empty (logged) when the track or car is no plain name.
    static std::string NameFor(const std::string& track, bool mirror, const std::string& car);
    // True with `out` filled when a ghost is stored for the lap's track, direction and car (read from
    // `out`'s fields); false with `out` emptied otherwise.
    static bool Load(GhostLap& out);
    static bool Save(const GhostLap& lap);
};

}  // namespace game
