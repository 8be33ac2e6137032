#include "dll/shell_open_win32.h"

#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "platform/program_location.h"
#include "support/support_library.h"
#include "support/support_links.h"

namespace {

using support_library::kMessageTitle;

// ShellExecute may hand the request to a shell extension that needs COM on this thread; the
// apartment is entered for the call and left again when the thread did not have one before.
class ComApartment {
public:
    ComApartment()
        : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

bool ShellOpen(HWND owner, const std::string& target) {
    ComApartment com;
    const HINSTANCE result =
        ShellExecuteA(owner, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void Tell(HWND owner, const std::string& text) {
    MessageBoxA(owner, text.c_str(), kMessageTitle, MB_OK | MB_ICONINFORMATION);
}

bool IsExistingFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

HWND ValidOwner(void* window) {
    HWND owner = static_cast<HWND>(window);
    return owner && IsWindow(owner) ? owner : nullptr;
}

void OpenWebPage(HWND owner, const char* url) {
    if (ShellOpen(owner, url)) return;
    Tell(owner, std::string("The web browser could not be opened. The page's address is:\n\n") +
                    url);
}

void OpenInstructions(HWND owner) {
    const std::string path = BesideProgram(program_files::kInstructions);
    if (path.empty() || !IsExistingFile(path)) {
        const std::string shown = path.empty() ? std::string(program_files::kInstructions) : path;
        Tell(owner, "The instructions were not found. They belong in this file beside the "
                    "program:\n\n" + shown);
        return;
    }
    if (!ShellOpen(owner, path)) Tell(owner, "The instructions could not be opened:\n\n" + path);
}
