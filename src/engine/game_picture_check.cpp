#include "engine/game_picture_check.h"

#include <optional>

#include "engine/engine_state.h"
#include "engine/screen_tables.h"
#include "recognition/pixel_search.h"

namespace {

std::string PointText(Point p) { return std::to_string(p.x) + ", " + std::to_string(p.y); }

std::string RectText(const Rect& r) {
    return std::to_string(r.left) + ", " + std::to_string(r.top) + " to " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom);
}

// The first match of the picture in the rectangle (inclusive, black beyond the window), in
// window terms; the whole picture must lie inside the rectangle, as in the program's searches.
bool FindIn(const ImageBuffer& window, const Rect& r, const ImageBuffer& picture, int32_t tolerance, Point& found) {
    if (!FindBitmapInBitmap(window.Cut(r), picture, tolerance, found)) return false;
    found.x += r.left;
    found.y += r.top;
    return true;
}

Rect WholeWindow(const ImageBuffer& window) { return {0, 0, window.Width() - 1, window.Height() - 1}; }

int32_t CountIn(const ImageBuffer& window, Color color, const Rect& area, Point at, int32_t tolerance) {
    return CountColorPixels(window.Cut(OffsetRect(area, at.x, at.y)), color, tolerance);
}

// The round-end screen's own checks around its picture: a dark bar to the right, an orange mark
// below or above.
bool PassesRoundEndTests(const ImageBuffer& window, Point f) {
    const bool darkBar = CountIn(window, kDarkBarColor, kDarkBarArea, f, kDarkBarTolerance) >= kDarkBarMinimum ||
                         CountIn(window, kDarkBarColor2, kDarkBarArea, f, kDarkBarTolerance) >= kDarkBarMinimum;
    return darkBar && (CountIn(window, kOrangeColor, kOrangeAreaBelow, f, kRoundEndTolerance) >= kOrangeMinimum ||
                       CountIn(window, kOrangeColor, kOrangeAreaAbove, f, kRoundEndTolerance) >= kOrangeMinimum);
}

// The first of the ids (0 ends the list) found in the whole window.
template <class Ids>
bool FindFirstOf(const ImageBuffer& window, const Ids& ids, int32_t tolerance, const PictureLookup& pictures,
                 ScreenFound& out) {
    for (const int32_t id : ids) {
        if (id == 0) break;
        const ImageBuffer* picture = pictures(id);
        if (!picture || !FindIn(window, WholeWindow(window), *picture, tolerance, out.anchor)) continue;
        out.pictureId = id;
        return true;
    }
    return false;
}

// The play table's marks (the probe patches the scan reads the table by) around an anchor point.
bool PlayTableMarksFit(const ImageBuffer& window, Point anchor) {
    for (const Probe* probe : {&kProbeA, &kProbeB, &kProbeC, &kProbeD1, &kProbeD2, &kProbeE, &kProbeF, &kProbeG,
                               &kProbeH, &kProbeJ}) {
        uint32_t signature = 0;
        if (BitmapSignature(window.Cut(OffsetRect(probe->area, anchor.x, anchor.y)), signature) &&
            signature == probe->signature)
            return true;
    }
    return false;
}

// The play table's anchor must sit exactly where the table's marks expect it: a cut a pixel off
// finds the table but reads none of it. Nothing when the marks fit; otherwise what is wrong.
std::optional<std::string> PlayTableMarksProblem(const ImageBuffer& window, Point centre) {
    if (PlayTableMarksFit(window, centre)) return std::nullopt;
    constexpr int32_t kReach = 3;
    for (int32_t dy = -kReach; dy <= kReach; ++dy)
        for (int32_t dx = -kReach; dx <= kReach; ++dx)
            if (PlayTableMarksFit(window, {centre.x + dx, centre.y + dy}))
                return "Off centre: the play table's marks fit an anchor at " + PointText({centre.x + dx, centre.y + dy}) +
                       ", not at " + PointText(centre) + ". Point at that pixel and cut again.";
    return "None of the play table's marks is found around this anchor: cut it while the table is shown in full.";
}

std::string ScreenText(const ScreenFound& s) {
    if (s.kind == 0) return "no screen of the game";
    return "the " + ScreenKindName(s.kind) + " (picture " + std::to_string(s.pictureId) + " at " + PointText(s.anchor) + ")";
}

CutCheck Verdict(CutVerdict verdict, std::string message, const ScreenFound& screen = {}, Point found = {}) {
    return {verdict, found, screen, std::move(message)};
}

CutCheck CheckAnchor(const ImageBuffer& window, const GamePicture& picture, Point centre, const ImageBuffer& cut,
                     const PictureLookup& withCut) {
    Point first;
    if (FindIn(window, WholeWindow(window), cut, PictureTolerance(picture), first) &&
        (first.x != centre.x || first.y != centre.y))
        return Verdict(CutVerdict::FoundElsewhere, "Found elsewhere first, at " + PointText(first) + " (cut at " +
                                                       PointText(centre) + "): the program would take that place "
                                                       "for the anchor.", {}, first);
    const ScreenFound screen = IdentifyScreen(window, withCut);
    if (screen.kind != picture.screenKind)
        return Verdict(CutVerdict::OtherScreen, "A locate step with this picture finds " + ScreenText(screen) +
                                                    ", not the " + ScreenKindName(picture.screenKind) + ".", screen);
    if (picture.screenKind == screen_kind::kPlayScene)
        if (const std::optional<std::string> problem = PlayTableMarksProblem(window, centre))
            return Verdict(CutVerdict::OffCentre, *problem, screen);
    return Verdict(CutVerdict::Passed, "Good: a locate step finds the " + ScreenKindName(picture.screenKind) +
                                           " at " + PointText(screen.anchor) + ".", screen);
}

CutCheck CheckButton(const ImageBuffer& window, const GamePicture& picture, Point centre, const ImageBuffer& cut,
                     const PictureLookup& withCut) {
    const ScreenFound screen = IdentifyScreen(window, withCut);
    if (screen.kind != picture.screenKind)
        return Verdict(CutVerdict::AnchorUnknown, "The anchor of this screen is not known yet: a locate step finds " +
                                                      ScreenText(screen) + ". Cut the anchor of the " +
                                                      ScreenKindName(picture.screenKind) + " first.", screen);
    const Rect spot = *ButtonSearchSpot(picture, screen.anchor);
    Point found;
    if (!FindIn(window, spot, cut, PictureTolerance(picture), found))
        return Verdict(CutVerdict::NotInSpot, "Not inside its spot: the button is searched in " + RectText(spot) +
                                                  " around the anchor at " + PointText(screen.anchor) + ".", screen);
    if (found.x != centre.x || found.y != centre.y)
        return Verdict(CutVerdict::FoundElsewhere, "Found elsewhere first, at " + PointText(found) + " (cut at " +
                                                       PointText(centre) + ").", screen, found);
    return Verdict(CutVerdict::Passed, "Good: found in its spot around the anchor of the " +
                                           ScreenKindName(picture.screenKind) + " at " + PointText(screen.anchor) + ".",
                   screen);
}

}  // namespace

ScreenFound IdentifyScreen(const ImageBuffer& window, const PictureLookup& pictures) {
    ScreenFound found;
    if (FindFirstOf(window, kRoundEndTemplates, kRoundEndTolerance, pictures, found) &&
        PassesRoundEndTests(window, found.anchor)) {
        found.kind = screen_kind::kRoundEnd;
        return found;
    }
    for (const AnchorKind& entry : kAnchorKinds) {
        found = {};
        if (FindFirstOf(window, entry.templates, kSearchTolerance, pictures, found)) {
            found.kind = entry.kind;
            return found;
        }
    }
    return {};
}

ImageBuffer CutPicture(const ImageBuffer& window, const GamePicture& picture, Point centre) {
    return window.Cut(PictureRectAround(picture, centre));
}

CutCheck CheckCut(const ImageBuffer& window, const GamePicture& picture, Point centre, const ImageBuffer& cut,
                  const PictureLookup& others) {
    const Rect r = PictureRectAround(picture, centre);
    if (r.left < 0 || r.top < 0 || r.right >= window.Width() || r.bottom >= window.Height())
        return Verdict(CutVerdict::BeyondWindow, "The picture's rectangle " + RectText(r) +
                                                     " reaches beyond the game window: point inside the game.");
    const PictureLookup withCut = [&](int32_t id) { return id == picture.id ? &cut : others(id); };
    CutCheck check;
    if (IsAnchor(picture)) {
        check = CheckAnchor(window, picture, centre, cut, withCut);
        if (!check.Passed()) return check;
    }
    if (IsButton(picture)) check = CheckButton(window, picture, centre, cut, withCut);
    return check;
}
