#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "app/options.h"

namespace {

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunRacer(const std::string& args) {
    std::string command = std::string(RACER_BINARY) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLineTest, HelpListsTheOptionsAndUnknownOptionsExitWithTwo) {
    RunResult help = RunRacer("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--data-dir", "--race", "--seed", "--autoplay", "--watch-ads", "--ui-script",
          "stage03", "--language en|es", "key NAME"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    RunResult bad = RunRacer("--no-such-option");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown option '--no-such-option'"), std::string::npos);
    EXPECT_EQ(RunRacer("--frames").exitCode, 2);
    EXPECT_EQ(RunRacer("--frames ten").exitCode, 2);
}

TEST(CommandLineTest, HeadlessBootRunsTheRequestedFrames) {
    std::string dir = testing::TempDir() + "racer_cli_data";
    RunResult r = RunRacer("--headless --frames 10 --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Ran 10 frames"), std::string::npos) << r.output;
}

TEST(CommandLineTest, ParsesValuesIntoOptions) {
    const char* argv[] = {"racer", "--headless", "--race", "--track", "Harbour", "--opponents", "3",
                          "--laps", "2", "--seed", "99", "--stage", "4", "--screenshot-after", "1.5",
                          "--watch-ads", "--dev"};
    app::ParseResult r = app::ParseOptions(static_cast<int>(std::size(argv)), argv);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless && r.options.race);
    EXPECT_EQ(r.options.track, "Harbour");
    EXPECT_EQ(r.options.opponents, 3);
    EXPECT_EQ(r.options.laps, 2);
    EXPECT_EQ(r.options.seed, 99u);
    EXPECT_EQ(r.options.stage, "stage04");
    EXPECT_FLOAT_EQ(r.options.screenshotAfter, 1.5f);
    EXPECT_TRUE(r.options.watchAds);
    EXPECT_TRUE(r.options.dev);
    const char* plain[] = {"racer", "--headless"};
    EXPECT_FALSE(app::ParseOptions(2, plain).options.dev) << "the developer tools are never on by default";
}

TEST(CommandLineTest, StageIsTakenByNumberOrById) {
    struct Case {
        const char* value;
        const char* id;  // nullptr: refused
    };
    const Case cases[] = {
        {"3", "stage03"}, {"12", "stage12"}, {"stage03", "stage03"}, {"stage12", "stage12"},
        {"-1", nullptr},  {"", nullptr},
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
