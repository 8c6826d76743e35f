// Each default skin on fixture windows shaped like the program's: the main window's frame with
// the side panel spread at 1280 x 720, its buttons in the four display states (normal, hover,
// pressed, selected), and a message box; against the committed pictures in expected/
// (MORVEL_UPDATE_SNAPSHOTS=1 rewrites them). The same windows hold the skins against every key
// the skin framework reads for them.
#include "DefaultSkins.h"
#include "FixtureWindows.h"

#include "ThemePath.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace skins::testing;

class SkinSnapshots : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterFixtureTemplates();
    }

    static void ExpectLooksAsCommitted(HWND hwnd, const std::string& name)
    {
        EXPECT_TRUE(morvel::testing::MatchesSnapshot(hwnd, std::string(SKINS_EXPECTED_DIR) + "/" + name));
    }

    // The main window's frame at 1280 x 720, spread, one button in each display state.
    void ShowMainWindow(FixtureMainWindow& window)
    {
        ASSERT_TRUE(window.Create(31751));
        window.MoveWindow(0, 0, 1280, 720, TRUE);
        window.SetToolboxSpread(TRUE);
        window.LayOutSpread();
        window.ShowWindow(SW_SHOW);
        PumpUntilIdle();
        CThemeButton* hovered = window.Button(L"BtnMoviePlay");
        CThemeButton* pressed = window.Button(L"BtnMovieStop");
        CThemeButton* selected = window.Button(L"BtnCh1");
        ASSERT_TRUE(hovered && pressed && selected);
        hovered->SendMessage(WM_MOUSEHOVER, 0, 0);
        pressed->SendMessage(WM_MOUSEHOVER, 0, 0);
        pressed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        selected->SetSelected(TRUE);
        PumpUntilIdle();
    }
};

TEST_F(SkinSnapshots, MainWindowAndMessageBoxLookAsCommittedInEverySkin)
{
    for (const std::wstring& skin : DefaultSkinNames()) {
        const std::string name(skin.begin(), skin.end());
        SCOPED_TRACE(name);
        gf_SetThemePath(DefaultSkinFolder(skin));
        {
            FixtureMainWindow window;
            ShowMainWindow(window);
            ExpectLooksAsCommitted(window.GetSafeHwnd(), "main_window_" + name + ".png");
            ReleaseCapture();
            window.DestroyWindow();
        }
        {
            FixtureMessageBox box(L"DlgMsgBox_Corrupted");
            ASSERT_TRUE(box.Create(31752));
            box.ShowWindow(SW_SHOW);
            PumpUntilIdle();
            ExpectLooksAsCommitted(box.GetSafeHwnd(), "message_box_" + name + ".png");
            box.DestroyWindow();
        }
        PumpUntilIdle();
    }
}

TEST_F(SkinSnapshots, TheWindowsFindEveryKeyTheyReadInEverySkin)
{
    ExpectSkinComplete([this] {
        FixtureMainWindow window;
        ASSERT_TRUE(window.Create(31751));
        window.DestroyWindow();
        PumpUntilIdle();
    });
    for (const wchar_t* box : { L"DlgMsgBox_Corrupted", L"DlgMsgBox_CheckFile", L"DlgMsgBox_CheckCon", L"DlgMsgBox_Format_OK",
             L"DlgMsgBox_Format_Fail", L"DlgMsgBox_Firmware_Fail" })
        ExpectSkinComplete([this, box] {
            FixtureMessageBox window(box);
            ASSERT_TRUE(window.Create(31752));
            window.DestroyWindow();
            PumpUntilIdle();
        });
}

} // namespace
