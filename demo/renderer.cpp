#include "demo/renderer.h"

#include <algorithm>
#include <string>

#include "demo/browser_frame.h"
#include "demo/paint.h"
#include "demo/pixel_font.h"
#include "demo/second_artwork.h"
#include "demo/template_art.h"

namespace vanta {
namespace {

constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return MakeColor(r, g, b); }

// The game's palette. Backgrounds stay dark and away from every item colour of the play table.
constexpr Color kSkyTop = Rgb(16, 22, 44);
constexpr Color kSkyBottom = Rgb(34, 24, 58);
constexpr Color kCard = Rgb(38, 46, 78);
constexpr Color kCardEdge = Rgb(64, 78, 120);
constexpr Color kTitleInk = Rgb(255, 214, 120);
constexpr Color kButtonFill = Rgb(46, 150, 88);
constexpr Color kButtonEdge = Rgb(18, 64, 36);
constexpr Color kFelt = Rgb(26, 88, 62);
constexpr Color kFeltLine = Rgb(22, 76, 54);
constexpr Color kFeltEdge = Rgb(12, 40, 28);
constexpr Color kFeltTrim = Rgb(120, 96, 40);
constexpr Color kLabelInk = Rgb(226, 232, 240);
constexpr Color kWornBar = Rgb(96, 90, 120);
constexpr Color kCounterEdge = Rgb(90, 96, 110);

Rect Inset(const Rect& r, int32_t by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

Renderer::Renderer(int artwork) : artwork_(artwork), digits_(GlyphShapes()) {}

void Renderer::DrawWindow(const Scene& scene, Point gameOffset, ImageBuffer& window) const {
    DrawBrowserFrame(window);
    ImageBuffer game(kGameWidth, kGameHeight);
    DrawGame(scene, game);
    window.Blit(game, gameOffset.x, gameOffset.y);
}

void Renderer::DrawGame(const Scene& scene, ImageBuffer& game) const {
    DrawBackground(game);
    switch (scene.kind) {
        case kPlayScene: DrawPlayTable(scene, game); break;
        case kRoundEndScreen: DrawRoundEnd(scene, game); break;
        default: DrawButtonScreen(scene, game); break;
    }
}

void Renderer::DrawBackground(ImageBuffer& game) const {
    FillVerticalGradient(game, {0, 0, game.Width() - 1, game.Height() - 1}, kSkyTop, kSkyBottom);
    // A few faint stars, placed by a fixed rule so every frame is the same.
    for (int32_t i = 0; i < 60; ++i) {
        const int32_t x = (i * 389 + 71) % kGameWidth;
        const int32_t y = (i * 211 + 37) % kGameHeight;
        game.FillRect({x, y, x, y}, Rgb(70, 76, 110));
    }
}

void Renderer::DrawButtonScreen(const Scene& scene, ImageBuffer& game) const {
    const ButtonScreenLayout& layout = ScreenLayout(scene.kind);
    const Point a = scene.anchor;
    DrawPanel(game, At(a, layout.card), 10, kCard, kCardEdge);
    DrawText(game, a.x + layout.titleAt.x, a.y + layout.titleAt.y, layout.title, kTitleInk, layout.titleScale);
    DrawButton(scene, layout, game);
    DrawArtworkPicture(artwork_, game, scene.anchorPicture, PictureTopLeftForCentre(scene.anchorPicture, a));
}

void Renderer::DrawButton(const Scene& scene, const ButtonScreenLayout& layout, ImageBuffer& game) const {
    const Point a = scene.anchor;
    DrawPanel(game, At(a, layout.button), 6, kButtonFill, kButtonEdge);
    if (scene.buttonPicture != scene.anchorPicture) DrawArtworkPicture(artwork_, game, scene.buttonPicture, At(a, layout.icon));
    DrawText(game, a.x + layout.label.x, a.y + layout.label.y, layout.labelText, kLabelInk, layout.labelScale);
}

void Renderer::DrawPlayTable(const Scene& scene, ImageBuffer& game) const {
    const Point a = scene.anchor;
    const Rect felt = At(a, kTableFelt);
    DrawPanel(game, felt, 12, kFeltEdge, kFeltTrim);
    FillBox(game, Inset(felt, 3), kFelt);
    for (int32_t x = felt.left + 40; x < felt.right - 3; x += 40) game.FillRect({x, felt.top + 30, x, felt.bottom - 4}, kFeltLine);
    for (int32_t y = felt.top + 70; y < felt.bottom - 3; y += 40) game.FillRect({felt.left + 4, y, felt.right - 4, y}, kFeltLine);
    DrawText(game, a.x + 40, a.y - 6, "TABLE " + std::string(BoardInfo(scene.board).name), kLabelInk, 2);
    DrawText(game, a.x + 200, a.y - 6, "ROUND " + std::to_string(scene.round), kLabelInk, 2);
    DrawArtworkPicture(artwork_, game, scene.anchorPicture, PictureTopLeftForCentre(scene.anchorPicture, a));

    // Rune tiles: every tile plain, then the board's lit ones.
    for (const TileLayout& tile : Tiles()) {
        const Rect r = At(a, tile.area);
        game.Blit(runes_.Blank(InclusiveWidth(r)), r.left, r.top);
    }
    for (const LitTile& lit : BoardInfo(scene.board).lit) {
        const Rect r = At(a, TileArea(lit.tile));
        game.Blit(runes_.Lit(lit.rune), r.left, r.top);
    }

    for (const ItemLayout& item : Items()) DrawItem(item, scene.Item(item.id), a, game);
    // Click marks go on top, one per click point that still takes an item.
    for (const ItemLayout& item : Items()) {
        if (scene.Item(item.id) != ItemState::Present) continue;
        const Point p = At(a, item.clickPoint);
        FillDisc(game, p, 4, kInkLight);
        FillDisc(game, p, 3, Shade(item.color, 60));
        FillDisc(game, p, 1, kInkLight);
    }

    // The tokens box waits above the table; at the round end it shows the round's figures.
    const Rect tokensBox = At(a, kTokensCounter.panel);
    DrawPanel(game, tokensBox, 3, kTokensCounter.back, kCounterEdge);
    DrawText(game, tokensBox.right + 6, tokensBox.top + 12, "TOKENS", kLabelInk);
    if (!scene.roundOver) return;
    DrawCounter(kTokensCounter, a, scene.tokens, game);
    DrawText(game, a.x + kScoreCounter.panel.left + 4, a.y + kScoreCounter.panel.top - 11, "SCORE", kLabelInk);
    DrawCounter(kScoreCounter, a, scene.score, game);
    const Rect button = At(a, kPlayEndButton);
    DrawPanel(game, button, 8, kButtonFill, kButtonEdge);
    DrawArtworkPicture(artwork_, game, scene.buttonPicture, At(a, kPlayEndIcon));
    DrawText(game, a.x + kPlayEndLabel.x, a.y + kPlayEndLabel.y, "PLAY AGAIN", kLabelInk, 2);
}

void Renderer::DrawItem(const ItemLayout& item, ItemState state, Point anchor, ImageBuffer& game) const {
    if (state == ItemState::Absent) return;
    const Rect r = At(anchor, item.sprite);
    if (state == ItemState::Going) FrameRect(game, Inset(r, -1), kInkLight);  // a sparkle while it goes
    const int32_t radius = std::min(InclusiveWidth(r), InclusiveHeight(r)) / 3;
    DrawPanel(game, r, radius, item.color, Shade(item.color, 55));
}

void Renderer::DrawRoundEnd(const Scene& scene, ImageBuffer& game) const {
    const ButtonScreenLayout& layout = ScreenLayout(kRoundEndScreen);
    const Point a = scene.anchor;
    DrawPanel(game, At(a, layout.card), 10, kCard, kCardEdge);
    DrawText(game, a.x + layout.titleAt.x, a.y + layout.titleAt.y, layout.title, kTitleInk, layout.titleScale);
    DrawText(game, a.x + layout.titleAt.x, a.y + layout.titleAt.y + 30, "ROUND " + std::to_string(scene.round),
             kLabelInk, 2);

    const Rect tokensBox = At(a, kTokensCounter.panel);
    DrawPanel(game, tokensBox, 3, kTokensCounter.back, kCounterEdge);
    DrawText(game, tokensBox.right + 6, tokensBox.top + 12, "TOKENS", kLabelInk);
    DrawCounter(kTokensCounter, a, scene.tokens, game);
    const Rect scoreBox = At(a, kScoreCounter.panel);
    DrawText(game, scoreBox.left - TextWidth("SCORE", 2) - 10, scoreBox.top + 11, "SCORE", kLabelInk, 2);
    DrawCounter(kScoreCounter, a, scene.score, game);

    DrawAgainBar(scene, game);
    DrawText(game, a.x + layout.label.x, a.y + layout.label.y, layout.labelText, kLabelInk, layout.labelScale);
    DrawArtworkPicture(artwork_, game, scene.anchorPicture, PictureTopLeftForCentre(scene.anchorPicture, a));
    FillDisc(game, At(a, scene.orangeAbove ? kOrangeTokenAbove : kOrangeTokenBelow), kOrangeTokenRadius, kOrange);
}

void Renderer::DrawAgainBar(const Scene& scene, ImageBuffer& game) const {
    const Point a = scene.anchor;
    const Rect bar = At(a, kAgainBar);
    switch (scene.bar) {
        case AgainBar::Dark: FillRoundRect(game, bar, 4, kAgainBarDark); break;
        case AgainBar::Black: FillRoundRect(game, bar, 4, kBlack); break;
        case AgainBar::Worn: {
            FillRoundRect(game, bar, 4, kWornBar);
            // What is left of the dark paint: one short dark-grey line and one black line.
            const Rect core = At(a, kAgainBarCore);
            game.FillRect({core.left + 5, core.bottom - 1, core.left + 4 + kWornBarDarkPixels, core.bottom - 1},
                          kAgainBarDark);
            game.FillRect({core.left + 5, core.bottom, core.left + 4 + kWornBarDarkPixels, core.bottom}, kBlack);
            break;
        }
    }
}

void Renderer::DrawCounter(const CounterLayout& counter, Point anchor, int32_t value, ImageBuffer& game) const {
    const Rect panel = At(anchor, counter.panel);
    DrawPanel(game, panel, 3, counter.back, kCounterEdge);
    game.FillRect(At(anchor, counter.inner), counter.back);
    const Point at = At(anchor, counter.digitsAt);
    DrawGlyphText(game, digits_, std::to_string(value), kCounterDigitRows, at.x, at.y, counter.text);
}

}  // namespace vanta
