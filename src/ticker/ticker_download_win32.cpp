#include "ticker/ticker_download.h"

#include <windows.h>
#include <urlmon.h>
#include <wininet.h>

#include <vector>

#include "ticker/ticker_source.h"

namespace {

// A fresh, empty file in the user's temporary folder, deleted when this goes out of scope.
class TemporaryFile {
public:
    TemporaryFile() {
        char folder[MAX_PATH + 1] = {};
        const DWORD length = GetTempPathA(sizeof(folder), folder);
        if (length == 0 || length >= sizeof(folder)) return;
        char file[MAX_PATH] = {};
        if (GetTempFileNameA(folder, "tkr", 0, file) == 0) return;  // creates the file
        path_ = file;
    }
    ~TemporaryFile() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Valid() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (Valid()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// Watches the download's progress: stops it when asked to, or when the file grows past the
// limit (where the system honours the abort; the size is checked again afterwards anyway).
// It lives on the stack of one download, so reference counting is only for COM's sake.
class DownloadWatch final : public IBindStatusCallback {
public:
    explicit DownloadWatch(const std::atomic<bool>& stop) : stop_(stop) {}

    bool TooLarge() const { return tooLarge_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IBindStatusCallback)) {
            *out = static_cast<IBindStatusCallback*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(InterlockedDecrement(&references_)); }

    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG, LPCWSTR) override {
        if (progress > kMaxTickerFileBytes || progressMax > kMaxTickerFileBytes) {
            tooLarge_ = true;
            return E_ABORT;
        }
        return stop_.load() ? E_ABORT : S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

private:
    const std::atomic<bool>& stop_;
    LONG references_ = 1;
    bool tooLarge_ = false;
};

TickerDownload ReadSmallFile(const std::string& path, std::string& contents) {
    const FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return TickerDownload::kOpenFailed;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) return TickerDownload::kOpenFailed;
    if (size.QuadPart > static_cast<LONGLONG>(kMaxTickerFileBytes)) return TickerDownload::kTooLarge;
    std::vector<char> bytes(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size())) {
        return TickerDownload::kOpenFailed;
    }
    contents.assign(bytes.begin(), bytes.end());
    return TickerDownload::kOk;
}

}  // namespace

TickerDownload DownloadTickerFile(const std::string& url, const std::atomic<bool>& stop, std::string& contents) {
    contents.clear();
    DeleteUrlCacheEntryA(url.c_str());  // a fresh copy, not the one in the cache
    const TemporaryFile target;
    if (!target.Valid()) return TickerDownload::kFailed;
    DownloadWatch watch(stop);
    const HRESULT result = URLDownloadToFileA(nullptr, url.c_str(), target.Path().c_str(), 0, &watch);
    if (watch.TooLarge()) return TickerDownload::kTooLarge;
    if (FAILED(result) || stop.load()) return TickerDownload::kFailed;
    return ReadSmallFile(target.Path(), contents);
}
