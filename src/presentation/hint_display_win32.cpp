#include "presentation/hint_display_win32.h"

#include "presentation/buffer_dc_win32.h"
#include "resource_ids.h"

namespace {
// The display sits at this point of the main window's skin; its background is the skin from here.
constexpr int kSkinOriginX = 8;
constexpr int kSkinOriginY = 11;
const Rect kNoSnapshot{0, 0, -1, -1};
}  // namespace

TavroDisplay::TavroDisplay(HINSTANCE module) {
    if (!module) module = GetModuleHandleA(nullptr);
    background_ = LoadBitmapResource(module, IDB_SKIN);
    marker_ = CTransBmp::FromResource(module, IDB_MARKER);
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

    RECT window{};
    GetWindowRect(Handle(), &window);
    {
        UniqueMemoryDC skinDC(dc);
        SelectedObject skin(skinDC.get(), background_.get());
        BitBlt(dc, 0, 0, window.right - window.left, window.bottom - window.top, skinDC.get(), kSkinOriginX,
               kSkinOriginY, SRCCOPY);
    }

    const bool alwaysHint = source_ ? source_->AlwaysHint() : true;
    const Rect snapshotRect = source_ ? source_->SnapshotRect() : kNoSnapshot;
    const DisplayPaintPlan plan = model_.Paint(alwaysHint, snapshotRect);
    if (plan.backgroundOnly) return;

    if (source_ && plan.itemPicture >= 0) {
        CTransBmp::FromImage(source_->ItemPicture(plan.itemPicture)).Draw(dc, plan.itemAt.x, plan.itemAt.y);
    }
    if (source_ && plan.snapshot) {
        CTransBmp::FromImage(source_->PlayAreaSnapshot())
            .DrawStretched(dc, hint_display::kSnapshotOrigin.x, hint_display::kSnapshotOrigin.y,
                           plan.snapshotSize.width, plan.snapshotSize.height);
    }
    for (const Point& p : plan.markers) marker_.Draw(dc, p.x, p.y);
}
