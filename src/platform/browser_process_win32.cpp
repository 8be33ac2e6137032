#include "platform/browser_process.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/browser_launch.h"
#include "platform/utf8_text_win32.h"
#include "platform/win32_pipe_channel_win32.h"
#include "window_kit/unique_handle.h"

// The browser never runs with this program's administrator rights: a browser running elevated
// turns any page's exploit into the administrator's. So it is started as a child of the desktop
// shell's process (the parent-process attribute), with the shell's ordinary rights. It still gets
// the debugging pipe: a child inherits handles from the process named as its parent, so the pipe's
// child ends are first copied into the shell's process, handed on from there (and only those, by
// the handle-list attribute), and closed there again once the browser has them. Chromium takes
// them as --remote-debugging-io-pipes=<the handle it reads>,<the handle it writes>.
//
// A program that is not elevated (or finds no shell while not elevated) starts the browser as its
// own child in the same way; an elevated one without a shell refuses.

namespace {

struct CloseKernelHandle {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using KernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;

std::string ErrorWords(const std::string& what, DWORD error) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return what + ": " + message;
}

bool RunsElevated() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    const KernelHandle token(raw);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}

// The desktop shell's process, opened to be a parent and to take handles; empty when none runs.
KernelHandle ShellProcess() {
    const HWND shell = GetShellWindow();
    DWORD pid = 0;
    if (!shell || !GetWindowThreadProcessId(shell, &pid) || pid == 0) return {};
    return KernelHandle(OpenProcess(PROCESS_CREATE_PROCESS | PROCESS_DUP_HANDLE, FALSE, pid));
}

// A handle of this process as an inheritable handle in another process; null on failure.
HANDLE CopyInto(HANDLE process, HANDLE handle) {
    HANDLE there = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handle, process, &there, 0, TRUE, DUPLICATE_SAME_ACCESS)) return nullptr;
    return there;
}

void CloseIn(HANDLE process, HANDLE there) {
    if (there) DuplicateHandle(process, there, nullptr, nullptr, 0, FALSE, DUPLICATE_CLOSE_SOURCE);
}

}  // namespace

struct BrowserProcess::System {
    KernelHandle process;
    bool ended = false;
};

BrowserProcess::BrowserProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& logPath, uint32_t parentId)
    : system_(std::make_unique<System>()), logPath_(logPath) {
    HANDLE toRead = nullptr, toWrite = nullptr, fromRead = nullptr, fromWrite = nullptr;
    if (!CreatePipe(&toRead, &toWrite, nullptr, 0)) throw std::runtime_error(ErrorWords("cannot make the browser's pipe", GetLastError()));
    KernelHandle childReads(toRead), ourWrites(toWrite);
    if (!CreatePipe(&fromRead, &fromWrite, nullptr, 0))
        throw std::runtime_error(ErrorWords("cannot make the browser's pipe", GetLastError()));
    KernelHandle ourReads(fromRead), childWrites(fromWrite);

    KernelHandle shell = parentId ? KernelHandle(OpenProcess(PROCESS_CREATE_PROCESS | PROCESS_DUP_HANDLE, FALSE, parentId))
                                  : ShellProcess();
    if (!shell && RunsElevated())
        throw std::runtime_error("the browser is not started: this program runs as administrator and no desktop shell "
                                 "runs whose ordinary rights the browser could have");
    const HANDLE parent = shell ? shell.get() : GetCurrentProcess();
    HANDLE handles[2] = {CopyInto(parent, childReads.get()), CopyInto(parent, childWrites.get())};
    const auto closeCopies = [&] {
        for (HANDLE h : handles) CloseIn(parent, h);
    };
    if (!handles[0] || !handles[1]) {
        const DWORD error = GetLastError();
        closeCopies();
        throw std::runtime_error(ErrorWords("cannot hand the pipe to the browser", error));
    }

    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Before "--", which ends the flags.
    const auto end = std::find(words.begin(), words.end(), std::string("--"));
    words.insert(end, "--remote-debugging-io-pipes=" + std::to_string(reinterpret_cast<uintptr_t>(handles[0])) + "," +
                          std::to_string(reinterpret_cast<uintptr_t>(handles[1])));
    std::wstring commandLine = Wide(WindowsCommandLine(words));

    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 2, 0, &size);
    std::vector<char> storage(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    HANDLE parentValue = parent;
    const bool listed = InitializeProcThreadAttributeList(attributes, 2, 0, &size) &&
                        UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                                                  sizeof handles, nullptr, nullptr) &&
                        (!shell || UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_PARENT_PROCESS,
                                                             &parentValue, sizeof parentValue, nullptr, nullptr));
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = attributes;
    PROCESS_INFORMATION info{};
    const bool started =
        listed && CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                 EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW, nullptr, nullptr, &startup.StartupInfo, &info);
    const DWORD error = GetLastError();
    DeleteProcThreadAttributeList(attributes);
    closeCopies();
    if (!started) throw std::runtime_error(ErrorWords("cannot start the browser " + program, error));
    CloseHandle(info.hThread);
    system_->process = KernelHandle(info.hProcess);
    channel_ = std::make_unique<Win32PipeChannel>(ourReads.release(), ourWrites.release());
}

BrowserProcess::~BrowserProcess() {
    channel_.reset();
    if (!system_->process) return;
    if (WaitForSingleObject(system_->process.get(), 5000) != WAIT_OBJECT_0) {
        TerminateProcess(system_->process.get(), 1);
        WaitForSingleObject(system_->process.get(), 3000);
    }
}

std::unique_ptr<ByteChannel> BrowserProcess::TakeChannel() { return std::move(channel_); }

bool BrowserProcess::HasEnded() {
    if (!system_->ended && system_->process) system_->ended = WaitForSingleObject(system_->process.get(), 0) == WAIT_OBJECT_0;
    return system_->ended;
}

// Chromium on Windows writes nothing a player could read to a console; there is no output to tell.
std::string BrowserProcess::LastOutput(std::size_t) const { return {}; }
