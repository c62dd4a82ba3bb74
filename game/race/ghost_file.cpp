/*
 * Keeps ghost laps on disk under a name built from track, direction and car. Load reads the file,
 * has DecodeGhost check it and then compares the key stored inside with the one asked for; Save
 * encodes a lap and replaces the file in one step. Files with unusable content are renamed out of
 * the way, while a plain read failure leaves the file where it is.
 */
#include "game/race/ghost_file.h"

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "game/race/ghost_lap.h"

namespace game {

namespace {

// The suffix goes after the whole name, so "ghost_Oval_forward_Rookie.dat" becomes
// "ghost_Oval_forward_Rookie.dat.damaged", a name Load does not look for.
void SetAside(const std::string& path, const char* suffix, const char* why) {
    const std::string aside = path + suffix;
    engine::FileIo::Rename(path, aside);
    engine::Log::Warning("Ghost {} {}; set aside as {}", path, why, aside);
}

}  // namespace

std::string GhostFile::NameFor(const std::string& track, bool mirror, const std::string& car) {
    std::string name = std::string(PREFIX) + track + (mirror ? "_mirror_" : "_forward_") + car + ".dat";
    // The parts are checked as well as the whole, because they end up in a path inside the data
    // folder.
    if (!engine::FileIo::IsPlainName(track) || !engine::FileIo::IsPlainName(car) ||
        !engine::FileIo::IsPlainName(name)) {
        engine::Log::Warning("No ghost is kept for track '{}' and car '{}': not plain names", track, car);
        return {};
    }
    return name;
}

bool GhostFile::Load(GhostLap& out) {
    // The lap passed in is both the question and the answer, so its key is copied first. Clear
    // drops only splits and poses, so after a false the caller still has track, direction and car.
    const GhostLap wanted{out.track, out.mirror, out.car, {}, {}};
    out.Clear();
    const std::string name = NameFor(wanted.track, wanted.mirror, wanted.car);
    if (name.empty()) return false;
    const std::string path = engine::DataFolder::File(name);
    const engine::FileIo::ReadResult read = engine::FileIo::ReadFile(path, GhostLap::MAX_FILE_BYTES);
    switch (read.status) {
        case engine::FileIo::ReadStatus::Missing:
            return false;
        case engine::FileIo::ReadStatus::TooLarge:
            SetAside(path, ".damaged", "is too large");
            return false;
        case engine::FileIo::ReadStatus::Ok:
            break;
        default:
            engine::Log::Warning("Ghost {} cannot be read ({}); racing without it", path,
                                 engine::FileIo::Describe(read));
            return false;
    }
    // Decoded into a separate lap because DecodeGhost wipes its target, key included, when it
    // fails.
    GhostLap lap;
    switch (DecodeGhost(read.content, lap)) {
        case GhostDecode::Ok:
            break;
        case GhostDecode::Damaged:
            SetAside(path, ".damaged", "is damaged");
            return false;
        case GhostDecode::Oversized:
            SetAside(path, ".damaged", "holds more than a lap can");
            return false;
        case GhostDecode::ForeignVersion:
            SetAside(path, ".foreign", "was written by another version");
            return false;
    }
    // A file copied or renamed by hand can carry a valid lap under the wrong name; the key inside
    // decides.
    if (lap.track != wanted.track || lap.mirror != wanted.mirror || lap.car != wanted.car) {
        SetAside(path, ".foreign", "belongs to another track, direction or car");
        return false;
    }
    // The decoded vectors need only have room for this lap; growing them before the move gives the
    // caller full-length buffers again.
    lap.Reserve();
    out = std::move(lap);
    return true;
}

bool GhostFile::Save(const GhostLap& lap) {
    const std::string name = NameFor(lap.track, lap.mirror, lap.car);
    // A lap without poses would be refused as damaged on loading, so it is never written.
    if (name.empty() || lap.Empty()) return false;
    const std::string path = engine::DataFolder::File(name);
    if (!engine::FileIo::WriteAtomic(path, EncodeGhost(lap))) {
        engine::Log::Warning("Ghost {} could not be written; the old one stays", path);
        return false;
    }
    return true;
}

}  // namespace game
