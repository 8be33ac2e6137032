// StandInBrowser.exe: the demo game behind a browser's debugging pipe, for the own-window mode's
// tests under wine, where no Chromium runs. Started as Chromium is, with
// --remote-debugging-io-pipes=<handle it reads>,<handle it writes> and --user-data-dir=FOLDER, it
// answers the few commands the program sends (the target list, the attach, the screencast with
// its acknowledgements, the tab's visibility, mouse events, Browser.close) and shows the game as
// one page whose frames are the demo game's pictures. It writes into FOLDER\stand-in.log the id of
// the process it was started as a child of ("parent PID"), then the game's log as it plays.
// It ends at Browser.close or when its input ends.
//
// With --idle it only waits until it is ended: a process for a test to name as the parent the
// browser is started under, where no desktop shell runs (wine has none).

#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/demo_game.h"
#include "demo/png_frame.h"
#include "platform/browser_message_reader.h"

namespace {

using nlohmann::json;

constexpr int32_t kPageWidth = 1240, kPageHeight = 900;

DWORD ParentProcessId() {
    const DWORD self = GetCurrentProcessId();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
    CloseHandle(snapshot);
    return parent;
}

class StandIn {
public:
    StandIn(HANDLE in, HANDLE out, std::ofstream& log)
        : in_(in), out_(out), log_(log),
          game_(Options(), [] { return static_cast<uint32_t>(GetTickCount()); },
                [this](const std::string& line) { log_ << line << '\n' << std::flush; }) {}

    int Run() {
        PipeMessageReader reader;
        char buffer[65536];
        for (;;) {
            DWORD available = 0;
            if (!PeekNamedPipe(in_, nullptr, 0, nullptr, &available, nullptr)) return 0;  // the program is gone
            if (available == 0) {
                game_.Tick();
                SendFrameIfChanged();
                Sleep(10);
                continue;
            }
            DWORD got = 0;
            if (!ReadFile(in_, buffer, sizeof buffer, &got, nullptr) || got == 0) return 0;
            reader.Feed(std::string_view(buffer, got));
            while (auto text = reader.Next())
                if (!Answer(json::parse(*text, nullptr, false))) return 0;
            if (reader.LastError() != PipeMessageReader::Error::None) return 1;
        }
    }

private:
    static vanta::GameOptions Options() {
        vanta::GameOptions options;
        options.seed = 3;
        options.drawsPageZoom = false;
        return options;
    }

    void Send(const json& message) {
        std::string text = message.dump();
        text.push_back('\0');
        DWORD written = 0;
        WriteFile(out_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }

    void SendFrameIfChanged() {
        if (!casting_ || awaitingAck_ || game_.Version() == shownVersion_) return;
        shownVersion_ = game_.Version();
        ImageBuffer page(kPageWidth, kPageHeight);
        game_.Render(page);
        json frame = {{"method", "Page.screencastFrame"}, {"sessionId", "S1"}};
        frame["params"] = {{"data", vanta::PngBase64Of(page)}, {"sessionId", ++frameNumber_}};
        Send(frame);
        awaitingAck_ = true;
    }

    // False at Browser.close.
    bool Answer(const json& command) {
        if (!command.is_object() || !command.contains("id")) return true;
        const std::string method = command.value("method", "");
        const json params = command.value("params", json::object());
        json reply = {{"id", command["id"]}, {"result", json::object()}};
        if (command.contains("sessionId")) reply["sessionId"] = command["sessionId"];
        if (method == "Target.attachToTarget") reply["result"]["sessionId"] = "S1";
        if (method == "Runtime.evaluate") reply["result"]["result"] = {{"type", "string"}, {"value", "visible"}};
        if (method == "Page.screencastFrameAck") awaitingAck_ = false;
        if (method == "Input.dispatchMouseEvent") {
            const Point at{params.value("x", 0), params.value("y", 0)};
            const std::string type = params.value("type", "");
            if (type == "mousePressed" || type == "mouseReleased")
                game_.OnClick(at, params.value("button", "left") == "left" ? 0 : 1, type == "mousePressed");
        }
        Send(reply);
        if (method == "Target.setDiscoverTargets")
            Send(json::parse(R"({"method":"Target.targetCreated","params":{"targetInfo":{"targetId":"T1","type":"page",)"
                             R"("title":"Vanta - Play Free Online","url":"http://127.0.0.1/","attached":false}}})"));
        if (method == "Page.startScreencast") {
            casting_ = true;
            shownVersion_ = ~uint64_t{0};
            SendFrameIfChanged();
        }
        return method != "Browser.close";
    }

    HANDLE in_, out_;
    std::ofstream& log_;
    vanta::DemoGame game_;
    bool casting_ = false;
    bool awaitingAck_ = false;
    uint64_t shownVersion_ = ~uint64_t{0};
    int64_t frameNumber_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--idle") {
        Sleep(INFINITE);
        return 0;
    }
    HANDLE in = nullptr, out = nullptr;
    std::string profile = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        unsigned long long r = 0, w = 0;
        if (std::sscanf(arg.c_str(), "--remote-debugging-io-pipes=%llu,%llu", &r, &w) == 2) {
            in = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(r));
            out = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(w));
        } else if (arg.rfind("--user-data-dir=", 0) == 0) {
            profile = arg.substr(16);
        }
    }
    CreateDirectoryA(profile.c_str(), nullptr);
    std::ofstream log(profile + "\\stand-in.log", std::ios::trunc);
    log << "parent " << ParentProcessId() << '\n' << std::flush;
    if (!in || !out) {
        log << "no --remote-debugging-io-pipes\n";
        return 2;
    }
    StandIn standIn(in, out, log);
    return standIn.Run();
}
