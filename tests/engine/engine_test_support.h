#pragma once
// Shared fixtures of the engine tests: template pictures kept in memory, noise pictures that never
// match by chance, and a simulated desktop with one game window whose page a test draws.

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/control_values.h"
#include "engine/engine_state.h"
#include "engine/game_screen.h"
#include "engine/template_library.h"
#include "platform/sim_desktop.h"

namespace engine_test {

class MemoryTemplates : public TemplateSource {
public:
    explicit MemoryTemplates(std::map<int32_t, ImageBuffer> pictures) : pictures_(std::move(pictures)) {}
    std::optional<ImageBuffer> Load(int32_t id) override {
        ++loads;
        auto it = pictures_.find(id);
        if (it == pictures_.end()) return std::nullopt;
        return it->second;
    }
    int loads = 0;

private:
    std::map<int32_t, ImageBuffer> pictures_;
};

// Random bytes: a picture that matches nothing else even at tolerance 35.
inline ImageBuffer NoisePicture(int32_t width, int32_t height, uint32_t seed) {
    ImageBuffer picture(width, height);
    std::minstd_rand random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) picture.SetPixel(x, y, random() & 0xFFFFFF);
    return picture;
}

// Every anchor and button picture the engine searches, with the game's sizes and made-up pixels.
inline std::map<int32_t, ImageBuffer> SyntheticTemplates() {
    static constexpr struct {
        int32_t id, width, height;
    } kSizes[] = {
        {998, 7, 23},  {997, 6, 25},  {996, 7, 25},  {994, 23, 23}, {188, 17, 17}, {181, 18, 11},
        {179, 17, 17}, {176, 17, 17}, {157, 17, 9},  {171, 17, 17}, {173, 12, 27}, {174, 12, 27},
        {183, 15, 23}, {184, 15, 23}, {172, 60, 12}, {175, 60, 12}, {995, 33, 28}, {189, 15, 15},
        {186, 17, 11}, {187, 17, 11}, {182, 15, 15}, {180, 15, 15}, {177, 9, 21},  {178, 9, 21},
    };
    std::map<int32_t, ImageBuffer> pictures;
    for (const auto& size : kSizes) pictures[size.id] = NoisePicture(size.width, size.height, static_cast<uint32_t>(size.id));
    return pictures;
}

inline TemplateLibrary MemoryLibrary(std::map<int32_t, ImageBuffer> pictures) {
    std::vector<std::unique_ptr<TemplateSource>> sources;
    sources.push_back(std::make_unique<MemoryTemplates>(std::move(pictures)));
    return TemplateLibrary(std::move(sources));
}

// Draws the picture so that its centre (offset + size / 2) lands on the point.
inline void DrawCentredAt(ImageBuffer& page, const ImageBuffer& picture, Point centre) {
    page.Blit(picture, centre.x - picture.Width() / 2, centre.y - picture.Height() / 2);
}

inline constexpr Color kPageColor = 0x7A7A7A;

// Tests click the same points and hold times every run.
inline constexpr uint32_t kTestClickSeed = 0x5EED;

// A simulated desktop with the game in one browser window; the page is what the window shows.
struct EngineRig {
    explicit EngineRig(Rect windowRect = {100, 80, 900, 680}, std::map<int32_t, ImageBuffer> pictures = SyntheticTemplates())
        : templatePictures(pictures), templates(MemoryLibrary(std::move(pictures))) {
        game = sim.AddWindow({"Game - Browser", "Chrome_WidgetWin_1", windowRect});
        page = ImageBuffer(OuterWidth(windowRect), OuterHeight(windowRect));
        page.Fill(kPageColor);
        sim.SetRenderer(game, [this](ImageBuffer& window) { window.Blit(page, 0, 0); });
        screen = std::make_unique<GameScreen>(sim, state, templates, controls,
                                              GameScreenOptions{kNoWindow, TemplateSearchPath::Fast, kTestClickSeed, false});
    }

    const ImageBuffer& Template(int32_t id) const { return templatePictures.at(id); }
    void ClearPage() { page.Fill(kPageColor); }

    SimDesktop sim{1600, 1200};
    EngineState state;
    ControlValues controls;
    std::map<int32_t, ImageBuffer> templatePictures;
    TemplateLibrary templates;
    WindowHandle game = kNoWindow;
    ImageBuffer page;
    std::unique_ptr<GameScreen> screen;
};

// The keys the simulated desktop received, into `window` or into any window, read as zoom chords:
// an act of the four inputs Ctrl down, key down, key up, Ctrl up is "ctrl+0", "ctrl+minus" or
// "ctrl+plus"; anything else (a key alone, a chord split over several acts) is "?".
inline std::vector<std::string> ZoomChords(const SimDesktop& sim, std::optional<WindowHandle> window = std::nullopt) {
    std::vector<std::vector<SimKeyEvent>> acts;
    for (const SimKeyEvent& e : sim.KeyEvents()) {
        if (window && e.target != *window) continue;
        if (acts.empty() || acts.back().front().act != e.act) acts.emplace_back();
        acts.back().push_back(e);
    }
    std::vector<std::string> names;
    for (const std::vector<SimKeyEvent>& a : acts) {
        const bool chord = a.size() == 4 && a[0].virtualKey == virtual_keys::kControl && !a[0].keyUp &&
                           a[1].virtualKey == a[2].virtualKey && !a[1].keyUp && a[2].keyUp &&
                           a[3].virtualKey == virtual_keys::kControl && a[3].keyUp;
        const int key = chord ? a[1].virtualKey : 0;
        names.push_back(key == virtual_keys::kDigit0     ? "ctrl+0"
                        : key == virtual_keys::kOemMinus ? "ctrl+minus"
                        : key == virtual_keys::kOemPlus  ? "ctrl+plus"
                                                         : "?");
    }
    return names;
}

// What a page zoom set right sends: Ctrl+0, then `presses` times Ctrl+minus.
inline std::vector<std::string> CtrlZeroThenMinus(int presses) {
    std::vector<std::string> chords{"ctrl+0"};
    chords.insert(chords.end(), static_cast<std::size_t>(presses), "ctrl+minus");
    return chords;
}

}  // namespace engine_test
