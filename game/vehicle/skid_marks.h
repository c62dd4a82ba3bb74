#pragma once
// Tyre marks and dust of every car in the scene. Each frame every wheel on the ground is checked: a
// wheel sliding sideways (or locked by the hand brake at speed) lays a dark strip on the road behind it,
// and a wheel running fast off the road throws up dust (smoke when it slides on the road). Marks and
// puffs live in fixed ring buffers: the oldest make room for new ones, so the cost is the same at the
// end of a race as at its start and nothing is allocated while driving. The front end draws both.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class ArcadeCar;

class SkidMarks : public engine::Component {
public:
    static constexpr std::size_t MAX_MARKS = 1200;
    static constexpr std::size_t MAX_PUFFS = 160;
    static constexpr std::size_t MAX_CARS = 16;

    struct Mark {
        engine::Vector3 corners[4];  // on the road, a little above it, in strip order
        float strength = 0.0f;       // opacity when laid, 0..1
    };
    struct Puff {
        engine::Vector3 position;
        engine::Vector3 velocity;  // m/s; puffs drift up and slow down
        float age = 0.0f, life = 0.0f;
        float size = 0.0f;   // metres across at birth; grows as it fades
        bool smoke = false;  // grey tyre smoke rather than the ground's dust
    };

    // Sideways speed of a tyre over the ground above which it leaves a mark (m/s).
    float slideSpeed = 1.8f;
    // Speed off the road above which the wheels raise dust (m/s).
    float dustSpeed = 6.0f;
    // Length of one piece of a mark (metres) and its width as a share of the tyre's radius.
    float segmentLength = 0.5f;
    float widthShare = 0.7f;
    // Colour of the dust raised off the road (the track sets it from its ground).
    engine::Color dustColor{0.78f, 0.7f, 0.55f, 1.0f};

    void OnCreate() override;
    void OnFrame() override;

    std::size_t MarkCount() const { return markCount_; }
    // Marks oldest first: index 0 is the oldest still kept.
    const Mark& MarkAt(std::size_t i) const {
        return marks_[(markNext_ + MAX_MARKS - markCount_ + i) % MAX_MARKS];
    }
    std::size_t PuffCount() const { return puffCount_; }
    const Puff& PuffAt(std::size_t i) const {
        return puffs_[(puffNext_ + MAX_PUFFS - puffCount_ + i) % MAX_PUFFS];
    }

private:
    struct Trail {
        engine::Vector3 last;
        bool laying = false;
    };
    void TrackCars();
    void UpdateWheel(const ArcadeCar& car, int axleIndex, bool left, Trail& trail);
    void AddMark(engine::Vector3 from, engine::Vector3 to, engine::Vector3 normal, float width,
                 float strength);
    void AddPuff(engine::Vector3 at, engine::Vector3 carVelocity, bool smoke);
    void AgePuffs(float dt);

    std::array<Mark, MAX_MARKS> marks_{};
    std::size_t markNext_ = 0, markCount_ = 0;
    std::array<Puff, MAX_PUFFS> puffs_{};
    std::size_t puffNext_ = 0, puffCount_ = 0;
    std::vector<ArcadeCar*> found_;  // reserved once; refilled when the scene's components change
    std::uint64_t searchedVersion_ = 0;
    bool searched_ = false;
    std::array<ArcadeCar*, MAX_CARS> cars_{};
    std::array<Trail, MAX_CARS * 4> trails_{};
    float puffClock_ = 0.0f;
    bool puffNow_ = false;
    // Spread of the puffs: its own sequence, so dust never draws on the race's random numbers.
    std::uint32_t spread_ = 12345u;
};

}  // namespace game
