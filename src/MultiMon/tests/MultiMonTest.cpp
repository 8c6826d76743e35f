/*
 * Checks the monitor classes against a simulated desktop of two monitors, set up anew for each
 * test. Tests change that desktop with SetMonitors to unplug a monitor or to work with the primary
 * alone, and compare the answers with rectangles worked out by hand. The simulated windows and
 * device contexts follow the same layout, so placement and drawing can be checked without real
 * displays.
 */
#include "MultiMon.h"

#include "testing/PlatformTest.h"

namespace {

using morvel::MonitorDesc;

// The primary monitor at the origin and a second one to its left, a little lower.
const MonitorDesc kPrimary { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 }, L"\\\\.\\DISPLAY1" };
// This monitor is 1280 x 1024 and its bottom lines up with the primary's at 1080. Its work area
// ends 30 px higher.
const MonitorDesc kLeft { { -1280, 56, 0, 1080 }, { -1280, 56, 0, 1050 }, L"\\\\.\\DISPLAY2" };

class MultiMon : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Comes after the base SetUp, so that these two monitors are the desktop the test sees.
        SetMonitors({ kPrimary, kLeft });
    }

    // A top-level window at `rect` (screen coordinates).
    std::unique_ptr<CWnd> Window(const RECT& rect)
    {
        auto window = std::make_unique<CWnd>();
        // A popup without a parent is placed in screen coordinates, and the monitor look-ups need
        // only its position, so it is never shown.
        window->CreateEx(0, L"Static", L"w", WS_POPUP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, 0);
        return window;
    }
};

CRect MonitorRect(const CMonitor& monitor, bool work = false)
{
    // Starts from values no test expects, so a getter that wrote nothing would not pass for one
    // that returned an empty rectangle.
    CRect rect(1, 2, 3, 4);
    if (work)
        monitor.GetWorkAreaRect(&rect);
    else
        monitor.GetMonitorRect(&rect);
    return rect;
}

TEST_F(MultiMon, EnumeratesBothMonitorsAndTheVirtualScreenStartsLeftOfThePrimary)
{
    CMonitors monitors;
    ASSERT_EQ(monitors.GetCount(), 2);
    EXPECT_EQ(CMonitors::CountMonitors(), 2);
    // The index tests rely on monitors being enumerated in the order given to SetMonitors: 0 is
    // the primary, 1 the left one.
    EXPECT_TRUE(monitors.GetMonitorAt(0).IsPrimary());
    EXPECT_FALSE(monitors.GetMonitorAt(1).IsPrimary());
    EXPECT_EQ(MonitorRect(monitors.GetMonitorAt(1)), CRect(kLeft.rect));
    EXPECT_EQ(MonitorRect(monitors.GetMonitorAt(1), true), CRect(kLeft.work));
    CString name;
    monitors.GetMonitorAt(1).GetDeviceName(name);
    EXPECT_EQ(name, CString(L"\\\\.\\DISPLAY2"));
    EXPECT_EQ(MonitorRect(CMonitors::FindPrimaryMonitor()), CRect(kPrimary.rect));

    CRect screen;
    CMonitors::GetVirtualScreenRect(&screen);
    // The smallest rectangle around both monitors: it starts at the left one's -1280 and at the
    // primary's top, 0.
    EXPECT_EQ(screen, CRect(-1280, 0, 1920, 1080));
}

TEST_F(MultiMon, BadIndexAndVanishedMonitorGiveAnEmptyMonitor)
{
    CMonitors monitors;
    // One below the range, the first index past the end of two monitors, and one far beyond.
    for (int index : { -1, 2, 1000 }) {
        CMonitor monitor = monitors.GetMonitorAt(index);
        EXPECT_EQ(monitor.GetHandle(), nullptr) << index;
        EXPECT_FALSE(monitor.IsValid()) << index;
    }

    // The left monitor is unplugged while the set still holds it.
    CMonitor left = monitors.GetMonitorAt(1);
    ASSERT_TRUE(left.IsValid());
    // `left` is a copy that keeps its old handle, so the checks below show that each query notices
    // the loss by itself.
    SetMonitors({ kPrimary });
    EXPECT_FALSE(left.IsValid());
    EXPECT_EQ(MonitorRect(left), CRect(0, 0, 0, 0));
    EXPECT_EQ(MonitorRect(left, true), CRect(0, 0, 0, 0));
    // Starts with text so that the check proves the name is cleared and not just left alone.
    CString name = L"old";
    left.GetDeviceName(name);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(left.CreateMonitorDC(), nullptr);
    EXPECT_EQ(left.GetColorDepth(), 0);
    EXPECT_FALSE(left.ContainsPoint({ -10, 100 }));
    EXPECT_FALSE(left.IsPrimary());
    // Unlike the getters, which clear their output, the moving methods must leave this rectangle
    // as it was.
    CRect rect(10, 20, 30, 40);
    left.CenterRect(&rect);
    left.KeepRectInside(&rect, TRUE);
    EXPECT_EQ(rect, CRect(10, 20, 30, 40));
    CMonitorDC dc(left);
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);

    // A handle that names no monitor is not kept.
    CMonitor stray;
    stray.SetHandle(reinterpret_cast<HMONITOR>(7));
    EXPECT_EQ(stray.GetHandle(), nullptr);
}

TEST_F(MultiMon, CenterAndKeepInside)
{
    // With the primary alone, the expected values depend on one area: 1920 x 1080, or 1040 high
    // for the work area.
    SetMonitors({ kPrimary });
    CMonitor monitor = CMonitors::FindPrimaryMonitor();
    struct Case {
        CRect in;
        // Chooses the method under test: KeepRectInside when true, CenterRect when false.
        bool keep;
        BOOL work;
        CRect out;
    } cases[] = {
        { { 0, 0, 200, 100 }, false, FALSE, { 860, 490, 1060, 590 } },
        { { 0, 0, 200, 100 }, false, TRUE, { 860, 470, 1060, 570 } },
        // Larger than the area: starts before it.
        { { 0, 0, 2000, 1100 }, false, FALSE, { -40, -10, 1960, 1090 } },
        { { 1900, 1000, 2100, 1100 }, true, FALSE, { 1720, 980, 1920, 1080 } },
        { { -50, -60, 50, 40 }, true, TRUE, { 0, 0, 100, 100 } },
        { { 100, 100, 2100, 1200 }, true, TRUE, { 0, 0, 2000, 1100 } },
    };
    // Two rows traced: centring 200 x 100 on the work area gives top (1040 - 100) / 2 = 470, and
    // keeping the rectangle at (1900, 1000) inside pulls it back to (1920 - 200, 1080 - 100) =
    // (1720, 980).
    for (const Case& c : cases) {
        CRect rect = c.in;
        if (c.keep)
            monitor.KeepRectInside(&rect, c.work);
        else
            monitor.CenterRect(&rect, c.work);
        EXPECT_EQ(rect, c.out) << c.in.left << "," << c.in.top << " keep " << c.keep << " work " << c.work;
    }
}

TEST_F(MultiMon, NearestMonitorOfAWindowIsTheOneWithTheLargerShare)
{
    CMonitors monitors;
    // 300 of its 400 px of width lie left of x = 0, so the left monitor has the larger share. The
    // next window reverses the shares.
    auto mostlyLeft = Window({ -300, 100, 100, 400 });
    EXPECT_EQ(CMonitors::GetNearestMonitor(mostlyLeft.get()).GetHandle(), monitors.GetMonitorAt(1).GetHandle());
    auto mostlyPrimary = Window({ -100, 100, 300, 400 });
    EXPECT_EQ(CMonitors::GetNearestMonitor(mostlyPrimary.get()).GetHandle(), monitors.GetMonitorAt(0).GetHandle());
    EXPECT_TRUE(CMonitors::IsShownOnAnyMonitor(mostlyLeft.get()));

    // Off every monitor: the nearest one still comes back; the "shown" tests say no.
    auto away = Window({ -3000, 500, -2900, 600 });
    EXPECT_EQ(CMonitors::GetNearestMonitor(away.get()).GetHandle(), monitors.GetMonitorAt(1).GetHandle());
    EXPECT_FALSE(CMonitors::IsShownOnAnyMonitor(away.get()));
    // The left monitor starts at y = 56, so y = 10 is above it and y = 60 is on it.
    EXPECT_FALSE(CMonitors::IsShownOnAnyMonitor(POINT { -10, 10 })); // above the left monitor
    EXPECT_TRUE(CMonitors::IsShownOnAnyMonitor(POINT { -10, 60 }));
    const RECT below { 0, 2000, 10, 2010 };
    EXPECT_EQ(CMonitors::GetNearestMonitor(&below).GetHandle(), monitors.GetMonitorAt(0).GetHandle());

    // Centring the window on the left monitor's work area moves it there without resizing.
    monitors.GetMonitorAt(1).CenterWindow(away.get(), TRUE);
    CRect placed;
    away->GetWindowRect(&placed);
    // Left is -1280 + (1280 - 100) / 2 = -690. The work area is 994 high, so top is 56 + (994 -
    // 100) / 2 = 503.
    EXPECT_EQ(placed, CRect(-690, 503, -590, 603));
    EXPECT_TRUE(monitors.GetMonitorAt(1).OverlapsWindow(away.get()));
    EXPECT_FALSE(monitors.GetMonitorAt(0).OverlapsWindow(away.get()));
}

TEST_F(MultiMon, MonitorContextUsesTheMonitorsOwnCoordinates)
{
    CMonitors monitors;
    CMonitor left = monitors.GetMonitorAt(1);
    EXPECT_EQ(left.GetColorDepth(), 32);
    CMonitorDC dc(left);
    ASSERT_NE(dc.GetSafeHdc(), nullptr);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 1280);
    // 1080 - 56 = 1024: the context reports the size of its own monitor and not that of the whole
    // desktop.
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 1024);
    // The monitor's top-left corner in screen coordinates is the context's (0, 0).
    POINT corner { -1280, 56 };
    ::LPtoDP(dc, &corner, 1);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    // Drawing takes screen coordinates, and this pixel lands on device position (5, 6). Reading it
    // back uses the same mapping.
    dc.SetPixel(-1280 + 5, 56 + 6, RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(-1280 + 5, 56 + 6), RGB(255, 0, 0));

    // A device name that matches no monitor yields no context.
    EXPECT_EQ(::CreateDCW(nullptr, L"\\\\.\\DISPLAY9", nullptr, nullptr), nullptr);
    HDC whole = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(whole, nullptr);
    // The general display context spans both monitors side by side: 1280 + 1920 = 3200.
    EXPECT_EQ(::GetDeviceCaps(whole, HORZRES), 3200);
    ::DeleteDC(whole);
}

} // namespace
