#pragma once
// UniqueHandle: owns one handle of the system (a pointer-like value, null for none) and gives it
// back with `Release` on every path. It moves and never copies. `Release` is a small function
// object; it may carry what giving the handle back needs besides the handle itself (the window
// of a device context, say). Every owner of a GDI or USER object (gdi_objects_win32.h) is one.

#include <utility>

template <class Handle, class Release>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle, Release release = Release())
        : handle_(handle), release_(std::move(release)) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, Handle())), release_(std::move(other.release_)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.handle_, Handle()));
            release_ = std::move(other.release_);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle(); }
    // Gives the held handle back and holds `handle` instead.
    void reset(Handle handle = Handle()) {
        if (handle_ != Handle()) release_(handle_);
        handle_ = handle;
    }
    // Gives the handle up to a new owner (a window class that frees its brush, say).
    Handle release() { return std::exchange(handle_, Handle()); }

protected:
    Release& releaser() { return release_; }
    const Release& releaser() const { return release_; }

private:
    Handle handle_ = Handle();
    Release release_{};
};
