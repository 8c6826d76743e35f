// The main window's recordings, headless: the last folder at start-up with its version file,
// the open button's chooser, drops, and the category filter; and the snapshot of a start that
// reloads a card.
#include "VeskPlayerDlg2.h"

#include "CardFixture.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeListBox.h"
#include "ThemePath.h"
#include "ThemeStatic.h"
#include "shell/ShellHost.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"
#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cardfixture::Card;

const std::string kCardStart = std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_card.png";

// Runs the real window against a card folder written for each test. The last folder is read at
// start-up, so a test stores it with SetLastFolder before calling Open, and queues chooser answers
// before ClickOpen.
class MainWindowFolderTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Points the settings at this test's own folder, so reading and writing "info.ini" leaves
        // the user's file alone.
        setenv("XDG_CONFIG_HOME", m_home.folder().c_str(), 1);
        morvel::RegisterProgramResources();
        auto shell = std::make_unique<morvel::ScriptedShellHost>();
        // The raw pointer is taken before ownership moves to Install. It stays usable until
        // TearDown installs null.
        m_shell = shell.get();
        morvel::ShellHost::Install(std::move(shell));
        m_card.WriteAll();
        // The version file gives the model and version labels their text, and the program file
        // gives SettingProgram a path to find.
        m_card.Write("ver.txt", "Model=LV-420QS\r\nVersion=1.05\r\n");
        m_card.Write("LV_Config.exe");
    }
    void TearDown() override
    {
        // The window goes first, while the shell host and the settings folder it may use are still
        // in place.
        Close();
        morvel::ShellHost::Install(nullptr);
        unsetenv("XDG_CONFIG_HOME");
        PlatformTest::TearDown();
    }

    // The last folder has to be stored by now. A second Open in one test needs a Close before it,
    // so that the old window is destroyed before its object.
    CVeskPlayerDlg2& Open()
    {
        m_window = std::make_unique<CVeskPlayerDlg2>();
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and this
        // function must return the window.
        EXPECT_TRUE(m_window->Create(CVeskPlayerDlg2::IDD));
        PumpUntilIdle();
        return *m_window;
    }
    // May be called twice: after a test has closed the window itself, TearDown finds no object and
    // just pumps the queue. The window is destroyed before its object is deleted.
    void Close()
    {
        if (m_window && m_window->GetSafeHwnd())
            m_window->DestroyWindow();
        m_window.reset();
        PumpUntilIdle();
    }
    static void SetLastFolder(const CString& folder) { gf_WriteIni(L"info.ini", L"Theme", L"LastPlayFolder", folder); }
    // Reads the file rather than the window's member, which tells a remembered folder from one
    // held for this run only. With nothing stored the text is empty.
    static CString StoredLastFolder()
    {
        CString value;
        gf_ReadUserIni(L"info.ini", L"Theme", L"LastPlayFolder", &value);
        return value;
    }
    CString Label(int id) const
    {
        auto* label = dynamic_cast<CThemeStatic*>(m_window->GetSkinCtrl(id));
        // A missing label gives "?", so a test that expects empty text fails instead of passing by
        // accident.
        return label ? label->GetCaption() : CString(L"?");
    }
    // Column texts of every row, top first.
    std::vector<std::wstring> Column(int column) const
    {
        std::vector<std::wstring> texts;
        for (int row = 0; row < m_window->m_PlayList.GetItemCount(); ++row)
            texts.emplace_back(m_window->m_PlayList.GetItemText(row, column).view());
        return texts;
    }
    std::wstring FirstColumnTitle() const
    {
        // The column title is copied into this buffer, which must outlive the GetColumn call; 64
        // characters include the terminator.
        wchar_t text[64] = {};
        LVCOLUMN column {};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 64;
        m_window->m_PlayList.GetColumn(0, &column);
        return text;
    }
    // Every listed path of the card, in ascending lower-case file-name order.
    std::vector<std::wstring> CardPathsByName() const
    {
        // Pairs the lower-case name with the full path, so sorting goes by name and uses the path
        // just to order equal names.
        std::vector<std::pair<std::wstring, std::wstring>> byName;
        for (const std::string& file : cardfixture::kListed) {
            CString name = CString::FromUtf8(std::filesystem::path(file).filename().string());
            name.MakeLower();
            byName.emplace_back(std::wstring(name.view()), std::wstring(m_card.PathOf(file).view()));
        }
        std::sort(byName.begin(), byName.end());
        std::vector<std::wstring> paths;
        for (const auto& entry : byName)
            paths.push_back(entry.second);
        return paths;
    }
    // SetCurSel sends no notification of its own, so the selection message a user's click would
    // cause is sent by hand, with 104 as the list's control id. A text that matches no item leaves
    // the earlier selection, and the message is still sent.
    void ChooseFilter(const wchar_t* text)
    {
        auto* list = dynamic_cast<CThemeListBox*>(m_window->m_pFilterList);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->GetCount(); ++i) {
            CString item;
            list->GetText(i, item);
            if (item == text)
                list->SetCurSel(i);
        }
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(104, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list->m_hWnd));
        PumpUntilIdle();
    }
    void Drop(std::vector<std::wstring> paths)
    {
        // The drop lands at the window's centre, in screen coordinates. The queue is pumped
        // afterwards, so callers can check the list at once.
        CRect rect;
        m_window->GetWindowRect(&rect);
        ASSERT_TRUE(morvel::DropFiles(rect.CenterPoint(), std::move(paths)));
        PumpUntilIdle();
    }
    // The chooser runs inside this call. With no answer queued it counts as cancelled.
    void ClickOpen()
    {
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_FILE_OPEN, BN_CLICKED), 0);
        PumpUntilIdle();
    }

    morvel::testing::TempFile m_home { "unused" };
    morvel::ScriptedShellHost* m_shell { nullptr };
    Card m_card;
    std::unique_ptr<CVeskPlayerDlg2> m_window;
};

// The folder is stored without its closing "/" and expected with it, so the window must add one.
// The other checks cover what one start sets up: rows, current row, labels, model name and setting
// program.
TEST_F(MainWindowFolderTest, StartReloadsTheLastFolderWithItsDevice)
{
    SetLastFolder(m_card.Folder(false));
    CVeskPlayerDlg2& window = Open();

    EXPECT_EQ(window.m_strLastPlayFolder, m_card.Folder());
    // Column 4 holds the full path, so equality checks the set of rows and their order together.
    EXPECT_EQ(Column(4), CardPathsByName());
    EXPECT_EQ(window.m_PlayList.GetCurrentRow(), 0);
    EXPECT_EQ(window.m_PlayList.GetCurrentRowPath(), CString(CardPathsByName().front().c_str()));
    // 1 after a start that reloads a folder, whereas opening one with the button leaves 0.
    EXPECT_EQ(window.m_PlayList.m_bCurrentRowBitmap, 1);
    EXPECT_EQ(Label(IDC_STATIC_MODEL_VAL), L"LV-420QS");
    EXPECT_EQ(Label(IDC_STATIC_VER_VAL), L"1.05");
    EXPECT_EQ(g_model_name.Get(), "LV-420QS");
    EXPECT_EQ(window.m_strDeviceRoot, m_card.Folder());
    EXPECT_EQ(window.SettingProgram(), m_card.PathOf("LV_Config.exe"));
    EXPECT_TRUE(morvel::testing::MatchesSnapshot(window.m_hWnd, kCardStart));
}

TEST_F(MainWindowFolderTest, ALastFolderWhoseCardIsGoneGivesAnEmptyList)
{
    // Neither the folder nor its parent exists.
    SetLastFolder(m_card.PathOf("gone/deeper"));
    CVeskPlayerDlg2& window = Open();
    EXPECT_EQ(window.m_PlayList.GetItemCount(), 0);
    // The file manager keeps its own list beside the rows, so both must be empty.
    EXPECT_EQ(window.m_FileManage.GetCount(), 0);
    EXPECT_EQ(Label(IDC_STATIC_MODEL_VAL), L"");
    EXPECT_TRUE(window.SettingProgram().IsEmpty());
}

TEST_F(MainWindowFolderTest, OpenButtonListsTheChosenFolderAndRemembersIt)
{
    SetLastFolder(m_card.PathOf("Event"));
    CVeskPlayerDlg2& window = Open();
    // The "Event" folder holds two recordings, a count that differs from the whole card's and so
    // shows a change of folder.
    EXPECT_EQ(window.m_PlayList.GetItemCount(), 2);

    // Cancelled: nothing changes.
    ClickOpen();
    ASSERT_TRUE(m_shell->lastFolderRequest().has_value());
    EXPECT_EQ(m_shell->lastFolderRequest()->title, L"Select a Folder");
    // The chooser starts in the last folder, given with its closing "/".
    EXPECT_EQ(m_shell->lastFolderRequest()->initialFolder, std::wstring(m_card.PathOf("Event/").view()));
    EXPECT_EQ(window.m_PlayList.GetItemCount(), 2);

    // Chosen twice: the second open empties the list first.
    for (int round = 0; round < 2; ++round) {
        // One answer serves one chooser, so each round queues its own. If the second round did not
        // empty the list, the rows would appear twice and the comparison would fail.
        m_shell->QueueAnswer(std::wstring(m_card.Folder(false).view()));
        ClickOpen();
        EXPECT_EQ(Column(4), CardPathsByName());
    }
    EXPECT_EQ(window.m_strLastPlayFolder, m_card.Folder());
    EXPECT_EQ(StoredLastFolder(), m_card.Folder());
    EXPECT_EQ(window.m_PlayList.m_bCurrentRowBitmap, 0);
    EXPECT_EQ(Label(IDC_STATIC_MODEL_VAL), L"LV-420QS");

    // The next start lists it again.
    Close();
    // The first reference died with its window in Close; from here on only this one may be used.
    CVeskPlayerDlg2& again = Open();
    EXPECT_EQ(again.m_PlayList.GetItemCount(), static_cast<int>(cardfixture::kListed.size()));
}

TEST_F(MainWindowFolderTest, DroppedFilesJoinTheList)
{
    // Four nested folders of 70 characters, each with its "/", add 4 * 71 = 284, which alone
    // passes 260 while each single name stays short enough for the file system.
    std::string longName = "normal";
    for (int i = 0; i < 4; ++i)
        longName += "/" + std::string(70, 'a' + i);
    longName += "/2019-02-01-10h-00m-00s_F_event.mp4";
    m_card.Write(longName);
    // Creates a folder whose name ends like a movie's, to show that the extension alone does not
    // make an item a file.
    m_card.Write("trip.mp4/inside.mp4");
    m_card.Write("other/2019-02-02-10h-00m-00s_F_normal.mp4");

    struct Case {
        const char* name;
        std::vector<std::string> files;
        int added;
    };
    // The order matters: the second case is a duplicate only because the first has added the file.
    // The running total ends at 1 + 1 + 2 = 4 rows.
    const Case cases[] = {
        { "a movie file", { "2019-01-02-10h-20m-30s_F_normal.mp4" }, 1 },
        { "a file already listed", { "2019-01-02-10h-20m-30s_F_normal.mp4" }, 0 },
        { "a folder", { "Event" }, 0 },
        { "a folder named x.mp4", { "trip.mp4" }, 0 },
        { "a non-movie file", { "notes.txt" }, 0 },
        { "a path longer than 260 characters", { longName }, 1 },
        { "two at once", { "clip_r.avi", "other/2019-02-02-10h-00m-00s_F_normal.mp4" }, 2 },
    };
    // Makes sure the long-path case really is long, wherever the temporary folder lies.
    ASSERT_GT(m_card.PathOf(longName).GetLength(), 260);

    CVeskPlayerDlg2& window = Open();
    int rows = 0;
    for (const Case& c : cases) {
        std::vector<std::wstring> paths;
        for (const std::string& file : c.files)
            paths.emplace_back(m_card.PathOf(file).view());
        Drop(paths);
        // Rows pile up over the cases, because the window stays open and a drop adds to the list
        // instead of replacing it.
        rows += c.added;
        EXPECT_EQ(window.m_PlayList.GetItemCount(), rows) << c.name;
        EXPECT_EQ(window.m_FileManage.GetCount(), rows) << c.name;
        for (const std::string& file : c.files) {
            if (c.added) {
                EXPECT_GE(window.m_PlayList.FindRowByText(m_card.PathOf(file)), 0) << c.name;
            }
        }
        // The last folder is the last item's folder, not written to the settings.
        const CString last = m_card.PathOf(c.files.back());
        // Keeps the path up to and including its last "/": "other/x.mp4" gives "other/". This
        // holds for refused items too, so dropping the "Event" folder gives the card's own folder.
        EXPECT_EQ(window.m_strLastPlayFolder, last.Left(last.ReverseFind(L'/') + 1)) << c.name;
    }
    // No folder was stored before Open, so any text here would have been written by a drop.
    EXPECT_TRUE(StoredLastFolder().IsEmpty());
}

TEST_F(MainWindowFolderTest, FilterKeepsTheRowsOfOneCategory)
{
    SetLastFolder(m_card.Folder());
    CVeskPlayerDlg2& window = Open();
    struct Case {
        const wchar_t* filter;
        std::vector<std::string> files;
    };
    // "2CH" cuts across the categories: "clip_r.avi" is listed under it and under "ETC". "PARKING"
    // matches nothing on the card, and the empty list of "ALL" is replaced by every path below.
    const Case cases[] = {
        { L"EVENT", { "Event/2019-01-03-08h-00m-00s_F_event.mp4", "Event/2019-01-03-08h-00m-00s_R_event.AVI" } },
        { L"ETC", { "clip_r.avi", "movie.MP4" } },
        { L"2CH", { "clip_r.avi", "NORM_0001_20190102_1020_F.mp4" } },
        { L"MYFOLDER", { "MyFolder/2019-01-05-11h-00m-00s_F_my.mp4" } },
        { L"PARKING", {} },
        { L"ALL", {} },
    };
    for (const Case& c : cases) {
        ChooseFilter(c.filter);
        EXPECT_EQ(FirstColumnTitle(), c.filter);
        EXPECT_EQ(window.m_PlayList.m_strFilter, c.filter);
        std::vector<std::wstring> expected;
        if (std::wstring(c.filter) == L"ALL") {
            expected = CardPathsByName();
        } else {
            for (const std::string& file : c.files)
                expected.emplace_back(m_card.PathOf(file).view());
            // Orders by lower-case file name without the folder, as the window does, so the cases
            // above can name their files in any order.
            std::sort(expected.begin(), expected.end(), [](const std::wstring& a, const std::wstring& b) {
                CString x(a.substr(a.rfind(L'/') + 1).c_str()), y(b.substr(b.rfind(L'/') + 1).c_str());
                return x.MakeLower().Compare(y.MakeLower()) < 0;
            });
        }
        EXPECT_EQ(Column(4), expected) << c.filter;
        for (const std::wstring& category : Column(0)) {
            // "ALL" and "2CH" mix categories, so their rows need not carry the filter's name;
            // "clip_r.avi" shows "ETC" under "2CH".
            if (std::wstring(c.filter) != L"ALL" && std::wstring(c.filter) != L"2CH") {
                EXPECT_EQ(category, c.filter);
            }
        }
    }

    // After a drop the filter is ALL again, while the title keeps the choice before.
    ChooseFilter(L"EVENT");
    // The file is already listed, so the full count afterwards comes from the filter being lifted,
    // not from a new row.
    Drop({ std::wstring(m_card.PathOf("movie.MP4").view()) });
    EXPECT_EQ(window.m_PlayList.m_strFilter, L"ALL");
    EXPECT_EQ(FirstColumnTitle(), L"EVENT");
    EXPECT_EQ(window.m_PlayList.GetItemCount(), static_cast<int>(cardfixture::kListed.size()));
}

// Every sort moves rows, so the current recording is followed by its path and not by its row
// number.
TEST_F(MainWindowFolderTest, DateSortsAlternateAndKeepTheCurrentRecording)
{
    SetLastFolder(m_card.Folder());
    CVeskPlayerDlg2& window = Open();
    const std::wstring current(m_card.PathOf("Event/2019-01-03-08h-00m-00s_R_event.AVI").view());
    const int row = window.m_PlayList.FindRowByText(current.c_str());
    ASSERT_GE(row, 0);
    window.m_PlayList.SetCurrentRow(row);
    const auto sort = [&](WPARAM option) {
        window.SendMessage(WM_USER_SORT_FILE_LIST, option, 0);
        PumpUntilIdle();
    };
    // The dates of the dated rows, top first.
    const auto dates = [&] {
        // Rows without a date are left out: their place among the dated ones is not part of what
        // is checked.
        std::vector<std::wstring> dated = Column(1);
        std::erase(dated, std::wstring());
        return dated;
    };
    // The first date sort puts the newest on top, and each further one turns the order round.
    for (bool newestFirst : { true, false, true }) {
        SCOPED_TRACE(newestFirst ? "newest on top" : "oldest on top");
        sort(SORT_BY_DATE);
        // Built from the shown dates themselves, so it checks order alone; the row count below
        // catches lost or doubled rows.
        std::vector<std::wstring> expected = dates();
        std::sort(expected.begin(), expected.end());
        if (newestFirst)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(dates(), expected);
        EXPECT_EQ(std::wstring(window.m_PlayList.GetCurrentRowPath().view()), current);
        EXPECT_EQ(window.m_PlayList.GetItemCount(), static_cast<int>(cardfixture::kListed.size()));
    }

    // A name sort reverses on its second click; an unknown option changes nothing.
    sort(SORT_BY_FILE_NAME);
    std::vector<std::wstring> names = Column(4);
    sort(SORT_BY_FILE_NAME);
    std::vector<std::wstring> reversed = Column(4);
    std::reverse(reversed.begin(), reversed.end());
    // The second order must be the exact mirror of the first, which holds because no two rows
    // compare as equal.
    EXPECT_EQ(names, reversed);
    const std::vector<std::wstring> before = Column(4);
    // 7 is none of the sort options; order and current recording both stay.
    sort(7);
    EXPECT_EQ(Column(4), before);
    EXPECT_EQ(std::wstring(window.m_PlayList.GetCurrentRowPath().view()), current);
}

TEST_F(MainWindowFolderTest, ColumnClickCodeFiveOpensTheFilterList)
{
    CVeskPlayerDlg2& window = Open();
    auto* list = dynamic_cast<CThemeListBox*>(window.m_pFilterList);
    ASSERT_NE(list, nullptr);
    // Empty recording list: nothing shows.
    window.SendMessage(WM_USER_LIST_COLUMN_CLICK, 0, kFirstColumnClickCode);
    EXPECT_FALSE(list->IsWindowVisible());

    m_shell->QueueAnswer(std::wstring(m_card.Folder(false).view()));
    ClickOpen();
    // The code travels in lParam. With rows present, a click code of 0 still opens nothing, so the
    // code decides and not just the filled list.
    window.SendMessage(WM_USER_LIST_COLUMN_CLICK, 0, 0);
    EXPECT_FALSE(list->IsWindowVisible());
    window.SendMessage(WM_USER_LIST_COLUMN_CLICK, 0, kFirstColumnClickCode);
    EXPECT_TRUE(list->IsWindowVisible());
    CRect client, rect;
    window.GetClientRect(&client);
    // Brought to screen coordinates, because GetWindowRect reports the list in them. The expected
    // width is 306 - 225 = 81, and the height of 208 holds nine rows of 23, which take 207.
    window.ClientToScreen(&client);
    list->GetWindowRect(&rect);
    // As tall as it was made, room for all nine items, its bottom where the rectangle's is.
    EXPECT_EQ(rect, CRect(client.right - 306, client.top + 371 - 208, client.right - 225, client.top + 371));
}

// All nine items show, the last one ("2CH") included, and each way of choosing reaches it: the
// keys (as the program's message loop hands them over) and a click on its row.
TEST_F(MainWindowFolderTest, TheFiltersLastItemIsShownAndChosenByKeysAndMouse)
{
    SetLastFolder(m_card.Folder());
    CVeskPlayerDlg2& window = Open();
    auto* list = dynamic_cast<CThemeListBox*>(window.m_pFilterList);
    ASSERT_NE(list, nullptr);
    // An ASSERT inside a lambda leaves just the lambda, so the test goes on after a failure here.
    const auto show = [&] {
        window.SendMessage(WM_USER_LIST_COLUMN_CLICK, 0, kFirstColumnClickCode);
        PumpUntilIdle();
        ASSERT_TRUE(list->IsWindowVisible());
    };
    // Follows the message loop's order: the windows may take the key first, and only a key they
    // leave is translated and dispatched. The focus is read anew for each key, since Enter and Esc
    // move it away from the list.
    const auto key = [&](WPARAM code) {
        MSG msg { ::GetFocus(), WM_KEYDOWN, code, 0, 0, {} };
        if (!CWnd::WalkPreTranslateTree(window.m_hWnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        PumpUntilIdle();
    };

    show();
    CRect client;
    list->GetClientRect(&client);
    EXPECT_GE(client.Height() / list->GetItemHeight(0), 9) << "room for every item";
    EXPECT_EQ(::GetFocus(), list->m_hWnd) << "the keys go to the shown list";

    // Down from "ALL" eight times reaches "2CH"; nothing is chosen before Enter.
    for (int i = 0; i < 8; ++i)
        key(VK_DOWN);
    EXPECT_TRUE(list->IsWindowVisible());
    // Moving the selection with the keys must not filter yet; the choice is made on Enter.
    EXPECT_EQ(window.m_PlayList.m_strFilter, L"ALL");
    key(VK_DOWN); // past the end stays on the last item
    EXPECT_EQ(list->GetTopIndex(), 0) << "all nine fit: nothing scrolls";
    key(VK_RETURN);
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_EQ(window.m_PlayList.m_strFilter, L"2CH");
    EXPECT_NE(::GetFocus(), list->m_hWnd) << "the hidden list gives the keys back";

    // Home then Enter: back to "ALL"; Esc closes without a choice.
    show();
    // Home is needed because the list still stands on the item chosen before, "2CH".
    key(VK_HOME);
    key(VK_RETURN);
    EXPECT_EQ(window.m_PlayList.m_strFilter, L"ALL");
    show();
    // End moves off "ALL" first, so that an Esc which wrongly chose the item would show as "2CH".
    key(VK_END);
    key(VK_ESCAPE);
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_EQ(window.m_PlayList.m_strFilter, L"ALL");

    // The mouse: a click in the middle of the ninth row.
    show();
    // Nothing is scrolled, so the ninth row starts at 8 * 23 = 184, and 11 more reaches its middle
    // at 195. The click needs the point in screen coordinates.
    const POINT ninth = ClientToScreenPoint(list->m_hWnd, client.CenterPoint().x, 8 * 23 + 11);
    MouseMove(ninth);
    Click(ninth);
    PumpUntilIdle();
    EXPECT_EQ(window.m_PlayList.m_strFilter, L"2CH");
    EXPECT_FALSE(list->IsWindowVisible());
}

} // namespace
