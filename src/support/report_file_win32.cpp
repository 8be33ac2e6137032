#include "support/report_file.h"

#include <windows.h>
#include <shlobj.h>

#include "support/windows_path.h"

namespace {

constexpr int kMaxAttempts = 99;

// A file handle from CreateFileA, closed when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const DWORD chunk = left > 0x10000000u ? 0x10000000u : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

std::optional<std::string> DocumentsFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, path))) {
        return std::nullopt;
    }
    if (path[0] == '\0') return std::nullopt;
    return std::string(path);
}

std::optional<std::string> WriteNewFile(const std::string& folder,
                                        const std::function<std::string(int)>& nameForAttempt,
                                        const std::string& content) {
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::string path = JoinWindowsPath(folder, nameForAttempt(attempt));
        // CREATE_NEW fails when the file exists, so an existing file is never touched.
        FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return std::nullopt;
        }
        if (WriteAll(file.get(), content)) return path;
        file.Close();  // the file must be closed before it can be removed
        DeleteFileA(path.c_str());
        return std::nullopt;
    }
    return std::nullopt;
}
