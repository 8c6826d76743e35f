// The play list on a real X11 screen: a person opens a card through the GTK folder chooser,
// narrows the list to one category from the header's pop-up, drops a file on the window, and
// starts the program again. Skips when Xvfb or xdotool is missing.
#include "VeskPlayerDlg2.h"

#include "CardFixture.h"
#include "FixtureSkin.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeListBox.h"
#include "shell/ShellHost.h"
#include "start/PlatformStart.h"
#include "testing/GtkScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class PlayListScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        morvel::RegisterProgramResources();
        StartScreen(1600, 1000);
        if (s_backend)
            morvel::ShellHost::Install(s_backend->MakeShellHost());
    }
    static void TearDownTestSuite()
    {
        morvel::ShellHost::Install(nullptr);
        GtkScreenTest::TearDownTestSuite();
    }

    static std::string ClickCommand(POINT screen)
    {
        return "xdotool mousemove --sync " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1 >/dev/null 2>&1";
    }
    static void ClickAt(POINT screen) { ASSERT_EQ(std::system(ClickCommand(screen).c_str()), 0); }

    std::unique_ptr<CVeskPlayerDlg2> Start()
    {
        auto window = std::make_unique<CVeskPlayerDlg2>();
        EXPECT_TRUE(window->Create(CVeskPlayerDlg2::IDD));
        window->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        window->ShowWindow(SW_SHOW);
        const HWND hwnd = window->m_hWnd;
        EXPECT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(hwnd); }));
        return window;
    }
};

TEST_F(PlayListScreen, OpenFilterDropAndRestart)
{
    skin::testing::ScopedUserData userData;
    cardfixture::Card card;
    card.WriteAll();
    card.Write("other/2019-02-02-10h-00m-00s_F_normal.mp4");
    const int listed = static_cast<int>(cardfixture::kListed.size());
    std::unique_ptr<CVeskPlayerDlg2> window = Start();

    // 1. The open button; the chooser starts at the last folder, here the card, and the person
    // selects it.
    window->m_strLastPlayFolder = card.Folder();
    CRect open;
    window->GetSkinCtrl(IDC_BTN_FILE_OPEN)->GetWindowRect(&open);
    std::thread person([&] {
        std::system(ClickCommand(open.CenterPoint()).c_str());
        // "_Select" by its mnemonic, on the chooser under the pointer in the middle of the screen.
        PressUntilGone("^Select a Folder$", 800, 500, "alt+s");
    });
    const bool opened = PumpAsProgramUntil([&] { return window->m_PlayList.GetItemCount() == listed; });
    person.join();
    ASSERT_TRUE(opened) << "rows after the chooser: " << window->m_PlayList.GetItemCount();
    EXPECT_EQ(window->m_strLastPlayFolder, card.Folder());

    // 2. The ALL zone over the header drops the filter list down; EVENT is its sixth item.
    CPoint all = window->m_rcHeaderAll.CenterPoint();
    window->ClientToScreen(&all);
    ClickAt(all);
    auto* filter = dynamic_cast<CThemeListBox*>(window->m_pFilterList);
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(filter->m_hWnd); })) << "the filter list did not show";
    // On a loaded machine the window's own tip may have come up while the pointer rested where
    // the chooser was answered; it goes once the window sees the pointer off its background. The
    // check below is for a tip the list's hiding would bring.
    ASSERT_TRUE(PumpAsProgramUntil([] { return ShownTip() == nullptr; }));
    CRect list;
    filter->GetWindowRect(&list);
    ClickAt({ list.CenterPoint().x, list.top + 5 * 23 + 11 });
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window->m_PlayList.m_strFilter == L"EVENT"; })) << "filter " << window->m_PlayList.m_strFilter.GetString();
    EXPECT_EQ(window->m_PlayList.GetItemCount(), 2);
    for (int row = 0; row < window->m_PlayList.GetItemCount(); ++row)
        EXPECT_EQ(window->m_PlayList.GetItemText(row, 0), L"EVENT");
    // The pointer rests where the list was, over the magnifier pane: no control's tip shows there.
    const auto start = std::chrono::steady_clock::now();
    PumpAsProgramUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(1500); });
    EXPECT_EQ(ShownTip(), nullptr) << "a tip over a window that is not its owner";

    // The last item, "2CH", by the keys: the list shows all nine rows and takes the keys while shown.
    ClickAt(all);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(filter->m_hWnd); }));
    filter->GetWindowRect(&list);
    EXPECT_GE(list.Height(), 9 * 23);
    ASSERT_EQ(std::system("xdotool key End Return >/dev/null 2>&1"), 0);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window->m_PlayList.m_strFilter == L"2CH"; })) << "filter " << window->m_PlayList.m_strFilter.GetString();
    EXPECT_FALSE(filter->IsWindowVisible());
    // And by the mouse, on its row at the list's bottom.
    ClickAt(all);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(filter->m_hWnd); }));
    ClickAt({ list.CenterPoint().x, list.top + 8 * 23 + 11 });
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window->m_PlayList.m_strFilter == L"2CH" && !filter->IsWindowVisible(); }));
    ClickAt(all);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(filter->m_hWnd); }));
    ClickAt({ list.CenterPoint().x, list.top + 5 * 23 + 11 });
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window->m_PlayList.m_strFilter == L"EVENT"; }));

    // 3. A file dropped on the window joins the list, shown whole again.
    CRect rect;
    window->GetWindowRect(&rect);
    const CString dropped = card.PathOf("other/2019-02-02-10h-00m-00s_F_normal.mp4");
    ASSERT_TRUE(morvel::DropFiles(rect.CenterPoint(), { std::wstring(dropped.view()) }));
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window->m_PlayList.GetItemCount() == listed + 1; }));
    EXPECT_GE(window->m_PlayList.FindRowByText(dropped), 0);

    // 4. Started again, the program lists the chosen folder.
    window->DestroyWindow();
    window.reset();
    window = Start();
    EXPECT_TRUE(PumpAsProgramUntil([&] { return window->m_PlayList.GetItemCount() == listed; }));
    window->DestroyWindow();
}

} // namespace
