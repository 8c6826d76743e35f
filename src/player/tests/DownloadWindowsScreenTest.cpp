// The download status dialog on a real X11 screen: an Xvfb server of the test's own, a person's
// click through xdotool. Skips when Xvfb or xdotool is missing.
#include "DownloadDialog.h"

#include "ProgramResources.h"
#include "backends/gtk/GtkBackend.h"
#include "start/PlatformStart.h"
#include "testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// Limit for each single PumpUntil call, in real time, not for a whole test.
constexpr auto kPatience = std::chrono::seconds(10);

class DownloadDialogScreen : public ::testing::Test {
protected:
    // Each early return leaves s_backend null and the reason in s_problem, which SetUp turns into
    // a skip of the test.
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        morvel::RegisterProgramResources();
        if (!morvel::XvfbServer::ToolInstalled("xdotool")) {
            s_problem = "xdotool is not installed";
            return;
        }
        s_server = std::make_unique<morvel::XvfbServer>(800, 600);
        if (!s_server->running()) {
            s_problem = s_server->problem();
            return;
        }
        // Set before the backend opens, because GTK picks its display from the environment; the
        // xdotool commands run through std::system inherit it too.
        setenv("DISPLAY", s_server->display().c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        // xdotool succeeds once the server answers. The result is not checked: after a timeout, a
        // failed Open below reports the problem.
        PumpUntil([] { return std::system("xdotool getmouselocation >/dev/null 2>&1") == 0; });
        auto backend = morvel::gtk::GtkBackend::Open();
        if (!backend) {
            s_problem = "GTK could not open " + s_server->display();
            return;
        }
        // The raw pointer is taken first, since the move into Install leaves the local one empty.
        s_backend = backend.get();
        morvel::Backend::Install(std::move(backend));
    }
    static void TearDownTestSuite()
    {
        // The backend is uninstalled while its X server still runs; the server goes last.
        morvel::Backend::Install(nullptr);
        s_backend = nullptr;
        s_server.reset();
    }
    void SetUp() override
    {
        if (!s_backend)
            GTEST_SKIP() << "no screen to test on: " << s_problem;
    }

    // Empties the message queue, then tests the condition, about every 5 ms. The condition comes
    // before the deadline check, so it is tested at least once and a late success still counts.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static inline std::unique_ptr<morvel::XvfbServer> s_server;
    static inline morvel::gtk::GtkBackend* s_backend { nullptr };
    static inline std::string s_problem;
};

TEST_F(DownloadDialogScreen, ClickOnOkClosesTheFinishedDownload)
{
    CDownloadDialog dialog;
    ASSERT_TRUE(dialog.Create(CDownloadDialog::IDD, nullptr));
    dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    // Kept in a local so that IsWindow can ask about the same handle after the dialog has closed.
    const HWND hwnd = dialog.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(hwnd); }));

    CWnd* ok = dialog.GetDlgItem(CDownloadDialog::kOkId);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->IsWindowVisible());
    dialog.GetDlgItem(CDownloadDialog::kStatusId)->SetWindowText(L"Firmware Download Completed");
    // No download runs here, so the test itself sets the finished text and shows the hidden
    // button.
    ok->ShowWindow(SW_SHOW);
    CRect button;
    ok->GetWindowRect(&button);
    const CPoint centre = button.CenterPoint();
    // With --sync xdotool clicks only after the pointer has moved. A centre of (250, 300) gives
    // "mousemove --sync 250 300 click 1", in screen coordinates.
    const std::string click = "xdotool mousemove --sync " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); })) << "the click on OK did not close the dialog";
}

} // namespace
