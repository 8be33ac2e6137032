#include "support/support_library.h"

#include <windows.h>

#include <utility>

#include "platform/program_location.h"
#include "support/windows_path.h"

namespace {

// Keeps the system from showing error dialogs while a DLL is being loaded (a missing dependency or
// a damaged file must fail quietly), and restores the thread's error mode afterwards.
class QuietLoadErrors {
public:
    QuietLoadErrors() {
        SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_);
    }
    ~QuietLoadErrors() { SetThreadErrorMode(previous_, nullptr); }
    QuietLoadErrors(const QuietLoadErrors&) = delete;
    QuietLoadErrors& operator=(const QuietLoadErrors&) = delete;

private:
    DWORD previous_ = 0;
};

HMODULE LoadFullPath(const std::string& path) {
    QuietLoadErrors quiet;
    // The DLL's own dependencies come from its folder and System32 only, never from the current
    // directory or the PATH.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module && GetLastError() == ERROR_INVALID_PARAMETER) {
        // Windows 7 without the update that brought the search flags: the altered search path
        // also starts the dependency search in the DLL's own folder.
        module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return module;
}

template <typename Function>
Function ResolveExport(HMODULE module, const char* name) {
    // Through the generic function pointer type, which converts to every other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

void* AsHwnd(std::uintptr_t window) { return reinterpret_cast<void*>(window); }

}  // namespace

std::string SupportLibrary::PathBesideProgram() {
    return ::BesideProgram(program_files::kSupportLibrary);
}

SupportLibrary SupportLibrary::BesideProgram() {
    const std::string path = PathBesideProgram();
    if (path.empty()) return {};
    return LoadFrom(path);
}

SupportLibrary SupportLibrary::LoadFrom(const std::string& fullPath) {
    SupportLibrary library;
    if (!IsFullWindowsPath(fullPath)) return library;
    HMODULE module = LoadFullPath(fullPath);
    if (!module) return library;
    library.module_ = module;
    library.requestAFeature_ = ResolveExport<support_library::RequestAFeatureFunction>(
        module, support_library::kRequestAFeatureExport);
    library.forum_ =
        ResolveExport<support_library::ForumFunction>(module, support_library::kForumExport);
    library.helpFile_ =
        ResolveExport<support_library::HelpFileFunction>(module, support_library::kHelpFileExport);
    library.bugReport_ = ResolveExport<support_library::BugReportFunction>(
        module, support_library::kBugReportExport);
    return library;
}

SupportLibrary::~SupportLibrary() {
    if (module_) FreeLibrary(static_cast<HMODULE>(module_));
}

SupportLibrary::SupportLibrary(SupportLibrary&& other) noexcept { Swap(other); }

SupportLibrary& SupportLibrary::operator=(SupportLibrary&& other) noexcept {
    SupportLibrary taken(std::move(other));
    Swap(taken);
    return *this;
}

void SupportLibrary::Swap(SupportLibrary& other) noexcept {
    std::swap(module_, other.module_);
    std::swap(requestAFeature_, other.requestAFeature_);
    std::swap(forum_, other.forum_);
    std::swap(helpFile_, other.helpFile_);
    std::swap(bugReport_, other.bugReport_);
}

bool SupportLibrary::HasAllCommands() const {
    return module_ && requestAFeature_ && forum_ && helpFile_ && bugReport_;
}

void SupportLibrary::RequestAFeature(std::uintptr_t ownerWindow) {
    if (requestAFeature_) requestAFeature_(AsHwnd(ownerWindow));
}

void SupportLibrary::Forum(std::uintptr_t ownerWindow) {
    if (forum_) forum_(AsHwnd(ownerWindow));
}

void SupportLibrary::HelpFile(std::uintptr_t ownerWindow) {
    if (helpFile_) helpFile_(AsHwnd(ownerWindow));
}

void SupportLibrary::BugReport(std::uintptr_t ownerWindow, const std::string& source,
                               std::uintptr_t gameWindow, const std::string& programVersion) {
    if (bugReport_) {
        bugReport_(AsHwnd(ownerWindow), source.c_str(), AsHwnd(gameWindow), programVersion.c_str());
    }
}
