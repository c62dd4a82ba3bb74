#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <iterator>

#include "engine/file_io.h"

namespace engine {

namespace {

// Each run appends; past this size the old log is moved to "<file>.old" so the folder cannot fill up.
constexpr std::uintmax_t LOG_FILE_LIMIT_BYTES = 1 << 20;

struct LogState {
    LogLevel minimumLevel = LogLevel::Info;  // debug lines are for when a developer asks for them
    bool echoToStderr = true;
    int file = -1;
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

void WriteToFile(int file, LogLevel level, std::string_view text) {
    // The file is for reading a player's run afterwards, so it carries the local time.
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // One write per line, taken back if the disk refuses part of it: the file never holds a torn line. A
    // line the disk refuses is lost from the file only; stderr still has it.
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "{} {} {}\n", stamp, LevelName(level), text);
    FileIo::AppendWhole(file, std::string_view(line.data(), line.size()));
}

// Non-blocking and regular files only: a pipe or a device in the log's place must not stall the game,
// and a link, which may lead out of the data folder, is not followed.
int OpenLogFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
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
    if (state.file >= 0) WriteToFile(state.file, level, text);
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
    if (state.file >= 0) {
        ::close(state.file);
        state.file = -1;
    }
    if (path.empty()) return;
    FileIo::RotateIfLarger(path, LOG_FILE_LIMIT_BYTES);
    state.file = OpenLogFile(path);
    if (state.file < 0) Write(LogLevel::Warning, fmt::format("Cannot open the log file {}", path));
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
