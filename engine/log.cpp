#include "engine/log.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Each run appends; past this size the old log is moved to "<file>.old" so the folder cannot fill up.
constexpr off_t LOG_FILE_LIMIT_BYTES = 1 << 20;

void RotateIfLarge(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && info.st_size > LOG_FILE_LIMIT_BYTES) {
        std::rename(path.c_str(), (path + ".old").c_str());
    }
}

struct LogState {
    LogLevel minimumLevel = LogLevel::Info;  // debug lines are for when a developer asks for them
    bool echoToStderr = true;
    std::FILE* file = nullptr;
    // The innermost capture alive; each capture links to the one it shadows.
    LogCapture* capture = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

void WriteToFile(std::FILE* file, LogLevel level, std::string_view text) {
    // The file is for reading a player's run afterwards, so it carries the local time.
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(file, "%s %s %.*s\n", stamp, LevelName(level), static_cast<int>(text.size()), text.data());
    // Flushed per line: the last lines before a crash are the ones worth having.
    std::fflush(file);
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // A capture sees every line, whatever the minimum level, so tests do not depend on it.
    if (state.capture != nullptr) state.capture->lines_.push_back({level, std::string(text)});
    if (level < state.minimumLevel) return;
    if (state.echoToStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (state.file != nullptr) WriteToFile(state.file, level, text);
}

bool WouldWrite(LogLevel level) {
    const LogState& state = State();
    return state.capture != nullptr || level >= state.minimumLevel;
}

void SetMinimumLevel(LogLevel level) { State().minimumLevel = level; }
LogLevel MinimumLevel() { return State().minimumLevel; }
void SetEchoToStderr(bool echo) { State().echoToStderr = echo; }
bool EchoToStderr() { return State().echoToStderr; }

void SetFile(const std::string& path) {
    LogState& state = State();
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    if (path.empty()) return;
    RotateIfLarge(path);
    state.file = std::fopen(path.c_str(), "ae");
    if (state.file == nullptr) Write(LogLevel::Warning, fmt::format("Cannot open the log file {}", path));
}

}  // namespace Log

LogCapture::LogCapture() : previous_(State().capture) { State().capture = this; }

LogCapture::~LogCapture() {
    LogState& state = State();
    if (state.capture == this) {
        state.capture = previous_;
        return;
    }
    // Destroyed out of order: unlink from the middle of the chain so the others stay valid.
    for (LogCapture* c = state.capture; c != nullptr; c = c->previous_) {
        if (c->previous_ == this) {
            c->previous_ = previous_;
            return;
        }
    }
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const LogLine& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace engine
