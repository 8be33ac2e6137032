#include "zorvik/game_picture_window_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "presentation/display_scale.h"
#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_dpi_win32.h"
#include "resource_ids.h"
#include "zorvik/game_picture_placement.h"
#include "zorvik/game_picture_text.h"
#include "zorvik/dialog_keys_win32.h"
#include "zorvik/monitor_areas_win32.h"

namespace {

constexpr int kHotKeyId = 0x5A01;
constexpr UINT_PTR kMagnifierTimer = 1;
constexpr UINT_PTR kListTimer = 2;
constexpr UINT kMagnifierPeriod = 100;
constexpr UINT kListPeriod = 1000;
constexpr int32_t kReach = 20;  // pixels on each side of the pointer: a 41 x 41 picture
constexpr int32_t kMinimumZoom = 4;
constexpr COLORREF kCutFrame = RGB(255, 40, 40);
constexpr COLORREF kCentreFrame = RGB(40, 255, 255);

bool AskToKeep(HWND owner, const std::string& question) {
    return MessageBoxA(owner, question.c_str(), "Game pictures", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void SetCell(HWND list, int row, int column, const std::string& text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

const MessageEntry<GamePicturesWindow> GamePicturesWindow::kMessages[7] = {
    OnMessage(WM_TIMER, &GamePicturesWindow::OnTimer),
    OnMessage(WM_HOTKEY, &GamePicturesWindow::OnHotKey),
    OnMessage(WM_PAINT, &GamePicturesWindow::OnPaint),
    OnMessage(WM_DESTROY, &GamePicturesWindow::OnDestroy),
    OnCommand(IDC_FREEZE, &GamePicturesWindow::OnFreeze),
    OnCommand(IDC_CUT, &GamePicturesWindow::OnCut),
    OnCommand(IDC_UNDO, &GamePicturesWindow::OnUndo),
};

GamePicturesWindow::GamePicturesWindow(Context context, HINSTANCE module)
    : DialogWindow(IDD_GAME_PICTURES, module),
      context_(std::move(context)),
      store_(context_.folders),
      teacher_(context_.desktop, context_.library, store_),
      confirm_(AskToKeep) {}

GamePicturesWindow::~GamePicturesWindow() {
    // The base class destroys the window without telling this part: the hotkey goes here.
    if (Handle() && hotKey_) UnregisterHotKey(Handle(), kHotKeyId);
}

bool GamePicturesWindow::Open(HWND mainWindow) {
    if (IsOpen() || !Create(mainWindow)) return false;
    mainWindow_ = mainWindow;
    PlaceBesideMain(mainWindow);
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    return true;
}

void GamePicturesWindow::PlaceBesideMain(HWND mainWindow) {
    RECT own{}, main{}, game{};
    GetWindowRect(Handle(), &own);
    GetWindowRect(mainWindow, &main);
    const WindowHandle gameWindow = context_.gameWindow ? context_.gameWindow() : kNoWindow;
    if (gameWindow != kNoWindow) GetWindowRect(reinterpret_cast<HWND>(gameWindow), &game);
    const Rect screen = WorkAreaOf(mainWindow);
    const Rect placed = PlaceBesideMainWindow({main.left, main.top, main.right, main.bottom},
                                              {game.left, game.top, game.right, game.bottom}, own.right - own.left,
                                              own.bottom - own.top, screen);
    SetWindowPos(Handle(), nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GamePicturesWindow::OnInitDialog() {
    DialogWindow::OnInitDialog();
    hotKey_ = RegisterHotKey(Handle(), kHotKeyId, MOD_CONTROL | MOD_SHIFT | MOD_NOREPEAT, 'X') != FALSE;
    SetDlgItemTextA(Handle(), IDC_PICTURE_HELP, game_pictures::HelpText(hotKey_).c_str());
    FillColumns();
    RefreshList();
    FitColumns();
    PassDialogKeys(Handle());
    Select(GamePictures().front().id);
    SetStatus("Pictures are saved in " + store_.Folders().beside + " (or, when that cannot be written, in " +
              store_.Folders().own + ").");
    SetTimer(Handle(), kMagnifierTimer, kMagnifierPeriod, nullptr);
    SetTimer(Handle(), kListTimer, kListPeriod, nullptr);
    return FALSE;  // the focus stays where it is
}

MessageResult GamePicturesWindow::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    if (const MessageResult r = DispatchMessageMap(*this, kMessages, message, w, l); r.handled) return r;
    return DialogWindow::HandleMessage(message, w, l);
}

void GamePicturesWindow::FillColumns() {
    HWND list = Item(IDC_PICTURE_LIST);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Widths at 100 %, grown with the display's scale; FitColumns widens them to their texts.
    const int widths[] = {30, 44, 172, 52, 90};
    const int32_t dpi = WindowDpiOf(list);
    for (int c = 0; c < static_cast<int>(game_pictures::kColumns.size()); ++c) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = display_scale::Scaled(widths[c], dpi);
        column.pszText = const_cast<char*>(game_pictures::kColumns[static_cast<std::size_t>(c)]);
        column.iSubItem = c;
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    int row = 0;
    for (const GamePicture& picture : GamePictures()) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row++;
        const std::string id = std::to_string(picture.id);
        item.pszText = const_cast<char*>(id.c_str());
        item.lParam = picture.id;
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// Each column as wide as its widest cell or its title, in the list's own font at the window's
// scale.
void GamePicturesWindow::FitColumns() {
    HWND list = Item(IDC_PICTURE_LIST);
    const int columns = static_cast<int>(game_pictures::kColumns.size());
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < columns; ++c) {
        WidenToFit(list, c, game_pictures::kColumns[static_cast<std::size_t>(c)]);
        for (int row = 0; row < rows; ++row) {
            char cell[256] = {};
            LVITEMA item{};
            item.iSubItem = c;
            item.pszText = cell;
            item.cchTextMax = sizeof(cell);
            SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            WidenToFit(list, c, cell);
        }
    }
    columnsFitted_ = true;
}

// The game window may show up, move or grow after the window opened: it never stays covered.
void GamePicturesWindow::KeepOffTheGame() {
    const WindowHandle game = context_.gameWindow ? context_.gameWindow() : kNoWindow;
    RECT own{}, covered{}, gameRect{};
    if (game == kNoWindow || !mainWindow_ || !GetWindowRect(reinterpret_cast<HWND>(game), &gameRect)) return;
    GetWindowRect(Handle(), &own);
    if (IntersectRect(&covered, &own, &gameRect)) PlaceBesideMain(mainWindow_);
}

void GamePicturesWindow::RefreshList() {
    KeepOffTheGame();
    ImageBuffer window;
    const WindowHandle game = context_.gameWindow ? context_.gameWindow() : kNoWindow;
    teacher_.CaptureGameWindow(game, window);  // an empty picture finds nothing
    HWND list = Item(IDC_PICTURE_LIST);
    int row = 0;
    for (const PictureStatus& status : teacher_.Statuses(window)) {
        const auto cells = game_pictures::RowCells(status);
        for (int c = 1; c < static_cast<int>(cells.size()); ++c) {
            SetCell(list, row, c, cells[static_cast<std::size_t>(c)]);
            if (columnsFitted_) WidenToFit(list, c, cells[static_cast<std::size_t>(c)]);
        }
        ++row;
    }
}

// A cell whose text grew (a picture found now) widens its column rather than showing "...".
void GamePicturesWindow::WidenToFit(HWND list, int column, const std::string& text) {
    const int padding = MulDiv(14, static_cast<int>(WindowDpiOf(list)), 96);
    const int needed = static_cast<int>(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str()))) + padding;
    if (SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0) < needed)
        SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), needed);
}

bool GamePicturesWindow::Select(int32_t id) {
    HWND list = Item(IDC_PICTURE_LIST);
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = id;
    const LRESULT row = SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
    if (row < 0) return false;
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    InvalidateRect(Handle(), nullptr, FALSE);
    return true;
}

int32_t GamePicturesWindow::SelectedId() const {
    HWND list = Item(IDC_PICTURE_LIST);
    const LRESULT row = SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (row < 0) return 0;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = static_cast<int>(row);
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<int32_t>(item.lParam);
}

MessageResult GamePicturesWindow::OnTimer(WPARAM w, LPARAM) {
    if (w == kMagnifierTimer) {
        if (!frozen_) RefreshMagnifier();
    } else if (w == kListTimer) {
        RefreshList();
    } else {
        return NotHandled();
    }
    return Handled();
}

void GamePicturesWindow::RefreshMagnifier() {
    pointer_ = context_.desktop.CursorPos();
    context_.desktop.CaptureScreen({pointer_.x - kReach, pointer_.y - kReach, pointer_.x + kReach, pointer_.y + kReach},
                                   magnified_);
    Rect game{};
    const WindowHandle gameWindow = context_.gameWindow ? context_.gameWindow() : kNoWindow;
    const bool over = gameWindow != kNoWindow && context_.desktop.WindowRect(gameWindow, game) &&
                      ContainsExclusive(game, pointer_.x, pointer_.y);
    SetDlgItemTextA(Handle(), IDC_MAGNIFIER_INFO,
                    game_pictures::PointerText(over, {pointer_.x - game.left, pointer_.y - game.top}, frozen_).c_str());
    const RECT area = MagnifierArea();
    InvalidateRect(Handle(), &area, FALSE);
}

RECT GamePicturesWindow::MagnifierArea() const {
    RECT r{};
    HWND frame = Item(IDC_MAGNIFIER);
    if (!frame) return r;
    GetWindowRect(frame, &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    InflateRect(&r, -1, -1);  // inside the frame
    return r;
}

MessageResult GamePicturesWindow::OnPaint(WPARAM, LPARAM) {
    PaintScope paint(Handle());
    PaintMagnifier(paint.dc());
    return Handled();
}

void GamePicturesWindow::PaintMagnifier(HDC dc) {
    const RECT area = MagnifierArea();
    const int32_t side = 2 * kReach + 1;
    const int32_t zoom = std::max<int32_t>(kMinimumZoom, std::min(area.right - area.left, area.bottom - area.top) / side);
    const RECT shown{area.left, area.top, area.left + side * zoom, area.top + side * zoom};
    if (magnified_.Width() == side && magnified_.Height() == side) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = side;
        info.bmiHeader.biHeight = side;  // bottom-up, as the picture is stored
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, shown.left, shown.top, side * zoom, side * zoom, 0, 0, side, side,
                      magnified_.StoredBytes().data(), &info, DIB_RGB_COLORS, SRCCOPY);
    } else {
        FillRect(dc, &shown, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    // The centre pixel, and the rectangle a cut there would take.
    const UniqueBrush centreBrush(CreateSolidBrush(kCentreFrame));
    const RECT centre{shown.left + kReach * zoom, shown.top + kReach * zoom, shown.left + (kReach + 1) * zoom,
                      shown.top + (kReach + 1) * zoom};
    FrameRect(dc, &centre, centreBrush.get());
    if (const GamePicture* picture = FindGamePicture(SelectedId())) {
        const Rect cut = PictureRectAround(*picture, {kReach, kReach});
        const RECT frame{shown.left + cut.left * zoom - 1, shown.top + cut.top * zoom - 1,
                         shown.left + (cut.right + 1) * zoom + 1, shown.top + (cut.bottom + 1) * zoom + 1};
        const UniqueBrush cutBrush(CreateSolidBrush(kCutFrame));
        FrameRect(dc, &frame, cutBrush.get());
    }
}

MessageResult GamePicturesWindow::OnHotKey(WPARAM w, LPARAM) {
    if (static_cast<int>(w) != kHotKeyId) return NotHandled();
    CutAt(context_.desktop.CursorPos());
    return Handled();
}

void GamePicturesWindow::OnFreeze() {
    frozen_ = IsDlgButtonChecked(Handle(), IDC_FREEZE) == BST_CHECKED;
    if (!frozen_) RefreshMagnifier();
}

void GamePicturesWindow::OnCut() {
    if (!frozen_) {
        SetStatus("Freeze the magnifier over the picture's centre first (or point there and press " +
                  std::string(game_pictures::kHotKeyName) + ").");
        return;
    }
    CutAt(pointer_);
}

void GamePicturesWindow::CutAt(Point screen) {
    const int32_t id = SelectedId();
    std::string error;
    const WindowHandle game = context_.gameWindow ? context_.gameWindow() : kNoWindow;
    const std::optional<CutAttempt> attempt = teacher_.Cut(game, id, screen, error);
    if (!attempt) return SetStatus(error);
    const std::string check = attempt->check.message;
    if (!attempt->check.Passed() &&
        !confirm_(Handle(), "The check of picture " + std::to_string(id) + " failed:\n\n" + check + "\n\nKeep this cut anyway?"))
        return SetStatus("Picture " + std::to_string(id) + " not kept. " + check);
    const GamePictureStore::Result saved = teacher_.Keep(*attempt);
    if (!saved.ok) return SetStatus("Picture " + std::to_string(id) + " not saved: " + saved.error);
    SetStatus("Picture " + std::to_string(id) + " saved as " + saved.path + ". " + check);
    RefreshList();
}

void GamePicturesWindow::OnUndo() {
    const std::optional<int32_t> id = store_.NextUndoId();
    const GamePictureStore::Result undone = teacher_.Undo();
    if (!undone.ok) return SetStatus(undone.error);
    SetStatus("Picture " + std::to_string(id.value_or(0)) + " is back as it was before (" + undone.path + ").");
    RefreshList();
}

void GamePicturesWindow::SetStatus(const std::string& text) { SetDlgItemTextA(Handle(), IDC_PICTURE_STATUS, text.c_str()); }

std::string GamePicturesWindow::StatusText() const {
    char text[1024] = {};
    GetDlgItemTextA(Handle(), IDC_PICTURE_STATUS, text, sizeof(text));
    return text;
}

MessageResult GamePicturesWindow::OnDestroy(WPARAM, LPARAM) {
    KillTimer(Handle(), kMagnifierTimer);
    KillTimer(Handle(), kListTimer);
    if (hotKey_) UnregisterHotKey(Handle(), kHotKeyId);
    hotKey_ = false;
    return NotHandled();
}
