#pragma once
// Runs the built racer binary for the whole menu flow in a fresh data folder and reads back what it
// printed and what it saved.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "engine/data_folder.h"
#include "engine/prefs.h"
#include "engine/temp_folder.h"
#include "game/progression/serialization_manager.h"
#include "game/services/races_finished.h"
#include "support/command_run.h"

// What a command printed on its standard output, and how it exited.
using ProcessRun = test_support::CommandRun;
inline constexpr auto& RunProcess = test_support::RunCommand;

// The racer binary in an English locale with its data in `folder`, then `arguments`.
inline std::string RacerCommand(const test_support::TempFolder& folder, const std::string& arguments) {
    return "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 '" RACER_BINARY "' --data-dir '" + folder.Path() +
           "' " + arguments;
}

// A player past the menu tutorial: the trips of the other tests go straight to the button they press.
// The tutorial's own tests start from an empty folder instead.
inline void PastTheTutorial(const test_support::TempFolder& folder) {
    engine::DataFolder::SetPath(folder.Path());
    game::SerializationManager::SaveFile("tutorial_currentState", 3);
}

// A player past the tutorial and a new player's first races, whom the menus may show an advert or ask
// for a rating.
inline void PastTheFirstRaces(const test_support::TempFolder& folder) {
    PastTheTutorial(folder);
    engine::Prefs::Reload();
    engine::Prefs::SetInt(game::RacesFinished::KEY, game::RacesFinished::NEW_PLAYER_RACES);
}

struct FlowRun {
    int exitCode = -1;
    std::string output;
    // From the RESULT line.
    bool parsed = false;
    int position = 0;
    std::string state;
    std::string time;
    int stars = -1;
    int coins = -1;
    int xp = -1;
    // With --watch-ads: what the doubling videos added.
    int doubledCoins = -1;
    int doubledXp = -1;
    std::string line;
};

class FlowTest : public ::testing::Test {
protected:
    FlowTest() { PastTheTutorial(data_); }

    // `arguments` after the data folder's; the environment forces an English locale unless told.
    FlowRun Run(const std::string& arguments) { return RunIn(data_, arguments); }
    static FlowRun RunIn(const test_support::TempFolder& folder, const std::string& arguments) {
        const std::string errors = " 2>'" + folder.File("stderr.txt") + "'";
        const ProcessRun process =
            RunProcess(RacerCommand(folder, "--headless --autoplay " + arguments) + errors);
        FlowRun run;
        run.exitCode = process.exitCode;
        run.output = process.output;

        static const std::regex RESULT(
            R"(^RESULT position=(\d+) state=(Complete|KnockedOut) time=(\d\d:\d\d:\d\d) stars=(\d) )"
            R"(coins=\+(\d+) xp=\+(\d+)(?: doubled_coins=\+(\d+) doubled_xp=\+(\d+))?$)",
            std::regex::multiline);
        std::smatch match;
        if (std::regex_search(run.output, match, RESULT)) {
            run.parsed = true;
            run.position = std::stoi(match[1]);
            run.state = match[2];
            run.time = match[3];
            run.stars = std::stoi(match[4]);
            run.coins = std::stoi(match[5]);
            run.xp = std::stoi(match[6]);
            if (match[7].matched) {
                run.doubledCoins = std::stoi(match[7]);
                run.doubledXp = std::stoi(match[8]);
            }
            run.line = match[0];
        }
        return run;
    }
    std::string Errors() const {
        std::FILE* file = std::fopen(data_.File("stderr.txt").c_str(), "r");
        if (file == nullptr) return {};
        std::string text;
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), file) != nullptr)
            text += buffer.data();
        std::fclose(file);
        // The end says why a run failed.
        return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
    }
    // A value the run saved, read the way the game reads it.
    int Saved(const char* key, int fallback) {
        engine::DataFolder::SetPath(data_.Path());
        return game::SerializationManager::ReadFileInt(key, fallback);
    }

    // The player owns and drives car `id` (the catalogue's "car_hyper"...) in the next run.
    void SelectCar(const std::string& id) {
        engine::DataFolder::SetPath(data_.Path());
        game::SerializationManager::SaveFile("selected_car_rookie", false);
        game::SerializationManager::SaveFile("selected_" + id, true);
    }

    // Stage `id` is open on the season screen in the next run, as if the stage before it were won.
    void Unlock(const std::string& id) {
        engine::DataFolder::SetPath(data_.Path());
        game::SerializationManager::SaveFile(id + "_unlocked", true);
    }

    test_support::TempFolder data_;
};
