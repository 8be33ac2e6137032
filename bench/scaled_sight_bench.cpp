// Scaled sight's cost per candidate window at 1920 x 1080: one look at the scales a 150 % window
// is looked at (the page at 100 %), on the demo game drawn at 150 % (seen), on the game drawn at
// 100 % (another scale: not seen) and on a noise picture (nothing like the game). The reference
// in the same run is the exact search of one anchor picture over the noise picture, which the
// locate step does in every phase; the ratios printed after the table compare with it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "demo/demo_game.h"
#include "demo/renderer.h"
#include "demo/template_cut.h"
#include "engine/engine_test_support.h"
#include "engine/game_sight_pairs.h"
#include "recognition/pixel_search.h"
#include "recognition/scaled_sight.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

ImageBuffer DrawnGame(int32_t dpi) {
    vanta::DemoGame game(vanta::GameOptions{.seed = 1, .gameOffset = {100, 110}, .dpi = dpi}, [] { return 5000u; });
    ImageBuffer window(kWidth, kHeight);
    game.Render(window);
    return window;
}

ImageBuffer Noise() {
    std::mt19937 random(5);
    ImageBuffer window(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < 3 * kWidth; ++x) window.Row(y)[x] = static_cast<uint8_t>(random());
    return window;
}

struct Fixture {
    Fixture()
        : templates(engine_test::MemoryLibrary(vanta::CutPictures(vanta::Renderer()))),
          pairs(GameSightPairs(templates)) {}
    TemplateLibrary templates;
    std::vector<SightPair> pairs;
};

void Look(benchmark::State& state, const Fixture& fixture, const ImageBuffer& window, bool expectSeen) {
    const double scales[] = {1.5};
    for (auto _ : state) {
        const auto seen = ScaledSight().Look(window, fixture.pairs, scales);
        if (seen.has_value() != expectSeen) state.SkipWithError("scaled sight gave the wrong answer");
        benchmark::DoNotOptimize(seen);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Fixture fixture;
    const ImageBuffer at150 = DrawnGame(144);
    const ImageBuffer at100 = DrawnGame(96);
    const ImageBuffer noise = Noise();
    const ImageBuffer* anchor = fixture.pairs.empty() ? nullptr : fixture.pairs.front().first;
    if (!anchor) {
        std::fprintf(stderr, "scaled_sight_bench: no picture pairs\n");
        return 1;
    }
    benchmark::RegisterBenchmark("reference/exact_anchor_search_noise", [&](benchmark::State& state) {
        for (auto _ : state) {
            Point found;
            benchmark::DoNotOptimize(FindBitmapInBitmap(noise, *anchor, 25, found));
        }
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark("scaled/game_at_150", [&](benchmark::State& s) { Look(s, fixture, at150, true); })
        ->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark("scaled/game_at_100", [&](benchmark::State& s) { Look(s, fixture, at100, false); })
        ->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark("scaled/noise", [&](benchmark::State& s) { Look(s, fixture, noise, false); })
        ->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

    RunTimes times;
    if (!RunBenchmarks(argc, argv, times)) return 1;
    const double reference = times.Of("reference/exact_anchor_search_noise").cpu;
    std::printf("\nCPU time per candidate window at %d x %d, and as a multiple of one exact anchor search:\n", kWidth,
                kHeight);
    for (const char* name : {"scaled/game_at_150", "scaled/game_at_100", "scaled/noise"}) {
        const double cpu = times.Of(name).cpu;
        std::printf("  %-22s %10.0f us  %6.1f x\n", name, cpu, reference > 0 ? cpu / reference : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
