// The settings dialog and a message box on a real X11 screen: an Xvfb server of the test's own
// and a person's clicks and keys through xdotool. The pictures the screen shows are left as
// PNG files in the test's temporary folder. Skips when Xvfb or xdotool is missing.
#include "MsgBoxDlg.h"
#include "VeskPlayerDlg2.h"
#include "VeskPlayerSettingDlg.h"

#include "FixtureSkin.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeListBox.h"
#include "ThemePath.h"
#include "backends/gtk/GtkBackend.h"
#include "core/Utf.h"
#include "start/PlatformStart.h"
#include "testing/GtkScreenTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

// The screen's picture of a window, written as PNG in the test's temporary folder.
std::string SaveScreenPicture(morvel::gtk::GtkBackend& backend, CWnd& window, const std::string& name)
{
    CRect rect;
    window.GetWindowRect(&rect);
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    return morvel::testing::SavePixelsPng(backend.CaptureScreen(rect), rect.Width(), rect.Height(), path) ? path : std::string();
}
class SettingsScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        morvel::RegisterProgramResources();
        StartScreen(1600, 1000);
    }

    static void ClickAt(POINT screen) { Xdotool(MoveTo(screen) + " click 1"); }
    static void ClickOn(CWnd* control)
    {
        ASSERT_NE(control, nullptr);
        CRect rect;
        control->GetWindowRect(&rect);
        ClickAt(rect.CenterPoint());
    }
    static std::string InfoIni(const skin::testing::ScopedUserData& userData)
    {
        std::ifstream file(morvel::NativePath((userData.Folder() + L"info.ini").GetString()));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(SettingsScreen, PickTheSecondSkinAndOkWritesIt)
{
    skin::testing::ScopedUserData userData;
    const CString themeBefore = g_strThemePath;
    CVeskPlayerDlg2 window;
    ASSERT_TRUE(window.Create(CVeskPlayerDlg2::IDD));
    window.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    window.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(window.m_hWnd); }));

    ClickOn(window.GetSkinCtrl(IDC_BTN_SETTINGS));
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_pSettingDlg && ServerShowsWherePlaced(window.m_pSettingDlg->m_hWnd); }))
        << "the settings button did not open the dialog";
    auto* dialog = dynamic_cast<CVeskPlayerSettingDlg*>(window.m_pSettingDlg);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(PumpAsProgramUntil([&] { return ShowsWhatItPainted(dialog->m_hWnd); }));
    EXPECT_FALSE(SaveScreenPicture(*s_backend, *dialog, "settings_screen_player_page.png").empty());

    // The skin box, as a person clicks it, opens the list; its second row is the gray skin.
    CPoint box(300, 355);
    dialog->ClientToScreen(&box);
    ClickAt(box);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return dialog->m_pSkinList && dialog->m_pSkinList->IsWindowVisible(); }));
    CRect list;
    dialog->m_pSkinList->GetWindowRect(&list);
    ClickAt({ list.left + 100, list.top + 24 + 12 });
    ASSERT_TRUE(PumpAsProgramUntil([&] { return dialog->m_nSkinSel == 1; }));

    ClickOn(dialog->GetDlgItem(IDOK));
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_pSettingDlg == nullptr; })) << "OK did not close the dialog";
    EXPECT_NE(InfoIni(userData).find("SubPath=gray"), std::string::npos) << InfoIni(userData);
    EXPECT_EQ(window.m_nSkinIndex, 1);
    EXPECT_EQ(gf_GetThemeName(), L"gray");
    // The dialog gone from the screen and the main window drawn again in the gray skin.
    EXPECT_TRUE(PumpAsProgramUntil([&] { return ShowsWhatItPainted(window.m_hWnd); }));
    EXPECT_FALSE(SaveScreenPicture(*s_backend, window, "settings_screen_gray_main_window.png").empty());

    // Once more, to the white skin: the dialog opens in the gray skin, its list over the page.
    ClickOn(window.GetSkinCtrl(IDC_BTN_SETTINGS));
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_pSettingDlg && ServerShowsWherePlaced(window.m_pSettingDlg->m_hWnd); }));
    dialog = dynamic_cast<CVeskPlayerSettingDlg*>(window.m_pSettingDlg);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_nSkinSel, 1);
    box = CPoint(300, 355);
    dialog->ClientToScreen(&box);
    ClickAt(box);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return dialog->m_pSkinList && dialog->m_pSkinList->IsWindowVisible(); }));
    EXPECT_TRUE(PumpAsProgramUntil([&] { return ShowsWhatItPainted(dialog->m_hWnd); }));
    EXPECT_FALSE(SaveScreenPicture(*s_backend, *dialog, "settings_screen_gray_skin_list.png").empty());
    dialog->m_pSkinList->GetWindowRect(&list);
    ClickAt({ list.left + 100, list.top + 2 * 24 + 12 });
    ASSERT_TRUE(PumpAsProgramUntil([&] { return dialog->m_nSkinSel == 2; }));
    ClickOn(dialog->GetDlgItem(IDOK));
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_pSettingDlg == nullptr; }));
    EXPECT_NE(InfoIni(userData).find("SubPath=white"), std::string::npos) << InfoIni(userData);
    EXPECT_EQ(gf_GetThemeName(), L"white");
    ClickOn(window.GetSkinCtrl(IDC_BTN_SETTINGS));
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_pSettingDlg && ServerShowsWherePlaced(window.m_pSettingDlg->m_hWnd); }));
    EXPECT_TRUE(PumpAsProgramUntil([&] { return ShowsWhatItPainted(window.m_pSettingDlg->m_hWnd); }));
    EXPECT_FALSE(SaveScreenPicture(*s_backend, *window.m_pSettingDlg, "settings_screen_white_player_page.png").empty());
    ClickOn(window.m_pSettingDlg->GetDlgItem(IDCANCEL));
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_pSettingDlg == nullptr; }));

    const HWND shown = window.m_hWnd;
    window.DestroyWindow();
    EXPECT_TRUE(PumpAsProgramUntil([&] { return !s_backend->IsOnScreen(shown); }));
    g_strThemePath = themeBefore;
}

// A box that leaves its picture on the screen behind once X shows it drawn, and tells where its
// OK is.
class PictureBox : public CMsgBoxDlg {
public:
    PictureBox(morvel::gtk::GtkBackend& backend, std::function<bool(HWND)> drawn) : m_backend(backend), m_drawn(std::move(drawn)) { }

    std::atomic<bool> shown { false };
    std::atomic<int> okX { 0 };
    std::atomic<int> okY { 0 };
    std::string picture;

protected:
    static constexpr UINT_PTR kLookTimer = 77;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kLookTimer) {
            if (m_backend.IsOnScreen(m_hWnd) && m_drawn(m_hWnd)) {
                KillTimer(kLookTimer);
                picture = SaveScreenPicture(m_backend, *this, "message_box_screen.png");
                CRect ok;
                GetDlgItem(IDC_MSGBOX_OK)->GetWindowRect(&ok);
                okX = ok.CenterPoint().x;
                okY = ok.CenterPoint().y;
                shown = true;
            }
            return 0;
        }
        const LRESULT result = CMsgBoxDlg::WindowProc(message, wParam, lParam);
        if (message == WM_INITDIALOG)
            SetTimer(kLookTimer, 100, nullptr);
        return result;
    }

private:
    morvel::gtk::GtkBackend& m_backend;
    std::function<bool(HWND)> m_drawn;
};

TEST_F(SettingsScreen, AMessageBoxEndsByAPressOnItsOk)
{
    skin::testing::ScopedUserData userData;
    userData.WriteSetting(L"Theme", L"SubPath", L"black");
    const CString themeBefore = g_strThemePath;
    PictureBox box(*s_backend, [](HWND hwnd) { return ShowsWhatItPainted(hwnd); });
    box.m_strMsgKey = L"DlgMsgBox_CheckCon";
    // What a window list shows: the box's X title, and whether any window is titled with its message.
    std::string title;
    std::string titledByMessage;
    std::thread person([&box, &title, &titledByMessage] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!box.shown && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string found = Output("xdotool search --name '^MORVEL Alert$' 2>/dev/null | head -n 1");
        if (!found.empty())
            title = Output("xdotool getwindowname " + found);
        titledByMessage = Output("xdotool search --name 'could not be started' 2>/dev/null");
        const std::string click = "xdotool mousemove --sync " + std::to_string(box.okX.load()) + " " + std::to_string(box.okY.load())
            + " click 1";
        // Escape ends the box too, should the click miss.
        if (!box.shown || std::system(click.c_str()) != 0) {
            [[maybe_unused]] const int ignored = std::system("xdotool key Escape");
        }
    });
    const INT_PTR result = box.DoModal();
    person.join();
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, "MORVEL Alert\n");
    EXPECT_EQ(titledByMessage, "") << "the message is drawn inside the box, not shown as its title";
    EXPECT_FALSE(box.picture.empty());
    g_strThemePath = themeBefore;
}

} // namespace
