#pragma once
// Saves what the window shows as a PNG in the data folder: when `capture` is set (a developer switch)
// or the screenshot key (F12) goes down. This component decides the file name; the front end takes the
// request and saves the next drawn frame. Lives for the whole run.

#include <string>

#include "engine/component.h"

namespace game {

class CaptureScreenshot : public engine::Component {
public:
    // Without the ".png"; empty for a name made of the local date and time.
    std::string captureName;
    bool capture = false;

    void OnStart() override;
    void OnFrame() override;

    // The file the next capture goes to, in the data folder.
    std::string NextPath() const;
};

}  // namespace game
