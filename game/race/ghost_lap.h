#pragma once
// One lap of the player's car as a ghost: the pose at every fixed step of the lap, the lap time at each
// timed gate passed, and what the lap was driven on (track, direction, car). Poses are compact (the
// position as floats, the rotation as four 16-bit shares) so a lap stays a few tens of kilobytes.
// The file form is versioned and checksummed: a file of another version is told apart from a damaged one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace game {

struct GhostPose {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // The rotation quaternion, each component times 32767.
    std::int16_t qx = 0, qy = 0, qz = 0, qw = 32767;

    static GhostPose Of(engine::Vector3 position, engine::Quaternion rotation);
    engine::Vector3 Position() const { return {x, y, z}; }
    engine::Quaternion Rotation() const;
    bool operator==(const GhostPose&) const = default;
};

struct GhostLap {
    // The fixed physics step the poses were taken at (seconds).
    static constexpr float STEP_SECONDS = 0.02f;
    // Four minutes a lap: slower is a lap nobody races against, and it bounds the recording buffer.
    static constexpr std::size_t MAX_POSES = 4 * 60 * 50;
    // More timed gates than any track has (a track holds at most 64).
    static constexpr std::size_t MAX_SPLITS = 64;
    static constexpr std::size_t MAX_NAME_BYTES = 64;
    static constexpr std::uint16_t FORMAT_VERSION = 1;
    // Header, names, splits, poses and checksum of the longest lap, with room to spare.
    static constexpr std::size_t MAX_FILE_BYTES = 512u << 10;

    std::string track;  // the track's name, without its direction
    bool mirror = false;
    std::string car;            // the car's key ("Rookie"): ghosts are kept per car
    std::vector<float> splits;  // lap time at each timed gate, in the order they were passed
    std::vector<GhostPose> poses;

    // Lap time: one step per pose.
    float LapSeconds() const { return static_cast<float>(poses.size()) * STEP_SECONDS; }
    bool Empty() const { return poses.empty(); }
    // Room for the longest lap, taken once so recording never allocates.
    void Reserve();
    void Clear();
};

enum class GhostDecode { Ok, Damaged, ForeignVersion, Oversized };

std::string EncodeGhost(const GhostLap& lap);
// Fills `out` from a file's bytes; anything but Ok leaves `out` empty.
GhostDecode DecodeGhost(std::string_view bytes, GhostLap& out);

}  // namespace game
