#pragma once
// A URL opener that only writes down what the game asked to open; installed for its own lifetime.

#include <string>
#include <vector>

#include "engine/device.h"

namespace testsupport {

class RecordingUrlOpener : public engine::UrlOpener {
public:
    RecordingUrlOpener() { engine::Device::SetUrlOpener(this); }
    ~RecordingUrlOpener() override { engine::Device::SetUrlOpener(nullptr); }
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    bool Open(const std::string& url) const override {
        opened.push_back(url);
        return true;
    }
    mutable std::vector<std::string> opened;
};

}  // namespace testsupport
