#include "platform/browser_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/posix_pipe_channel.h"

extern char** environ;

namespace {

// Chromium reads commands from descriptor 3 and writes its messages to descriptor 4.
constexpr int kBrowserReads = 3;
constexpr int kBrowserWrites = 4;

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// A descriptor above the ones the child gets, closed on exec: dup2 onto 3 or 4 then always
// makes a fresh, inherited copy.
int HighDescriptor(int fd) {
    if (fd < 0) return fd;
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return high;
}

}  // namespace

struct BrowserProcess::System {
    pid_t pid = -1;
    bool ended = false;
};

BrowserProcess::BrowserProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& logPath, uint32_t)
    : system_(std::make_unique<System>()), logPath_(logPath) {
    int toBrowser[2], fromBrowser[2];
    if (pipe2(toBrowser, O_CLOEXEC) != 0) throw std::runtime_error(SystemError("cannot make the browser's pipe"));
    if (pipe2(fromBrowser, O_CLOEXEC) != 0) {
        close(toBrowser[0]);
        close(toBrowser[1]);
        throw std::runtime_error(SystemError("cannot make the browser's pipe"));
    }
    const int childReads = HighDescriptor(toBrowser[0]);
    const int childWrites = HighDescriptor(fromBrowser[1]);
    // Every descriptor the child's 0 to 4 are made from lies above them: a source that is itself
    // 3 or 4 (this program started with those open) would be overwritten by an earlier dup2.
    const int log = HighDescriptor(open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const int nothing = HighDescriptor(open("/dev/null", O_RDONLY | O_CLOEXEC));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childReads, kBrowserReads);
    posix_spawn_file_actions_adddup2(&actions, childWrites, kBrowserWrites);
    if (nothing >= 0) posix_spawn_file_actions_adddup2(&actions, nothing, STDIN_FILENO);
    if (log >= 0) {
        posix_spawn_file_actions_adddup2(&actions, log, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    }
    // The browser gets the signals this program blocks for its own loop (Ctrl+C) as usual.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> argv0 = {program};
    argv0.insert(argv0.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argv0) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&system_->pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(childReads);
    close(childWrites);
    if (log >= 0) close(log);
    if (nothing >= 0) close(nothing);
    if (spawned != 0) {
        close(toBrowser[1]);
        close(fromBrowser[0]);
        throw std::runtime_error("cannot start the browser " + program + ": " + std::strerror(spawned));
    }
    channel_ = std::make_unique<PosixPipeChannel>(fromBrowser[0], toBrowser[1]);
}

BrowserProcess::~BrowserProcess() {
    if (system_->pid <= 0) return;
    channel_.reset();
    using namespace std::chrono;
    const auto waitFor = [this](milliseconds limit) {
        const auto until = steady_clock::now() + limit;
        while (!HasEnded() && steady_clock::now() < until) std::this_thread::sleep_for(milliseconds(20));
        return HasEnded();
    };
    if (waitFor(seconds(5))) return;
    kill(system_->pid, SIGTERM);
    if (waitFor(seconds(3))) return;
    kill(system_->pid, SIGKILL);
    waitpid(system_->pid, nullptr, 0);
}

std::unique_ptr<ByteChannel> BrowserProcess::TakeChannel() { return std::move(channel_); }

bool BrowserProcess::HasEnded() {
    if (system_->ended) return true;
    int status = 0;
    if (waitpid(system_->pid, &status, WNOHANG) == system_->pid) system_->ended = true;
    return system_->ended;
}

std::string BrowserProcess::LastOutput(std::size_t lines) const {
    std::ifstream in(logPath_);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) all.push_back(line);
    std::string text;
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
        text += (text.empty() ? "" : "\n") + all[i];
    return text;
}
