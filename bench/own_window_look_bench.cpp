// One look at the game in the own-window mode against one look on the desktop, in the same run.
// The own-window look is a frame of the page as the browser sends it (a PNG in base64, here the
// demo game's play scene in a 1240 x 900 page) decoded into the engine's picture, and the game's
// area cut from it; the decode happens once per frame on the connection's thread, so the cut
// alone is what the user-interface thread pays per look. The desktop look is the X11 port's
// capture of the same area when a display is there (MIT-SHM on a local one), and always the
// conversion of a 32-bit screen copy of that size, which every desktop capture does after its copy.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "demo/demo_layout.h"
#include "demo/png_frame.h"
#include "demo/renderer.h"
#include "demo/scene.h"
#include "platform/browser_frame_decode.h"
#include "platform/x11_desktop_port.h"

namespace {

constexpr int32_t kPageWidth = 1240, kPageHeight = 900;
const Point kGameOffset{120, 100};
const Rect kGameRect{kGameOffset.x, kGameOffset.y, kGameOffset.x + vanta::kGameWidth - 1,
                     kGameOffset.y + vanta::kGameHeight - 1};

// The page as the browser would send it: PNG, base64.
std::string PageFrame() {
    const vanta::Renderer renderer;
    ImageBuffer page(kPageWidth, kPageHeight);
    renderer.DrawWindow(vanta::PlayScene(vanta::Board::D), kGameOffset, page);
    return vanta::PngBase64Of(page);
}

void Register(const std::string& name, std::function<void()> body) {
    benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
        for (auto _ : state) body();
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string frame = PageFrame();
    ImageBuffer decoded, cut;
    std::string error;
    if (!DecodePngFrame(frame, decoded, error)) {
        std::fprintf(stderr, "own_window_look_bench: %s\n", error.c_str());
        return 1;
    }
    Register("OwnWindow/frame-to-picture", [&] {
        DecodePngFrame(frame, decoded, error);
        decoded.CutInto(kGameRect, cut);
        benchmark::ClobberMemory();
    });
    Register("OwnWindow/cut", [&] {
        decoded.CutInto(kGameRect, cut);
        benchmark::ClobberMemory();
    });
    const int32_t w = vanta::kGameWidth, h = vanta::kGameHeight;
    std::vector<uint8_t> screen32(4 * static_cast<std::size_t>(w) * h, 0x5a);
    ImageBuffer converted;
    Register("Desktop/conversion", [&] {
        converted.AssignFromTopDown32(screen32.data(), w, h, 4 * w);
        benchmark::ClobberMemory();
    });
    std::unique_ptr<X11DesktopPort> x11;
    if (std::getenv("DISPLAY")) {
        try {
            x11 = std::make_unique<X11DesktopPort>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "own_window_look_bench: no X11 capture (%s)\n", e.what());
        }
    }
    ImageBuffer captured;
    if (x11)
        Register("Desktop/x11-capture", [&] {
            x11->CaptureScreen({0, 0, w - 1, h - 1}, captured);
            benchmark::ClobberMemory();
        });

    RunTimes times;
    if (!RunBenchmarks(argc, argv, times)) return 1;
    const double look = times.Of("OwnWindow/frame-to-picture").cpu;
    const double conversion = times.Of("Desktop/conversion").cpu;
    const double capture = times.Of("Desktop/x11-capture").wall;
    std::printf("\nframe of %d x %d as PNG: %zu base64 bytes; game area %d x %d\n", kPageWidth, kPageHeight,
                frame.size(), w, h);
    if (conversion > 0)
        std::printf("own-window frame to picture: %.1fx the desktop capture's conversion; the cut alone %.2fx\n",
                    look / conversion, times.Of("OwnWindow/cut").cpu / conversion);
    if (capture > 0)
        std::printf("own-window frame to picture: %.2fx one X11 capture of the game area (%s)\n",
                    times.Of("OwnWindow/frame-to-picture").wall / capture,
                    x11->UsesSharedMemory() ? "shared memory" : "plain");
    benchmark::Shutdown();
    return 0;
}
