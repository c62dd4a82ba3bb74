// A whole race from the grid to the finish reaches the system allocator not once: the start signal, the
// player's finish, the payment and the level check committed to the save, the best lap written to the
// preferences and the results panel filled all run on storage made before the race. This program
// replaces malloc and its family to count every call (its own binary, so no other suite is counted).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/prefs.h"
#include "engine/temp_folder.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/progression/serialization_manager.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/race/statistics.h"
#include "game/race/time_trial.h"
#include "engine/scene_object.h"
#include "race/race_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define RACER_COUNT_SYSTEM_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RACER_COUNT_SYSTEM_ALLOCATIONS 0
#endif
#endif
#ifndef RACER_COUNT_SYSTEM_ALLOCATIONS
#define RACER_COUNT_SYSTEM_ALLOCATIONS 1
#endif

#if RACER_COUNT_SYSTEM_ALLOCATIONS
#include "bench/support/alloc_counter.h"
#endif

namespace {

long long SystemAllocations() {
#if RACER_COUNT_SYSTEM_ALLOCATIONS
    return AllocCounter::Count();
#else
    return 0;
#endif
}

std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : engine::FileIo::ListFiles(folder))
        if (name != engine::DataFolder::LOCK_FILE_NAME)
            files[name] = engine::FileIo::Read(folder + "/" + name).value_or("?");
    return files;
}

// A mode and a language of the table: the results panel and the race messages read its sentences, and
// the knock-out modes put racers out (and their messages up) in the middle of the race.
struct RaceCase {
    const char* raceType;
    int language;
    int laps = 1;                // a lap knock-out puts a racer out each lap: three for four cars
    bool playerFinishes = true;  // else the player goes out (the failure panel instead of the results)
};

class RaceAllocations : public racetest::RaceWorld, public ::testing::WithParamInterface<RaceCase> {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
    }
    // A short race of four on Canyon; counts the system allocations from the end of the second frame (the
    // first builds the track and puts the cars on the grid, the cars' components start in the second) to
    // the end of the last.
    long long RaceAndCount(const RaceCase& race = {"Circuit", 1}) {
        game::RaceRunSettings settings;
        settings.track = "Canyon";
        settings.opponents = 3;
        settings.laps = race.laps;
        settings.seed = 3;
        settings.raceType = race.raceType;
        int frames = 0;
        long long atGrid = 0, atEnd = 0;
        result_ = game::RaceRunner::Run(settings, [&] {
            if (++frames == 2) atGrid = SystemAllocations();
            atEnd = SystemAllocations();
        });
        return atEnd - atGrid;
    }
    game::RaceRunResult result_;
};

TEST_P(RaceAllocations, AWholeRaceAllocatesNothingAfterTheGrid) {
    if (!RACER_COUNT_SYSTEM_ALLOCATIONS) GTEST_SKIP() << "the address sanitizer keeps malloc for itself";
    LoadTranslations(GetParam().language);
    EXPECT_EQ(RaceAndCount(GetParam()), 0);
    // The count covered the end of the player's race, and for a finish the payment and the level check.
    ASSERT_TRUE(result_.ok) << result_.error;
    EXPECT_EQ(result_.playerState, GetParam().playerFinishes ? "Complete" : "KnockedOut");
    if (!GetParam().playerFinishes) return;  // nothing is paid for a race the player went out of
    EXPECT_GT(game::GuiManager::GetCoins(), 0);
    EXPECT_EQ(game::GuiManager::GetPlayerLevel(), 2);
}

// A time trial against a ghost allocates nothing while it records and replays: after the grid, the only
// allocations are in the frames where a lap ends and a beaten ghost's file is written.
TEST_F(RaceAllocations, ATimeTrialRecordsAndReplaysItsGhostWithoutAllocating) {
    if (!RACER_COUNT_SYSTEM_ALLOCATIONS) GTEST_SKIP() << "the address sanitizer keeps malloc for itself";
    LoadTranslations(1);
    game::RaceRunSettings settings;
    settings.track = "Canyon";
    settings.opponents = 0;
    settings.seed = 3;
    game::TimeTrial::active = true;
    settings.laps = 1;
    ASSERT_TRUE(game::RaceRunner::Run(settings).ok);  // the ghost to race

    settings.laps = 3;
    int frames = 0, lastLap = 0;
    long long before = 0, betweenLines = 0, atLines = 0;
    const game::RaceRunResult result = game::RaceRunner::Run(settings, [&] {
        const long long now = SystemAllocations();
        const game::RaceManager* race = game::RaceManager::instance;
        const game::Statistics* player = race != nullptr && race->playerClone != nullptr
                                             ? race->playerClone->GetComponent<game::Statistics>()
                                             : nullptr;
        const int lap = player != nullptr ? player->lap : 0;
        if (++frames > 2) (lap != lastLap || race->raceCompleted ? atLines : betweenLines) += now - before;
        lastLap = lap;
        before = SystemAllocations();
    });
    game::TimeTrial::active = false;
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(betweenLines, 0);
    // The first run's standing lap is beaten by the flying ones: their files were written at the lines.
    EXPECT_GT(atLines, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RaceAllocations,
                         ::testing::Values(RaceCase{"Circuit", 1}, RaceCase{"Circuit", 2},
                                           RaceCase{"LapKnockout", 1, 3, false}, RaceCase{"Elimination", 2},
                                           RaceCase{"SpeedTrap", 1}, RaceCase{"Checkpoints", 2}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) {
                             return std::string(info.param.raceType) +
                                    (info.param.language == 1 ? "English" : "Spanish");
                         });

// The buffers a save is written through are kept from one write to the next: after a longer save in
// another folder, the files this race leaves are byte for byte those a first save writes.
TEST_F(RaceAllocations, TheSaveAtTheFinishHoldsNothingOfAnEarlierLongerOne) {
    LoadTranslations(1);
    game::SerializationManager::SaveFile("coins", 1234567890);
    ASSERT_TRUE(game::SerializationManager::Commit(
        {{"playerPx", 987654321}, {"playerLevel", 77}, {"story", std::string(300, 's')}}));
    engine::Prefs::SetString("Long", std::string(2000, 'x'));
    engine::Prefs::SetFloat("BestTimeFloatCanyon", 1234.5f);
    RaceAndCount();
    ASSERT_TRUE(result_.ok) << result_.error;
    ASSERT_TRUE(engine::Prefs::HasKey("BestTimeCanyon"));

    test_support::TempFolder second;
    ResetStatics();
    RegisterScenes();
    engine::DataFolder::SetPath(second.Path());
    engine::Prefs::Reload();
    engine::Prefs::SetInt(game::SentencesReader::LANGUAGE_KEY, 1);
    RaceAndCount();
    ASSERT_TRUE(result_.ok) << result_.error;
    const std::map<std::string, std::string> expected = {
        {"ChaseCamera.dat", "True"},
        {"coins.dat", "350"},
        {"playerLevel.dat", "2"},
        {"playerPx.dat", "80"},
        {"prefs.json",
         "{\n"
         "\t\"BestTimeCanyon\": \"00:51:28\",\n"
         "\t\"BestTimeFloatCanyon\": 51.280982971191406,\n"
         "\t\"Currency\": 500,\n"
         "\t\"FirstRacePlace\": 2,\n"
         "\t\"LanguageSelected\": 1,\n"
         "\t\"Laps\": 1,\n"
         "\t\"Opponents\": 3,\n"
         "\t\"PlayerVehicle\": \"Rookie\",\n"
         "\t\"RaceType\": \"Circuit\",\n"
         "\t\"RacesFinished\": 1,\n"
         "\t\"TrackName\": \"Canyon\"\n"
         "}"},
    };
    EXPECT_EQ(FolderContents(second.Path()), expected);
}

}  // namespace
