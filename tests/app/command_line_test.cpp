/*
 * Checks the racer program's command line at two levels: app::ParseOptions called directly, and
 * the built binary run as a child process. A refused option shows as a message in the parser's
 * error text, or as exit code 2 from the process. Pure value checks use the parser, while cases
 * that depend on the track, the data folder or a signal need a real run. The stop cases start the
 * binary through fork and two pipes, because they must send a signal while it is still going and
 * then collect its exit code and output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "app/options.h"
#include "engine/temp_folder.h"
#include "support/command_run.h"

namespace {

using RunResult = test_support::CommandRun;

// The arguments are pasted into one shell command, so a caller must quote a value that the shell
// could split. Standard error is merged into the output, which lets a case search for log lines
// and error messages in the same string.
RunResult RunRacer(const std::string& args) {
    return test_support::RunCommand(std::string(RACER_BINARY) + " " + args + " 2>&1");
}

TEST(CommandLineTest, HelpListsTheOptionsAndUnknownOptionsExitWithTwo) {
    RunResult help = RunRacer("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Only the presence of each text is checked, so the help may change its order and layout
    // freely.
    for (const char* option :
         {"--headless", "--frames", "--data-dir", "--race", "--seed", "--autoplay", "--watch-ads",
          "--lap-report", "--ui-script", "stage03", "--language en|es", "key NAME"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    RunResult bad = RunRacer("--no-such-option");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown option '--no-such-option'"), std::string::npos);
    // A missing value and a value that is no number end the same way as an unknown option, with
    // code 2.
    EXPECT_EQ(RunRacer("--frames").exitCode, 2);
    EXPECT_EQ(RunRacer("--frames ten").exitCode, 2);
}

TEST(CommandLineTest, HeadlessBootRunsTheRequestedFrames) {
    const test_support::TempFolder dir;
    RunResult r = RunRacer("--headless --frames 10 --data-dir " + dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Ran 10 frames"), std::string::npos) << r.output;
}

TEST(CommandLineTest, ParsesValuesIntoOptions) {
    const char* argv[] = {
        "racer",  "--headless",  "--race", "--track", "Harbour", "--opponents", "3",
        "--laps", "2",           "--seed", "99",      "--stage", "4",           "--screenshot-after",
        "1.5",    "--watch-ads", "--dev"};
    app::ParseResult r = app::ParseOptions(static_cast<int>(std::size(argv)), argv);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless && r.options.race);
    EXPECT_EQ(r.options.track, "Harbour");
    EXPECT_EQ(r.options.opponents, 3);
    EXPECT_EQ(r.options.laps, 2);
    EXPECT_EQ(r.options.seed, 99u);
    // The number is turned into an id with two digits, so "--stage 4" is kept as "stage04".
    EXPECT_EQ(r.options.stage, "stage04");
    EXPECT_FLOAT_EQ(r.options.screenshotAfter, 1.5f);
    EXPECT_TRUE(r.options.watchAds);
    EXPECT_TRUE(r.options.dev);
    const char* plain[] = {"racer", "--headless"};
    EXPECT_FALSE(app::ParseOptions(2, plain).options.dev) << "the developer tools are never on by default";
}

// A bare number is padded to two digits, "3" to "stage03", while 12 already has them and a full id
// passes unchanged. A negative number and an empty value get the same message as each other.
TEST(CommandLineTest, StageIsTakenByNumberOrById) {
    struct Case {
        const char* value;
        const char* id;  // nullptr: refused
    };
    const Case cases[] = {
        {"3", "stage03"},       {"12", "stage12"}, {"stage03", "stage03"},
        {"stage12", "stage12"}, {"-1", nullptr},   {"", nullptr},
    };
    for (const Case& c : cases) {
        const char* argv[] = {"racer", "--headless", "--stage", c.value};
        app::ParseResult r = app::ParseOptions(static_cast<int>(std::size(argv)), argv);
        if (c.id == nullptr) {
            EXPECT_NE(r.error.find("--stage needs a stage number or id"), std::string::npos) << c.value;
        } else {
            EXPECT_TRUE(r.error.empty()) << c.value << ": " << r.error;
            EXPECT_EQ(r.options.stage, c.id) << c.value;
        }
    }
}

}  // namespace

// A value beyond a limit must give an error that names the limits: 0 laps is refused, not raised
// to 1. The later rows refuse options that are fine alone but do not go together.
TEST(CommandLineTest, ValuesOutsideTheirRangeAreRefusedNotCutToFit) {
    struct Case {
        std::vector<const char*> args;
        const char* message;  // part of the error
    };
    // Some rows aim at traps in number parsing. 18446744073709551616 is one more than 64 unsigned
    // bits can hold and would wrap to 0, and -1 would wrap to the largest seed. A nan compares
    // false with everything, so a plain "below the least or above the most" test would let it
    // through. The lower-case "circuit" shows that race types must match in case.
    const Case cases[] = {
        {{"--laps", "0"}, "--laps must be from 1 to 50"},
        {{"--laps", "-2"}, "--laps must be from 1 to 50"},
        {{"--laps", "1000000000"}, "--laps must be from 1 to 50"},
        {{"--opponents", "-1"}, "--opponents must be from 0 to 31"},
        {{"--opponents", "50"}, "--opponents must be from 0 to 31"},
        {{"--frames", "0"}, "--frames must be from 1"},
        {{"--screenshot-after", "nan"}, "--screenshot-after must be from 0 to 3600"},
        {{"--screenshot-after", "inf"}, "--screenshot-after must be from 0 to 3600"},
        {{"--screenshot-after", "-1"}, "--screenshot-after must be from 0 to 3600"},
        {{"--width", "0"}, "--width must be from 320 to 7680"},
        {{"--height", "100000"}, "--height must be from 240 to 4320"},
        {{"--race-type", "Drift"}, "--race-type must be Circuit, LapKnockout"},
        {{"--race-type", "circuit"}, "--race-type must be Circuit, LapKnockout"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "1.5"}, "--seed needs a whole number from 0 to 18446744073709551615, not '1.5'"},
        {{"--track", ""}, "--track needs the name of a track file in resources/Tracks, not an empty name"},
        {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs the window"},
        {{"--headless", "--lap-report"}, "--lap-report goes with a headless --race"},
        {{"--race", "--lap-report", "--screenshot", "shot.png"}, "--lap-report goes with a headless --race"},
        {{"--autoplay", "--races", "-1"}, "--races must be from 0 to 100000"},
        {{"--autoplay", "--races", "100001"}, "--races must be from 0 to 100000"},
        {{"--races", "3"}, "--races needs --autoplay in the window"},
        {{"--headless", "--autoplay", "--races", "3"}, "--races needs --autoplay in the window"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"racer"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        app::ParseResult r = app::ParseOptions(static_cast<int>(argv.size()), argv.data());
        // The failure text reads the first two arguments, so each row needs at least two.
        EXPECT_NE(r.error.find(c.message), std::string::npos)
            << c.args[0] << " " << c.args[1] << ": " << r.error;
    }
    // The limits themselves are allowed: 50 laps and 0 opponents pass with each of these race
    // types.
    for (const char* type : {"Circuit", "LapKnockout", "SpeedTrap", "Checkpoints", "Elimination"}) {
        const char* argv[] = {"racer", "--race-type", type, "--laps", "50", "--opponents", "0"};
        EXPECT_TRUE(app::ParseOptions(static_cast<int>(std::size(argv)), argv).error.empty()) << type;
    }
    // Both ends of the range pass here because --autoplay is given without --headless, the one
    // pairing --races accepts.
    for (const char* races : {"0", "1", "100000"}) {
        const char* argv[] = {"racer", "--autoplay", "--races", races};
        app::ParseResult r = app::ParseOptions(static_cast<int>(std::size(argv)), argv);
        EXPECT_TRUE(r.error.empty()) << races << ": " << r.error;
        EXPECT_EQ(r.options.races, std::stoi(races));
    }
}

// 15 is within the parser's own range of 0 to 31, so it can be refused only against the chosen
// track, whose limit is 9. That is why this case runs the program instead of calling the parser.
TEST(CommandLineTest, OpponentsBeyondTheTracksGridExitWithTwo) {
    const test_support::TempFolder dir;
    RunResult r = RunRacer("--headless --race --track Forest --opponents 15 --data-dir " + dir.Path());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--opponents must be at most 9 on Forest"), std::string::npos) << r.output;
}

TEST(CommandLineTest, AnUnusableDataFolderIsAnErrorBeforeAnythingRuns) {
    const std::string file = testing::TempDir() + "racer_cli_not_a_folder";
    std::fclose(std::fopen(file.c_str(), "w"));
    // One name of 300 characters is longer than common file systems allow (255 bytes), so creating
    // the folder fails.
    const std::string tooLong = testing::TempDir() + std::string(300, 'd');
    std::string deep = testing::TempDir();
    // Each name of 200 characters is acceptable by itself. Twenty of them with their slashes add
    // 4020 characters, so here it is the length of the whole path that is refused, with its own
    // message.
    for (int i = 0; i < 20; ++i) deep += std::string(200, 'e') + "/";
    struct Case {
        std::string folder;
        const char* message;
    };
    const Case cases[] = {
        {file, "is not a folder"},
        {tooLong, "cannot create the data folder"},
        {deep, "characters long"},
    };
    for (const Case& c : cases) {
        RunResult r = RunRacer("--headless --race --data-dir '" + c.folder + "'");
        EXPECT_EQ(r.exitCode, 2) << c.message << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // The command asks for a race, so a RESULT in the output would mean that it ran in spite
        // of the bad folder.
        EXPECT_EQ(r.output.find("RESULT"), std::string::npos) << r.output;
    }
}

// Everything left to read on `fd`, appended to `text`, up to the writer's end.
void ReadToEnd(int fd, std::string& text) {
    // A read gives 0 once the last write end is closed and a negative number on failure, and both
    // end the loop. The caller must therefore have closed its own write end first, or this waits
    // forever.
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
}

// Starts racer with `args`, sends `signal` once it is under way and returns how it ended and what it printed.
// Under way means its log has said that a scene is loaded: the handler went in before any scene, and the
// runs the cases start last far longer than that, so the signal always finds them running.
RunResult StopWith(const std::vector<std::string>& args, int signal) {
    // The log and the output have separate pipes, so the log can be watched for the start of the
    // run while the output is kept for the result.
    int out[2];
    int log[2];
    // An exit code of -1 means that no normal exit was seen, here because the run never started.
    if (pipe(out) != 0) return {-1, {}};
    if (pipe(log) != 0) return {-1, {}};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(log[1], STDERR_FILENO);
        close(out[0]);
        close(log[0]);
        // execv wants pointers to non-const characters and a null at the end, hence the casts and
        // the last push. The characters still belong to `args`.
        std::vector<char*> argv = {const_cast<char*>(RACER_BINARY)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(RACER_BINARY, argv.data());
        // Reached only when execv fails. _exit ends the copied process without running the test
        // program's exit handlers or flushing its buffers a second time.
        _exit(127);
    }
    // The parent gives up its write ends, since a pipe reports its end only when no writer is
    // left.
    close(out[1]);
    close(log[1]);
    std::string logged;
    char buffer[256];
    // The whole collected text is searched each time because the message may arrive split over two
    // reads.
    const auto underWay = [&logged] { return logged.find("' loaded") != std::string::npos; };
    // The message is looked for before each read, so the loop does not block on another read once
    // it has come. It also ends if the child closes its log without ever saying it.
    for (ssize_t n; !underWay() && (n = read(log[0], buffer, sizeof buffer)) > 0;)
        logged.append(buffer, static_cast<size_t>(n));
    kill(child, signal);
    // The log is drained before the output: a run that keeps logging as it stops never waits on a full pipe.
    ReadToEnd(log[0], logged);
    close(log[0]);
    RunResult r{-1, {}};
    ReadToEnd(out[0], r.output);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by the signal has no exit code and keeps the -1, which tells it apart from
    // one that handled the signal.
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

TEST(CommandLineTest, HeadlessRunsStopCleanlyOnTerminateAndInterrupt) {
    // A folder of its own: the game holds a lock on its data folder, and other checkouts' suites run
    // these cases too.
    const test_support::TempFolder dir;
    struct Case {
        std::vector<std::string> args;
        int signal;
        const char* line;
        int code;
    };
    // The expected codes follow the shell's custom of 128 plus the signal number: 128 + 15 is 143
    // for SIGTERM and 128 + 2 is 130 for SIGINT.
    const Case cases[] = {
        {{"--headless", "--frames", "10000000"}, SIGTERM, "STOPPED by SIGTERM: the boot scene", 143},
        {{"--headless", "--frames", "10000000"}, SIGINT, "STOPPED by SIGINT: the boot scene", 130},
        {{"--headless", "--race", "--laps", "50", "--autoplay"},
         SIGTERM,
         "STOPPED by SIGTERM: the race",
         143},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // One folder can serve the cases in turn, because StopWith waits for each run to end
        // before the next one starts.
        args.insert(args.end(), {"--data-dir", dir.Path()});
        const RunResult r = StopWith(args, c.signal);
        EXPECT_EQ(r.exitCode, c.code) << c.line << " (-1: killed by the signal)\n" << r.output;
        EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("RESULT"), std::string::npos) << r.output;
    }
}
