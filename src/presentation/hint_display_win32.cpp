#include "presentation/hint_display_win32.h"

#include "presentation/artwork_win32.h"
#include "presentation/buffer_dc_win32.h"
#include "presentation/display_scale.h"
#include "presentation/skin_layout.h"
#include "resource_ids.h"

namespace {
// The display sits at this point of the main window's skin (at 100 %); its background is the
// skin from here.
constexpr int kSkinOriginX = 8;
constexpr int kSkinOriginY = 11;
constexpr int kMarkerSize = 23;
const Rect kNoSnapshot{0, 0, -1, -1};
}  // namespace

TavroDisplay::TavroDisplay(HINSTANCE module) : module_(module ? module : GetModuleHandleA(nullptr)) {
    background_ = LoadBitmapResource(module_, IDB_SKIN);
    marker_ = CTransBmp::FromResource(module_, IDB_MARKER);
}

void TavroDisplay::SetDpi(int32_t dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    background_ = LoadArtworkBitmap(module_, IDB_SKIN, dpi, skin::kSkinWidth, skin::kSkinHeight);
    // The marker's white is see-through: it is stretched without blending.
    marker_ = CTransBmp(LoadArtworkBitmap(module_, IDB_MARKER, dpi, kMarkerSize, kMarkerSize, false));
    if (Handle()) Invalidate(true);
}

void TavroDisplay::SetStateText(const std::string& text) {
    model_.SetStateText(text);
    Invalidate(true);
}

void TavroDisplay::ShowHint(std::span<const int32_t> hintList) {
    const Point target = source_ ? source_->TargetPoint() : kNoPoint;
    const Rect snapshot = source_ ? source_->SnapshotRect() : kNoSnapshot;
    model_.ShowHint(hintList, target, snapshot);
    Invalidate(true);
}

MessageResult TavroDisplay::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return Handled();
        case WM_ERASEBKGND:
            return Handled(0);  // the paint covers the whole control
        default:
            return SubclassedWindow::HandleMessage(message, w, l);
    }
}

void TavroDisplay::Paint() {
    CBufferDC buffer(Handle());
    HDC dc = buffer.dc();
    auto s = [this](int32_t pixels) { return display_scale::Scaled(pixels, dpi_); };

    RECT window{};
    GetWindowRect(Handle(), &window);
    {
        UniqueMemoryDC skinDC(dc);
        SelectedObject skin(skinDC.get(), background_.get());
        BitBlt(dc, 0, 0, window.right - window.left, window.bottom - window.top, skinDC.get(), s(kSkinOriginX),
               s(kSkinOriginY), SRCCOPY);
    }

    const bool alwaysHint = source_ ? source_->AlwaysHint() : true;
    const Rect snapshotRect = source_ ? source_->SnapshotRect() : kNoSnapshot;
    const DisplayPaintPlan plan = model_.Paint(alwaysHint, snapshotRect);
    if (plan.backgroundOnly) return;

    // The plan is in 100 % pixels; every place and size goes times the scale.
    if (source_ && plan.itemPicture >= 0) {
        const ImageBuffer& item = source_->ItemPicture(plan.itemPicture);
        const CTransBmp picture = CTransBmp::FromImage(item);
        if (dpi_ == display_scale::kBaseDpi)
            picture.Draw(dc, plan.itemAt.x, plan.itemAt.y);
        else
            picture.DrawStretched(dc, s(plan.itemAt.x), s(plan.itemAt.y), s(item.Width()), s(item.Height()));
    }
    if (source_ && plan.snapshot) {
        CTransBmp::FromImage(source_->PlayAreaSnapshot())
            .DrawStretched(dc, s(hint_display::kSnapshotOrigin.x), s(hint_display::kSnapshotOrigin.y),
                           s(plan.snapshotSize.width), s(plan.snapshotSize.height));
    }
    for (const Point& p : plan.markers) marker_.Draw(dc, s(p.x), s(p.y));
}
