// The locked append on POSIX systems: flock() on the file, pread() for the look, one write() at the
// end, fdatasync().
#include "files/locked_append.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_descriptor_posix.h"

namespace {

constexpr int kLockTries = 200;  // 10 ms apart

class LockedBytes : public FileBytes {
public:
    LockedBytes(int fd, std::uintmax_t size) : fd_(fd), size_(size) {}
    std::uintmax_t Size() const override { return size_; }
    std::optional<size_t> ReadAt(std::uintmax_t offset, std::span<char> into) override {
        if (offset >= size_) return 0;
        size_t done = 0;
        const size_t want = static_cast<size_t>(std::min<std::uintmax_t>(into.size(), size_ - offset));
        while (done < want) {
            const ssize_t n = ::pread(fd_, into.data() + done, want - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        return done;
    }

private:
    int fd_;
    std::uintmax_t size_;
};

void Lock(int fd) {
    for (int i = 0; i < kLockTries; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) return;  // a file system without locks
        const timespec pause{0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

}  // namespace

FileWriteResult AppendUnderLock(const std::string& path, const AppendComposer& compose) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return {false, path + " is not a file"};
        // No write permission for anyone: the player froze the file. The administrator would
        // still be let in by the system, so the mode is read here rather than left to open().
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return {false, path + " is read-only"};
    }
    Descriptor fd(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) return FailedWith("cannot open " + path, errno);
    Lock(fd.get());  // held until the descriptor is closed
    struct stat now {};
    if (::fstat(fd.get(), &now) != 0) return FailedWith("cannot read " + path, errno);
    LockedBytes bytes(fd.get(), static_cast<std::uintmax_t>(now.st_size));
    FileWriteResult failure;
    const std::optional<std::string> text = compose(bytes, failure);
    if (!text) return failure;
    if (text->empty()) return {true, {}};
    // One write call: with O_APPEND the system moves to the end and writes as one step, so a
    // line of a program that takes no lock still lands before or after this one, never inside it.
    ssize_t written;
    do {
        written = ::write(fd.get(), text->data(), text->size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) return FailedWith("cannot write " + path, errno);
    if (static_cast<size_t>(written) != text->size()) {
        // Cut short (a full disk): the cut line is not ended, and the next record starts a line
        // of its own, so readers skip it as torn.
        return {false, "cannot write " + path + ": the disk is full"};
    }
    if (::fdatasync(fd.get()) != 0) return FailedWith("cannot write " + path, errno);
    if (!fd.Close()) return FailedWith("cannot write " + path, errno);
    return {true, {}};
}
