#pragma once
// The menu's time-trial pop-up: picks a track and direction among those the player has raced (a best
// lap is stored for them; the first track when none is yet) and a car among the owned ones, then
// launches the time trial: three laps alone, nothing spent and nothing paid.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class TimeTrialSetter : public engine::Component {
public:
    static constexpr int LAPS = 3;

    // Set by the screen builder.
    engine::SceneObject* popUp = nullptr;
    engine::Text* trackText = nullptr;
    engine::Text* carText = nullptr;
    std::vector<std::string> tracks;  // every track's name, in catalogue order

    void OnStart() override;
    void Open();
    void NextTrack();
    void NextCar();
    void Launch();

    // What the pop-up offers: track scenes ("Harbour", "Canyon Mirror") and car keys.
    const std::vector<std::string>& Scenes() const { return scenes_; }
    const std::vector<std::string>& Cars() const { return cars_; }

private:
    void Show();

    std::vector<std::string> scenes_, cars_;
    std::size_t scene_ = 0, car_ = 0;
};

}  // namespace game
