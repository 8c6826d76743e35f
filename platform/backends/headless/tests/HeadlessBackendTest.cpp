/*
 * Checks the headless monitor layout through the Win32 calls a program would use, and the PNG
 * output through a real window. The fixture tests query the current layout, which SetMonitors
 * replaces in one of them, while the parser is a static function and is tested without a fixture.
 * The window test creates its own class, saves the window and removes the file again.
 */
#include "testing/PlatformTest.h"

#include <filesystem>

namespace morvel {
namespace {

using HeadlessTest = PlatformTest;

TEST_F(HeadlessTest, DefaultLayoutIsOneFullHdMonitorWithATaskBar)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    RECT work {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // The work area is 1080 less the 40 pixel task bar, which gives 1040.
    EXPECT_TRUE(EqualRect(&work, std::data({ RECT { 0, 0, 1920, 1040 } })));
}

TEST(HeadlessMonitors, ParsesTheSetting)
{
    struct Case {
        const char* text;
        std::vector<RECT> rects;
    };
    // Expected rectangles hold edges, not sizes: 1280 wide at x 1920 ends at 3200, and 800 wide at
    // x -800 ends at 0. The last two cases fall back to the default, "0x0+0+0" because its size is
    // not positive although it has the right form.
    const Case cases[] = {
        { "1280x1024+0+0", { { 0, 0, 1280, 1024 } } },
        { "1920x1080+0+0;1280x1024+1920+0", { { 0, 0, 1920, 1080 }, { 1920, 0, 3200, 1024 } } },
        { "800x600-800+0;1024x768+0+0", { { -800, 0, 0, 600 }, { 0, 0, 1024, 768 } } },
        { "garbage", { { 0, 0, 1920, 1080 } } },
        { "0x0+0+0", { { 0, 0, 1920, 1080 } } },
    };
    for (const Case& c : cases) {
        const auto monitors = HeadlessBackend::ParseMonitors(c.text);
        ASSERT_EQ(monitors.size(), c.rects.size()) << c.text;
        for (size_t i = 0; i < monitors.size(); ++i)
            EXPECT_TRUE(EqualRect(&monitors[i].rect, &c.rects[i])) << c.text << " #" << i;
    }
}

TEST_F(HeadlessTest, MonitorQueriesFollowTheLayout)
{
    MonitorDesc left;
    left.rect = left.work = { 0, 0, 1920, 1080 };
    MonitorDesc right;
    right.rect = right.work = { 1920, 0, 3200, 1024 };
    SetMonitors({ left, right });

    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    // The virtual screen spans both monitors, from 0 to 3200.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
    HMONITOR second = MonitorFromPoint(POINT { 2000, 10 }, MONITOR_DEFAULTTONULL);
    ASSERT_NE(second, nullptr);
    MONITORINFO info { sizeof(MONITORINFO), {}, {}, 0 };
    ASSERT_TRUE(GetMonitorInfoW(second, &info));
    EXPECT_EQ(info.rcMonitor.left, 1920);
    // No flags means that MONITORINFOF_PRIMARY is not set: the first monitor in the list is the
    // primary one.
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_EQ(MonitorFromPoint(POINT { 5000, 5000 }, MONITOR_DEFAULTTONULL), nullptr);
    // The point is beyond both right edges, about 1800 pixels from the second monitor and 3080
    // from the first.
    EXPECT_EQ(MonitorFromPoint(POINT { 5000, 10 }, MONITOR_DEFAULTTONEAREST), second);
    // 120 columns lie on the left monitor and 480 on the right, and the larger overlap decides.
    const RECT mostlyRight { 1800, 0, 2400, 100 };
    EXPECT_EQ(MonitorFromRect(&mostlyRight, MONITOR_DEFAULTTONULL), second);

    int count = 0;
    EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR, HDC, LPRECT, LPARAM data) {
        ++*reinterpret_cast<int*>(data);
        // Returning TRUE keeps the enumeration going; FALSE would stop the count at one.
        return TRUE;
    }, reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(count, 2);
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(HeadlessTest, SavesATopLevelWindowAsPng)
{
    WNDCLASSW wc {};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = L"HeadlessPngWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"HeadlessPngWindow", L"png", WS_POPUP | WS_VISIBLE, 10, 10, 64, 32, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    const auto path = std::filesystem::temp_directory_path() / "morvel-headless.png";
    ASSERT_TRUE(SavePng(hwnd, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    // Without a window there is no backing store to save, so the call reports failure.
    EXPECT_FALSE(SavePng(nullptr, path.string()));
}

} // namespace
} // namespace morvel
