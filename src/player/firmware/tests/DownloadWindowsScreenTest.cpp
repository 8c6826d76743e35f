// The download status dialog on a real X11 screen: an Xvfb server of the test's own, a person's
// click through xdotool. Skips when Xvfb or xdotool is missing.
#include "DownloadDialog.h"

#include "ProgramResources.h"
#include "backends/gtk/GtkBackend.h"
#include "start/PlatformStart.h"
#include "testing/GtkScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

class DownloadDialogScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        morvel::RegisterProgramResources();
        StartScreen(800, 600);
    }

};

TEST_F(DownloadDialogScreen, ClickOnOkClosesTheFinishedDownload)
{
    CDownloadDialog dialog;
    ASSERT_TRUE(dialog.Create(CDownloadDialog::IDD, nullptr));
    dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    const HWND hwnd = dialog.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(hwnd); }));

    CWnd* ok = dialog.GetDlgItem(CDownloadDialog::kOkId);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->IsWindowVisible());
    dialog.GetDlgItem(CDownloadDialog::kStatusId)->SetWindowText(L"Firmware Download Completed");
    ok->ShowWindow(SW_SHOW);
    CRect button;
    ok->GetWindowRect(&button);
    const CPoint centre = button.CenterPoint();
    const std::string click = "xdotool mousemove --sync " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); })) << "the click on OK did not close the dialog";
}

} // namespace
