// Setting a race up: the race preferences as the scene reads them, the grid, names, mirror mode and the
// computer cars' speed spread.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/data_loader.h"
#include "game/race/mirror_setter.h"
#include "game/race/player_car_stats.h"
#include "game/race/pole_position_reward.h"
#include "game/race/race_manager.h"
#include "game/race/racer_car.h"
#include "game/race/stat_reward_setter.h"
#include "game/race/statistics.h"
#include "game/race/stats_setter.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/vehicle_components.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using game::RaceManager;
using game::RaceType;
using racetest::MiniRace;

class RaceSetupTest : public racetest::RaceWorld {};

// The reader's rules: each key only when present, exact names, the log echo.
TEST_F(RaceSetupTest, RacePreferencesAreReadOnlyWhenPresentAndNamesMatchExactly) {
    // No race is loaded here: the loader is called by hand, again and again, on one manager, so a
    // value set by one call is still there for the next.
    engine::Scene scene("prefs");
    engine::SceneObject& object = scene.CreateObject("RaceManager");
    auto& race = object.AddComponent<RaceManager>();
    auto& loader = object.AddComponent<game::DataLoader>();
    race._raceType = RaceType::Elimination;
    race.totalLaps = 9;
    race.totalRacers = 5;
    race.aiDifficulty = game::AiDifficulty::Easy;

    engine::LogCapture log;
    loader.LoadRacePreferences();  // nothing stored: the scene's own settings stand
    EXPECT_EQ(race._raceType, RaceType::Elimination);
    EXPECT_EQ(race.totalLaps, 9);
    EXPECT_EQ(race.totalRacers, 5);
    EXPECT_FALSE(race.playerCar);

    struct TypeCase {
        const char* stored;
        RaceType expected;
    };
    // The rows depend on their order. A name that matches no type leaves the one from the row
    // before: "circuit" keeps LapKnockout because of its lower-case letter, and "Sprint" keeps
    // TimeTrial.
    const TypeCase types[] = {{"LapKnockout", RaceType::LapKnockout},
                              {"circuit", RaceType::LapKnockout},
                              {"Drift", RaceType::Drift},
                              {"TimeTrial", RaceType::TimeTrial},
                              {"Sprint", RaceType::TimeTrial},
                              {"SpeedTrap", RaceType::SpeedTrap}};
    for (const TypeCase& c : types) {
        engine::Prefs::SetString("RaceType", c.stored);
        loader.LoadRacePreferences();
        EXPECT_EQ(race._raceType, c.expected) << c.stored;
    }
    engine::Prefs::SetString("RaceType", "");
    loader.LoadRacePreferences();
    // The type from the last row of the table stands.
    EXPECT_EQ(race._raceType, RaceType::SpeedTrap);
    EXPECT_TRUE(log.Contains("Race type was not loaded"));

    struct DifficultyCase {
        const char* stored;
        game::AiDifficulty expected;
    };
    // Order matters here as well: "Extreme" and "medium" leave Hard in place, and the exact
    // "Medium" then changes it.
    const DifficultyCase difficulties[] = {{"Hard", game::AiDifficulty::Hard},
                                           {"Extreme", game::AiDifficulty::Hard},
                                           {"medium", game::AiDifficulty::Hard},
                                           {"Medium", game::AiDifficulty::Medium}};
    for (const DifficultyCase& c : difficulties) {
        engine::Prefs::SetString("AiDifficulty", c.stored);
        loader.LoadRacePreferences();
        EXPECT_EQ(race.aiDifficulty, c.expected) << c.stored;
    }
    engine::Prefs::SetInt("Opponents", 5);
    engine::Prefs::SetInt("Laps", 4);
    loader.LoadRacePreferences();
    // The preference counts opponents, and the player makes one more: 5 + 1 = 6.
    EXPECT_EQ(race.totalRacers, 6);
    EXPECT_EQ(race.totalLaps, 4);
    EXPECT_TRUE(log.Contains("Loading Racers : 6"));
    EXPECT_TRUE(log.Contains("Loading Laps : 4"));

    engine::Prefs::SetString("PlayerVehicle", "Hatch");
    loader.LoadRacePreferences();
    EXPECT_TRUE(race.playerCar);
    // Unlike an unknown race type, an unknown vehicle does not keep the earlier value: the first
    // name here must clear the car loaded just above. A name containing a path is refused in the
    // same way.
    for (const char* bad : {"NoSuchCar", "../Items/Car01", ""}) {
        engine::Prefs::SetString("PlayerVehicle", bad);
        loader.LoadRacePreferences();
        EXPECT_FALSE(race.playerCar) << bad;
    }
}

// Builds a template with a name and no components, enough for tests about slots and names but
// without a car to drive.
std::shared_ptr<const nlohmann::json> BareCar(const std::string& name) {
    return std::make_shared<const nlohmann::json>(nlohmann::json{{"name", name}});
}

TEST_F(RaceSetupTest, GridIsClampedToTheSlotsThePlayerStartsLastAndNamesNeverRepeat) {
    MiniRace mini;
    // The callback runs before the cars are spawned, so the grid, the templates and the racer
    // count have to be set here; changing them after Load would be too late.
    mini.Load(RaceType::Circuit, 3, [&mini](RaceManager& race) {
        engine::Scene& scene = race.GetScene();
        engine::SceneObject& grid = scene.CreateObject("SpawnPoints");
        // Five slots along z at 0, -8, -16, -24 and -32. They hang at height 7, and the race is
        // expected to bring them to 1.
        for (int i = 0; i < 5; ++i)
            scene.CreateObject("Spawn" + std::to_string(i), &grid).GetTransform().localPosition = {0.0f, 7.0f,
                                                                                                   -8.0f * i};
        race.spawnpointContainer = &grid;
        race.playerCar = BareCar("PlayerCar");
        race.opponentCars = {BareCar("Blue"), BareCar("Red")};  // fewer than needed: repeats allowed
        // More racers than slots: 8 is cut to 5, one of them the player, which leaves four
        // opponents for two templates.
        race.totalRacers = 8;
        // Keeps the race in its countdown while the checks run.
        race.countdownDelay = 100.0f;
        (void)mini;
    });
    RaceManager& race = *mini.race;
    EXPECT_EQ(race.totalRacers, 5);
    // With no pole reward the player takes the last slot, and rank 5 means z = -8 * 4 = -32.
    EXPECT_EQ(race.playerStartRank, 5);
    EXPECT_TRUE(race.allowDuplicateRacers);
    ASSERT_NE(race.playerClone, nullptr);
    EXPECT_EQ(race.playerClone->name, "PlayerCar");  // "(Clone)" removed
    EXPECT_EQ(race.playerClone->tag, "Player");
    EXPECT_NEAR(race.playerClone->GetTransform().Position().z, -32.0f, 1e-4f);  // the last slot
    for (engine::SceneObject* slot : race.spawnpoints)
        EXPECT_FLOAT_EQ(slot->GetTransform().Position().y, 1.0f);

    std::vector<game::Statistics*> racers;
    engine::SceneManager::Active().FindComponents<game::Statistics>(racers, true);
    ASSERT_EQ(racers.size(), 5u);
    std::set<std::string> names;
    // A set drops duplicates, so five names from five racers means that no name repeats.
    for (game::Statistics* s : racers) names.insert(s->racerDetails.racerName);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_TRUE(names.count("You"));
    EXPECT_EQ(race._raceState, game::RaceState::Racing);  // the countdown has begun
}

// The pole flag is the one the menu's offer sets; a plain race starts the player from the back.
TEST_F(RaceSetupTest, PoleRewardDecidesBetweenTheFirstAndTheLastGridSlot) {
    struct Case {
        bool poleGranted;
        int expectedRank;
        float expectedZ;  // slots are 8 m apart, the first at z = 0
    };
    for (const Case& c : {Case{true, 1, 0.0f}, Case{false, 3, -16.0f}}) {
        SCOPED_TRACE(c.poleGranted ? "pole granted" : "plain race");
        // Set before loading, since the slot is chosen during the load. The plain race comes last
        // and so leaves the flag false.
        game::PolePositionReward::poleReward = c.poleGranted;
        MiniRace mini;
        mini.Load(RaceType::Circuit, 3, [](RaceManager& race) {
            engine::Scene& scene = race.GetScene();
            engine::SceneObject& grid = scene.CreateObject("SpawnPoints");
            for (int i = 0; i < 3; ++i)
                scene.CreateObject("Spawn" + std::to_string(i), &grid).GetTransform().localPosition = {
                    0.0f, 0.0f, -8.0f * i};
            race.spawnpointContainer = &grid;
            race.playerCar = BareCar("PlayerCar");
            race.opponentCars = {BareCar("A"), BareCar("B"), BareCar("C")};
            race.totalRacers = 3;
            race.playerStartRank = 2;  // the configured slot is overruled by the randomized spawn rule
        });
        ASSERT_NE(mini.race->playerClone, nullptr);
        // The rank counts from 1 and the slots from 0: rank 3 stands at z = -8 * 2 = -16.
        EXPECT_EQ(mini.race->playerStartRank, c.expectedRank);
        EXPECT_NEAR(mini.race->playerClone->GetTransform().Position().z, c.expectedZ, 1e-4f);
    }
}

// Exactly one set of path and start line may be active after Init, and the manager must point to
// the path and grid of that set. The start lines are just switched on or off, as the manager holds
// no reference to them.
TEST_F(RaceSetupTest, MirrorModeSwapsInTheMirroredPathAndGridOnlyForAMirrorStage) {
    for (const bool mirror : {true, false}) {
        engine::Scene scene("mirror");
        engine::SceneObject& controller = scene.CreateObject("RaceManager");
        auto& race = controller.AddComponent<RaceManager>();
        auto& setter = controller.AddComponent<game::MirrorSetter>();
        setter.pathContainer = &scene.CreateObject("Path");
        setter.spawnContainer = &scene.CreateObject("SpawnPoints");
        setter.pathMirrorContainer = &scene.CreateObject("PathMirror");
        setter.spawnMirrorContainer = &scene.CreateObject("SpawnPointsMirror");
        setter.lineasSalidaContainer = &scene.CreateObject("StartLine");
        setter.lineasSalidaMirrorContainer = &scene.CreateObject("StartLineMirror");
        // The manager starts out on the plain containers, so a stage without mirror mode must
        // leave them alone.
        race.pathContainer = setter.pathContainer;
        race.spawnpointContainer = setter.spawnContainer;
        game::StageInfo stage;
        stage.mirrorMode = mirror;
        // Points to a local of this pass and is cleared at its end, before the stage is destroyed.
        game::StageManager::currentStage = &stage;
        RaceManager::instance = &race;
        setter.Init();
        EXPECT_EQ(race.pathContainer, mirror ? setter.pathMirrorContainer : setter.pathContainer);
        EXPECT_EQ(race.spawnpointContainer, mirror ? setter.spawnMirrorContainer : setter.spawnContainer);
        EXPECT_EQ(setter.pathMirrorContainer->ActiveSelf(), mirror);
        EXPECT_EQ(setter.spawnMirrorContainer->ActiveSelf(), mirror);
        EXPECT_EQ(setter.lineasSalidaMirrorContainer->ActiveSelf(), mirror);
        EXPECT_EQ(setter.pathContainer->ActiveSelf(), !mirror);
        EXPECT_EQ(setter.lineasSalidaContainer->ActiveSelf(), !mirror);
        game::StageManager::currentStage = nullptr;
    }
}

// Each difficulty's factors around the player's top speed, and two picks (maybe the same car) on the
// range's upper end.
TEST_F(RaceSetupTest, ComputerCarsTopSpeedsSpreadByDifficulty) {
    // The factors multiply the 200 km/h passed below: Easy spans 100 to 200 and Hard 180 to 260. A
    // missing difficulty and "Custom" share 160 to 220, while an unknown name gives exactly 200.
    const struct {
        const char* stored;  // nullptr: no difficulty stored
        float low, high;
    } cases[] = {
        {"Easy", 0.5f, 1.0f}, {"Medium", 0.7f, 1.1f}, {"Hard", 0.9f, 1.3f},
        {nullptr, 0.8f, 1.1f}, {"Custom", 0.8f, 1.1f}, {"Unheard", 1.0f, 1.0f},
    };
    engine::Scene scene("spread");
    auto& race = scene.CreateObject("RaceManager").AddComponent<RaceManager>();
    for (int i = 0; i < 6; ++i)
        race.aiCars.push_back(&scene.CreateObject("Car").AddComponent<game::ArcadeCar>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(absent)");
        if (c.stored != nullptr)
            engine::Prefs::SetString("AiDifficulty", c.stored);
        else
            engine::Prefs::DeleteKey("AiDifficulty");
        // The same six cars are used for each case, so the new range has to replace the speeds set
        // by the case before.
        race.RefreshAiCarsSpeed(200.0f);
        int atTop = 0;
        for (game::ArcadeCar* car : race.aiCars) {
            const float top = game::RacerCar::TopSpeedKmh(*car);
            EXPECT_GE(top, c.low * 200.0f - 1e-3f);
            EXPECT_LE(top, c.high * 200.0f + 1e-3f);
            if (top > c.high * 200.0f - 1e-3f) ++atTop;
        }
        // One is the most that can be asked for, since both picks may fall on the same car.
        EXPECT_GE(atTop, 1);
    }
}

// Builds a template with one ArcadeCar whose curve climbs from 0 to the given speed at 18 s. The
// value of that last key is what the car's top speed is read from.
std::shared_ptr<const nlohmann::json> CarWithTopSpeed(const std::string& name, float kmh) {
    using nlohmann::json;
    const json curve = json::array({json::array({0, 0}), json::array({18, kmh})});
    const json car = {{"type", "ArcadeCar"}, {"accelerationCurve", curve}};
    // json::array makes the single component a list for certain; a one-element brace list can be
    // taken as the element itself.
    return std::make_shared<const json>(json{{"name", name}, {"components", json::array({car})}});
}

// The player's car races at its template's top speed plus a quarter of its speed statistic (all of
// MAX_STAT with this race's speed boost), and every computer car is spread around that, those spawned
// after the player's slot as well as before it.
TEST_F(RaceSetupTest, ThePlayersSpeedStatisticSetsItsTopSpeedAndTheComputerCarsPace) {
    // With a statistic of 200 the player reaches 125 + 200 / 4 = 175 km/h, whichever slot it
    // starts from. The boost puts MAX_STAT in place of the 200.
    const struct {
        const char* what;
        int playerSlot;
        bool boosted;
        float expected;
    } cases[] = {
        {"starting last", 3, false, 125.0f + 200.0f / 4},
        {"on pole", 1, false, 125.0f + 200.0f / 4},
        {"speed boosted", 3, true, 125.0f + game::StatsSetter::MAX_STAT / 4},
    };
    // Registration lasts for the whole test program, so it is skipped when an earlier test has
    // done it.
    if (!engine::Templates::IsRegistered("ArcadeCar")) game::RegisterVehicleComponents();
    engine::Prefs::SetString("AiDifficulty", "Unheard");  // a factor of 1: every car at the pace itself
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::GuiManager::ItemList items;
        items.push_back(std::make_unique<game::ItemInfo>());
        items.back()->id = "car_player";
        // The key equals the name of the player's template below, which ties the statistic to that
        // car.
        items.back()->key = "PlayerCar";
        items.back()->selectedAtStart = true;
        items.back()->speed = 200;
        // Hands the items over to GuiManager, so the local list is not used after this. It happens
        // before loading, as the cars get their speeds during the load.
        game::GuiManager::SetItems(std::move(items));
        game::StatRewardSetter::maxSpeed = c.boosted;
        MiniRace mini;
        mini.Load(RaceType::Circuit, 1, [&c](RaceManager& race) {
            engine::Scene& scene = race.GetScene();
            engine::SceneObject& grid = scene.CreateObject("SpawnPoints");
            for (int i = 0; i < 3; ++i)
                scene.CreateObject("Spawn" + std::to_string(i), &grid).GetTransform().localPosition = {
                    0.0f, 0.0f, -8.0f * i};
            race.spawnpointContainer = &grid;
            race.playerCar = CarWithTopSpeed("PlayerCar", 125.0f);
            // One opponent is faster than the 175 km/h of the unboosted cases and one slower, so
            // the pace has to work in both directions.
            race.opponentCars = {CarWithTopSpeed("Fast", 200.0f), CarWithTopSpeed("Slow", 90.0f)};
            race.totalRacers = 3;
            // Makes the race use playerStartRank as given instead of choosing the first or last
            // slot itself.
            race._playerSpawnPosition = game::PlayerSpawnPosition::Selected;
            // In slot 3 the player comes after both opponents and in slot 1 before them, which
            // covers cars spawned on either side of it.
            race.playerStartRank = c.playerSlot;
            scene.CreateObject("PlayerCarStats").AddComponent<game::PlayerCarStats>();
        });
        ASSERT_NE(mini.race->playerClone, nullptr);
        EXPECT_FLOAT_EQ(game::RacerCar::TopSpeedKmh(*game::RacerCar::Of(*mini.race->playerClone)), c.expected);
        ASSERT_EQ(mini.race->aiCars.size(), 2u);
        for (game::ArcadeCar* car : mini.race->aiCars)
            EXPECT_FLOAT_EQ(game::RacerCar::TopSpeedKmh(*car), c.expected);
        // The flag is static and would otherwise boost the tests that run later.
        game::StatRewardSetter::maxSpeed = false;
    }
}

// A fast car slowed down to a starter car's pace must not keep the speeds of its curve's middle keys.
TEST_F(RaceSetupTest, SlowingACarScalesItsWholeAccelerationCurve) {
    engine::Scene scene("curve");
    auto& car = scene.CreateObject("Car").AddComponent<game::ArcadeCar>();
    // The last key holds the top speed of 245, so the target of 122.5 is a factor of one half. Had
    // just that key been changed, the key at 10 s would still give 200.
    car.accelerationCurve =
        engine::Curve({{0, 0, 0, 37}, {2, 74, 30, 30}, {5, 138, 20, 20}, {10, 200, 10, 10}, {18, 245, 0, 0}});
    game::RacerCar::SetTopSpeedKmh(car, 122.5f);
    EXPECT_FLOAT_EQ(game::RacerCar::TopSpeedKmh(car), 122.5f);
    // Steps of 0.25 are exact in binary, so the loop ends on 18 s itself. Sampling between the
    // keys also catches a curve that bulges above the limit there.
    for (float t = 0.0f; t <= 18.0f; t += 0.25f)
        EXPECT_LE(car.accelerationCurve.Evaluate(t), 122.5f + 1e-3f) << "at " << t << " s";
    // The key at 5 s held 138, and half of that is 69.
    EXPECT_NEAR(car.accelerationCurve.Evaluate(5.0f), 69.0f, 1e-3f);  // same shape, half the speed
}

}  // namespace
