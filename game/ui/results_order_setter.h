#pragma once
// The finishing order on the results pop-up: one row per racer (place, name, race time or how the racer
// stands), the player's row picked out, and the player's best lap. Filled when the race ends for the
// player, and again whenever another racer crosses the line while the results are up, so the times of
// the cars still driving come in as they finish.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Text;
}

namespace game {

class Statistics;

class ResultsOrderSetter : public engine::Component {
public:
    // One row of the list; the pop-up builds as many as the grid can hold, extra ones stay empty.
    struct Row {
        engine::Text* place = nullptr;
        engine::Text* name = nullptr;
        engine::Text* time = nullptr;
    };
    std::vector<Row> rows;
    engine::Text* bestLap = nullptr;
    engine::Color textColor = engine::Color::White();
    engine::Color dimColor{0.72f, 0.76f, 0.84f, 1.0f};
    engine::Color playerColor{1.0f, 0.55f, 0.12f, 1.0f};
    engine::Color outColor{0.92f, 0.30f, 0.28f, 1.0f};

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Fill(int pos, int stars);

private:
    void MakeRoomForTheField();
    void FillRows();
    int CountFinished() const;

    std::vector<Statistics*> racers_;
    int finishedShown_ = -1;  // racers finished when the rows were last filled; -1 before the race ends
};

}  // namespace game
