/*
 * Checks that a recorded lap comes back unchanged from its file or a replay, and that an unusable
 * file costs the race only its ghost. Laps come from a recorder fed with computed poses; the file
 * tests store them in the fixture's temporary data folder and load them through a lap holding just
 * track, direction and car. The remaining tests work in memory, on encoded bytes or on the
 * recorder's own lap.
 */
#include "game/race/ghost_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "game/race/ghost_lap.h"
#include "game/race/ghost_recorder.h"
#include "game/race/ghost_replay.h"
#include "race_fixture.h"

namespace {

using game::GhostDecode;
using game::GhostFile;
using game::GhostLap;

// A lap driven round a circle of 50 m, turning as it goes, with a timed gate every quarter.
GhostLap CircleLap(int steps = 1500) {
    game::GhostRecorder recorder;
    recorder.Begin("Harbour", false, "Rookie");
    for (int i = 0; i < steps; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(steps);
        const float radians = angle * 3.14159265f / 180.0f;
        recorder.Record(
            {50.0f * std::sin(radians), 0.3f + 0.01f * static_cast<float>(i % 7), 50.0f * std::cos(radians)},
            engine::Quaternion::Euler(2.0f, angle + 90.0f, -1.5f));
        // A gate falls where i is a multiple of steps / 4, leaving out step 0: 1500 steps give
        // gates at 375, 750 and 1125, while 10 steps give four, at 2, 4, 6 and 8. Fewer than 4
        // steps would make that divisor zero.
        if (i > 0 && i % (steps / 4) == 0) recorder.Split();
    }
    return recorder.Lap();
}

class GhostFileTest : public racetest::RaceWorld {
protected:
    std::string PathOf(const GhostLap& lap) const {
        return engine::DataFolder::File(GhostFile::NameFor(lap.track, lap.mirror, lap.car));
    }
    // A lap's key without its data: Load finds the file by these three fields and fills in poses
    // and splits, so nothing compared afterwards can stem from the original.
    static GhostLap Wanted(const GhostLap& lap) { return GhostLap{lap.track, lap.mirror, lap.car, {}, {}}; }
};

TEST_F(GhostFileTest, RoundTripKeepsEveryPoseAndSplitAndStaysCompact) {
    const GhostLap lap = CircleLap();
    ASSERT_TRUE(GhostFile::Save(lap));
    const std::string path = PathOf(lap);
    EXPECT_EQ(path.substr(path.rfind('/') + 1).rfind("ghost", 0), 0u);
    // Thirty seconds at the fixed step: a few tens of kilobytes.
    const auto bytes = engine::FileIo::ReadFile(path);
    // 1500 poses in under 40960 bytes leaves about 27 bytes each; seven plain 4-byte floats a pose
    // would come to 42000 and fail.
    EXPECT_LT(bytes.content.size(), 40u * 1024u);

    GhostLap loaded = Wanted(lap);
    ASSERT_TRUE(GhostFile::Load(loaded));
    // Exact equality is fair here because rotations are already rounded when recorded, so the file
    // has nothing further to lose.
    EXPECT_EQ(loaded.poses, lap.poses);
    EXPECT_EQ(loaded.splits, lap.splits);
    EXPECT_FLOAT_EQ(loaded.LapSeconds(), 30.0f);
    ASSERT_EQ(loaded.splits.size(), 3u);
    // The gate passed at step 375 is timed after that step's pose, the 376th.
    EXPECT_FLOAT_EQ(loaded.splits[0], 376 * GhostLap::STEP_SECONDS);
}

TEST_F(GhostFileTest, DirectionAndCarKeepTheirOwnGhosts) {
    // The lengths differ so that the pose count tells whose lap came back. All three are saved
    // before any is loaded: if two shared a file name, the later save would replace the earlier.
    GhostLap forward = CircleLap(1000);
    GhostLap mirrored = CircleLap(900);
    mirrored.mirror = true;
    GhostLap otherCar = CircleLap(800);
    otherCar.car = "Hatch";
    for (const GhostLap* lap : {&forward, &mirrored, &otherCar}) ASSERT_TRUE(GhostFile::Save(*lap));
    for (const GhostLap* lap : {&forward, &mirrored, &otherCar}) {
        GhostLap loaded = Wanted(*lap);
        ASSERT_TRUE(GhostFile::Load(loaded));
        EXPECT_EQ(loaded.poses.size(), lap->poses.size());
    }
}

// Each way a file can go wrong, what it is set aside as; the race goes on without a ghost.
TEST_F(GhostFileTest, UnreadableGhostsAreSetAsideWithALogLine) {
    struct Case {
        const char* name;
        void (*spoil)(std::string&);
        const char* suffix;
        const char* logged;
    };
    // Only the change to the byte at index 4 ends in .foreign. The oversized row appends the whole
    // limit to a valid file, so the total exceeds it whatever the lap's own size.
    const Case cases[] = {
        {"flipped byte", [](std::string& b) { b[b.size() / 2] ^= 0x40; }, ".damaged", "is damaged"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 7); }, ".damaged", "is damaged"},
        {"not a ghost", [](std::string& b) { b = "{\"coins\": 5}"; }, ".damaged", "is damaged"},
        {"empty", [](std::string& b) { b.clear(); }, ".damaged", "is damaged"},
        {"newer version", [](std::string& b) { b[4] = 2; }, ".foreign", "another version"},
        {"oversized", [](std::string& b) { b.append(GhostLap::MAX_FILE_BYTES, 'x'); }, ".damaged",
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GhostLap lap = CircleLap();
        ASSERT_TRUE(GhostFile::Save(lap));
        const std::string path = PathOf(lap);
        std::string bytes = engine::FileIo::ReadFile(path).content;
        c.spoil(bytes);
        ASSERT_TRUE(engine::FileIo::WriteAtomic(path, bytes));

        engine::LogCapture log;
        GhostLap loaded = Wanted(lap);
        EXPECT_FALSE(GhostFile::Load(loaded));
        EXPECT_TRUE(loaded.Empty());
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(engine::FileIo::Exists(path));
        EXPECT_TRUE(engine::FileIo::Exists(path + c.suffix));
        // Five of the six rows share the .damaged suffix, so a leftover would let the next row
        // pass without anything being set aside.
        engine::FileIo::Remove(path + c.suffix);
        // The next best lap writes a fresh ghost in its place.
        EXPECT_TRUE(GhostFile::Save(lap));
        loaded = Wanted(lap);
        EXPECT_TRUE(GhostFile::Load(loaded));
    }
}

TEST_F(GhostFileTest, GhostOfAnotherTrackUnderThisNameIsForeign) {
    GhostLap canyon = CircleLap();
    canyon.track = "Canyon";
    const GhostLap harbour = CircleLap();
    // Written directly, because Save would file this lap under Canyon's name. The bytes are sound
    // and only the track stored in them disagrees with the request, hence .foreign rather than
    // .damaged.
    ASSERT_TRUE(engine::FileIo::WriteAtomic(PathOf(harbour), game::EncodeGhost(canyon)));
    GhostLap loaded = Wanted(harbour);
    EXPECT_FALSE(GhostFile::Load(loaded));
    EXPECT_TRUE(engine::FileIo::Exists(PathOf(harbour) + ".foreign"));
}

TEST(GhostDecodeTest, LapsLongerThanTheBufferAreRefused) {
    GhostLap lap = CircleLap(10);
    // The limit is inclusive and enforced on decoding: MAX_POSES + 1 is refused with the output
    // left empty, exactly MAX_POSES is accepted.
    lap.poses.resize(GhostLap::MAX_POSES + 1);
    GhostLap out;
    EXPECT_EQ(game::DecodeGhost(game::EncodeGhost(lap), out), GhostDecode::Oversized);
    EXPECT_TRUE(out.Empty());
    lap.poses.resize(GhostLap::MAX_POSES);
    EXPECT_EQ(game::DecodeGhost(game::EncodeGhost(lap), out), GhostDecode::Ok);
}

TEST(GhostDecodeTest, NamesThatAreNoPlainFileNamesGetNoFile) {
    EXPECT_TRUE(GhostFile::NameFor("../Harbour", false, "Rookie").empty());
    EXPECT_TRUE(GhostFile::NameFor("Harbour", false, "a/b").empty());
    EXPECT_EQ(GhostFile::NameFor("Harbour", true, "Rookie"), "ghost_Harbour_mirror_Rookie.dat");
}

TEST(GhostRecorderTest, RecordedPosesReplayStepForStepWithinTheRotationShare) {
    game::GhostRecorder recorder;
    recorder.Begin("Harbour", false, "Rookie");
    std::vector<std::pair<engine::Vector3, engine::Quaternion>> driven;
    for (int i = 0; i < 400; ++i) {
        const engine::Vector3 p{0.37f * i, 1.0f + 0.001f * i, -2.0f * i};
        const engine::Quaternion q = engine::Quaternion::Euler(3.0f * std::sin(0.1f * i), 0.9f * i, 5.0f);
        driven.emplace_back(p, q);
        recorder.Record(p, q);
    }
    game::GhostReplay replay;
    replay.Play(&recorder.Lap());
    for (const auto& [position, rotation] : driven) {
        const game::GhostPose* pose = replay.Step();
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->Position().x, position.x);
        EXPECT_EQ(pose->Position().z, position.z);
        // Same rotation up to the 16-bit shares: under a tenth of a degree.
        EXPECT_GT(std::fabs(engine::Quaternion::Dot(pose->Rotation(), rotation)), 0.99999f);
    }
    // All 400 poses are used up, and null marks the end until Restart goes back to the first.
    EXPECT_EQ(replay.Step(), nullptr);
    replay.Restart();
    EXPECT_EQ(*replay.Step(), recorder.Lap().poses.front());
}

TEST(GhostRecorderTest, ALapLongerThanTheBufferIsNoGhostAndDoesNotGrowIt) {
    game::GhostRecorder recorder;
    recorder.Begin("Harbour", false, "Rookie");
    // Taken after Begin has set up the buffer; the same address after MAX_POSES + 1 records, one
    // more than fits, shows that nothing was reallocated.
    const auto* buffer = recorder.Lap().poses.data();
    for (std::size_t i = 0; i <= GhostLap::MAX_POSES; ++i)
        recorder.Record({}, engine::Quaternion::Identity());
    EXPECT_FALSE(recorder.Complete());
    EXPECT_EQ(recorder.Lap().poses.data(), buffer);
    recorder.StartLap();
    recorder.Record({}, engine::Quaternion::Identity());
    EXPECT_TRUE(recorder.Complete());
}

}  // namespace
