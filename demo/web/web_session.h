#pragma once
// WebGameSession: the demo game behind the web page. The server's request threads and its ticker
// share one game, so every touch of it goes through the session's lock; frame requests wait on a
// condition until the picture changes (long polling), so the page shows each change at once
// without asking over and over.
//
// The game area fills the whole picture (game offset 0, 0): the page's canvas is the game area,
// one CSS pixel per game pixel, and the browser around it is the real one.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_game.h"

namespace vanta {

struct WebFrame {
    uint64_t version = 0;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top-down, 4 bytes per pixel, alpha 255: what ImageData takes
};

class WebGameSession {
public:
    // dpi is the browser's display scale (96 is 100 %): the browser draws and zooms the page, the
    // game only logs the scale and the zoom its keys lead to. artwork picks the emblems and
    // buttons (second_artwork.h). With pictureTour the input "show <picture id>" puts up the screen
    // that shows that picture and logs where its centre is, so a test can teach every picture
    // without playing its way to each screen.
    WebGameSession(uint64_t seed, int32_t dpi, DemoGame::LogSink sink, int artwork = 1, bool pictureTour = false);

    // The picture once its version differs from `after`, or after `limit` whatever it is.
    WebFrame WaitFrame(uint64_t after, std::chrono::milliseconds limit);
    // One input line from the page: "click <x> <y> <button> <down>" (a point on the canvas, in its
    // pixels; button 0 left, 1 right, 2 middle; down 1 or 0) or "key <virtual key> <up>" (up 1 or
    // 0), and on a picture tour "show <picture id>". Returns an empty string when applied, the reason otherwise.
    std::string ApplyInput(std::string_view line);
    // Lets the game's time pass (items on their way out leave); called every few tens of ms.
    void Tick();
    // The server is stopping: every frame request waiting now, and every later one, gets the
    // picture at once, so no request holds the server up.
    void Stop();

private:
    void NotifyIfChanged();  // the lock is held
    std::string ShowPicture(int id);  // the lock is held

    std::mutex mutex_;
    std::condition_variable changed_;
    DemoGame::LogSink sink_;
    bool pictureTour_ = false;
    DemoGame game_;
    uint64_t notifiedVersion_ = 0;
    bool stopped_ = false;
};

// The picture as RGBA rows top-down.
std::vector<uint8_t> ToRgba(const ImageBuffer& picture);

}  // namespace vanta
