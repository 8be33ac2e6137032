// The capture's 32-bit to 24-bit conversion at 1920 x 1080 (and 1280 x 1024): into a fresh
// picture as a capture used to make it, into a kept picture with the plain and the SSSE3 row
// conversion, against one plain copy of the source bytes into kept memory (the floor). The ratios
// after the table are what to compare between runs and machines.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "picture/image_buffer.h"
#include "picture/pixel_conversion.h"

namespace {

struct Screen {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;  // 32-bit, top-down
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

Screen MakeScreen(int32_t width, int32_t height) {
    Screen s{width, height, std::vector<uint8_t>(4 * static_cast<std::size_t>(width) * height)};
    std::mt19937 random(7);
    for (uint8_t& b : s.pixels) b = static_cast<uint8_t>(random() >> 24);
    return s;
}

// A fresh picture per conversion, rows converted one pixel at a time: what each capture cost
// before pictures were kept.
ImageBuffer FreshPlain(const Screen& s) {
    ImageBuffer image(s.width, s.height);
    for (int32_t y = 0; y < s.height; ++y)
        ConvertRow32To24(ConversionLevel::Plain, s.pixels.data() + std::size_t{4} * s.width * y, image.Row(y), s.width);
    return image;
}

void KeptWith(ConversionLevel level, const Screen& s, ImageBuffer& kept) {
    for (int32_t y = 0; y < s.height; ++y)
        ConvertRow32To24(level, s.pixels.data() + std::size_t{4} * s.width * y, kept.Row(y), s.width);
}

void Register(const std::string& name, std::function<void()> body) {
    benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
        for (auto _ : state) body();
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Screen> screens;
    screens.push_back(MakeScreen(1920, 1080));
    screens.push_back(MakeScreen(1280, 1024));
    std::vector<ImageBuffer> kept;
    std::vector<std::vector<uint8_t>> copies;
    for (const Screen& s : screens) {
        kept.emplace_back(s.width, s.height);
        copies.emplace_back(s.pixels.size());
    }
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Screen& s = screens[i];
        ImageBuffer& keptPicture = kept[i];
        std::vector<uint8_t>& copy = copies[i];
        Register("Fresh/plain/" + s.Name(), [&s] { benchmark::DoNotOptimize(FreshPlain(s)); });
        Register("FromTopDown32/" + s.Name(), [&s] {
            benchmark::DoNotOptimize(ImageBuffer::FromTopDown32(s.pixels.data(), s.width, s.height, 4 * s.width));
        });
        Register("Kept/plain/" + s.Name(), [&s, &keptPicture] {
            KeptWith(ConversionLevel::Plain, s, keptPicture);
            benchmark::ClobberMemory();
        });
        if (ConversionSupported(ConversionLevel::Ssse3))
            Register("Kept/ssse3/" + s.Name(), [&s, &keptPicture] {
                KeptWith(ConversionLevel::Ssse3, s, keptPicture);
                benchmark::ClobberMemory();
            });
        Register("Kept/assign/" + s.Name(), [&s, &keptPicture] {
            keptPicture.AssignFromTopDown32(s.pixels.data(), s.width, s.height, 4 * s.width);
            benchmark::ClobberMemory();
        });
        Register("Copy/" + s.Name(), [&s, &copy] {
            std::memcpy(copy.data(), s.pixels.data(), s.pixels.size());
            benchmark::ClobberMemory();
        });
    }

    RunTimes times;
    if (!RunBenchmarks(argc, argv, times)) return 1;
    std::printf("\n%-10s %12s %12s %12s %12s %12s   (processor time, x the copy)\n", "screen", "fresh plain",
                "fromTopDown", "kept plain", "kept ssse3", "kept assign");
    for (const Screen& s : screens) {
        const double copy = times.Of("Copy/" + s.Name()).cpu;
        if (copy <= 0) continue;
        auto ratio = [&](const std::string& name) { return times.Of(name + "/" + s.Name()).cpu / copy; };
        std::printf("%-10s %11.2fx %11.2fx %11.2fx %11.2fx %11.2fx\n", s.Name().c_str(), ratio("Fresh/plain"),
                    ratio("FromTopDown32"), ratio("Kept/plain"), ratio("Kept/ssse3"), ratio("Kept/assign"));
        std::printf("%-10s copy of the 32-bit source: %.0f us\n", "", copy);
    }
    benchmark::Shutdown();
    return 0;
}
