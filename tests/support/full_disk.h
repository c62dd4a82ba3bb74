#pragma once
// The file-size limit stands in for a full disk: files can still be created, but only the first `bytes`
// bytes of what is written go in (none by default), the rest is refused as a full disk would.

#include <signal.h>
#include <sys/resource.h>

#include <csignal>

namespace test_support {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace test_support
