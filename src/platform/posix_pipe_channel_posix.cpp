#include "platform/posix_pipe_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Waits until fd is ready for events, or the wake-up descriptor is readable (false then).
bool WaitFor(int fd, short events, int wakeFd) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int n = poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (fds[1].revents & POLLIN)) return false;
        return true;
    }
}

}  // namespace

PosixPipeChannel::PosixPipeChannel(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {
    // A pipe whose reader is gone answers a write with SIGPIPE, which ends a program that does
    // not ignore it; this one answers with EPIPE instead.
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
    fcntl(writeFd_, F_SETFL, fcntl(writeFd_, F_GETFL) | O_NONBLOCK);
}

PosixPipeChannel::~PosixPipeChannel() {
    for (int fd : {readFd_, writeFd_, wake_[0], wake_[1]})
        if (fd >= 0) close(fd);
}

std::ptrdiff_t PosixPipeChannel::Read(char* buffer, std::size_t size) {
    for (;;) {
        if (!WaitFor(readFd_, POLLIN, wake_[0])) return -1;
        const ssize_t n = read(readFd_, buffer, size);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return n < 0 ? -1 : n;
    }
}

bool PosixPipeChannel::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!WaitFor(writeFd_, POLLOUT, wake_[0])) return false;
        const ssize_t n = write(writeFd_, bytes.data(), bytes.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void PosixPipeChannel::Close() {
    const char byte = 1;
    if (wake_[1] >= 0) (void)!write(wake_[1], &byte, 1);
}
