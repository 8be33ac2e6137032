// The locked append on Windows: LockFileEx on a byte far beyond any real end (so that readers of
// the file are never blocked), ReadFile for the look, one WriteFile at the end the lock saw,
// FlushFileBuffers. Writing at an explicit offset rather than through the append-only right keeps
// two copies' lines apart also under wine, whose append-only writes go where it last saw the end.

#include "files/locked_append.h"

#include <windows.h>

#include <algorithm>

#include "files/file_handle_win32.h"

namespace {

constexpr DWORD kLockOffsetHigh = 0x40000000;  // 2^62: no round log reaches it
constexpr int kLockTries = 200;                // 10 ms apart

OVERLAPPED At(std::uintmax_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

class LockedBytes : public FileBytes {
public:
    LockedBytes(HANDLE file, std::uintmax_t size) : file_(file), size_(size) {}
    std::uintmax_t Size() const override { return size_; }
    std::optional<size_t> ReadAt(std::uintmax_t offset, std::span<char> into) override {
        if (offset >= size_) return 0;
        size_t done = 0;
        const size_t want = static_cast<size_t>(std::min<std::uintmax_t>(into.size(), size_ - offset));
        while (done < want) {
            OVERLAPPED at = At(offset + done);
            DWORD n = 0;
            const DWORD ask = static_cast<DWORD>(std::min<size_t>(want - done, 1u << 20));
            if (!::ReadFile(file_, into.data() + done, ask, &n, &at)) {
                if (::GetLastError() == ERROR_HANDLE_EOF) break;
                return std::nullopt;
            }
            if (n == 0) break;
            done += n;
        }
        return done;
    }

private:
    HANDLE file_;
    std::uintmax_t size_;
};

bool Lock(HANDLE file) {
    for (int i = 0; i < kLockTries; ++i) {
        OVERLAPPED at{};
        at.OffsetHigh = kLockOffsetHigh;
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
        if (::GetLastError() != ERROR_LOCK_VIOLATION && ::GetLastError() != ERROR_IO_PENDING) return false;
        ::Sleep(10);
    }
    return false;
}

void Unlock(HANDLE file) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    ::UnlockFileEx(file, 0, 1, 0, &at);
}

}  // namespace

FileWriteResult AppendUnderLock(const std::string& path, const AppendComposer& compose) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {false, path + " is not a file"};
        if (attributes & FILE_ATTRIBUTE_READONLY) return {false, path + " is read-only"};
    }
    HANDLE raw = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE) return {false, "cannot open " + path + ": " + SystemMessage(::GetLastError())};
    FileHandle file(raw);
    const bool locked = Lock(file.get());
    FileWriteResult result = [&]() -> FileWriteResult {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(file.get(), &size))
            return {false, "cannot read " + path + ": " + SystemMessage(::GetLastError())};
        const auto end = static_cast<std::uintmax_t>(size.QuadPart);
        LockedBytes bytes(file.get(), end);
        FileWriteResult failure;
        const std::optional<std::string> text = compose(bytes, failure);
        if (!text) return failure;
        if (text->empty()) return {true, {}};
        // Without the lock (another copy holds it far too long) the system's own end of file.
        OVERLAPPED at = locked ? At(end) : At(~std::uintmax_t{0});
        DWORD written = 0;
        if (!::WriteFile(file.get(), text->data(), static_cast<DWORD>(text->size()), &written, &at))
            return {false, "cannot write " + path + ": " + SystemMessage(::GetLastError())};
        if (written != text->size()) return {false, "cannot write " + path + ": the disk is full"};
        if (!::FlushFileBuffers(file.get()))
            return {false, "cannot write " + path + ": " + SystemMessage(::GetLastError())};
        return {true, {}};
    }();
    if (locked) Unlock(file.get());
    return result;
}
