// Replacing a file on POSIX systems: open(O_EXCL) + write + fsync + rename + fsync of the folder.

#include "files/replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "files/file_descriptor_posix.h"

namespace fs = std::filesystem;

namespace {

// The file a path names, links followed; the path itself when it does not exist yet.
std::string TargetOf(const std::string& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path target = fs::weakly_canonical(path, error);
        if (!error) return target.string();
    }
    return path;
}

// ".<name>.<process id>.<count>.tmp" beside the target: hidden, and telling which process made it.
std::string TemporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const fs::path path(target);
    return (path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "." +
                                  std::to_string(counter++) + ".tmp"))
        .string();
}

// The process id in a temporary name of the target's, or 0 when the name is not one.
pid_t WriterOf(const std::string& name, const std::string& targetName) {
    const std::string prefix = "." + targetName + ".";
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return 0;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);  // "<pid>.<count>"
    const size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot > 9) return 0;
    for (size_t i = 0; i < middle.size(); ++i) {
        if (i != dot && (middle[i] < '0' || middle[i] > '9')) return 0;
    }
    return static_cast<pid_t>(std::stol(middle.substr(0, dot)));
}

// A write cut off by a crash leaves its temporary file; the next write removes those of
// processes that no longer run (never one of a process that may still be writing).
void RemoveLeftoversOf(const std::string& target) {
    const fs::path path(target);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), error)) {
        const pid_t writer = WriterOf(entry.path().filename().string(), path.filename().string());
        if (writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename is on disk only once the folder's entry is; a folder that cannot be synced (some
// network file systems) still holds the new file, so this is best effort.
void SyncFolderOf(const std::string& target) {
    const fs::path folder = fs::path(target).parent_path();
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const std::string target = TargetOf(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return {false, target + " is not a file"};
    if (exists && ::access(target.c_str(), W_OK) != 0) return FailedWith(target + " cannot be changed", errno);

    const std::string temporary = TemporaryNameFor(target);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) return FailedWith("cannot create a file in the folder of " + target, errno);
    auto fail = [&](const std::string& what) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return FailedWith(what, error);
    };
    if (exists && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail("cannot keep the permissions of " + target);
    if (!WriteAll(fd.get(), bytes)) return fail("cannot write " + target);
    if (::fsync(fd.get()) != 0) return fail("cannot flush " + target + " to disk");
    if (!fd.Close()) return fail("cannot write " + target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("cannot replace " + target);
    SyncFolderOf(target);
    RemoveLeftoversOf(target);
    return {true, {}};
}
