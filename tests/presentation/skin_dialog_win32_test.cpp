// The skinned dialog and its picture buttons on dialog 102 alone (without the main window's
// layout): the pictures each state shows, hover with the mouse capture, the hand cursor.

#include <windows.h>

#include <gtest/gtest.h>

#include "presentation/skin_dialog_win32.h"
#include "resource_ids.h"
#include "shell/window_test_support_win32.h"

using namespace win32_test;

namespace {

class SkinDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog_.Create(nullptr));
        SetForegroundWindow(dialog_.Handle());
        SetActiveWindow(dialog_.Handle());
        PumpFor(std::chrono::milliseconds(50), &dialog_);
    }
    // Whether the button now shows the picture with this resource id.
    bool Shows(int buttonId, int pictureId) {
        HWND button = dialog_.Item(buttonId);
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPending(&dialog_);
        const ImageBuffer shown = CaptureClient(button);
        const ImageBuffer picture = ResourcePicture(pictureId);
        const int w = std::min(shown.Width(), picture.Width());
        const int h = std::min(shown.Height(), picture.Height());
        if (w < 50 || h < 20) return false;
        return shown.Cut({0, 0, w - 1, h - 1}) == picture.Cut({0, 0, w - 1, h - 1});
    }

    CSkinDialog dialog_{IDD_TAVRO_DIALOG, IDB_SKIN};
};

}  // namespace

TEST_F(SkinDialogTest, EachButtonShowsItsPictureForItsState) {
    EXPECT_TRUE(Shows(IDC_AUTOPLAY, IDB_AUTOPLAY_NORMAL));
    EXPECT_TRUE(Shows(IDC_SHOW_HINT, IDB_SHOWHINT_NORMAL));
    EXPECT_TRUE(Shows(IDC_PLAY_HINT, IDB_PLAYHINT_NORMAL));
    EXPECT_TRUE(Shows(IDC_COLLAPSE, IDB_COLLAPSE_NORMAL));
    EXPECT_FALSE(Shows(IDC_COLLAPSE, IDB_EXPAND_NORMAL)) << "the comparison tells pictures apart";

    dialog_.ShowAutoPlayState(true);
    EXPECT_TRUE(Shows(IDC_AUTOPLAY, IDB_AUTOPLAY_RUNNING_NORMAL));
    EXPECT_TRUE(Shows(IDC_SHOW_HINT, IDB_SHOWHINT_DISABLED));
    EXPECT_TRUE(Shows(IDC_PLAY_HINT, IDB_PLAYHINT_DISABLED));
    dialog_.ShowAutoPlayState(false);
    EXPECT_TRUE(Shows(IDC_AUTOPLAY, IDB_AUTOPLAY_NORMAL));
    EXPECT_TRUE(Shows(IDC_SHOW_HINT, IDB_SHOWHINT_NORMAL));

    dialog_.ShowExpandedState(false);
    EXPECT_TRUE(Shows(IDC_COLLAPSE, IDB_EXPAND_NORMAL));
    EnableWindow(dialog_.Item(IDC_COLLAPSE), FALSE);
    EXPECT_TRUE(Shows(IDC_COLLAPSE, IDB_EXPAND_DISABLED));
}

TEST_F(SkinDialogTest, HoverTakesTheCaptureAndOutlivesDisabling) {
    HWND button = dialog_.Item(IDC_SHOW_HINT);
    ASSERT_NE(GetActiveWindow(), nullptr);
    SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(dialog_.ShowHintButton().Hover());
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(Shows(IDC_SHOW_HINT, IDB_SHOWHINT_HOVER));

    // Disabled while hovered: the capture goes, the hover look stays.
    EnableWindow(button, FALSE);
    EXPECT_NE(GetCapture(), button);
    EXPECT_TRUE(dialog_.ShowHintButton().Hover());
    EXPECT_TRUE(Shows(IDC_SHOW_HINT, IDB_SHOWHINT_HOVER));

    // Losing the focus clears it; then the disabled picture shows.
    SendMessageA(button, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(dialog_.ShowHintButton().Hover());
    EXPECT_TRUE(Shows(IDC_SHOW_HINT, IDB_SHOWHINT_DISABLED));
}

TEST_F(SkinDialogTest, LeavingEndsHoverAndReleasesTheCapture) {
    HWND button = dialog_.Item(IDC_PLAY_HINT);
    SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    ASSERT_EQ(GetCapture(), button);
    // A move onto the dialog beside the button, still delivered to the button through the capture.
    POINT outside{3, 3};
    MapWindowPoints(dialog_.Handle(), button, &outside, 1);
    const LPARAM away = MAKELPARAM(static_cast<WORD>(outside.x), static_cast<WORD>(outside.y));
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, away);
    EXPECT_FALSE(dialog_.PlayHintButton().Hover());
    EXPECT_EQ(GetCapture(), button) << "held button: the capture stays";
    SendMessageA(button, WM_MOUSEMOVE, 0, away);
    EXPECT_NE(GetCapture(), button);
    EXPECT_TRUE(Shows(IDC_PLAY_HINT, IDB_PLAYHINT_NORMAL));

    // Arriving with the mouse button held starts no hover.
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_FALSE(dialog_.PlayHintButton().Hover());
}

TEST_F(SkinDialogTest, HandCursorOverTheButtons) {
    HWND button = dialog_.Item(IDC_AUTOPLAY);
    EXPECT_EQ(SendMessageA(button, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
}

TEST_F(SkinDialogTest, StatusTextAndPanesBeforeTheFirstResize) {
    // The panes are measured at initialisation from the client area.
    RECT client{};
    GetClientRect(dialog_.Handle(), &client);
    EXPECT_EQ(dialog_.Skin().PaneRect(4).top, client.bottom - 122);
    EXPECT_TRUE(dialog_.Skin().Expanded());
    EXPECT_TRUE(dialog_.SetStatusText(4, "quiet", false));
    EXPECT_EQ(dialog_.Skin().StatusText(4), "quiet");
    EXPECT_FALSE(dialog_.SetStatusText(7, "x", true));
    // A minimised window (height 0) keeps the panes.
    const Rect before = dialog_.Skin().PaneRect(0);
    SendMessageA(dialog_.Handle(), WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(dialog_.Skin().PaneRect(0), before);
}
