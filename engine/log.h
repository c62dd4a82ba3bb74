#pragma once
// Engine log: levelled lines to stderr and to "log.txt" in the data folder.
// Tests capture it with LogCapture to assert on the messages the game writes.

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Write(LogLevel level, std::string_view text);
// Whether a line of this level goes anywhere (a capture is listening, or it reaches the minimum level);
// the helpers below check it first, so a switched-off debug line costs no formatting.
bool WouldWrite(LogLevel level);

// Formats on the stack (lines up to 500 bytes build no string: a brake zone logs one mid-race).
template <class... A>
void WriteFormatted(LogLevel level, fmt::format_string<A...> f, A&&... a) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
    Write(level, std::string_view(line.data(), line.size()));
}

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    if (WouldWrite(LogLevel::Debug)) WriteFormatted(LogLevel::Debug, f, std::forward<A>(a)...);
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    if (WouldWrite(LogLevel::Info)) WriteFormatted(LogLevel::Info, f, std::forward<A>(a)...);
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    if (WouldWrite(LogLevel::Warning)) WriteFormatted(LogLevel::Warning, f, std::forward<A>(a)...);
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    if (WouldWrite(LogLevel::Error)) WriteFormatted(LogLevel::Error, f, std::forward<A>(a)...);
}

// Lines below this level (Info by default) are dropped (cheap to call in hot paths when off).
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();
// Mirrors every line to stderr when true (the default); tests and benchmarks switch it off.
void SetEchoToStderr(bool echo);
bool EchoToStderr();
// Opens (appending) the log file; called once the data folder is known. Empty path closes it. A file
// grown past 1 MiB is first moved aside to "<path>.old".
void SetFile(const std::string& path);
}  // namespace Log

// While alive, records every line written (from any level) so a test can look for it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    LogCapture* previous_;
};

}  // namespace engine
