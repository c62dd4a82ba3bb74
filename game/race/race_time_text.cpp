#include "game/race/race_time_text.h"

#include <fmt/format.h>

#include <cmath>

namespace game::RaceTimeText {

int Format(float time, char* out, int capacity) {
    if (capacity <= 0) return 0;
    const float t = time > 0.0f ? time : 0.0f;  // a countdown that ran past zero reads 00:00:00
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int seconds = static_cast<int>(t) % 60;
    const int hundredths = static_cast<int>(t * 100.0f) % 100;
    // format_to_n writes into the caller's buffer and allocates nothing, so the HUD may call it each frame.
    const auto written = fmt::format_to_n(out, static_cast<std::size_t>(capacity - 1), "{:02}:{:02}:{:02}",
                                          minutes, seconds, hundredths);
    *written.out = '\0';
    return static_cast<int>(written.out - out);
}

void Format(float time, std::string& out) {
    char buffer[32];
    out.assign(buffer, static_cast<std::size_t>(Format(time, buffer, static_cast<int>(sizeof buffer))));
}

std::string Format(float time) {
    char buffer[32];
    const int length = Format(time, buffer, static_cast<int>(sizeof buffer));
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace game::RaceTimeText
