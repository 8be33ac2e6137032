// Times the Win32 port's screen capture of a real window, 1280 x 1024 and 1920 x 1080, for the
// whole window and for the smaller rectangles a locate step reads: a quarter of the window (a
// search region while the game is sought), an 800 x 620 box (the play scene around its anchor)
// and a 51 x 51 square (the search near the last anchor). Each row gives the pixels, the time per
// capture into a kept picture, and both as a share of the whole window; the last columns time the
// capture as it was made before (a fresh bitmap, GetDIBits into a fresh picture) for comparison.
//
// Not a test: it prints figures and fails only when a capture is wrong or fails. Run it under
// wine on a screen large enough for the windows: scripts/capture-bench.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "picture/image_buffer.h"
#include "window_kit/gdi_objects_win32.h"
#include "platform/win32_desktop_port.h"

namespace {

constexpr int kRuns = 40;

// A picture with detail everywhere, so that a capture copied from the wrong place shows.
std::vector<uint8_t> Pattern(int32_t width, int32_t height) {
    std::vector<uint8_t> pixels(4 * static_cast<std::size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = pixels.data() + 4 * (static_cast<std::size_t>(y) * width + x);
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 5 + (x >> 3));
            p[2] = static_cast<uint8_t>((x ^ y) * 3);
            p[3] = 0;
        }
    return pixels;
}

UniqueBitmap PatternBitmap(const std::vector<uint8_t>& pixels, int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap && bits) std::copy(pixels.begin(), pixels.end(), static_cast<uint8_t*>(bits));
    return bitmap;
}

void Pump(int milliseconds) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    while (static_cast<int32_t>(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
    }
}

// The capture as the port made it before: a fresh compatible bitmap, BitBlt, and GetDIBits to
// 24 bits into a fresh picture.
bool CaptureTheOldWay(const Rect& r, ImageBuffer& out) {
    const int32_t width = InclusiveWidth(r);
    const int32_t height = InclusiveHeight(r);
    out = ImageBuffer(width, height);
    const WholeWindowDC screen(GetDesktopWindow());
    const UniqueMemoryDC memory(screen.get());
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    if (!memory || !bitmap) return false;
    bool copied = false;
    {
        const SelectedObject selected(memory.get(), bitmap.get());
        copied = selected && BitBlt(memory.get(), 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return copied && GetDIBits(screen.get(), bitmap.get(), 0, static_cast<UINT>(height), out.StoredBytes().data(),
                               &info, DIB_RGB_COLORS) == height;
}

// The median time of one call, in milliseconds.
double MedianMs(const std::function<bool()>& capture, bool& ok) {
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) ok &= capture();  // warm up: first use sets up lasting objects
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ok &= capture();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

struct Area {
    const char* name;
    Rect r;  // inclusive, window-relative
};

bool BenchWindow(int32_t width, int32_t height) {
    const std::vector<uint8_t> pixels = Pattern(width, height);
    const UniqueBitmap bitmap = PatternBitmap(pixels, width, height);
    // A static control shows the bitmap: a real top-level window without a class of our own.
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "Capture bench", WS_POPUP | SS_BITMAP, 0, 0, width,
                                  height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window || !bitmap) {
        std::printf("could not make the %dx%d window\n", width, height);
        return false;
    }
    SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.get()));
    SetWindowPos(window, HWND_TOPMOST, 0, 0, width, height, SWP_SHOWWINDOW);
    Pump(700);

    Win32DesktopPort port;
    const ImageBuffer expected = ImageBuffer::FromTopDown32(pixels.data(), width, height, 4 * width);
    ImageBuffer kept;
    bool ok = port.CaptureScreen({0, 0, width - 1, height - 1}, kept) && kept == expected;
    if (!ok) std::printf("the whole-window capture does not show the window's pixels\n");

    const Area areas[] = {
        {"whole window", {0, 0, width - 1, height - 1}},
        {"quarter window", {0, 0, width / 2 - 1, height / 2 - 1}},
        {"800 x 620 box", {200, 150, 200 + 799, 150 + 619}},
        {"51 x 51 square", {400, 300, 450, 350}},
    };
    std::printf("\nwindow %d x %d (%d captures per figure, median)\n", width, height, kRuns);
    std::printf("%-16s %9s %7s %10s %8s %12s %8s\n", "rectangle", "pixels", "share", "ms/capture", "x whole",
                "old way ms", "old/new");
    double whole = 0;
    for (const Area& a : areas) {
        ImageBuffer fresh;
        const double now = MedianMs([&] { return port.CaptureScreen(a.r, kept); }, ok);
        const double old = MedianMs([&] { return CaptureTheOldWay(a.r, fresh); }, ok);
        ok &= kept == expected.Cut(a.r) && fresh == kept;
        if (whole == 0) whole = now;
        const double pixelsShare =
            double(InclusiveWidth(a.r)) * InclusiveHeight(a.r) / (double(width) * height);
        std::printf("%-16s %9d %6.1f%% %10.3f %7.3fx %12.3f %7.2fx\n", a.name, InclusiveWidth(a.r) * InclusiveHeight(a.r),
                    100.0 * pixelsShare, now, now / whole, old, old / now);
    }
    DestroyWindow(window);
    Pump(200);
    if (!ok) std::printf("a capture failed or showed the wrong pixels\n");
    return ok;
}

}  // namespace

int main() {
    SetProcessDPIAware();
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    std::printf("screen %d x %d\n", screenWidth, screenHeight);
    bool ok = true;
    for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1920, 1080}}) {
        if (w > screenWidth || h > screenHeight) {
            std::printf("\nwindow %d x %d: skipped, the screen is smaller\n", w, h);
            continue;
        }
        ok &= BenchWindow(w, h);
    }
    return ok ? 0 : 1;
}
