/*
 * Turns a GhostLap into a compact byte string and back, and converts rotations to and from 16-bit
 * shares. EncodeGhost writes the fields in a fixed order with Put and ends with a checksum over
 * them. DecodeGhost checks size, magic, version and checksum in that order, then lets DecodeBody
 * read the same fields through a Reader and test their values. A change to the order or width of a
 * field has to be made on both sides, along with FORMAT_VERSION.
 */
#include "game/race/ghost_lap.h"

#include <cmath>
#include <cstring>

namespace game {

namespace {

constexpr char MAGIC[4] = {'R', 'G', 'S', 'T'};
constexpr float QUATERNION_SCALE = 32767.0f;
// Bytes of one pose on disk: three floats and four shares.
constexpr std::size_t POSE_BYTES = 3 * 4 + 4 * 2;

// The clamp keeps a component slightly past 1 from overflowing 16 bits: 1.0001 gives 32767, and
// 0.5 gives 16384. A NaN comes out as 1, because fmin and fmax prefer the operand that is a
// number.
std::int16_t Share(float component) {
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, component));
    return static_cast<std::int16_t>(std::lround(clamped * QUATERNION_SCALE));
}

// FNV-1a: cheap, and any torn or flipped byte changes it.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Little-endian writing and reading, whatever the machine.
template <typename T>
void Put(std::string& out, T value) {
    // The value is shifted out of a 32-bit word, so a wider type would not fit.
    static_assert(sizeof(T) <= 4);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The length takes one byte and GetName refuses more than MAX_NAME_BYTES, so a longer name is cut
// here to stay readable.
void PutName(std::string& out, const std::string& name) {
    const std::size_t size = std::min(name.size(), GhostLap::MAX_NAME_BYTES);
    Put<std::uint8_t>(out, static_cast<std::uint8_t>(size));
    out.append(name, 0, size);
}

// A forward cursor over bytes it does not own, so they must outlive it. The position never passes
// the end, which keeps the subtractions below from wrapping. A failed Get moves nothing and leaves
// the value as it was.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    template <typename T>
    bool Get(T& value) {
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        std::memcpy(&value, &bits, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetName(std::string& name) {
        std::uint8_t size = 0;
        if (!Get(size) || size > GhostLap::MAX_NAME_BYTES || bytes_.size() - at_ < size) return false;
        name.assign(bytes_.substr(at_, size));
        at_ += size;
        return true;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

bool Finite(float value) { return std::isfinite(value); }

// Reads in the order EncodeGhost writes. A failure can leave the lap half filled; DecodeGhost
// empties it then.
GhostDecode DecodeBody(Reader& in, GhostLap& out) {
    std::uint8_t mirror = 0;
    std::uint16_t splitCount = 0;
    std::uint32_t poseCount = 0;
    if (!in.GetName(out.track) || !in.GetName(out.car) || !in.Get(mirror) || mirror > 1)
        return GhostDecode::Damaged;
    out.mirror = mirror == 1;
    if (!in.Get(splitCount)) return GhostDecode::Damaged;
    // Checked before the resize, so a count from the file cannot ask for a huge allocation.
    if (splitCount > GhostLap::MAX_SPLITS) return GhostDecode::Oversized;
    out.splits.resize(splitCount);
    // Starting from zero also refuses a negative first split. Equal times pass: 12.5, 12.5, 30 is
    // accepted, 30, 12.5 is not.
    float previous = 0.0f;
    for (float& split : out.splits)
        if (!in.Get(split) || !Finite(split) || split < previous)
            return GhostDecode::Damaged;
        else
            previous = split;
    if (!in.Get(poseCount)) return GhostDecode::Damaged;
    if (poseCount > GhostLap::MAX_POSES) return GhostDecode::Oversized;
    // The poses must fill the rest exactly: 100 poses need 2000 bytes, no more and no fewer. That
    // is why the reads in the loop below go unchecked.
    if (poseCount == 0 || in.Left() != poseCount * POSE_BYTES) return GhostDecode::Damaged;
    out.poses.resize(poseCount);
    for (GhostPose& pose : out.poses) {
        in.Get(pose.x), in.Get(pose.y), in.Get(pose.z);
        in.Get(pose.qx), in.Get(pose.qy), in.Get(pose.qz), in.Get(pose.qw);
        if (!Finite(pose.x) || !Finite(pose.y) || !Finite(pose.z)) return GhostDecode::Damaged;
    }
    // Splits are in rising order, so testing the last covers them all. With 500 poses the lap
    // lasts 10 s, and a split at 10.5 is refused.
    if (!out.splits.empty() && out.splits.back() > out.LapSeconds()) return GhostDecode::Damaged;
    return GhostDecode::Ok;
}

}  // namespace

GhostPose GhostPose::Of(engine::Vector3 position, engine::Quaternion rotation) {
    return {position.x,        position.y,        position.z,       Share(rotation.x),
            Share(rotation.y), Share(rotation.z), Share(rotation.w)};
}

engine::Quaternion GhostPose::Rotation() const {
    engine::Quaternion q{qx / QUATERNION_SCALE, qy / QUATERNION_SCALE, qz / QUATERNION_SCALE,
                         qw / QUATERNION_SCALE};
    // Rounding to shares moves the length slightly off 1, so it is restored here. One share of 1
    // already gives about 0.00003, so only four zero shares fall back to no rotation.
    const float norm = std::sqrt(engine::Quaternion::Dot(q, q));
    if (norm < 1e-6f) return engine::Quaternion::Identity();
    return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

void GhostLap::Reserve() {
    splits.reserve(MAX_SPLITS);
    poses.reserve(MAX_POSES);
}

// Keeps the reserved capacity for the next lap, and leaves track, direction and car as they are.
void GhostLap::Clear() {
    splits.clear();
    poses.clear();
}

// Layout: magic, version, then (checked by the checksum at the end) track, car, direction, splits, poses.
std::string EncodeGhost(const GhostLap& lap) {
    std::string out;
    out.reserve(64 + lap.splits.size() * 4 + lap.poses.size() * POSE_BYTES);
    out.append(MAGIC, sizeof MAGIC);
    Put<std::uint16_t>(out, GhostLap::FORMAT_VERSION);
    PutName(out, lap.track);
    PutName(out, lap.car);
    Put<std::uint8_t>(out, lap.mirror ? 1 : 0);
    Put<std::uint16_t>(out, static_cast<std::uint16_t>(lap.splits.size()));
    for (const float split : lap.splits) Put(out, split);
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(lap.poses.size()));
    for (const GhostPose& p : lap.poses) {
        Put(out, p.x), Put(out, p.y), Put(out, p.z);
        Put(out, p.qx), Put(out, p.qy), Put(out, p.qz), Put(out, p.qw);
    }
    // The checksum is computed before Put appends it, so it covers all bytes so far, magic and
    // version included.
    Put<std::uint32_t>(out, Checksum(out));
    return out;
}

GhostDecode DecodeGhost(std::string_view bytes, GhostLap& out) {
    out = GhostLap{};
    if (bytes.size() > GhostLap::MAX_FILE_BYTES) return GhostDecode::Oversized;
    constexpr std::size_t HEADER = sizeof MAGIC + 2;
    // At least 10 bytes from here on: the version and checksum reads cannot fail, and taking 4 off
    // the size cannot wrap.
    if (bytes.size() < HEADER + 4 || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
        return GhostDecode::Damaged;
    Reader header(bytes.substr(sizeof MAGIC));
    std::uint16_t version = 0;
    header.Get(version);
    // Another version's layout may differ anywhere past the header, so its checksum is not ours to read.
    if (version != GhostLap::FORMAT_VERSION) return GhostDecode::ForeignVersion;
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(body.size()));
    std::uint32_t stored = 0;
    tail.Get(stored);
    if (stored != Checksum(body)) return GhostDecode::Damaged;
    // Starts after the version and stops before the checksum, so what is left after the pose count
    // is pose data alone.
    Reader in(body.substr(HEADER));
    const GhostDecode result = DecodeBody(in, out);
    if (result != GhostDecode::Ok) out = GhostLap{};
    return result;
}

}  // namespace game
