#include "app/race_trace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"
#include "game/vehicle/arcade_car.h"

namespace app {
namespace {

// Written out in blocks of about this many bytes (some 10 s of an 8-car race), so a long race neither
// holds its whole trace in memory nor writes to the disk at every step.
constexpr std::size_t BLOCK_BYTES = 1 << 20;
// One line is well under this: 12 short fields and a racer's name.
constexpr std::size_t MAX_LINE_BYTES = 256;

int WheelsOnGround(const game::ArcadeCar* car) {
    if (car == nullptr) return 0;
    int wheels = 0;
    for (const game::Axle& axle : car->axles)
        wheels += (axle.wheelDataL.isOnGround ? 1 : 0) + (axle.wheelDataR.isOnGround ? 1 : 0);
    return wheels;
}

const char* StateOf(const game::Statistics& racer) {
    if (racer.knockedOut) return "knockedout";
    return racer.finishedRace ? "finished" : "running";
}

}  // namespace

RaceTrace::~RaceTrace() { Close(); }

bool RaceTrace::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = "cannot write the trace '" + path + "': " + std::strerror(errno);
        return false;
    }
    buffer_.reserve(BLOCK_BYTES + MAX_LINE_BYTES);
    buffer_ = "t,racer,name,x,y,z,upx,upy,upz,speed_kmh,grounded,state\n";
    return true;
}

void RaceTrace::Sample() {
    if (file_ == nullptr) return;
    const game::RaceManager* manager = game::RaceManager::instance;
    if (manager == nullptr || !manager->raceStarted) return;
    if (race_ == nullptr) TakeRacers(*manager);
    // The racers belong to the race scene: once another scene has taken over, the race is over.
    if (manager != race_) return;
    // A paused frame takes no physics step, and so adds no line.
    const double now = engine::Time::GameTime();
    if (now == lastTime_) return;
    lastTime_ = now;
    for (std::size_t i = 0; i < racers_.size(); ++i) Append(static_cast<int>(i), *racers_[i]);
    if (buffer_.size() >= BLOCK_BYTES) Flush();
}

void RaceTrace::TakeRacers(const game::RaceManager& manager) {
    race_ = &manager;
    startTime_ = engine::Time::GameTime();
    std::vector<game::Statistics*> found;
    engine::SceneManager::Active().FindComponents<game::Statistics>(found, true);
    racers_.assign(found.begin(), found.end());
}

void RaceTrace::Append(int index, const game::Statistics& racer) {
    const engine::SceneObject& object = racer.Object();
    const engine::Transform& t = object.GetTransform();
    const engine::Vector3 p = t.Position();
    const engine::Vector3 up = t.Up();
    const auto* body = object.GetComponent<engine::RigidBody>();
    const float speedKmH = body != nullptr ? body->Velocity().Magnitude() * engine::Mathf::MsToKmh : 0.0f;
    char line[MAX_LINE_BYTES];
    const int n = std::snprintf(
        line, sizeof line, "%.2f,%d,%.64s,%.3f,%.3f,%.3f,%.4f,%.4f,%.4f,%.2f,%d,%s\n",
        engine::Time::GameTime() - startTime_, index, racer.racerDetails.racerName.c_str(), p.x, p.y, p.z,
        up.x, up.y, up.z, speedKmH, WheelsOnGround(object.GetComponent<game::ArcadeCar>()), StateOf(racer));
    if (n > 0) buffer_.append(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
}

bool RaceTrace::Flush() {
    if (file_ != nullptr && !buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
        failed_ = true;
    buffer_.clear();  // keeps its capacity
    return !failed_;
}

bool RaceTrace::Close() {
    if (file_ == nullptr) return !failed_;
    Flush();
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace app
