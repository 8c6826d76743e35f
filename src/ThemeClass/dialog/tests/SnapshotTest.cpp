// Pictures of windows drawn with the skin toolkit, against the committed ones.
// MORVEL_UPDATE_SNAPSHOTS=1 rewrites them.
#include "DialogHost.h"
#include "FixtureSkin.h"
#include "FrameSkin.h"
#include "SkinCanvas.h"
#include "ThemeDraw.h"
#include "TipOwner.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using skin::testing::MakeImage;
using skin::testing::TipOwner;

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A 12 x 12 frame: a dark rim, lighter corners, a magenta hole in the middle.
COLORREF FramePixel(int x, int y)
{
    const bool rim = x == 0 || y == 0 || x == 11 || y == 11;
    const bool corner = (x < 4 || x >= 8) && (y < 4 || y >= 8);
    if (x >= 5 && x < 7 && y >= 5 && y < 7)
        return kMagenta;
    if (rim)
        return RGB(30, 40, 90);
    return corner ? RGB(240, 180, 60) : RGB(80, 140, 220);
}

struct Toolkit {
    std::unique_ptr<CBitmap> frame = MakeImage(12, 12, FramePixel);
    // Two blocks: the frame in red tones, then in green tones.
    std::unique_ptr<CBitmap> strip = MakeImage(24, 12, [](int x, int y) {
        const COLORREF c = FramePixel(x % 12, y);
        return c == kMagenta ? c : x < 12 ? RGB(GetRValue(c), 40, 40) : RGB(40, GetGValue(c), 60);
    });
};

Toolkit* g_toolkit = nullptr;

// Every fill type for a whole image (top row) and for block 1 of a strip (second row),
// outlines, a bevel, a round rectangle, an ellipse, a line and a shadowed two-line caption.
void PaintToolkit(CDC* dc)
{
    CBitmap* frame = g_toolkit->frame.get();
    CBitmap* strip = g_toolkit->strip.get();
    HBRUSH back = CreateSolidBrush(RGB(236, 236, 236));
    RECT all { 0, 0, 360, 240 };
    FillRect(dc->GetSafeHdc(), &all, back);
    DeleteObject(back);

    gf_DrawImageNineGrid(dc, frame, 10, 10, 90, 70);
    gf_DrawImageStretch(dc, frame, 100, 10, 180, 70);
    gf_DrawTiledImage(dc, frame, 190, 10, 270, 70);
    gf_DrawImageAligned(dc, frame, 280, 10, 350, 70, DT_CENTER | DT_VCENTER);

    const CRect block(12, 0, 24, 12);
    SaveDC(dc->GetSafeHdc());
    SetViewportOrgEx(dc->GetSafeHdc(), 10, 80, nullptr); // the block nine-grid draws from (0, 0)
    gf_DrawBlockNineGrid(dc, strip, block, CRect(0, 0, 80, 60));
    RestoreDC(dc->GetSafeHdc(), -1);
    gf_DrawTransparentBlockStretch(strip, block, CRect(100, 80, 180, 140), dc);
    gf_DrawBlockTiled(dc, strip, block, CRect(190, 80, 270, 140));
    gf_DrawBlockAligned(dc, strip, block, CRect(280, 80, 350, 140), DT_RIGHT | DT_BOTTOM);

    gf_DrawRectOutline(10, 150, 60, 190, RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(0, 0, 0), dc);
    gf_DrawFilledRect(dc, RGB(200, 200, 255), RGB(255, 255, 255), RGB(90, 90, 120), 3, CRect(70, 150, 130, 190));
    gf_DrawRoundRect(dc, RGB(255, 230, 200), RGB(160, 80, 0), 3, 14, CRect(140, 150, 210, 190));
    gf_DrawEllipse(220, 150, 290, 190, RGB(0, 90, 0), 2, RGB(180, 240, 180), dc);
    gf_DrawLine(300, 150, 350, 190, RGB(120, 0, 120), 3, dc);

    // The caption's shadow one pixel down and right, then the caption.
    const CRect caption(10, 198, 350, 236);
    gf_DrawMultiLineText(dc, L"MORVEL Player\\n나눔 고딕 캡션", 15, RGB(40, 40, 40), CRect(11, 199, 351, 237), DT_CENTER | DT_VCENTER, TRUE);
    gf_DrawMultiLineText(dc, L"MORVEL Player\\n나눔 고딕 캡션", 15, RGB(255, 255, 255), caption, DT_CENTER | DT_VCENTER, TRUE);
}

LRESULT CALLBACK ToolkitWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Double-buffered, as the skinned windows paint.
    PAINTSTRUCT ps;
    HDC target = BeginPaint(hwnd, &ps);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap pixels;
    pixels.CreateBitmap(360, 240, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory.GetSafeHdc(), pixels.GetSafeHandle());
    PaintToolkit(&memory);
    BitBlt(target, 0, 0, 360, 240, memory.GetSafeHdc(), 0, 0, SRCCOPY);
    SelectObject(memory.GetSafeHdc(), old);
    EndPaint(hwnd, &ps);
    return 0;
}

class Snapshot : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        g_toolkit = &m_toolkit;
    }
    void TearDown() override
    {
        g_toolkit = nullptr;
        PlatformTest::TearDown();
    }

    // The window's presented picture against the committed PNG of that name.
    static void ExpectLooksAsCommitted(HWND hwnd, const std::string& name)
    {
        EXPECT_TRUE(morvel::testing::MatchesSnapshot(hwnd, std::string(SKIN_EXPECTED_DIR) + "/" + name));
    }

    Toolkit m_toolkit;
};

TEST_F(Snapshot, ToolkitWindowLooksAsCommitted)
{
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ToolkitWindowProc;
    wc.lpszClassName = L"SkinToolkitWindow";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, L"SkinToolkitWindow", L"Skin toolkit", WS_POPUP | WS_VISIBLE, 40, 40, 360, 240, nullptr, nullptr, nullptr,
        nullptr);
    ASSERT_TRUE(window);
    PumpUntilIdle();
    ExpectLooksAsCommitted(window, "skin_toolkit.png");
}

TEST_F(Snapshot, TwoLineTipLooksAsCommitted)
{
    TipOwner owner;
    ASSERT_TRUE(owner.CreateAt({ 100, 100, 300, 160 }));
    owner.tip.SetTipText(&owner, 7, L"Play\\nStop recording");
    MouseMove(ClientToScreenPoint(owner.GetSafeHwnd(), 20, 20));
    AdvanceClock(owner.tip.GetDelayTime(TTDT_INITIAL) + 1);
    ASSERT_TRUE(IsWindowVisible(owner.tip.GetSafeHwnd()));
    ExpectLooksAsCommitted(owner.tip.GetSafeHwnd(), "tooltip_two_lines.png");
    owner.DestroyWindow();
}

// The fixture frame (one colour a piece, the keyed top corners rounded by one pixel) with a
// shadowed caption, the toolbox spread and folded.
TEST_F(Snapshot, FramedDialogLooksAsCommitted)
{
    skin::testing::ScopedUserData userData;
    skin::testing::FixtureSkin skin;
    skin::testing::WriteFrameSkin(skin, L"DlgFrame");
    skin.Text(L"DlgFrame", L"Dlg(Caption)", L"MORVEL Player").Pos(L"DlgFrame", L"Dlg(CaptionArea)", 240, 8, -20, 28);
    skin.Value(L"DlgFrame", L"Dlg(FontSize)", 14).Color(L"DlgFrame", L"Dlg(Back)", 40, 40, 40);
    CThemeDialog dialog(700);
    ASSERT_TRUE(skin::testing::CreateTestDialog(dialog, CRect(20, 20, 780, 580)));
    dialog.LoadDialogSkin(L"DlgFrame");
    dialog.SetTransparentByColor(TRUE);
    ASSERT_EQ(dialog.Property().nBackDrawType, 3);
    PumpUntilIdle();
    ExpectLooksAsCommitted(dialog.GetSafeHwnd(), "dialog_frame_spread.png");
    dialog.SetToolboxSpread(FALSE);
    PumpUntilIdle();
    ExpectLooksAsCommitted(dialog.GetSafeHwnd(), "dialog_frame_folded.png");
    dialog.DestroyWindow();
}

} // namespace
