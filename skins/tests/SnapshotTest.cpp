// Each default skin on fixture windows shaped like the program's: the main window's frame with
// the side panel spread at 1280 x 720, its buttons in the four display states (normal, hover,
// pressed, selected), and a message box; against the committed pictures in expected/
// (MORVEL_UPDATE_SNAPSHOTS=1 rewrites them). The same windows hold the skins against every key
// the skin framework reads for them.
#include "DefaultSkins.h"
#include "FixtureWindows.h"

#include "ThemePath.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace skins::testing;

// Fixture behind the tests below: SetUp registers the window templates once the platform base is
// ready, and the helpers put a window into a fixed state and compare it with a stored picture.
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
        // ASSERT_TRUE can only be used in a function returning void, which is why this helper
        // reports through the test framework and returns nothing.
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
        // Hover is sent as a message instead of moving a cursor, and SendMessage returns only
        // after the button has handled it.
        hovered->SendMessage(WM_MOUSEHOVER, 0, 0);
        pressed->SendMessage(WM_MOUSEHOVER, 0, 0);
        // The pressed button is hovered first, as under a real mouse, then gets a button-down at
        // (4, 4) in its own client area. No button-up follows, so it is still held when the
        // picture is taken.
        pressed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        selected->SetSelected(TRUE);
        PumpUntilIdle();
    }
};

TEST_F(SkinSnapshots, MainWindowAndMessageBoxLookAsCommittedInEverySkin)
{
    for (const std::wstring& skin : DefaultSkinNames()) {
        // Narrows the name character by character, which keeps it intact only while skin names are
        // plain ASCII. The result becomes part of the picture's file name.
        const std::string name(skin.begin(), skin.end());
        SCOPED_TRACE(name);
        // The theme folder is set before any window is constructed, so both windows below start in
        // this skin.
        gf_SetThemePath(DefaultSkinFolder(skin));
        {
            FixtureMainWindow window;
            ShowMainWindow(window);
            ExpectLooksAsCommitted(window.GetSafeHwnd(), "main_window_" + name + ".png");
            // Frees any mouse capture left by the button-down that had no button-up, so it cannot
            // carry over to the next window.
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
        // Handles what the destroyed windows left in the queue before the next pass changes the
        // theme folder.
        PumpUntilIdle();
    }
}

TEST_F(SkinSnapshots, TheWindowsFindEveryKeyTheyReadInEverySkin)
{
    // The callback is the work whose key reads are checked: it creates and destroys the window
    // without sizing, spreading or showing it.
    ExpectSkinComplete([this] {
        FixtureMainWindow window;
        ASSERT_TRUE(window.Create(31751));
        window.DestroyWindow();
        PumpUntilIdle();
    });
    for (const wchar_t* box : { L"DlgMsgBox_Corrupted", L"DlgMsgBox_CheckFile", L"DlgMsgBox_CheckCon", L"DlgMsgBox_Format_OK",
             L"DlgMsgBox_Format_Fail", L"DlgMsgBox_Firmware_Fail" })
        ExpectSkinComplete([this, box] {
            // A failed ASSERT_TRUE here leaves only the lambda, so the loop still goes on to the
            // remaining message boxes.
            FixtureMessageBox window(box);
            ASSERT_TRUE(window.Create(31752));
            window.DestroyWindow();
            PumpUntilIdle();
        });
}

// A switch of skin at run time (the new theme folder, then the dialog's whole reload) leaves
// every pixel as a start in that skin does.
TEST_F(SkinSnapshots, AReskinShowsWhatAStartInThatSkinShows)
{
    // The auto parameter keeps the fixture's own type for the call to Create. The reskin lambda
    // below gets by with the CThemeDialog base because it never creates a window.
    const auto fresh = [this](const std::wstring& skin, auto& window, int templateId) {
        gf_SetThemePath(DefaultSkinFolder(skin));
        EXPECT_TRUE(window.Create(templateId));
        if (templateId == 31751)
            window.MoveWindow(0, 0, 1280, 720, TRUE);
        window.ShowWindow(SW_SHOW);
        PumpUntilIdle();
    };
    // Both the global theme folder and the dialog's own are changed before ReloadSkin, so the
    // reload finds the new skin in either place. The main window is then sized again, exactly as
    // in a fresh start.
    const auto reskin = [this](const std::wstring& skin, CThemeDialog& window, int templateId) {
        gf_SetThemePath(DefaultSkinFolder(skin));
        window.SetThemePathAll(DefaultSkinFolder(skin));
        window.ReloadSkin();
        if (templateId == 31751)
            window.MoveWindow(0, 0, 1280, 720, TRUE);
        // Moves the test clock on before pumping, so that work waiting for that time can run
        // before the pixels are read.
        AdvanceClock(50);
        PumpUntilIdle();
        // Repaints everything at once, frame and children included, so the comparison is about
        // what the new skin draws and not about which parts the reload happened to invalidate.
        window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        PumpUntilIdle();
    };
    // Covers each ordered pair of different skins, so both directions of a switch are tested:
    // three skins would give six switches.
    for (const std::wstring& from : DefaultSkinNames())
        for (const std::wstring& to : DefaultSkinNames()) {
            if (from == to)
                continue;
            SCOPED_TRACE(std::string(from.begin(), from.end()) + " to " + std::string(to.begin(), to.end()));
            {
                FixtureMainWindow expected;
                fresh(to, expected, 31751);
                // The pixels are taken while the reference window still exists; they are compared
                // after it has been destroyed and the reskinned one has taken its place.
                const auto want = morvel::gdi::PresentedPixels(expected.GetSafeHwnd());
                expected.DestroyWindow();
                FixtureMainWindow window;
                fresh(from, window, 31751);
                reskin(to, window, 31751);
                const auto got = morvel::gdi::PresentedPixels(window.GetSafeHwnd());
                // Sizes are compared before pixels, and all of it as one boolean, so a failure
                // prints the short label instead of two pixel buffers.
                EXPECT_TRUE(got.width == want.width && got.height == want.height && got.pixels == want.pixels) << "main window";
                window.DestroyWindow();
            }
            {
                FixtureMessageBox expected(L"DlgMsgBox_Corrupted");
                fresh(to, expected, 31752);
                const auto want = morvel::gdi::PresentedPixels(expected.GetSafeHwnd());
                expected.DestroyWindow();
                FixtureMessageBox window(L"DlgMsgBox_Corrupted");
                // Starts in the old skin under the same template id as the reference. Neither
                // message box is resized, so a size that depends on the skin must also come out
                // equal.
                fresh(from, window, 31752);
                reskin(to, window, 31752);
                const auto got = morvel::gdi::PresentedPixels(window.GetSafeHwnd());
                EXPECT_TRUE(got.width == want.width && got.height == want.height && got.pixels == want.pixels) << "message box";
                window.DestroyWindow();
            }
            PumpUntilIdle();
        }
}

} // namespace
