// Appending to a file on POSIX systems: open(O_APPEND) + one write + fdatasync.

#include "files/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_descriptor_posix.h"

FileWriteResult AppendToFile(const std::string& path, std::string_view bytes) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return {false, path + " is not a file"};
        // No write permission for anyone: the player froze the file. The administrator would
        // still be let in by the system, so the mode is read here rather than left to open().
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return {false, path + " is read-only"};
    }
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) return FailedWith("cannot open " + path, errno);
    // One write call: with O_APPEND the system moves to the end and writes as one step, so a
    // line of another process lands before or after this one, never inside it.
    ssize_t written;
    do {
        written = ::write(fd.get(), bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) return FailedWith("cannot write " + path, errno);
    if (static_cast<size_t>(written) != bytes.size()) {
        // Cut short (a full disk): the cut line is not ended, and the next record starts a line
        // of its own, so readers skip it as torn.
        return {false, "cannot write " + path + ": the disk is full"};
    }
    if (::fdatasync(fd.get()) != 0) return FailedWith("cannot write " + path, errno);
    if (!fd.Close()) return FailedWith("cannot write " + path, errno);
    return {true, {}};
}
