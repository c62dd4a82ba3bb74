#pragma once
// Many headless races in one process, for balancing runs: the races of a file (one race's options a line)
// or one race for each seed of a range, each raced as a single run with those options would race it, from
// a fresh save, and printed as that run prints. The process starts once; the tracks, cars and tables it
// has read stay read.

#include <functional>
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

// The races a batch runs, in order: each the batch's own options with a line of the file (or a seed of
// the range) on top. Empty, with `error` set, when the file cannot be read or a line is not a race.
std::vector<Options> BatchRaces(const Options& batch, std::string& error);

// Runs every race through `runOne` (what a single run does with its options), each in a fresh save in
// the folder "batch" of the data folder, emptied before each race. Returns 0 when every race did, else
// the first other exit code; a race that fails does not stop the others.
int RunRaceBatch(const Options& batch, const std::function<int(const Options&)>& runOne);

}  // namespace app
