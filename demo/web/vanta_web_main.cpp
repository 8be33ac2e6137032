// vanta-web: the demo game as a web page, served on 127.0.0.1 only.
//
//   vanta-web [--port N] [--log FILE] [--seed N] [--scale S] [--freeze-after-clicks N]
//             [--artwork 1|2] [--picture-tour 1]
//
// Prints "vanta-web: http://127.0.0.1:<port>/" once it listens (port 0, the default, lets the
// system choose) and "vanta-web: page requested" for every load of the page, writes the game's log to FILE (created anew, one line per event, flushed as it
// goes) and ends cleanly on SIGINT or SIGTERM, at once, whenever the signal comes. It answers only
// its own page (web_request_guard.h). --scale names the browser's display scale (1.25 for
// 125 %; default 1) for the log, so a run can be checked for the page zoom that undoes it.
// --freeze-after-clicks N is a fault for tests: after the Nth click the page freezes (its frame
// requests get no answer, its input is dropped) until the page is loaded again, once.
// --artwork 2 draws the second set of emblems and buttons, which no program has built in;
// --picture-tour 1 lets a teaching test put up each picture's screen ("show <id>" posted to
// /input, web_session.h).

#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "demo/demo_layout.h"
#include "demo/web/web_page.h"
#include "demo/web/web_request_guard.h"
#include "demo/web/web_session.h"

namespace {

struct Options {
    int port = 0;
    std::string logPath;
    uint64_t seed = 1;
    int32_t dpi = vanta::kStandardDpi;
    int freezeAfterClicks = 0;  // 0: never
    int artwork = 1;
    bool pictureTour = false;
};

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (arg == "--port") {
                options.port = std::stoi(value);
                if (options.port < 0 || options.port > 65535) throw std::out_of_range(value);
            } else if (arg == "--seed") {
                options.seed = std::stoull(value);
            } else if (arg == "--freeze-after-clicks") {
                options.freezeAfterClicks = std::stoi(value);
                if (options.freezeAfterClicks < 1) throw std::out_of_range(value);
            } else if (arg == "--artwork") {
                options.artwork = std::stoi(value);
                if (options.artwork != 1 && options.artwork != 2) throw std::out_of_range(value);
            } else if (arg == "--picture-tour") {
                options.pictureTour = value == "1";
                if (value != "0" && value != "1") throw std::out_of_range(value);
            } else if (arg == "--log") {
                options.logPath = value;
            } else if (arg == "--scale") {
                std::size_t used = 0;
                const double scale = std::stod(value, &used);
                if (used != value.size() || !(scale >= 0.5 && scale <= 4)) throw std::out_of_range(value);
                options.dpi = static_cast<int32_t>(scale * vanta::kStandardDpi + 0.5);
            } else {
                error = "unknown option " + arg;
                return false;
            }
        } catch (const std::exception&) {
            error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    return true;
}

constexpr auto kFrameWait = std::chrono::seconds(15);
constexpr auto kTickPeriod = std::chrono::milliseconds(50);

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::cerr << "vanta-web: " << error << "\nusage: vanta-web [--port N] [--log FILE] [--seed N] [--scale S] "
                     "[--freeze-after-clicks N] [--artwork 1|2] [--picture-tour 1]\n";
        return 2;
    }
    std::ofstream log;
    if (!options.logPath.empty()) {
        log.open(options.logPath, std::ios::trunc);
        if (!log) {
            std::cerr << "vanta-web: cannot write " << options.logPath << "\n";
            return 3;
        }
    }
    // The signals are taken by one waiting thread rather than a handler: every thread started
    // after this blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    vanta::WebGameSession session(
        options.seed, options.dpi,
        [&log](const std::string& line) {
            if (log.is_open()) log << line << '\n' << std::flush;
        },
        options.artwork, options.pictureTour);

    httplib::Server server;
    int port = 0;
    server.set_payload_max_length(vanta::kMaxInputBodyBytes);
    server.set_pre_routing_handler([&port](const httplib::Request& req, httplib::Response& res) {
        const std::string host = req.get_header_value("Host");
        const std::string origin = req.get_header_value("Origin");
        if (!vanta::IsOwnPageRequest(host, req.has_header("Origin") ? std::optional<std::string_view>(origin) : std::nullopt,
                                     port)) {
            res.status = 403;
            res.set_content("only the game's own page may talk to this server", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Refused here, before the server reads the body (it would read a too large one whole to
        // skip it); the connection then closes, with the body unread.
        if (req.has_header("Content-Length") && vanta::AnnouncesTooLargeBody(req.get_header_value("Content-Length"))) {
            res.status = 413;
            res.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const std::string page = vanta::WebPage(vanta::kGameWidth, vanta::kGameHeight);
    // The freeze fault: on after the clicks asked for, off (for good) at the next page load.
    std::atomic<int> clicks{0};
    std::atomic<bool> frozen{false};
    std::atomic<bool> running{true};
    server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        // Said for every load, so a run can tell that the page was reloaded or navigated back to.
        std::cout << "vanta-web: page requested\n" << std::flush;
        if (frozen.exchange(false)) std::cout << "vanta-web: the page thaws\n" << std::flush;
        res.set_content(page, "text/html");
    });
    server.Get("/frame", [&](const httplib::Request& req, httplib::Response& res) {
        uint64_t after = 0;
        try {
            if (req.has_param("after")) after = std::stoull(req.get_param_value("after"));
        } catch (const std::exception&) {
            res.status = 400;
            return;
        }
        while (frozen.load() && running.load()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        vanta::WebFrame frame = session.WaitFrame(after, kFrameWait);
        res.set_header("X-Frame-Version", std::to_string(frame.version));
        res.set_header("Cache-Control", "no-store");
        res.set_content(std::string(frame.rgba.begin(), frame.rgba.end()), "application/octet-stream");
    });
    server.Post("/input", [&](const httplib::Request& req, httplib::Response& res) {
        if (frozen.load()) {
            res.status = 204;
            return;
        }
        const std::string problem = session.ApplyInput(req.body);
        if (problem.empty() && options.freezeAfterClicks > 0 && req.body.rfind("click ", 0) == 0 &&
            req.body.size() > 2 && req.body.compare(req.body.size() - 2, 2, " 1") == 0 &&
            ++clicks == options.freezeAfterClicks) {
            frozen.store(true);
            std::cout << "vanta-web: the page freezes\n" << std::flush;
        }
        res.status = problem.empty() ? 204 : 400;
        if (!problem.empty()) res.set_content(problem, "text/plain");
    });

    port = options.port == 0 ? server.bind_to_any_port("127.0.0.1") : options.port;
    if (port <= 0 || (options.port != 0 && !server.bind_to_port("127.0.0.1", options.port))) {
        std::cerr << "vanta-web: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 4;
    }
    std::cout << "vanta-web: http://127.0.0.1:" << port << "/" << std::endl;

    std::atomic<bool> ended{false};
    std::thread ticker([&] {
        while (running.load()) {
            session.Tick();
            std::this_thread::sleep_for(kTickPeriod);
        }
    });
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        running.store(false);
        session.Stop();  // frame requests waiting for a change end now
        // The server stops only once its loop runs: a signal that comes before must wait for it
        // instead of being lost.
        while (!ended.load() && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!ended.load()) server.stop();
    });
    server.listen_after_bind();
    ended.store(true);
    running.store(false);
    ticker.join();
    // The server can also end on its own (an error): the stopper is released with a signal of ours.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
