#pragma once
// The controller of a race scene. When the scene starts it reads the race preferences, links the path
// nodes, puts the player's car and the computer cars on the grid, names them and counts down; at "GO!"
// the race starts. While the race runs it times eliminations, knocks racers out, respawns them, pauses
// and resumes, and when the player's car finishes it hands the position on to the economy.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "game/race/race_types.h"
#include "game/race/respawn_pose.h"
#include "game/vehicle/race_link.h"

namespace game {

class ArcadeCar;
class MirrorSetter;
class Statistics;
struct RaceResult;

using ObjectTemplate = std::shared_ptr<const nlohmann::json>;

class RaceManager : public engine::Component {
public:
    using EventHandler = engine::Event<>;

    static inline RaceManager* instance = nullptr;
    // Raised when a race is paused, never when it resumes.
    static inline EventHandler& OnPause = RaceLink::onPause;
    static void NotifyPause() { OnPause.Raise(); }
    // Headless runs and tests fix the grid's random draws; otherwise the local clock seeds them.
    static inline std::optional<std::uint64_t> seedOverride;

    std::vector<ArcadeCar*> aiCars;
    AiDifficulty aiDifficulty = AiDifficulty::Medium;
    RaceType _raceType = RaceType::Circuit;
    RaceState _raceState = RaceState::StartingGrid;
    PlayerSpawnPosition _playerSpawnPosition = PlayerSpawnPosition::Randomized;
    AISpawnType _aiSpawnType = AISpawnType::Randomized;
    TimerType timerType = TimerType::CountUp;
    int totalLaps = 3;
    int totalRacers = 4;
    int playerStartRank = 4;
    int countdownFrom = 3;
    int currentCountdownTime = 0;
    float raceDistance = 0.0f;    // metres in one lap
    float countdownDelay = 3.0f;  // seconds before the first number
    float countdownTimer = 1.0f;
    float initialCheckpointTime = 10.0f;
    float driftTimeLimit = 60.0f;   // Drift hook
    float eliminationTime = 30.0f;  // seconds between eliminations
    float eliminationCounter = 0.0f;
    int lapKnockouts = 0;
    // Metres from the route beyond which a racer is outside the circuit (past the walls) and is put
    // back on it after a few seconds; 0 turns the check off. Set by the track from its width.
    float offCircuitDistance = 0.0f;  // lap knock-outs so far: at most one per lap number
    float ghostAlpha = 0.3f;          // ghost hook
    float goldDriftPoints = 10000.0f, silverDriftPoints = 5000.0f, bronzeDriftPoints = 1000.0f;  // Drift hook
    engine::SceneObject* pathContainer = nullptr;
    engine::SceneObject* spawnpointContainer = nullptr;
    engine::SceneObject* checkpointContainer = nullptr;
    engine::SceneObject* timeTrialStartPoint = nullptr;  // TimeTrial hook
    ObjectTemplate playerCar;
    ObjectTemplate playerPointer, opponentPointer, racerName;
    engine::SceneObject* activeGhostCar = nullptr;  // ghost hook
    std::vector<ObjectTemplate> opponentCars;
    std::vector<engine::SceneObject*> spawnpoints;
    std::vector<RaceRewards> raceRewards;
    std::vector<std::string> opponentNamesList;
    std::vector<Statistics*> eliminationList;
    std::string opponentNames;  // the names resource while it is read, one name a line
    static constexpr const char* DEFAULT_PLAYER_NAME = "You";
    std::string playerName = DEFAULT_PLAYER_NAME;
    std::string ghostShader, ghostMaterial;  // ghost hook
    bool startCountdown = false;
    bool continueAfterFinish = true;
    bool showRacerNames = true;
    bool showRacerPointers = true;
    bool showRaceInfoMessages = true;
    bool forceWrongwayRespawn = false;
    bool raceStarted = false;
    bool raceCompleted = false;
    bool loadRacePreferences = false;
    bool allowDuplicateRacers = false;
    bool assignAiRacerNames = true;
    bool assignPlayerName = true;
    bool enableGhostVehicle = true, useGhostMaterial = false;  // ghost hook
    bool enableReplay = true, autoStartReplay = false;         // replay hook
    bool showStartingGrid = false;
    bool timeTrialAutoDrive = true, timeLimit = false;  // TimeTrial, Drift hooks
    engine::SceneObject* goCamera = nullptr;
    engine::SceneObject* playerClone = nullptr;
    MirrorSetter* ms = nullptr;

    RaceManager();
    ~RaceManager() override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void ConfigureNodes();
    void SpawnRacers();
    void SetRacerPreferences();
    void LoadRacerNames();
    engine::Routine Countdown(float delay);
    void StartRace();
    void SwitchRaceState(RaceState state);

    void KnockoutRacer(Statistics& racer);
    Statistics* GetLastPlace() const;
    // The player car's statistics in the running race; none before the car is spawned or with no race.
    static Statistics* PlayerStatistics();
    void AllOpponentsEliminated();
    void EndRace(int rank);
    // Pays the race framework's own reward for the position; returns what the race screen shows.
    RaceResult CalculateRaceRewards(int pos);
    void PauseRace();
    void RespawnRacer(engine::SceneObject& racer, engine::SceneObject& node, float ignoreCollisionTime);
    void ChangeLayer(engine::SceneObject& racer, const std::string& lyrName);
    void DisableRacerInput(engine::SceneObject& racer);
    static std::string FormatTime(float time);
    // Writes into a caller's buffer of at least 12 characters, for per-frame use; returns the length.
    static int FormatTime(float time, char* out, int capacity);
    // Writes the text into `out`, reusing its storage: per-frame texts allocate nothing.
    static void FormatTime(float time, std::string& out);
    void RefreshAiCarsSpeed(float playerTopSpeed);


private:
    engine::Routine EndRaceRoutine();
    engine::Routine Respawn(engine::SceneObject* racer, engine::Vector3 position, engine::Quaternion rotation,
                            float ignoreCollisionTime);
    void SetUpRaceType();
    engine::SceneObject* CreateRacer(const ObjectTemplate& description, engine::SceneObject& slot,
                                     bool player);
    void CreateMarker(const ObjectTemplate& description, engine::SceneObject& target);
    RespawnPose RespawnPoseNear(const engine::SceneObject& racer, const engine::Transform& node);

    // Reused by each respawn, so putting a car back allocates nothing once the race is under way.
    std::vector<Statistics*> respawnRacers_;
    std::vector<engine::Vector3> otherCars_;
    // The message of the racer last out, written in place.
    std::string outMessage_;
};

}  // namespace game
