#include "app/race_batch.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/stop_signal.h"
#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/static_state.h"
#include "engine/time.h"

namespace app {

namespace {

// Files longer than this are not race lists; a batch of a million races is days of racing anyway.
constexpr std::size_t MAX_RACE_LINES = 1'000'000;

// A line's options on top of the batch's, read as the command line reads its own.
ParseResult ParseRaceLine(const std::string& line, const Options& base) {
    std::istringstream words(line);
    std::vector<std::string> args{"racer"};
    for (std::string word; words >> word;) args.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    ParseResult parsed = ParseOptions(static_cast<int>(argv.size()), argv.data(), base);
    if (parsed.error.empty() &&
        (!parsed.options.racesFrom.empty() || parsed.options.seeds || parsed.options.dataDir != base.dataDir))
        parsed.error = "a race's line cannot name --races-from, --seeds or --data-dir";
    if (parsed.error.empty()) parsed.error = CheckBatchRace(parsed.options);
    return parsed;
}

// Blank lines and lines starting with '#' are no race.
bool IsRaceLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first != std::string::npos && line[first] != '#';
}

std::vector<Options> RacesOfFile(const Options& base, const std::string& path, std::string& error) {
    const std::optional<std::string> text = engine::FileIo::Read(path);
    if (!text) {
        error = "--races-from: cannot read '" + path + "'";
        return {};
    }
    std::vector<Options> races;
    std::istringstream lines(*text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!IsRaceLine(line)) continue;
        ParseResult parsed = ParseRaceLine(line, base);
        if (!parsed.error.empty()) {
            error = path + ":" + std::to_string(number) + ": " + parsed.error;
            return {};
        }
        if (races.size() == MAX_RACE_LINES) {
            error = path + ": more than " + std::to_string(MAX_RACE_LINES) + " races";
            return {};
        }
        races.push_back(std::move(parsed.options));
    }
    if (races.empty()) error = "--races-from: '" + path + "' lists no race";
    return races;
}

// What a fresh process starts with, for the hubs that outlive a scene (a single run resets the engine
// and the scenes itself).
void ResetGameHubs() {
    engine::Time::SetTimeScale(1.0f);
    engine::StaticState::ResetAll();
}

// An empty save in `folder`, claimed as a run claims its data folder; false when it cannot be held.
bool StartAfresh(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    engine::DataFolder::SetPath(folder);
    if (!engine::DataFolder::Unusable().empty() || !engine::DataFolder::Claim()) return false;
    ResetGameHubs();
    return true;
}

}  // namespace

std::vector<Options> BatchRaces(const Options& batch, std::string& error) {
    Options base = batch;
    base.racesFrom.clear();
    base.seeds.reset();
    if (!batch.racesFrom.empty()) return RacesOfFile(base, batch.racesFrom, error);
    std::vector<Options> races;
    if (!batch.seeds) return races;
    for (std::uint64_t seed = batch.seeds->first;; ++seed) {
        base.seed = seed;
        races.push_back(base);
        if (seed == batch.seeds->second) break;
    }
    return races;
}

int RunRaceBatch(const Options& batch, const std::function<int(const Options&)>& runOne) {
    std::string error;
    const std::vector<Options> races = BatchRaces(batch, error);
    if (!error.empty()) {
        std::fprintf(stderr, "racer: %s\n", error.c_str());
        return 2;
    }
    const std::string folder = engine::DataFolder::Path() + "/batch";
    int code = 0;
    for (const Options& race : races) {
        const int raced = StartAfresh(folder) ? runOne(race) : 3;
        std::fflush(stdout);
        if (code == 0) code = raced;
        if (StopSignal::Requested()) break;
    }
    return code;
}

}  // namespace app
