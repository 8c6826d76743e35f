// The firmware download windows on the headless screen: the status dialog from its template
// and the event window's painted pixels.
#include "DownloadDialog.h"
#include "EventWnd.h"

#include "ProgramResources.h"
#include "testing/PlatformTest.h"

namespace {

class DownloadWindows : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        morvel::RegisterProgramResources();
    }
};

uint32_t Rgb(int r, int g, int b)
{
    return 0xFF000000u | static_cast<uint32_t>(r << 16 | g << 8 | b);
}

TEST_F(DownloadWindows, StatusDialogShowsItsPhasesAndOkDestroysIt)
{
    CDownloadDialog dialog;
    ASSERT_TRUE(dialog.Create(CDownloadDialog::IDD, nullptr));
    dialog.ShowWindow(SW_SHOW);
    PumpUntilIdle();
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, L"Downloading...");
    CWnd* status = dialog.GetDlgItem(CDownloadDialog::kStatusId);
    CWnd* ok = dialog.GetDlgItem(CDownloadDialog::kOkId);
    ASSERT_TRUE(status && ok);
    CString text;
    status->GetWindowText(text);
    EXPECT_EQ(text, L"Firmware Downloading ...");
    EXPECT_FALSE(ok->IsWindowVisible()) << "hidden until the download has ended";

    // What the download does at its end.
    status->SetWindowText(L"Firmware Download Completed");
    ok->ShowWindow(SW_SHOW);
    PumpUntilIdle();
    EXPECT_TRUE(SavePng(dialog.GetSafeHwnd(), ::testing::TempDir() + "download-dialog.png"));

    CRect button;
    ok->GetWindowRect(&button);
    Click(button.CenterPoint());
    PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(dialog.m_hWnd) && dialog.m_hWnd) << "OK destroys the dialog";
}

class EventWindow : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        morvel::RegisterProgramResources();
        m_parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), L"",
            WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 60), nullptr, 0);
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Place(CEventWnd& window)
    {
        ASSERT_TRUE(window.Create(AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), L"",
            WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &m_parent, 100));
        PumpUntilIdle();
    }

    CWnd m_parent;
};

TEST_F(EventWindow, PaintsTheIconOverTheTwoBandsOnly)
{
    CEventWnd window;
    Place(window);
    const HWND hwnd = window.GetSafeHwnd();
    EXPECT_TRUE(SavePng(hwnd, ::testing::TempDir() + "event-window.png"));
    struct Case {
        int x, y;
        uint32_t colour;
        const char* what;
    };
    const Case cases[] = {
        { 0, 0, Rgb(17, 17, 17), "top strip" },
        { 16, 9, Rgb(17, 17, 17), "top strip's last row" },
        { 8, 4, Rgb(255, 255, 255), "icon" },
        { 6, 2, Rgb(17, 17, 17), "transparent icon pixel shows the strip" },
        { 3, 10, Rgb(255, 255, 255), "row 10 is drawn by neither band" },
        { 0, 11, Rgb(80, 80, 80), "body band, first row" },
        { 0, 19, Rgb(150, 150, 150), "body band stretched from 20 rows" },
        { 17, 5, Rgb(255, 255, 255), "right of the icon's width" },
        { 5, 20, Rgb(150, 150, 150), "the body band runs h - 10 rows from row 11" },
        { 5, 21, Rgb(255, 255, 255), "below that" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(hwnd, c.x, c.y), c.colour) << c.what;
}

TEST_F(EventWindow, EmptyBitmapsPaintNothing)
{
    CBitmap unused;
    CEventWnd window(unused);
    Place(window);
    EXPECT_EQ(PixelAt(window.GetSafeHwnd(), 0, 0), Rgb(255, 255, 255));
}

} // namespace
