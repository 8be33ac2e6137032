// The about box on real windows: it opens modally and closes with OK; while open its two links are
// drawn in blue in their areas, show the hand cursor and open our addresses when clicked, and its
// paragraphs carry their texts in the small font, which is freed when the box closes.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/bmp_file.h"
#include "resource_ids.h"
#include "zorvik/about_dlg_win32.h"
#include "zorvik/modal_driver_win32.h"
#include "zorvik/per_monitor_aware_thread_win32.h"
#include "zorvik/program_info.h"
#include "shell/window_test_support_win32.h"

using namespace win32_test;

namespace {

LPARAM ClientPoint(const Rect& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

int BluePixelsIn(const ImageBuffer& picture, const Rect& r) {
    int blue = 0;
    for (int y = r.top; y < r.bottom && y < picture.Height(); ++y) {
        for (int x = r.left; x < r.right && x < picture.Width(); ++x) {
            const Color c = picture.PixelAt(x, y);
            if (BlueOf(c) > 160 && RedOf(c) < 90 && GreenOf(c) < 90) ++blue;
        }
    }
    return blue;
}

TEST(AboutDialog, OpensDrawsItsLinksOpensThemAndFreesItsFontWhenClosed) {
    std::vector<std::string> opened;
    CAboutDlg about(nullptr, [&](const std::string& address) { opened.push_back(address); });
    EXPECT_EQ(about.ParagraphFont(), nullptr);

    HFONT font = nullptr;
    LOGFONTA logFont{};
    bool paragraphsUseIt = false;
    std::string warning, trademarks;
    about_box::LinkAreas areas{};
    int webBlue = 0, mailBlue = 0, outsideBlue = 0;
    bool handOverWeb = false, handOverNothing = true;
    std::vector<std::string> openedWhileOpen;
    ModalDriver driver(
        [&](int tick) {
            HWND box = about.Handle();
            if (!box || tick < 6) return false;  // shown and painted
            font = about.ParagraphFont();
            GetObjectA(font, sizeof(logFont), &logFont);
            paragraphsUseIt = SendDlgItemMessageA(box, IDC_LEGAL_WARNING, WM_GETFONT, 0, 0) == reinterpret_cast<LRESULT>(font) &&
                              SendDlgItemMessageA(box, IDC_TRADEMARKS, WM_GETFONT, 0, 0) == reinterpret_cast<LRESULT>(font);
            warning = ItemText(box, IDC_LEGAL_WARNING);
            trademarks = ItemText(box, IDC_TRADEMARKS);
            areas = about.LinkAreas();

            RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            const ImageBuffer client = CaptureClient(box);
            webBlue = BluePixelsIn(client, areas.website);
            mailBlue = BluePixelsIn(client, areas.contact);
            outsideBlue = BluePixelsIn(client, {areas.contact.right, areas.website.top, areas.website.left, areas.website.bottom});

            // The hand over a link, the system's choice elsewhere.
            const auto cursorOver = [&](POINT at) {
                ClientToScreen(box, &at);
                SetCursorPos(at.x, at.y);
                SendMessageA(box, WM_SETCURSOR, reinterpret_cast<WPARAM>(box), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                return GetCursor() == LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));
            };
            handOverWeb = cursorOver({(areas.website.left + areas.website.right) / 2, (areas.website.top + areas.website.bottom) / 2});
            SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // the arrow
            handOverNothing = cursorOver({5, 5});

            SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(areas.website));
            SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(areas.contact));
            SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            openedWhileOpen = opened;
            ClickButton(box, IDOK);
            return true;
        },
        [&] { PostMessageA(about.Handle(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(about.DoModal(nullptr), IDOK);
    EXPECT_FALSE(driver.timedOut());

    ASSERT_NE(font, nullptr);
    EXPECT_EQ(logFont.lfHeight, 11);
    EXPECT_EQ(logFont.lfWidth, 5);
    EXPECT_EQ(logFont.lfWeight, 200);
    EXPECT_TRUE(paragraphsUseIt);
    EXPECT_EQ(warning, about_box::LegalWarningText());
    EXPECT_EQ(trademarks, about_box::TrademarkText());

    EXPECT_GT(areas.website.right - areas.website.left, 0);
    EXPECT_GT(areas.website.left, areas.contact.right) << "web link on the right, contact on the left";
    EXPECT_GT(webBlue, 20) << "the host name is drawn in blue";
    EXPECT_GT(mailBlue, 20) << "the mail address is drawn in blue";
    EXPECT_EQ(outsideBlue, 0) << "nothing blue between the links";
    EXPECT_TRUE(handOverWeb);
    EXPECT_FALSE(handOverNothing);
    EXPECT_EQ(openedWhileOpen,
              (std::vector<std::string>{program_info::kWebsiteUrl, program_info::kContactMailUrl}));

    EXPECT_EQ(about.ParagraphFont(), nullptr);
    EXPECT_EQ(GetObjectType(font), 0u) << "the paragraphs' font is freed when the box closes";
}

TEST(AboutDialog, EveryOpeningMakesAndFreesOneFont) {
    CAboutDlg about(nullptr, [](const std::string&) {});
    for (int run = 0; run < 3; ++run) {
        HFONT font = nullptr;
        ModalDriver driver(
            [&](int) {
                if (!about.Handle()) return false;
                font = about.ParagraphFont();
                ClickButton(about.Handle(), IDOK);
                return true;
            },
            [&] { PostMessageA(about.Handle(), WM_COMMAND, IDCANCEL, 0); });
        EXPECT_EQ(about.DoModal(nullptr), IDOK);
        EXPECT_NE(font, nullptr);
        EXPECT_EQ(GetObjectType(font), 0u) << run;
    }
}

// A picture of the about box for a person to look at, when TAVRO_SCREENSHOT_DIR names a folder.
TEST(MenusScreenshots, AboutBox) {
    const char* dir = std::getenv("TAVRO_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "TAVRO_SCREENSHOT_DIR is not set";
    // Made as the program makes it, per-monitor aware: at the display's own scale.
    const PerMonitorAwareThread awareness;
    CAboutDlg about(nullptr, [](const std::string&) {});
    std::vector<std::string> faults;
    const ImageBuffer shot = ScreenshotOfModal(about, IDOK, &faults);
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(faults.empty()) << FaultList(faults);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(WriteBmpFile((std::filesystem::path(dir) / "about_box.bmp").string(), shot));
}

}  // namespace
