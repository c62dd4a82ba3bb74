#pragma once
// The time trial's read-out on the race HUD: the lap time against the ghost's at the latest timed gate
// (ahead in green, behind in red), the last lap and the ghost's lap. Hidden in every other race.

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct RaceResult;
struct TimeTrialLapTime;
struct TimeTrialSplit;

class TimeTrialHud : public engine::Component {
public:
    // Set by the screen builder; a missing widget leaves its read-out idle.
    engine::SceneObject* panel = nullptr;
    engine::Text* ghostSplitText = nullptr;
    engine::Text* lastLapText = nullptr;
    engine::Text* ghostLapText = nullptr;
    engine::SceneObject* finish = nullptr;  // the way back to the menu, once the laps are done
    engine::Color ahead = engine::Color::Green(), behind = engine::Color::Red(),
                  even = engine::Color::White();

    static constexpr const char* NO_TIME = "--:--:--";

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void BackToMenu();
    static constexpr const char* MENU_SCENE = "MainMenu";

private:
    void GhostReady(float lapSeconds);
    void Finished(const RaceResult& result);
    void Split(const TimeTrialSplit& split);
    void LapTimed(const TimeTrialLapTime& lap);
    void WriteTime(engine::Text* text, float seconds);

    std::string scratch_;
};

}  // namespace game
