// Border resizing: the hit test and its cursors, drags that the band follows and the limits
// clamp, no drag while maximised, and only the border code recorded while resizing is off.
#include "DialogHost.h"
#include "ThemeDialog.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

using namespace skin::testing;

// Drag leaves the button down and Release lets it go, so a test can look at the capture, the band
// and the dialog in the middle of a drag. Each Drag needs its Release.
class ThemeDialogBorderTest : public morvel::PlatformTest {
protected:
    void Drag(HWND hwnd, POINT from, POINT to)
    {
        MouseDown(ClientToScreenPoint(hwnd, from.x, from.y));
        PumpUntilIdle();
        // The move goes through the midpoint first, so the dialog sees the drag in steps and not
        // as one jump.
        MouseMove(ClientToScreenPoint(hwnd, (from.x + to.x) / 2, (from.y + to.y) / 2));
        PumpUntilIdle();
        const POINT end = ClientToScreenPoint(hwnd, from.x, from.y);
        // The end is kept in screen coordinates, so Release lets go at the same spot wherever the
        // client origin is by then. From (118, 60) to (18, 60) in a dialog at (100, 100) it is
        // (118, 160).
        m_end = { end.x + to.x - from.x, end.y + to.y - from.y };
        MouseMove(m_end);
        PumpUntilIdle();
    }
    void Release()
    {
        MouseUp(m_end);
        PumpUntilIdle();
    }

    POINT m_end {};
};

// A client point with its expected border code. A null cursor marks a point inside the border,
// where no sizing cursor is due.
struct HitCase {
    POINT point;
    int code;
    LPCWSTR cursor;
};

TEST_F(ThemeDialogBorderTest, HitTestAndCursors)
{
    CThemeDialog dialog(600);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(100, 100, 400, 400)));
    dialog.SetBorderResize(TRUE);
    // Codes 1 to 4 are left, top, right and bottom, 5 to 8 the corners from top-left to
    // bottom-right, and 0 the inside. The border is 8 pixels deep: (7, 7) still hits the corner
    // and (8, 8) does not, and 293 is 7 short of the width of 300.
    const HitCase cases[] = {
        { { 3, 3 }, 5, IDC_SIZENWSE }, { { 7, 7 }, 5, IDC_SIZENWSE }, { { 296, 3 }, 6, IDC_SIZENESW },
        { { 3, 296 }, 7, IDC_SIZENESW }, { { 296, 296 }, 8, IDC_SIZENWSE }, { { 3, 100 }, 1, IDC_SIZEWE },
        { { 100, 3 }, 2, IDC_SIZENS }, { { 293, 100 }, 3, IDC_SIZEWE }, { { 100, 293 }, 4, IDC_SIZENS },
        { { 8, 8 }, 0, nullptr }, { { 150, 150 }, 0, nullptr },
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(dialog.HitTestBorder(c.point.x, c.point.y), c.code);
        // Clearing the cursor keeps the shape set by the previous case from passing this one.
        SetCursor(nullptr);
        MouseMove(ClientToScreenPoint(dialog.GetSafeHwnd(), c.point.x, c.point.y));
        PumpUntilIdle();
        // LoadCursor with a null instance returns the shared system cursor, so comparing handles
        // identifies the shape.
        if (c.cursor)
            EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor));
        else
            EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    }
    dialog.DestroyWindow();
}

// An owned control anchored to the right and bottom edges.
class AnchoredCtrl : public IThemeCtrl {
public:
    explicit AnchoredCtrl(CWnd* parent)
    {
        // The window starts as 10 x 10 at the origin, unlike its skin rectangle, so the position
        // checked after a drag must come from the dialog's layout.
        m_wnd.Attach(CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent->GetSafeHwnd(), nullptr, nullptr, nullptr));
    }
    CWnd* GetWnd() override { return &m_wnd; }
    CString GetName() const override { return L"Anchored"; }
    void SetName(CString) override { }
    // Negative edges count from the right and bottom of the client: in 200 x 120 this is (160, 90)
    // to (190, 110).
    CRect GetSkinRect() const override { return CRect(-40, -30, -10, -10); }
    void SetSkinRect(int, int, int, int) override { }
    void ResetSkin() override { }

private:
    CWnd m_wnd;
};

struct DragCase {
    const char* name;
    POINT from;
    SIZE delta;
    int maxWidth;
    CRect expected; // screen
};

TEST_F(ThemeDialogBorderTest, DragsFollowTheBandAndStayWithinTheLimits)
{
    // The dialog starts 120 x 120, and no minimum is set here, so the 50 is the dialog's own.
    // Pulling the left border in by 100 would leave a width of 20; the clamp moves the left edge
    // to 170 and keeps the right edge at 220.
    const DragCase cases[] = {
        { "right border 100 left: the minimum width", { 118, 60 }, { -100, 0 }, 4000, CRect(100, 100, 150, 220) },
        { "right border out", { 118, 60 }, { 80, 0 }, 4000, CRect(100, 100, 300, 220) },
        { "right border past the maximum", { 118, 60 }, { 80, 0 }, 150, CRect(100, 100, 250, 220) },
        { "left border in past the minimum", { 2, 60 }, { 100, 0 }, 4000, CRect(170, 100, 220, 220) },
        { "top-left corner out", { 2, 2 }, { -20, -10 }, 4000, CRect(80, 90, 220, 220) },
        { "bottom-right corner out", { 118, 118 }, { 30, 40 }, 4000, CRect(100, 100, 250, 260) },
        { "bottom border up past the minimum", { 60, 118 }, { 0, -90 }, 4000, CRect(100, 100, 220, 150) },
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        CThemeDialog dialog(601);
        ASSERT_TRUE(CreateTestDialog(dialog, CRect(100, 100, 220, 220)));
        dialog.SetBorderResize(TRUE);
        dialog.SetMaxWidth(c.maxWidth);
        auto control = std::make_unique<AnchoredCtrl>(&dialog);
        // The plain pointer is taken before the control moves into the dialog, which owns it from
        // then on.
        CWnd* anchored = control->GetWnd();
        dialog.AddOwnedCtrl(THEME_CTRL_STATIC, std::move(control));
        CDlgResizeWnd* band = dialog.GetResizeWnd();
        ASSERT_NE(band, nullptr);

        Drag(dialog.GetSafeHwnd(), c.from, { c.from.x + c.delta.cx, c.from.y + c.delta.cy });
        EXPECT_EQ(GetCapture(), dialog.GetSafeHwnd());
        EXPECT_TRUE(band->IsWindowVisible());
        EXPECT_EQ(WindowRectOf(*band), c.expected) << "the band shows the new rectangle";
        EXPECT_EQ(WindowRectOf(dialog), CRect(100, 100, 220, 220)) << "the dialog waits for the release";

        Release();
        EXPECT_FALSE(band->IsWindowVisible());
        EXPECT_EQ(GetCapture(), nullptr);
        // A real drag clears the code on release, unlike the switched-off case below, where it
        // stays.
        EXPECT_EQ(dialog.Property().nBorderCode, 0);
        EXPECT_EQ(WindowRectOf(dialog), c.expected);
        CRect place = WindowRectOf(*anchored);
        dialog.ScreenToClient(&place);
        EXPECT_EQ(place, CRect(c.expected.Width() - 40, c.expected.Height() - 30, c.expected.Width() - 10, c.expected.Height() - 10))
            << "the anchored control follows";
        dialog.DestroyWindow();
    }
}

TEST_F(ThemeDialogBorderTest, MaximisedDialogIsNeverDragged)
{
    CThemeDialog dialog(602);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(100, 100, 300, 300)));
    dialog.SetBorderResize(TRUE);
    dialog.ToggleMaximize();
    ASSERT_TRUE(dialog.IsZoomed());
    // The maximised size depends on the monitor, so it is measured rather than written down.
    const CRect maximised = WindowRectOf(dialog);
    SetCursor(nullptr);
    // On a normal window x = 2 would hit the left border, code 1.
    MouseMove(ClientToScreenPoint(dialog.GetSafeHwnd(), 2, 50));
    PumpUntilIdle();
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE)) << "no sizing cursor";
    Drag(dialog.GetSafeHwnd(), { 2, 50 }, { 60, 50 });
    EXPECT_NE(GetCapture(), dialog.GetSafeHwnd());
    EXPECT_FALSE(dialog.GetResizeWnd()->IsWindowVisible());
    Release();
    EXPECT_EQ(WindowRectOf(dialog), maximised);
    dialog.ToggleMaximize();
    EXPECT_FALSE(dialog.IsZoomed());
    dialog.DestroyWindow();
}

// The state of every dialog of the program: the border is recorded, nothing else happens.
TEST_F(ThemeDialogBorderTest, SwitchedOffOnlyRecordsTheBorder)
{
    CThemeDialog dialog(603);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(100, 100, 300, 300)));
    // The premise of the test: resizing is off unless SetBorderResize turns it on.
    ASSERT_FALSE(dialog.Property().bBorderResize);
    SetCursor(nullptr);
    MouseMove(ClientToScreenPoint(dialog.GetSafeHwnd(), 3, 3));
    PumpUntilIdle();
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_SIZENWSE));
    Drag(dialog.GetSafeHwnd(), { 3, 3 }, { 40, 40 });
    EXPECT_EQ(dialog.Property().nBorderCode, 5);
    EXPECT_NE(GetCapture(), dialog.GetSafeHwnd());
    EXPECT_FALSE(dialog.GetResizeWnd()->IsWindowVisible());
    Release();
    EXPECT_EQ(dialog.Property().nBorderCode, 5);
    EXPECT_EQ(WindowRectOf(dialog), CRect(100, 100, 300, 300));
    dialog.DestroyWindow();
}

TEST_F(ThemeDialogBorderTest, BandIsADottedOutlineAroundAKeyedInside)
{
    CThemeDialog dialog(604);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(100, 100, 160, 140)));
    CDlgResizeWnd* band = dialog.GetResizeWnd();
    ASSERT_NE(band, nullptr);
    // The band is driven directly, without mouse input. The point is in screen coordinates, on the
    // last column of the 60 x 40 dialog: 100 + 59 = 159.
    band->BeginTrack(&dialog, 159, 120);
    PumpUntilIdle();
    HWND hwnd = band->GetSafeHwnd();
    EXPECT_EQ(PixelAt(hwnd, 30, 20) & 0xFFFFFF, 0xFF00FFu) << "the inside is the colour key";
    int white = 0, dots = 0;
    // Column 59 is left out because it belongs to the right edge, probed separately below.
    for (int x = 0; x < 59; ++x) {
        const uint32_t top = PixelAt(hwnd, x, 0) & 0xFFFFFF;
        white += top == 0xFFFFFF;
        dots += top == 0x323232;
        EXPECT_TRUE(top == 0xFFFFFF || top == 0x323232) << "at " << x;
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(dots, 10);
    EXPECT_NE(PixelAt(hwnd, 59, 21) & 0xFFFFFF, 0xFF00FFu) << "the right edge";
    EXPECT_NE(PixelAt(hwnd, 30, 39) & 0xFFFFFF, 0xFF00FFu) << "the bottom edge";
    // Ending at the starting point makes the drag distance zero.
    band->EndTrack(&dialog, 159, 120);
    dialog.DestroyWindow();
}

} // namespace
