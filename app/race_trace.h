#pragma once
// A per-step record of every racer of a headless race, for looking at what the cars did (a car thrown up
// in a pile-up, rolled, sunk through the road or crawling) after the race. CSV, one line per racer per
// fixed step from "GO!" on: t,racer,name,x,y,z,upx,upy,upz,speed_kmh,grounded,state.

#include <cstdio>
#include <string>
#include <vector>

namespace game {
class RaceManager;
class Statistics;
}  // namespace game

namespace app {

class RaceTrace {
public:
    RaceTrace() = default;
    RaceTrace(const RaceTrace&) = delete;
    RaceTrace& operator=(const RaceTrace&) = delete;
    ~RaceTrace();

    // Creates the file and writes the header; false (with the reason in `error`) when it cannot.
    bool Open(const std::string& path, std::string& error);
    // Called after every frame; records the step the frame took, if it took one in a started race.
    void Sample();
    // Writes what is still buffered and closes the file; false when the disk refused it.
    bool Close();

private:
    void TakeRacers(const game::RaceManager& manager);
    void Append(int index, const game::Statistics& racer);
    bool Flush();

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::string buffer_;  // reserved once; written out whenever it holds a block
    std::vector<const game::Statistics*> racers_;
    const game::RaceManager* race_ = nullptr;
    double startTime_ = 0.0;
    double lastTime_ = -1.0;
};

}  // namespace app
