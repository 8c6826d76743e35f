// The themed dialog on a real X11 screen: an Xvfb server of the test's own, the pointer moved
// and pressed by xdotool. A click on a keyed corner reaches the window below, an inactive
// dialog shows its kill-focus strip, and a border drag shows the dotted band and ends with the
// dialog resized and an edge-anchored control following. Skips when Xvfb or xdotool is missing.
#include "DialogHost.h"
#include "FixtureSkin.h"
#include "FrameSkin.h"
#include "ThemeDialog.h"
#include "backends/gtk/GtkBackend.h"
#include "start/PlatformStart.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace skin::testing;

class DialogScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        StartScreen(1000, 700);
        if (!s_backend)
            return;
        // Painting and layered windows are presented through the drawing module.
        morvel::StartPlatform();
    }

    static uint32_t ScreenPixel(int x, int y)
    {
        const std::vector<uint32_t> pixel = s_backend->CaptureScreen(RECT { x, y, x + 1, y + 1 });
        return pixel.empty() ? 0 : pixel[0] & 0xFFFFFF;
    }

    // Bounded, so that a command the server never answers cannot hang the test.
    static bool Xdotool(const std::string& arguments) { return std::system(("timeout 30 xdotool " + arguments).c_str()) == 0; }
};

uint32_t Rgb(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

// A plain window that counts its presses.
int g_belowPresses = 0;
LRESULT CALLBACK BelowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        ++g_belowPresses;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateBelow(CRect screen)
{
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BelowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"DialogScreenBelow";
    RegisterClassExW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"Below", WS_POPUP | WS_VISIBLE, screen.left, screen.top, screen.Width(), screen.Height(),
        nullptr, nullptr, nullptr, nullptr);
}

// An owned control anchored 10 pixels in from the right and bottom edges.
class AnchoredCtrl : public IThemeCtrl {
public:
    explicit AnchoredCtrl(CWnd* parent)
    {
        m_wnd.Attach(CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent->GetSafeHwnd(), nullptr, nullptr, nullptr));
    }
    CWnd* GetWnd() override { return &m_wnd; }
    CString GetName() const override { return L"Anchored"; }
    void SetName(CString) override { }
    CRect GetSkinRect() const override { return CRect(-110, -60, -10, -10); }
    void SetSkinRect(int, int, int, int) override { }
    void ResetSkin() override { }

private:
    CWnd m_wnd;
};

TEST_F(DialogScreen, KeyedCornerBandDragAndAnchoredControl)
{
    ScopedUserData userData;
    FixtureSkin skin;
    WriteFrameSkin(skin, L"DlgFrame");
    HWND below = CreateBelow(CRect(0, 0, 120, 120));
    ASSERT_TRUE(below);
    CThemeDialog dialog(800);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(20, 20, 780, 580)));
    dialog.LoadDialogSkin(L"DlgFrame");
    dialog.SetTransparentByColor(TRUE);
    dialog.SetBorderResize(TRUE);
    auto control = std::make_unique<AnchoredCtrl>(&dialog);
    HWND anchored = control->GetWnd()->GetSafeHwnd();
    dialog.AddOwnedCtrl(THEME_CTRL_STATIC, std::move(control));
    dialog.RelayoutControls();
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(dialog.GetSafeHwnd()) && s_backend->IsOnScreen(below); }));
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(21, 21) == Rgb(FramePieceSpecs()[FRAME_TOP_LEFT].color); })) << "the frame is drawn";

    // The top-left corner's magenta pixel is see-through, for the eye and for the mouse.
    g_belowPresses = 0;
    ASSERT_TRUE(Xdotool("mousemove --sync 20 20 click 1"));
    EXPECT_TRUE(PumpUntil([] { return g_belowPresses == 1; })) << "the click went through the keyed corner";
    // The window below came to the front; the frame beside it takes its own clicks.
    ASSERT_TRUE(Xdotool("mousemove --sync 200 30 click 1"));
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == dialog.GetSafeHwnd(); }));
    EXPECT_EQ(g_belowPresses, 1);

    // A drag of the right border 76 pixels to the left shows the dotted band over the new rectangle.
    ASSERT_TRUE(Xdotool("mousemove --sync 776 300 mousedown 1"));
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == dialog.GetSafeHwnd(); }));
    ASSERT_TRUE(Xdotool("mousemove --sync 740 300 mousemove --sync 700 300"));
    HWND band = dialog.GetResizeWnd()->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] {
        CRect rect;
        GetWindowRect(band, &rect);
        return IsWindowVisible(band) && rect == CRect(20, 20, 704, 580) && s_backend->IsOnScreen(band);
    })) << "the band follows the pointer";
    EXPECT_TRUE(PumpUntil([&] {
        const uint32_t edge = ScreenPixel(703, 300);
        return edge == 0xFFFFFF || edge == 0x323232;
    })) << "the band's outline";
    int dots = 0, light = 0;
    for (int y = 200; y < 260; ++y) {
        const uint32_t edge = ScreenPixel(703, y);
        dots += edge == 0x323232;
        light += edge == 0xFFFFFF;
    }
    EXPECT_GT(dots, 10) << "dotted";
    EXPECT_GT(light, 10);
    // The band's shape may reach the screen after its outline.
    uint32_t inside = 0;
    EXPECT_TRUE(PumpUntil([&] { return (inside = ScreenPixel(400, 300)) == Rgb(FramePieceSpecs()[FRAME_MIDDLE_LOGO].color); }))
        << "the band's inside is see-through: the dialog shows; the screen shows " << std::hex << inside;
    ASSERT_TRUE(Xdotool("mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return WindowRectOf(dialog) == CRect(20, 20, 704, 580) && !IsWindowVisible(band); }));
    CRect place;
    GetWindowRect(anchored, &place);
    EXPECT_EQ(place, CRect(20 + 684 - 110, 20 + 560 - 60, 20 + 684 - 10, 20 + 560 - 10)) << "the anchored control follows";

    dialog.DestroyWindow();
    DestroyWindow(below);
}

TEST_F(DialogScreen, InactiveDialogShowsItsKillFocusStrip)
{
    ScopedUserData userData;
    FixtureSkin skin;
    constexpr COLORREF kActive = RGB(0, 110, 0);
    constexpr COLORREF kInactive = RGB(120, 0, 0);
    skin.SolidBmp(L"on.bmp", 9, 9, kActive);
    skin.SolidBmp(L"off.bmp", 9, 9, kInactive);
    skin.Image(L"DlgPlain", L"Dlg(Back)", L"on.bmp").Image(L"DlgPlain", L"Dlg(BackKillFocus)", L"off.bmp");
    skin.Value(L"DlgPlain", L"Dlg(BackImageFillType)", 1);
    CThemeDialog dialog(801);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(100, 100, 400, 300)));
    dialog.LoadDialogSkin(L"DlgPlain");
    HWND other = CreateBelow(CRect(500, 100, 700, 300));
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(dialog.GetSafeHwnd()) && s_backend->IsOnScreen(other); }));
    ASSERT_TRUE(Xdotool("mousemove --sync 250 200 click 1"));
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsActive() && ScreenPixel(250, 110) == Rgb(kActive); }));

    // Another window is activated: the caption strip turns to the kill-focus image.
    ASSERT_TRUE(Xdotool("mousemove --sync 600 200 click 1"));
    EXPECT_TRUE(PumpUntil([&] { return !dialog.IsActive() && ScreenPixel(250, 110) == Rgb(kInactive); })) << "the strip";
    EXPECT_EQ(ScreenPixel(250, 129), Rgb(kInactive));

    ASSERT_TRUE(Xdotool("mousemove --sync 250 200 click 1"));
    EXPECT_TRUE(PumpUntil([&] { return dialog.IsActive() && ScreenPixel(250, 110) == Rgb(kActive); }));
    dialog.DestroyWindow();
    DestroyWindow(other);
}

} // namespace
