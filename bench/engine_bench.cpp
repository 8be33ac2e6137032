// Engine step speed on a 1280 x 1024 simulated window showing the demo game: each step captures
// what it reads, against the reference that captures the whole window into fresh memory, as every
// step did before.
//
//   Step/<game|none>/phaseN/new        one step (locate and scan, ReadStateText) of search phase N
//   Step/<game|none>/phaseN/reference  the same step with the whole-window capture
//   Floor/<game|none>/phaseN           one read of the pixels the new step captured
//
// "game": the play scene drawn so that its anchor lies in the phase's search region, so the step
// finds it and scans the play scene (phase 7: the small square around the anchor already known).
// "none": the play table with its anchor emblem painted over, nothing found. After the table the
// program prints, per phase, the new step, the reference, the floor and the two ratios the capture
// is judged by: reference / new (at least 4 with the game found) and new / floor (at most 3).
// CPU times: the machine is shared.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "demo/demo_layout.h"
#include "demo/renderer.h"
#include "demo/template_cut.h"
#include "engine/control_values.h"
#include "engine/game_screen.h"
#include "platform/sim_desktop.h"

namespace {

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 1024;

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

// The simulated desktop with its screen capture cut down to one copy of the captured pixels into
// the caller's picture, the least any capture does: the simulation's own composing of the screen
// would otherwise outweigh everything the engine does. It notes the rectangles each step captures.
class CopyingDesktop : public SimDesktop {
public:
    explicit CopyingDesktop(const ImageBuffer& screen) : SimDesktop(kWidth, kHeight), screen_(screen) {}
    bool CaptureScreen(const Rect& r, ImageBuffer& out) override {
        screen_.CutInto(r, out);
        captured.push_back(r);
        return true;
    }
    std::vector<Rect> captured;

private:
    const ImageBuffer& screen_;
};

enum class Capture { New, Reference };
const char* CaptureName(Capture c) { return c == Capture::New ? "new" : "reference"; }

// One desktop with the game window filling it, showing a fixed picture, and one engine per
// capture looking at it.
struct World {
    World(ImageBuffer shown, Point anchor, const std::map<int, ImageBuffer>& pictures)
        : picture(std::move(shown)), anchor(anchor) {
        window = sim.AddWindow({"Vanta - Demo Browser", "Chrome_WidgetWin_1", {0, 0, kWidth, kHeight}});
        for (Capture c : {Capture::New, Capture::Reference}) {
            Engine& e = engines[c];
            std::vector<std::unique_ptr<TemplateSource>> sources;
            sources.push_back(std::make_unique<MemoryTemplates>(pictures));
            e.templates = std::make_unique<TemplateLibrary>(std::move(sources));
            GameScreenOptions options;
            options.captureWholeWindow = c == Capture::Reference;
            e.screen = std::make_unique<GameScreen>(sim, e.state, *e.templates, controls, options);
        }
    }

    struct Engine {
        EngineState state;
        std::unique_ptr<TemplateLibrary> templates;
        std::unique_ptr<GameScreen> screen;
    };

    ImageBuffer picture;
    Point anchor;  // where the play scene's anchor is drawn (or would be)
    CopyingDesktop sim{picture};
    WindowHandle window = kNoWindow;
    ControlValues controls;
    std::map<Capture, Engine> engines;
};

// The play scene with its anchor at the given window point; without the game, its anchor emblem
// painted over, so nothing the locate step looks for is shown.
// Board D where its probes fit in the window; in the lower half board B, whose probe lies higher.
ImageBuffer PlayPicture(const vanta::Renderer& renderer, Point anchor, bool withGame) {
    ImageBuffer window(kWidth, kHeight);
    const Point offset{anchor.x - vanta::kPlayAnchor.x, anchor.y - vanta::kPlayAnchor.y};
    renderer.DrawWindow(vanta::PlayScene(anchor.y < kHeight / 2 ? vanta::Board::D : vanta::Board::B), offset, window);
    if (!withGame)
        window.FillRect({anchor.x - 12, anchor.y - 8, anchor.x + 12, anchor.y + 8}, window.PixelAt(anchor.x - 14, anchor.y));
    return window;
}

// Where the anchor is drawn for each phase: inside that phase's search region (phase 7 searches
// around the anchor already known, wherever it is).
Point AnchorFor(int phase) {
    switch (phase) {
        case 1: return {350, 260};
        case 2: return {900, 200};
        case 3: return {350, 600};
        case 4: return {900, 600};
        case 5: return {640, 300};
        case 6: return {350, 512};
        default: return {350, 260};
    }
}

// Makes the next step run the given phase.
void PreparePhase(EngineState& state, int phase, Point anchor) {
    state.game.anchorKnown = phase == 7;
    state.game.anchor = phase == 7 ? anchor : Point{};
    state.locate.searchPhase = phase == 7 ? 7 : phase - 1;
    state.locate.screenKind = phase == 7 ? screen_kind::kPlayScene : screen_kind::kNone;
}

// One untimed step before the timed ones. The first step in a window the engine has not met
// starts that window's search over at its first phase, and only later steps run the phase asked
// for; it also leaves the engine's kept pictures at their size, as a running program has them.
void WarmUp(World::Engine& e, int phase, Point anchor) {
    PreparePhase(e.state, phase, anchor);
    e.screen->ReadStateText();
}

// Reads the bytes eight at a time: as fast as a plain loop reads memory.
uint64_t SumBytes(const uint8_t* p, std::size_t n) {
    uint64_t total = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        total += word;
    }
    for (; i < n; ++i) total += p[i];
    return total;
}

// One read of every pixel the rectangles cover in the picture.
uint64_t ReadOnce(const ImageBuffer& picture, const std::vector<Rect>& rects) {
    uint64_t total = 0;
    for (const Rect& r : rects)
        for (int32_t y = r.top; y <= r.bottom; ++y)
            total += SumBytes(picture.Row(y) + 3 * static_cast<std::size_t>(r.left), 3 * static_cast<std::size_t>(InclusiveWidth(r)));
    return total;
}

std::string Name(const char* what, bool game, int phase) {
    return std::string(what) + (game ? "/game" : "/none") + "/phase" + std::to_string(phase);
}

void Register(World& world, bool game, int phase) {
    for (Capture c : {Capture::New, Capture::Reference}) {
        const std::string name = Name("Step", game, phase) + "/" + CaptureName(c);
        benchmark::RegisterBenchmark(name.c_str(), [&world, game, phase, c](benchmark::State& s) {
            World::Engine& e = world.engines.at(c);
            WarmUp(e, phase, world.anchor);
            for (auto _ : s) {
                PreparePhase(e.state, phase, world.anchor);
                benchmark::DoNotOptimize(e.screen->ReadStateText());
                if (e.state.locate.screenKind != (game ? screen_kind::kPlayScene : screen_kind::kNone)) {
                    // The loop must end here: a run skipped and then timed on breaks the statistics.
                    s.SkipWithError(game ? "the play scene was not found" : "a game was found in the picture without one");
                    break;
                }
            }
            if (game && e.state.scan.targets.empty()) s.SkipWithError("no targets read");
        })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    }
    benchmark::RegisterBenchmark(Name("Floor", game, phase).c_str(), [&world, phase](benchmark::State& s) {
        World::Engine& e = world.engines.at(Capture::New);
        WarmUp(e, phase, world.anchor);
        PreparePhase(e.state, phase, world.anchor);
        world.sim.captured.clear();
        e.screen->ReadStateText();
        const std::vector<Rect> rects = world.sim.captured;
        for (auto _ : s) benchmark::DoNotOptimize(ReadOnce(world.picture, rects));
        uint64_t pixels = 0;
        for (const Rect& r : rects) pixels += uint64_t(InclusiveWidth(r)) * uint64_t(InclusiveHeight(r));
        s.counters["pixels"] = static_cast<double>(pixels);
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

void PrintRatios(const RunTimes& times) {
    auto time = [&times](const std::string& name) { return times.Of(name).cpu; };
    std::printf("\nCPU microseconds per step: new capture, whole-window reference, and one read of the pixels the\n"
                "new step captured (its floor). Targets with the game found: reference/new >= 4, new/floor <= 3.\n");
    std::printf("%-6s %-7s %9s %10s %8s %9s %9s\n", "game", "phase", "new", "reference", "floor", "ref/new", "new/floor");
    for (bool game : {true, false}) {
        for (int phase = 1; phase <= 7; ++phase) {
            const double fresh = time(Name("Step", game, phase) + "/new");
            const double reference = time(Name("Step", game, phase) + "/reference");
            const double floor = time(Name("Floor", game, phase));
            if (fresh <= 0 || floor <= 0) continue;
            std::printf("%-6s %-7d %9.1f %10.1f %8.1f %8.1fx %8.1fx\n", game ? "found" : "none", phase, fresh, reference,
                        floor, reference / fresh, fresh / floor);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The reference makes and drops pictures of a few megabytes every step. Keep freed memory in
    // the process so its figures show the copying and clearing, not the kernel handing the same
    // pages back again and again.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);

    const vanta::Renderer renderer;
    const std::map<int, ImageBuffer> pictures = vanta::CutPictures(renderer);
    std::vector<std::unique_ptr<World>> worlds;
    for (bool game : {true, false}) {
        for (int phase = 1; phase <= 7; ++phase) {
            const Point anchor = AnchorFor(phase);
            worlds.push_back(std::make_unique<World>(PlayPicture(renderer, anchor, game), anchor, pictures));
            Register(*worlds.back(), game, phase);
        }
    }

    RunTimes times;
    if (!RunBenchmarks(argc, argv, times)) return 1;
    PrintRatios(times);
    benchmark::Shutdown();
    return 0;
}
