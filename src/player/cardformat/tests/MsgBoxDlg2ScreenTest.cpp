// The card-format button's box on a real X11 screen with two image-backed cards: a person opens
// the drive list, picks the second card, presses OK and confirms the outcome, all through
// xdotool while the box runs modal. Skips when Xvfb or xdotool is missing.
#include "CardFormatHandler.h"
#include "MsgBoxDlg2.h"

#include "DefaultSkins.h"
#include "ProgramResources.h"
#include "SkinPosition.h"
#include "ThemeDialog.h"
#include "ThemeListBox.h"
#include "ThemePath.h"
#include "start/PlatformStart.h"
#include "testing/DiskImages.h"
#include "testing/GtkScreenTest.h"
#include "volume/ImageVolume.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace morvel::testing {
namespace {

// The centre of a control of a skin section, relative to its box's window.
POINT SkinCentre(const wchar_t* section, const wchar_t* control)
{
    CRect box, pos;
    CThemeDialog::GetConfigPos(section, L"Dlg(Pos)", &box);
    CThemeDialog::GetConfigPos(section, CString(control) + L"(Pos)", &pos);
    const CRect decoded = gf_DecodePosRect(pos.left, pos.top, pos.right, pos.bottom, CRect(0, 0, box.Width(), box.Height()));
    return decoded.CenterPoint();
}

std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The boxes' titles, as window lists show them; their skin captions are the texts drawn inside.
constexpr wchar_t kDriveBoxTitle[] = L"Select Drive";
constexpr wchar_t kAlertTitle[] = L"MORVEL Alert";

// The X window of a shown top-level window with this title; empty after 30 seconds.
std::string WaitForWindow(const CString& title)
{
    const std::string name = title.ToUtf8();
    return Output("timeout 30 xdotool search --sync --onlyvisible --name '^" + name + "$' 2>/dev/null | head -n 1");
}

void ClickIn(const std::string& window, POINT at)
{
    const std::string command = "xdotool mousemove --sync --window " + window + " " + std::to_string(at.x) + " "
        + std::to_string(at.y) + " click 1 >/dev/null 2>&1";
    std::system(command.c_str());
}

// Whether a window with this title shows on the screen.
bool Shown(const CString& title)
{
    return std::system(("xdotool search --onlyvisible --name '^" + title.ToUtf8() + "$' >/dev/null 2>&1").c_str()) == 0;
}

class DriveBoxScreen : public GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        StartPlatform();
        RegisterProgramResources();
        StartScreen(1024, 768);
    }

    // The main thread runs the modal box; a thread timer on it tells the person what the box
    // shows, takes the screen's picture of the open list when the person asks, and after the
    // person has gone closes whatever was left open.
    static inline std::atomic<int> s_picture { 0 }; // 1 asked, 2 taken
    static inline std::atomic<bool> s_listOpen { false };
    static inline std::atomic<int> s_chosenRow { -1 };
    static inline std::atomic<bool> s_personDone { false };
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
    {
        auto* box = dynamic_cast<CMsgBoxDlg2*>(CWnd::FromHandlePermanent(FindWindowW(nullptr, kDriveBoxTitle)));
        s_listOpen = box && box->IsDriveListOpen();
        s_chosenRow = box && box->DriveList() ? box->DriveList()->GetCurSel() : -1;
        if (s_picture == 1 && s_listOpen) {
            box->UpdateWindow();
            SaveScreenPng({ 300, 250, 900, 650 }, ::testing::TempDir() + "drive-box-screen.png");
            s_picture = 2;
        }
        if (s_personDone)
            for (const wchar_t* title : { kAlertTitle, kDriveBoxTitle })
                if (HWND left = FindWindowW(nullptr, title))
                    PostMessageW(left, WM_COMMAND, IDCANCEL, 0);
    }
};

TEST_F(DriveBoxScreen, PickTheSecondCardFromTheListAndFormatIt)
{
    if (FindTool("mkfs.fat").empty() || FindTool("fsck.fat").empty())
        GTEST_SKIP() << "dosfstools is not installed";
    ScratchFolder folder;
    const wchar_t* const roots[] = { L"/test/card-a", L"/test/card-b" };
    const std::filesystem::path images[] = { folder / "a.img", folder / "b.img" };
    for (int i = 0; i < 2; ++i) {
        MakeSparseImage(images[i], 4195362ull * 512);
        ASSERT_EQ(RunTool({ "mkfs.fat", "-F", "16", images[i].string() }).ExitCode, 0);
        ImageVolumeDesc desc;
        desc.Root = roots[i];
        desc.Path = images[i].wstring();
        RegisterImageVolume(desc);
    }
    const std::vector<uint8_t> untouched = ReadBytes(images[0], 0, 1 << 20);
    const CString themeBefore = g_strThemePath;
    gf_SetThemePath(skins::testing::DefaultSkinFolder(L"black"));

    const POINT boxOk = SkinCentre(L"DlgMsgBox2_Find_Drive", L"BtnOk");
    const POINT boxExit = SkinCentre(L"DlgMsgBox2_Find_Drive", L"BtnExit");
    const POINT alertOk = SkinCentre(L"DlgMsgBox_Format_OK", L"BtnOk");
    std::atomic<bool> alertShown { false };
    s_picture = 0;
    s_personDone = false;
    std::thread person([&] {
        const std::string box = WaitForWindow(kDriveBoxTitle);
        if (!box.empty()) {
            ClickIn(box, { 200, 84 }); // the drive box drops the list down
            WaitUntil([] { return s_listOpen.load(); });
            s_picture = 1;
            WaitUntil([] { return s_picture == 2; });
            ClickIn(box, { 209, 96 + 23 + 11 }); // the second row
            WaitUntil([] { return !s_listOpen && s_chosenRow == 1; });
            ClickIn(box, boxOk);
            const std::string alert = WaitForWindow(kAlertTitle);
            if (!alert.empty()) {
                alertShown = true;
                ClickIn(alert, alertOk);
                WaitUntil([] { return !Shown(kAlertTitle); });
            }
            ClickIn(box, boxExit);
        }
        s_personDone = true;
    });
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, OnTick);
    RunCardFormatDialog([] { return EnumRemovableDrives({}); });
    KillTimer(nullptr, timer);
    person.join();

    EXPECT_TRUE(alertShown) << "no outcome box appeared";
    EXPECT_EQ(s_picture, 2) << "the screen with the open list was not taken";
    const ToolResult check = RunTool({ "fsck.fat", "-n", images[1].string() });
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
    const std::vector<uint8_t> type = ReadBytes(images[1], 82, 8);
    EXPECT_EQ(std::string(type.begin(), type.end()), std::string("FAT32\0\0\0", 8)) << "the second card's boot sector";
    EXPECT_EQ(ReadBytes(images[0], 0, 1 << 20), untouched) << "the first card was written";

    gf_SetThemePath(themeBefore);
    for (const wchar_t* root : roots)
        UnregisterImageVolume(root);
}

} // namespace
} // namespace morvel::testing
