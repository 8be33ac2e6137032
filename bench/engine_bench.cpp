// Engine step speed on a 1280 x 1024 simulated window showing the demo game.
//
//   LocateGame/phaseN/<path>    one locate step of phase N with no game shown: the worst case,
//                               every anchor picture searched in the region (phase 7 is the small
//                               square around the last found point)
//   Searches/phaseN/<path>      the template searches of that step alone, on the region cut once
//   Snapshot                    the capture of the window (modelled as one copy of its pixels)
//   ReadStateText/play/<path>   one scan of the play scene with its anchor known
//
// <path> is the template search used: fast or plain (the reference). After the table the program
// prints, per phase, the plain / fast ratio of the whole step and of the step less the capture,
// and the step's own work (the capture, the region cut, window tracking, bookkeeping: the step
// less its searches) beside the searches. CPU times: the machine is shared.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "demo/demo_layout.h"
#include "demo/renderer.h"
#include "demo/template_cut.h"
#include "engine/game_screen.h"
#include "engine/screen_tables.h"
#include "platform/sim_desktop.h"

namespace {

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 1024;
constexpr Point kGameOffset{100, 110};

class MemoryTemplates : public TemplateSource {
public:
    explicit MemoryTemplates(std::map<int, ImageBuffer> pictures) : pictures_(std::move(pictures)) {}
    std::optional<ImageBuffer> Load(int32_t id) override {
        const auto it = pictures_.find(id);
        if (it == pictures_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<int, ImageBuffer> pictures_;
};

// The simulated desktop with its screen capture cut down to one copy of the window's pixels, the
// least any capture does: the simulation's own composing of the screen would otherwise outweigh
// everything the engine does.
class CopyingDesktop : public SimDesktop {
public:
    explicit CopyingDesktop(const ImageBuffer& screen) : SimDesktop(kWidth, kHeight), screen_(screen) {}
    bool CaptureScreen(const Rect& r, ImageBuffer& out) override {
        out = screen_.Cut(r);
        return true;
    }

private:
    const ImageBuffer& screen_;
};

// One desktop with the game window filling it, showing a fixed picture, and one engine per
// search path looking at it.
struct World {
    World(const ImageBuffer& shown, const std::map<int, ImageBuffer>& pictures) : picture(shown) {
        window = sim.AddWindow({"Vanta - Demo Browser", "Chrome_WidgetWin_1", {0, 0, kWidth, kHeight}});
        for (TemplateSearchPath path : {TemplateSearchPath::Fast, TemplateSearchPath::Plain}) {
            Engine& e = engines[path];
            std::vector<std::unique_ptr<TemplateSource>> sources;
            sources.push_back(std::make_unique<MemoryTemplates>(pictures));
            e.templates = std::make_unique<TemplateLibrary>(std::move(sources));
            e.screen = std::make_unique<GameScreen>(sim, e.state, *e.templates, controls,
                                                    GameScreenOptions{kNoWindow, path});
        }
    }

    struct Engine {
        EngineState state;
        std::unique_ptr<TemplateLibrary> templates;
        std::unique_ptr<GameScreen> screen;
    };

    ImageBuffer picture;
    CopyingDesktop sim{picture};
    WindowHandle window = kNoWindow;
    ControlValues controls;
    std::map<TemplateSearchPath, Engine> engines;
};

// With repetitions, the fastest one stands for the benchmark: the least disturbed by the machine.

const char* PathName(TemplateSearchPath path) { return path == TemplateSearchPath::Fast ? "fast" : "plain"; }

// The play table with its anchor emblem painted over: nothing the locate step looks for is shown.
ImageBuffer NoGamePicture(const vanta::Renderer& renderer) {
    ImageBuffer window(kWidth, kHeight);
    renderer.DrawWindow(vanta::PlayScene(vanta::Board::D), kGameOffset, window);
    const Point anchor{kGameOffset.x + vanta::kPlayAnchor.x, kGameOffset.y + vanta::kPlayAnchor.y};
    window.FillRect({anchor.x - 12, anchor.y - 8, anchor.x + 12, anchor.y + 8}, window.PixelAt(anchor.x - 14, anchor.y));
    return window;
}

ImageBuffer PlayPicture(const vanta::Renderer& renderer) {
    ImageBuffer window(kWidth, kHeight);
    renderer.DrawWindow(vanta::PlayScene(vanta::Board::D), kGameOffset, window);
    return window;
}

// Makes the next locate step run the given phase.
void PreparePhase(EngineState& state, int phase, Point found) {
    state.game.anchorKnown = phase == 7;
    state.locate.searchPhase = phase == 7 ? 7 : phase - 1;
    state.game.anchor = found;
}

// The searches one failing locate step makes, in its order and with its tolerances.
bool SearchAll(TemplateSearchPath path, const ImageBuffer& region, const std::map<int, ImageBuffer>& pictures) {
    Point found;
    bool any = false;
    for (int id : kRoundEndTemplates) any |= FindBitmapInBitmapUsing(path, region, pictures.at(id), kRoundEndTolerance, found);
    for (const AnchorKind& kind : kAnchorKinds)
        for (int id : kind.templates)
            if (id != 0) any |= FindBitmapInBitmapUsing(path, region, pictures.at(id), kSearchTolerance, found);
    return any;
}

constexpr Point kFoundPoint{kGameOffset.x + 500, kGameOffset.y + 300};

void RegisterLocate(World& world, int phase, TemplateSearchPath path) {
    const std::string name = "LocateGame/phase" + std::to_string(phase) + "/" + PathName(path);
    benchmark::RegisterBenchmark(name.c_str(), [&world, phase, path](benchmark::State& s) {
        World::Engine& e = world.engines.at(path);
        for (auto _ : s) {
            PreparePhase(e.state, phase, kFoundPoint);
            if (e.screen->LocateGame()) s.SkipWithError("a game was found in the picture without one");
        }
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

void RegisterSearches(World& world, const std::map<int, ImageBuffer>& pictures, int phase, TemplateSearchPath path) {
    const std::string name = "Searches/phase" + std::to_string(phase) + "/" + PathName(path);
    benchmark::RegisterBenchmark(name.c_str(), [&world, &pictures, phase, path](benchmark::State& s) {
        const ImageBuffer region = world.picture.Cut(SearchRegion(phase, kWidth, kHeight, kFoundPoint));
        for (auto _ : s) benchmark::DoNotOptimize(SearchAll(path, region, pictures));
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

// The ratios after the table, from the processor times.
void PrintRatios(const RunTimes& times) {
    auto time = [&times](const std::string& name) { return times.Of(name).cpu; };
    const double snapshot = time("Snapshot");
    std::printf("\nCPU microseconds per step; the capture alone (Snapshot) takes %.1f. 'own' is the step less\n"
                "its searches: the capture, the region cut and the bookkeeping.\n",
                snapshot);
    std::printf("%-7s %9s %10s %7s | %9s %7s | %8s %8s %8s\n", "", "step", "", "", "less", "", "searches", "own", "");
    std::printf("%-7s %9s %10s %7s | %9s %7s | %8s %8s %8s\n", "phase", "fast", "plain", "ratio", "capture", "ratio",
                "fast", "fast", "own/srch");
    for (int phase = 1; phase <= 7; ++phase) {
        const std::string p = "phase" + std::to_string(phase);
        const double fast = time("LocateGame/" + p + "/fast");
        const double plain = time("LocateGame/" + p + "/plain");
        const double search = time("Searches/" + p + "/fast");
        if (fast <= 0 || search <= 0) continue;
        const double own = fast - search;
        std::printf("%-7s %9.1f %10.1f %6.1fx | %9.1f %6.1fx | %8.1f %8.1f %7.2fx\n", p.c_str(), fast, plain,
                    plain / fast, fast - snapshot, (plain - snapshot) / (fast - snapshot), search, own, own / search);
    }
    const double scanFast = time("ReadStateText/play/fast");
    const double scanPlain = time("ReadStateText/play/plain");
    if (scanFast > 0)
        std::printf("ReadStateText, play scene: fast %.1f, plain %.1f; less the capture: fast %.1f, plain %.1f\n",
                    scanFast, scanPlain, scanFast - snapshot, scanPlain - snapshot);
}

}  // namespace

int main(int argc, char** argv) {
    // Every capture makes and drops pictures of a few megabytes. Keep freed memory in the process
    // so the figures show the work, not the kernel handing the same pages back again and again.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);

    const vanta::Renderer renderer;
    const std::map<int, ImageBuffer> pictures = vanta::CutPictures(renderer);
    World empty(NoGamePicture(renderer), pictures);
    World play(PlayPicture(renderer), pictures);

    for (int phase = 1; phase <= 7; ++phase) {
        for (TemplateSearchPath path : {TemplateSearchPath::Fast, TemplateSearchPath::Plain}) {
            RegisterLocate(empty, phase, path);
            RegisterSearches(empty, pictures, phase, path);
        }
    }
    benchmark::RegisterBenchmark("Snapshot", [&empty](benchmark::State& s) {
        World::Engine& e = empty.engines.at(TemplateSearchPath::Fast);
        for (auto _ : s) e.screen->Capture().TakeWindowSnapshot(empty.window);
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    for (TemplateSearchPath path : {TemplateSearchPath::Fast, TemplateSearchPath::Plain}) {
        const std::string name = std::string("ReadStateText/play/") + PathName(path);
        benchmark::RegisterBenchmark(name.c_str(), [&play, path](benchmark::State& s) {
            GameScreen& screen = *play.engines.at(path).screen;
            for (int i = 0; i < 8 && play.engines.at(path).state.locate.screenKind != 7; ++i) screen.ReadStateText();
            if (play.engines.at(path).state.locate.screenKind != 7) s.SkipWithError("the play scene was not found");
            for (auto _ : s) benchmark::DoNotOptimize(screen.ReadStateText());
            if (play.engines.at(path).state.scan.targets.empty()) s.SkipWithError("no targets read");
        })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    }

    RunTimes times;
    if (!RunBenchmarks(argc, argv, times)) return 1;
    PrintRatios(times);
    benchmark::Shutdown();
    return 0;
}
