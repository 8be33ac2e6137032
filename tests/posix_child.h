#pragma once
// Running a piece of a test in a child process (native runner only): to give it limits of its own
// (a file-size limit), to take away the rights of the superuser that the test runner may have
// (tests run as root in CI, and root may write anywhere), or to kill it in the middle of a write.
#ifndef _WIN32

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace posix_child {

// The user id "nobody" has on Debian: owns nothing, may write only where everyone may.
inline constexpr uid_t kNobody = 65534;

// Starts body in a child; it ends with body's result as its exit code.
inline pid_t Start(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

// The child's exit code, or -1 when it did not exit by itself.
inline int Wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline int Run(const std::function<int()>& body) { return Wait(Start(body)); }

// Runs body as the user nobody (when the runner is root; as the runner's own user otherwise).
inline int RunUnprivileged(const std::function<int()>& body) {
    return Run([&] {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 99;
        return body();
    });
}

// Runs body with files limited to `bytes`: a write past it fails (EFBIG) instead of ending the
// process with SIGXFSZ.
inline int RunWithFileSizeLimit(rlim_t bytes, const std::function<int()>& body) {
    return Run([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
        return body();
    });
}

}  // namespace posix_child

#endif
