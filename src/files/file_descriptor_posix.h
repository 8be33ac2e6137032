#pragma once
// What the POSIX file writers share: a file descriptor closed when it goes out of scope (unless
// closed by hand to see the result), and the system's words for an error.

#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>

#include "files/replace_file.h"

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// "<what>: <the system's words for error>".
inline FileWriteResult FailedWith(const std::string& what, int error) { return {false, what + ": " + std::strerror(error)}; }
