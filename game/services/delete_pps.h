#pragma once
// Developer tool: empties the preference store (language, rating answer, control type, the start times
// of wall-clock waits, ...) when `deletePrefs` is set, once. Coins and progress are in the save store and
// stay.

#include "engine/component.h"

namespace game {

class DeletePPs : public engine::Component {
public:
    // "delete" in the scene data; a keyword in C++.
    bool deletePrefs = false;

    void OnFrame() override;
};

}  // namespace game
