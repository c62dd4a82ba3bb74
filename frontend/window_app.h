#pragma once
// The game in a window: SDL2 + OpenGL 3.3 + Dear ImGui, driving the same frame loop as headless runs.

#include <cstdint>
#include <functional>
#include <string>

namespace frontend {

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string screenshotPath;  // when set: save one frame after screenshotAfter simulated seconds, exit
    float screenshotAfter = 3.0f;
    bool watchAds = false;  // with autoplay: take every video offer on the way
    bool autoplay = false;  // the computer drives and presses through the screens (for screenshots)
    int races = 1;          // with autoplay: quick races one after another (0: until the window closes)
    std::string stage;      // with autoplay: this season stage (its id) instead of a quick race
    // Races of a screenshot run are seeded with this, so the same command saves the same picture; in play
    // every race draws its own seed from the clock.
    std::uint64_t seed = 1;
    // One race straight after boot instead of the menus (--race in a window): the track scene, the race
    // type, opponents, laps and the player's car, as the headless --race takes them.
    bool race = false;
    std::string track = "Harbour";
    std::string raceType = "Circuit";
    int opponents = 7;
    int laps = 3;
    std::string playerCar;
    // Asked after each frame's events: true ends the run at that frame, as closing the window does (a
    // SIGTERM caught by the program).
    std::function<bool()> stopRequested;
};

// True when a display can be opened (SDL video initialises).
bool DisplayAvailable();
// Runs until the window closes; returns the process exit code.
int RunWindow(const WindowConfig& config);

}  // namespace frontend
