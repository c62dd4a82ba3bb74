/*
 * Turns command line words into an Options value and refuses values and combinations the game
 * cannot run. Parsing goes in two passes: a loop reads each word by its type into a copy of the
 * base options, then range and combination checks look at the finished result, so the order of
 * options on the line does not matter. Errors travel as text, an empty string meaning success, and
 * the first one found ends the work. The same parser serves a batch race, whose own options are
 * laid over those of the command line.
 */
#include "app/options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails the end test, and a value too large for T fails through ec. Spaces in front and a
// plus sign are refused too. After a failure `out` may already hold the leading digits (12 here),
// so callers must not use it.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// strtof needs a terminated string, which a view does not promise, hence the copy. Empty text is
// refused by hand, since strtof would stop at its start, which is also its end. "nan" and "inf" do
// parse, so the range checks have to test for finite values themselves.
bool ParseFloat(std::string_view text, float& out) {
    std::string copy(text);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size();
}

// Stage files are numbered from 1: "3" is the stage with the id "stage03"; other text is the id itself.
bool ParseStage(std::string_view text, std::string& id) {
    // A number is padded to two digits at least: 3 gives "stage03", 12 gives "stage12" and 100
    // gives "stage100". The buffer holds the five letters, the ten digits of the largest int and
    // the terminator.
    int number = 0;
    if (ParseNumber(text, number)) {
        // "-1" parses as a number, so it has to be refused here, before the test for a leading
        // dash below is reached.
        if (number < 0) return false;
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "stage%02d", number);
        id = buffer;
        return true;
    }
    id = text;
    // Text starting with a dash is taken for the next option, so "--stage --headless" is reported
    // as a missing stage instead of racing a stage of that name. The empty test comes first
    // because front() needs a character.
    return !id.empty() && text.front() != '-';
}

// The modes a stage can race; the race framework knows a few more that no screen offers.
constexpr std::array<std::string_view, 5> RACE_TYPES = {"Circuit", "LapKnockout", "SpeedTrap", "Checkpoints",
                                                        "Elimination"};

// The match is exact, capitals included: "circuit" is refused.
bool IsRaceType(std::string_view name) {
    for (std::string_view type : RACE_TYPES)
        if (name == type) return true;
    return false;
}

// Builds the shared wording for whole-number limits; with limits 1 and 50, a value of 60 gives
// "--laps must be from 1 to 50, not 60". Both limits are part of the range, as in the inRange test
// of CheckRanges.
std::string OutOfRange(std::string_view option, long long lo, long long hi, long long value) {
    return std::string(option) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not " + std::to_string(value);
}

// Returns the first complaint, or an empty string. The reaction time is checked even when no key
// driver was asked for. NaN compares false with both limits and would slip through them, which is
// why isfinite is tested first.
std::string CheckKeyDriver(const Options& o) {
    if (!std::isfinite(o.reaction) || o.reaction < 0.0f || o.reaction > MAX_REACTION_SECONDS)
        return "--reaction must be from 0 to " + std::to_string(static_cast<int>(MAX_REACTION_SECONDS)) +
               " seconds";
    if (o.keyDriver && !o.race && !o.quickRace && !o.stage)
        return "--key-driver goes with --race, --quick-race or --stage";
    // Needed besides the test above, because --race together with --screenshot passes that one
    // although it is a race in the window.
    if (o.keyDriver && (o.championship || !o.screenshot.empty()))
        return "--key-driver drives one headless race (not --championship or --screenshot)";
    if (o.missBrakeZones && !o.keyDriver) return "--miss-brake-zones goes with --key-driver";
    return {};
}

}  // namespace

// Stands outside the unnamed namespace, which is closed and opened again around it, so that code
// reading a races file can call it for each line. It expects the merged options: the kind of race
// may come from the command line while the line itself adds only a seed.
std::string CheckBatchRace(const Options& o) {
    const bool headlessRun = o.race || o.stage || o.quickRace || o.championship;
    if (!headlessRun || !o.screenshot.empty() || !o.uiScript.empty() || !o.trace.empty())
        return "a race of --races-from or --seeds is a headless --race, --stage, --quick-race or "
               "--championship (not --screenshot, --ui-script or --trace)";
    return {};
}

namespace {

// "FIRST-LAST" or a single seed.
bool ParseSeedRange(std::string_view text, std::pair<std::uint64_t, std::uint64_t>& range) {
    // The first dash splits the text: "1-100" gives 1 and 100, while "7" gives 7 to 7. Both ends
    // are unsigned, so "-5" fails on its empty first half and "1--5" on its second. The order of
    // the ends is not looked at here; CheckBatch refuses "9-3".
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        if (!ParseNumber(text, range.first)) return false;
        range.second = range.first;
        return true;
    }
    return ParseNumber(text.substr(0, dash), range.first) && ParseNumber(text.substr(dash + 1), range.second);
}

std::string CheckBatch(const Options& o) {
    if (o.racesFrom.empty() && !o.seeds) return {};
    if (!o.racesFrom.empty() && o.seeds) return "--races-from and --seeds: one or the other";
    // The order is tested first, as the unsigned subtraction would wrap if FIRST were the larger.
    // Both ends are raced, so the count is the difference plus one, and >= compares it without
    // adding: with a limit of 1000, 1-1000 differs by 999 and passes, 0-1000 differs by 1000 and
    // is refused. Adding the one would overflow for the full 64-bit range.
    if (o.seeds && (o.seeds->first > o.seeds->second || o.seeds->second - o.seeds->first >= MAX_SEED_RANGE))
        return "--seeds needs FIRST-LAST with FIRST at most LAST and at most " +
               std::to_string(MAX_SEED_RANGE) + " seeds";
    // A file's lines may name the run themselves; each is checked as it is read.
    return o.seeds ? CheckBatchRace(o) : std::string();
}

// Every value the parser accepted by its type, checked against what the game can run; empty when all fit.
std::string CheckRanges(const Options& o) {
    // Both ends belong to the range. The parameters are long long so that int options and their
    // limits compare without conversion trouble.
    auto inRange = [](long long value, long long lo, long long hi) { return value >= lo && value <= hi; };
    // -1 stands for "not given" and passes; 0 and other negative numbers are refused.
    if (o.frames != -1 && !inRange(o.frames, 1, MAX_FRAMES))
        return OutOfRange("--frames", 1, MAX_FRAMES, o.frames);
    if (!inRange(o.laps, 1, MAX_LAPS)) return OutOfRange("--laps", 1, MAX_LAPS, o.laps);
    if (!inRange(o.opponents, 0, MAX_OPPONENTS))
        return OutOfRange("--opponents", 0, MAX_OPPONENTS, o.opponents);
    if (!inRange(o.width, MIN_WIDTH, MAX_WIDTH)) return OutOfRange("--width", MIN_WIDTH, MAX_WIDTH, o.width);
    if (!inRange(o.height, MIN_HEIGHT, MAX_HEIGHT))
        return OutOfRange("--height", MIN_HEIGHT, MAX_HEIGHT, o.height);
    // As with the reaction time, NaN would pass both comparisons, so the finite test has to stay.
    if (!std::isfinite(o.screenshotAfter) || o.screenshotAfter < 0.0f ||
        o.screenshotAfter > MAX_SCREENSHOT_AFTER_SECONDS)
        return "--screenshot-after must be from 0 to " +
               std::to_string(static_cast<int>(MAX_SCREENSHOT_AFTER_SECONDS)) + " seconds";
    if (!IsRaceType(o.raceType))
        return "--race-type must be Circuit, LapKnockout, SpeedTrap, Checkpoints or Elimination, not '" +
               o.raceType + "'";
    // 0 is allowed here because it means racing until the window closes.
    if (o.races.has_value() && !inRange(*o.races, 0, MAX_RACES))
        return OutOfRange("--races", 0, MAX_RACES, *o.races);
    // The option is held as an optional, so even "--races 1", which equals the default, is noticed
    // without --autoplay.
    if (o.races.has_value() && (!o.autoplay || o.headless))
        return "--races needs --autoplay in the window (long unattended runs, memory and frame-time checks)";
    // An optional again: leaving the option out is fine, while giving it an empty name is an
    // error.
    if (o.dataDir.has_value() && o.dataDir->empty()) return "--data-dir needs a folder, not an empty name";
    if (o.lapReport && (!o.race || !o.screenshot.empty()))
        return "--lap-report goes with a headless --race (not with --screenshot)";
    if (o.headless && !o.screenshot.empty())
        return "--screenshot needs the window; it cannot be taken with --headless";
    if (std::string error = CheckKeyDriver(o); !error.empty()) return error;
    if (o.mirror && !o.timeTrial) return "--mirror goes with --time-trial";
    // A time trial chooses its own race type and number of opponents, so a second kind of run
    // beside it would contradict it.
    if (o.timeTrial && (o.race || o.quickRace || o.stage || o.championship))
        return "--time-trial is a run of its own (not with --race, --quick-race, --stage or --championship)";
    // Comes last, so a batch is judged only once the options shared by its races have passed the
    // checks above.
    if (std::string error = CheckBatch(o); !error.empty()) return error;
    return {};
}

}  // namespace

// The raw string is printed as it stands, line breaks and columns included. Its defaults and
// limits, such as "at most 50" laps, are typed by hand and not taken from the constants, so a
// changed constant needs the same change here. A closing parenthesis followed directly by a double
// quote would end the string early.
std::string Usage() {
    return R"(Usage: racer [options]

Without options the game opens in a window (or, with no display, runs a headless demo race).

  --help                     show this help
  --headless                 no window: simulate with a fixed frame time
  --frames N                 run the boot scene for N frames and exit
  --demo                     a headless demo race that prints its result
  --data-dir DIR             keep saves, preferences and logs in DIR
  --seed N                   random seed (default 1); the same seed replays the same race
  --language en|es           English or Spanish texts (default: the system's language)
  --race                     one race: --track NAME --race-type TYPE --opponents N --laps L
                             [--player-car KEY]; prints the finishing order and a RESULT line
  --track NAME               track of --race (see resources/Tracks)
  --race-type TYPE           Circuit (default), LapKnockout, SpeedTrap, Checkpoints or Elimination
  --opponents N              computer cars (default 7), at most the track's grid slots less one
  --laps L                   laps (default 3, at most 50)
  --player-car KEY           the player's car (see resources/PlayerVehicles)
  --autoplay                 the computer drives the player's car and presses through the screens
  --trace FILE               with --race: write every racer's position, up vector, speed, wheels on the
                             ground and state at every physics step from "GO!" on to FILE (CSV)
  --lap-report               with --race: after the race, print lap by lap the respawns, the penalties
                             (rear-end, CarCollision), the car-to-car contacts and the wall contacts of
                             the field, then each racer's totals (Markdown tables)
  --watch-ads                with --autoplay: watch every video offer on the way (pole position,
                             both doublings twice); the RESULT line adds doubled_coins= doubled_xp=
  --races N                  with --autoplay in the window: N quick races one after another (0: until
                             the window closes; default 1)
  --quick-race               boot -> menu -> quick race -> results -> menu
  --stage ID                 like --quick-race, but races championship stage ID: its number (3) or
                             its id (stage03, as in resources/Stages), from the season screen: the
                             stage must be open and the race costs one gas
  --championship             with --autoplay: the whole season as a player, from the menu: every
                             stage in order (up to 3 tries a stage that earns no star, the tank
                             filled before each), the next car the coins pay for bought in the garage
                             before each stage; one RACE line a race, then CHAMPIONSHIP
  --ui-script FILE           headless: from boot, run FILE's steps one a line and print the end STATE:
                             press NAME (a button's name or text), key NAME (Up, Down, Left, Right,
                             Return, Escape, Backspace or F9, as the keyboard), wait SECONDS,
                             clock +SECONDS (the wall clock moves on), drive (the computer races the
                             player's car to the end), expect TEXT (a text on screen), await TEXT
                             (time passes until the text shows), set NAME VALUE (a slider to a
                             number, a switch to on or off); '#' starts a comment. Exits 3 when a
                             step fails, 2 on a line it cannot read
  --screenshot FILE          save one frame of the window as PNG and exit (not with --headless; with
                             --race or --stage: of that race, in the window, its results or failure
                             panel kept up)
  --screenshot-after SECONDS simulated seconds before the screenshot (default 3, at most 3600)
  --width W --height H       window size (default 1280x720; 320x240 to 7680x4320)
  --fullscreen               start in fullscreen
  --key-driver               with --race, --quick-race or --stage: a keyboard player drives instead of
                             the computer: it holds the side key towards the road ahead and taps Down
                             when the brake prompt shows, reacting --reaction seconds late (the menus
                             are pressed through as with --autoplay)
  --reaction SECONDS         the key driver's reaction time (default 0.25, at most 2)
  --miss-brake-zones         with --key-driver: never answer a brake prompt (what a miss costs)
  --dev                      developer tools: a DEV button in the menu, and F9 opens the advert
                             test panel
  --past-tutorial            the save starts past the menu's first-run tutorial (as after it was
                             followed): the menu opens with every button free
  --time-trial               headless: the player's car alone on --track for --laps laps, the computer
                             driving, against the ghost of the best lap (--mirror: the other way round);
                             with --screenshot, in the window
  --races-from FILE          balancing runs in one process: each line of FILE is a race's options
                             (--track Forest --seed 2 ...) on top of the command line's, raced and
                             printed as a single run with them; '#' starts a comment. Each race starts
                             from a fresh save in the folder "batch" of the data folder
  --seeds FIRST-LAST         the same, the command line's race once for each seed from FIRST to LAST
)";
}

// Starts from `base` and overwrites what the arguments name; when an option is repeated, the last
// one counts. Switches are only ever turned on, so an argument list cannot undo one set in the
// base. On an error the options come back partly filled, so callers look at `error` before using
// them.
ParseResult ParseOptions(int argc, const char* const* argv, const Options& base) {
    ParseResult result;
    result.options = base;
    Options& o = result.options;
    // Starts at 1 because argv[0] is the program's name; a caller building its own list has to put
    // something in that place.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument whatever it looks like, which lets "--opponents -1" reach the
        // range check and its clearer message. Moving `i` on here keeps the loop from reading the
        // value as an option. It sets the error itself when nothing follows.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                result.error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Sets an error on both ways of failing, so callers need only keep the result. Just the
        // form of the number is judged here; its limits wait for CheckRanges.
        auto intValue = [&](int& out) {
            std::string_view v;
            if (!value(v)) return false;
            if (!ParseNumber(v, out)) {
                result.error = std::string(arg) + " needs a whole number, not '" + std::string(v) + "'";
                return false;
            }
            return true;
        };
        std::string_view v;
        // Whatever sets this to false must also leave a message in result.error, since the caller
        // sees nothing but the message. A new option has to keep to that.
        bool ok = true;
        // Names must match in full, so "--track=Forest" ends up as an unknown option: values are
        // given as the next argument.
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--demo") o.demo = true;
        else if (arg == "--frames") ok = intValue(o.frames);
        else if (arg == "--data-dir") { ok = value(v); o.dataDir = std::string(v); }
        else if (arg == "--seed") {
            // When the value is missing, value() has already written its message; the test for an
            // empty error keeps the line below from replacing it. The other options with a message
            // of their own follow the same pattern.
            ok = value(v) && ParseNumber(v, o.seed);
            if (!ok && result.error.empty())
                result.error = "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) +
                               ", not '" + std::string(v) + "'";
        }
        else if (arg == "--language") {
            ok = value(v);
            if (ok && v != "en" && v != "es") {
                ok = false;
                result.error = "--language needs en or es, not '" + std::string(v) + "'";
            }
            if (ok) o.language = v;
        }
        else if (arg == "--race") o.race = true;
        else if (arg == "--track") {
            // An empty name must be refused here, because later code reads an empty track as "none
            // given" and would quietly race on its default.
            ok = value(v) && !v.empty();
            if (ok) o.track = v;
            else if (result.error.empty())
                result.error = "--track needs the name of a track file in resources/Tracks, not an empty name";
        }
        else if (arg == "--race-type") { ok = value(v); o.raceType = v; }
        else if (arg == "--opponents") ok = intValue(o.opponents);
        else if (arg == "--laps") ok = intValue(o.laps);
        else if (arg == "--player-car") { ok = value(v); o.playerCar = v; }
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--dev") o.dev = true;
        else if (arg == "--trace") { ok = value(v); o.trace = v; }
        else if (arg == "--lap-report") o.lapReport = true;
        else if (arg == "--watch-ads") o.watchAds = true;
        else if (arg == "--races") ok = intValue(o.races.emplace());
        else if (arg == "--quick-race") o.quickRace = true;
        else if (arg == "--championship") o.championship = true;
        else if (arg == "--stage") {
            // Parsed into a local first, so o.stage gets a value only on success; other code takes
            // its mere presence as a request to race a stage.
            std::string id;
            ok = value(v) && ParseStage(v, id);
            if (ok) o.stage = id;
            else if (result.error.empty())
                result.error = "--stage needs a stage number or id, not '" + std::string(v) + "'";
        }
        else if (arg == "--ui-script") { ok = value(v); o.uiScript = v; }
        else if (arg == "--screenshot") { ok = value(v); o.screenshot = v; }
        else if (arg == "--screenshot-after") {
            ok = value(v) && ParseFloat(v, o.screenshotAfter);
            if (!ok && result.error.empty()) result.error = "--screenshot-after needs a number of seconds";
        }
        else if (arg == "--width") ok = intValue(o.width);
        else if (arg == "--height") ok = intValue(o.height);
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--key-driver") o.keyDriver = true;
        else if (arg == "--miss-brake-zones") o.missBrakeZones = true;
        else if (arg == "--reaction") {
            ok = value(v) && ParseFloat(v, o.reaction);
            if (!ok && result.error.empty()) result.error = "--reaction needs a number of seconds";
        }
        else if (arg == "--past-tutorial") o.pastTutorial = true;
        else if (arg == "--time-trial") o.timeTrial = true;
        else if (arg == "--mirror") o.mirror = true;
        else if (arg == "--races-from") { ok = value(v); o.racesFrom = v; }
        else if (arg == "--seeds") {
            // emplace() runs only once a value was found, and it makes o.seeds present even if the
            // text then fails to parse; the early return below keeps such a range from being
            // checked.
            ok = value(v) && ParseSeedRange(v, o.seeds.emplace());
            if (!ok && result.error.empty()) result.error = "--seeds needs FIRST-LAST, such as 1-100";
        }
        else {
            // Bare words land here too, as there are no arguments without an option name.
            result.error = "unknown option '" + std::string(arg) + "'";
            ok = false;
        }
        // Stops at the first bad argument, which also skips the checks after the loop, so their
        // message cannot hide this one.
        if (!ok) return result;
    }
    // Runs once everything is read, so "--mirror --time-trial" is as good as the other way round.
    // The base's values are checked along with the new ones.
    result.error = CheckRanges(o);
    return result;
}

}  // namespace app
