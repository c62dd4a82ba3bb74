#pragma once
// The command line of `racer`.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace app {

// Ranges of the numeric options; a value outside is refused (exit 2), never cut to fit.
inline constexpr int MAX_FRAMES = 10'000'000;
inline constexpr int MAX_LAPS = 50;
// The most any track's grid holds, less the player; a smaller grid is checked once the track is known.
inline constexpr int MAX_OPPONENTS = 31;
inline constexpr int MIN_WIDTH = 320;
inline constexpr int MAX_WIDTH = 7680;
inline constexpr int MIN_HEIGHT = 240;
inline constexpr int MAX_HEIGHT = 4320;
inline constexpr float MAX_SCREENSHOT_AFTER_SECONDS = 3600.0f;
// Quick races an unattended window chains; 0 stands for no end (until the window closes).
inline constexpr int MAX_RACES = 100'000;
// The longest reaction time of the keyboard driver (seconds).
inline constexpr float MAX_REACTION_SECONDS = 2.0f;
// The most seeds one --seeds range races.
inline constexpr std::uint64_t MAX_SEED_RANGE = 100'000;

struct Options {
    bool help = false;
    bool headless = false;
    bool demo = false;                   // headless demo race (what `make run` shows without a display)
    int frames = -1;                     // run the boot scene for N frames then exit
    std::optional<std::string> dataDir;  // unset: the XDG default
    std::uint64_t seed = 1;
    std::string language;  // "en" or "es"; empty: the system's language
    // A single race, set up as a launch would.
    bool race = false;
    std::string track;
    std::string raceType = "Circuit";
    int opponents = 7;
    int laps = 3;
    std::string playerCar;
    bool autoplay = false;   // the computer drives the player's car and presses through the screens
    std::string trace;       // CSV of every racer at every step of --race
    bool lapReport = false;  // after --race: respawns, penalties and contacts lap by lap
    bool watchAds = false;   // ... and takes every video offer on the way
    // With autoplay in the window: quick races one after another (0: until the window closes); unset: one.
    std::optional<int> races;
    // The whole flow: boot -> menu -> race -> results -> menu.
    bool quickRace = false;
    std::optional<std::string> stage;  // the stage's id ("stage03"), also when given by number
    // Every stage of the season in order, buying faster cars on the way, until the last one is won.
    bool championship = false;
    // A script of presses, waits and checks run through the menus from boot (headless).
    std::string uiScript;
    // Window.
    std::string screenshot;
    float screenshotAfter = 3.0f;  // simulated seconds
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Developer tools: the DEV button in the menu, the advert test panel on F9.
    bool dev = false;
    // A keyboard player drives the player's car (side keys and the brake prompt), reacting late by
    // `reaction` seconds; with `missBrakeZones` it never answers a brake prompt.
    bool keyDriver = false;
    float reaction = 0.25f;
    bool missBrakeZones = false;
    // The save starts past the menu's first-run tutorial, as for a player who has done it.
    bool pastTutorial = false;
    // A time trial (--track, --laps, --mirror for the other way round): alone against the best lap's ghost.
    bool timeTrial = false;
    bool mirror = false;
    // Balancing runs: many headless races in one process, each from a fresh save. A file of races, one
    // race's options a line on top of these; or these options raced once for each seed of a range.
    std::string racesFrom;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> seeds;  // first and last, both raced
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

// `base` holds the values of the options the command line leaves out (a batch's race lines start from the
// batch's own).
ParseResult ParseOptions(int argc, const char* const* argv, const Options& base = {});
std::string Usage();
// Why these options cannot be one race of a batch (--races-from, --seeds); empty when they can.
std::string CheckBatchRace(const Options& options);

}  // namespace app
