// Template search speed: the fast path against the plain one and against a single read of the
// haystack, on game-sized pictures. After the usual table the program prints the ratios per case
// (plain / fast and fast / read-once), which are what to compare between runs and machines.
//
// The fast path runs twice: with the template's plan kept from search to search, as the program
// searches, and with a plan made for each call. The key choice that depends on the picture (the
// sample of the haystack) is timed alone as well, as a share of the search with a kept plan.
//
// Cases: (a) template absent from a game-like picture, (b) template present near the end of it,
// (c) a flat picture on which the template's first pixel (its background) matches everywhere.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "bench_support.h"
#include "recognition/pixel_search.h"
#include "recognition/template_search_scan.h"

namespace {

constexpr int32_t kTolerance = 25;  // The tolerance the game's screen searches use most.

// A small deterministic painter of game-like pictures: a shaded background, panels, round and
// square items, and a little noise as a browser's scaling leaves.
class Painter {
public:
    explicit Painter(uint32_t seed) : random_(seed) {}

    int Between(int low, int high) { return low + static_cast<int>(random_() % static_cast<uint32_t>(high - low + 1)); }
    Color AnyColor() { return MakeColor(Byte(), Byte(), Byte()); }

    ImageBuffer GamePicture(int32_t width, int32_t height) {
        ImageBuffer image(width, height);
        const Color top = AnyColor();
        const Color bottom = AnyColor();
        for (int32_t y = 0; y < height; ++y) {
            const double t = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
            for (int32_t x = 0; x < width; ++x) {
                const double ripple = 12.0 * std::sin(x * 0.02 + y * 0.01);
                image.SetPixel(x, y, Mix(top, bottom, t, ripple));
            }
        }
        for (int i = 0; i < 6; ++i) {  // Panels with a border.
            const int32_t left = Between(0, width - 1);
            const int32_t topEdge = Between(0, height - 1);
            const Rect panel{left, topEdge, left + Between(60, 300), topEdge + Between(40, 200)};
            image.FillRect(panel, AnyColor());
            image.FillRect({panel.left + 3, panel.top + 3, panel.right - 3, panel.bottom - 3}, AnyColor());
        }
        const int items = width * height / 2500;
        for (int i = 0; i < items; ++i) DrawItem(image, Between(0, width - 1), Between(0, height - 1), Between(4, 16));
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* p = image.Row(y);
            for (int32_t x = 0; x < 3 * width; ++x) p[x] = static_cast<uint8_t>(std::clamp(p[x] + Between(-3, 3), 0, 255));
        }
        return image;
    }

    // A shaded disc or a square with a dark outline.
    void DrawItem(ImageBuffer& image, int32_t cx, int32_t cy, int32_t radius) {
        const Color colour = AnyColor();
        const bool round = Between(0, 1) == 0;
        for (int32_t dy = -radius; dy <= radius; ++dy) {
            for (int32_t dx = -radius; dx <= radius; ++dx) {
                const int32_t x = cx + dx;
                const int32_t y = cy + dy;
                if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) continue;
                const double d = round ? std::sqrt(dx * dx + dy * dy) : std::max(std::abs(dx), std::abs(dy));
                if (d > radius) continue;
                image.SetPixel(x, y, d > radius - 1.5 ? MakeColor(20, 20, 30) : Mix(colour, kWhite, 0.4 * (1.0 - d / radius), 0));
            }
        }
    }

private:
    uint8_t Byte() { return static_cast<uint8_t>(random_() >> 24); }

    static Color Mix(Color a, Color b, double t, double offset) {
        auto channel = [&](uint8_t ca, uint8_t cb) {
            return static_cast<uint8_t>(std::clamp(ca + (cb - ca) * t + offset, 0.0, 255.0));
        };
        return MakeColor(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)), channel(BlueOf(a), BlueOf(b)));
    }

    std::mt19937 random_;
};

// The floor: one pass over every stored byte of the haystack, as fast as the machine sums bytes.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) uint64_t SumBytesAvx2(const uint8_t* p, std::size_t n) {
    __m256i total0 = _mm256_setzero_si256();
    __m256i total1 = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
        total0 = _mm256_add_epi64(total0, _mm256_sad_epu8(a, _mm256_setzero_si256()));
        total1 = _mm256_add_epi64(total1, _mm256_sad_epu8(b, _mm256_setzero_si256()));
    }
    alignas(32) uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), _mm256_add_epi64(total0, total1));
    uint64_t sum = lanes[0] + lanes[1] + lanes[2] + lanes[3];
    for (; i < n; ++i) sum += p[i];
    return sum;
}
#endif

uint64_t SumBytes(const PixelBytes& bytes) {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) return SumBytesAvx2(bytes.data(), bytes.size());
#endif
    uint64_t sum = 0;
    for (uint8_t b : bytes) sum += b;
    return sum;
}

struct Size {
    int32_t width;
    int32_t height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct Case {
    std::string haystackName;  // Also names the read-once benchmark of that haystack.
    std::string label;         // haystack/template/case
    const ImageBuffer* haystack;
    ImageBuffer templ;
    bool expectFound;
    TemplatePlan plan{templ, kTolerance};
};

std::string CaseLabel(const Size& haystack, const Size& templ, const char* kind) {
    return haystack.Name() + "/" + templ.Name() + "/" + kind;
}

// Pictures live as long as the program; the benchmarks refer to them.
struct Scenery {
    std::vector<std::unique_ptr<ImageBuffer>> haystacks;
    std::vector<std::pair<std::string, const ImageBuffer*>> floors;  // One read-once pass per size.
    std::vector<Case> cases;
};

void AddCases(Scenery& scenery, const Size& size) {
    Painter painter(1234 + static_cast<uint32_t>(size.width));
    auto game = std::make_unique<ImageBuffer>(painter.GamePicture(size.width, size.height));
    // The object that case (b) looks for, drawn near the bottom-right corner.
    painter.DrawItem(*game, size.width - 20, size.height - 16, 11);
    auto flat = std::make_unique<ImageBuffer>(size.width, size.height);
    const Color background = MakeColor(32, 64, 96);
    flat->Fill(background);

    Painter elsewhere(99);
    const ImageBuffer other = elsewhere.GamePicture(320, 240);
    for (const Size templ : {Size{7, 23}, Size{23, 23}, Size{51, 51}}) {
        // (a) A piece of another picture around one of its items.
        const Rect cut{150, 110, 150 + templ.width - 1, 110 + templ.height - 1};
        scenery.cases.push_back({size.Name(), CaseLabel(size, templ, "absent"), game.get(), other.Cut(cut), false});
        // (b) The corner piece that holds the drawn object; nothing before it looks alike.
        const int32_t left = size.width - templ.width - 8;
        const int32_t top = size.height - templ.height - 4;
        scenery.cases.push_back({size.Name(), CaseLabel(size, templ, "present"), game.get(),
                                 game->Cut({left, top, left + templ.width - 1, top + templ.height - 1}), true});
        // (c) An icon on the flat background: its upper half is background, the icon below.
        ImageBuffer icon(templ.width, templ.height);
        icon.Fill(background);
        Painter iconPainter(7);
        iconPainter.DrawItem(icon, templ.width / 2, templ.height * 3 / 4, std::min(templ.width, templ.height) / 2);
        scenery.cases.push_back({size.Name(), CaseLabel(size, templ, "flat"), flat.get(), std::move(icon), false});
    }
    scenery.floors.emplace_back(size.Name(), game.get());
    scenery.haystacks.push_back(std::move(game));
    scenery.haystacks.push_back(std::move(flat));
}


void RegisterSearch(const Case& c, TemplateSearchPath path) {
    const std::string name =
        "FindBitmapInBitmap/" + c.label + (path == TemplateSearchPath::Fast ? "/fast-call" : "/plain");
    benchmark::RegisterBenchmark(name.c_str(), [&c, path](benchmark::State& state) {
        Point where;
        const bool found = FindBitmapInBitmapUsing(path, *c.haystack, c.templ, kTolerance, where);
        if (found != c.expectFound) {
            state.SkipWithError(found ? "template found where it should be absent" : "template not found");
            return;
        }
        for (auto _ : state) {
            Point out;
            benchmark::DoNotOptimize(FindBitmapInBitmapUsing(path, *c.haystack, c.templ, kTolerance, out));
            benchmark::DoNotOptimize(out);
        }
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

void RegisterKeptPlanSearch(const Case& c) {
    benchmark::RegisterBenchmark(("FindBitmapInBitmap/" + c.label + "/fast").c_str(), [&c](benchmark::State& state) {
        Point where;
        if (FindBitmapInBitmap(*c.haystack, c.plan, where) != c.expectFound) {
            state.SkipWithError("kept plan: wrong answer");
            return;
        }
        for (auto _ : state) {
            Point out;
            benchmark::DoNotOptimize(FindBitmapInBitmap(*c.haystack, c.plan, out));
            benchmark::DoNotOptimize(out);
        }
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

// The part of a search with a kept plan that depends on the picture: sampling it to choose keys.
void RegisterKeyChoice(const Case& c) {
    benchmark::RegisterBenchmark(("KeyChoice/" + c.label).c_str(), [&c](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(MakeSearchPlan(*c.haystack, c.plan));
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

void RegisterReadOnce(const std::string& haystackName, const ImageBuffer& haystack) {
    benchmark::RegisterBenchmark(("ReadOnce/" + haystackName).c_str(), [&haystack](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(SumBytes(haystack.StoredBytes()));
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

// The ratios after the table, from both the processor time and the wall clock. "fast" is the
// search with a kept plan; "call/fast" what making the plan in every call adds; "keys" the share
// of the fast search spent sampling the picture to choose its keys.
void PrintRatios(const RunTimes& times, const std::vector<Case>& cases) {
    std::printf("\n%-26s %39s %22s\n", "", "processor time", "wall clock");
    std::printf("%-26s %10s %11s %9s %6s %10s %11s\n", "case", "plain/fast", "fast/floor", "call/fast", "keys",
                "plain/fast", "fast/floor");
    for (const Case& c : cases) {
        const RunTimes::Times plain = times.Of("FindBitmapInBitmap/" + c.label + "/plain");
        const RunTimes::Times fast = times.Of("FindBitmapInBitmap/" + c.label + "/fast");
        const RunTimes::Times call = times.Of("FindBitmapInBitmap/" + c.label + "/fast-call");
        const RunTimes::Times keys = times.Of("KeyChoice/" + c.label);
        const RunTimes::Times floor = times.Of("ReadOnce/" + c.haystackName);
        if (fast.wall <= 0 || fast.cpu <= 0) continue;
        std::printf("%-26s %9.1fx %10.2fx %8.2fx %5.1f%% %9.1fx %10.2fx\n", c.label.c_str(), plain.cpu / fast.cpu,
                    fast.cpu / floor.cpu, call.cpu / fast.cpu, 100.0 * keys.cpu / fast.cpu, plain.wall / fast.wall,
                    fast.wall / floor.wall);
    }
    std::printf("(floor: one pass summing every byte of the haystack)\n");
}

}  // namespace

int main(int argc, char** argv) {
    Scenery scenery;
    for (const Size size : {Size{640, 512}, Size{1920, 1080}}) AddCases(scenery, size);
    for (const auto& [name, haystack] : scenery.floors) RegisterReadOnce(name, *haystack);
    for (const Case& c : scenery.cases) {
        RegisterSearch(c, TemplateSearchPath::Plain);
        RegisterSearch(c, TemplateSearchPath::Fast);
        RegisterKeptPlanSearch(c);
        RegisterKeyChoice(c);
    }

    RunTimes times;
    if (!RunBenchmarks(argc, argv, times)) return 1;
    PrintRatios(times, scenery.cases);
    benchmark::Shutdown();
    return 0;
}
