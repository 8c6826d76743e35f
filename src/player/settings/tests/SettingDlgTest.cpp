// The settings dialog's frame and player page: what it reads from info.ini and what OK writes,
// its switches and drop-down lists under real presses, its pages, its place over the main
// window, OK and Cancel, and its look in the default skins.
#include "SettingDlgFixture.h"

#include "ThemeButton.h"
#include "ThemeListBox.h"
#include "testing/Snapshot.h"

#include <sys/stat.h>

namespace settings::testing {
namespace {

// Each row makes a round trip: values go into info.ini, the dialog reads them into its members and
// captions, and OK writes them out again from those members.
TEST_F(SettingDlgTest, InfoIniToDotsCaptionsAndListsThenWhatOkWrites)
{
    // A null pointer leaves the key out of the file, while L"" writes the key with an empty value.
    // The numbers are the members expected after reading, and written is the whole file expected
    // after OK.
    struct Case {
        const char* what;
        const wchar_t* subPath;
        const wchar_t* gpsPopup;
        const wchar_t* graphPopup;
        int skin;
        const wchar_t* skinCaption;
        int gps;
        int graph;
        const char* written;
    } const cases[] = {
        { "no values", nullptr, nullptr, nullptr, 0, L"Black", 1, 1,
            "[Theme]\r\nSubPath=black\r\n[Environment]\r\nGpsPopup=1\r\nGraphPopup=1\r\n" },
        { "empty values", L"", L"", L"", 0, L"Black", 1, 1,
            "[Theme]\r\nSubPath=black\r\n[Environment]\r\nGpsPopup=1\r\nGraphPopup=1\r\n" },
        { "a word reads as off", L"gray", L"yes", L"1", 1, L"Gray", 0, 1,
            "[Theme]\r\nSubPath=gray\r\n[Environment]\r\nGpsPopup=0\r\nGraphPopup=1\r\n" },
        { "letter case counts", L"Gray", L"1", L"0", 0, L"Black", 1, 0,
            "[Theme]\r\nSubPath=black\r\n[Environment]\r\nGpsPopup=1\r\nGraphPopup=0\r\n" },
        { "white", L"white", L"0", L"0", 2, L"White", 0, 0,
            "[Theme]\r\nSubPath=white\r\n[Environment]\r\nGpsPopup=0\r\nGraphPopup=0\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the row would read what OK wrote in the row before, and "no values" would
        // not start from an absent file.
        std::filesystem::remove_all(m_userData.Folder().GetString());
        if (c.subPath)
            m_userData.WriteSetting(L"Theme", L"SubPath", c.subPath);
        if (c.gpsPopup)
            m_userData.WriteSetting(L"Environment", L"GpsPopup", c.gpsPopup);
        if (c.graphPopup)
            m_userData.WriteSetting(L"Environment", L"GraphPopup", c.graphPopup);
        RecordingSettingDlg& dialog = Open();
        EXPECT_EQ(dialog.m_nSkinSel, c.skin);
        EXPECT_EQ(dialog.m_bGpsPopupOn, c.gps);
        EXPECT_EQ(dialog.m_bGraphPopupOn, c.graph);
        EXPECT_EQ(dialog.m_nMapTypeSel, 1) << "one map service";
        EXPECT_EQ(Caption(IDC_STATIC_SKIN), c.skinCaption);
        EXPECT_EQ(Caption(IDC_STATIC_LANGUAGE), L"Google Map");
        ASSERT_NE(dialog.m_pSkinList, nullptr);
        EXPECT_EQ(dialog.m_pSkinList->GetCurSel(), c.skin);

        // The folder goes again while the dialog is open, so the text compared below can come from
        // the dialog's members alone. The word "yes", read as 0, thus comes back as GpsPopup=0. It
        // also shows that OK can write when the file is gone.
        std::filesystem::remove_all(m_userData.Folder().GetString());
        dialog.OnBnClickedOk();
        EXPECT_EQ(InfoIni(), c.written);
        struct stat st {};
        stat(morvel::NativePath((m_userData.Folder() + L"info.ini").GetString()).c_str(), &st);
        // The mask keeps the set-id and sticky bits in the comparison too. 0600 lets just the
        // owner read and write, which matters because the same file can hold the FTP password.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        // The host must receive the same values that went into the file.
        EXPECT_EQ(m_host->appliedSkin, c.skin);
        EXPECT_EQ(m_host->appliedGps, c.gps);
        Close();
    }
}

TEST_F(SettingDlgTest, OkKeepsTheFilesOtherKeysAndAFailedWriteKeepsTheOldFile)
{
    // A foreign section and a foreign key inside [Theme] stand in the file before the dialog
    // writes.
    m_userData.WriteSetting(L"Server", L"FtpPw", L"secret");
    m_userData.WriteSetting(L"Theme", L"LastPlayFolder", L"/media/card/");
    RecordingSettingDlg& dialog = Open();
    dialog.m_nSkinSel = 2;
    // Skin 2 comes out as SubPath=white, and the last two arguments as GpsPopup=1 and
    // GraphPopup=0. SubPath joins the existing [Theme] section after its old key, and the absent
    // [Environment] section is added at the end.
    dialog.SaveData(1, 2, 1, 0);
    EXPECT_EQ(InfoIni(), "[Server]\r\nFtpPw=secret\r\n[Theme]\r\nLastPlayFolder=/media/card/\r\nSubPath=white\r\n"
                         "[Environment]\r\nGpsPopup=1\r\nGraphPopup=0\r\n");

    // info.ini cannot be replaced when a folder stands in its place: traced, nothing lost.
    const std::filesystem::path file = morvel::NativePath((m_userData.Folder() + L"info.ini").GetString());
    const std::filesystem::path aside = file.string() + ".aside";
    std::filesystem::rename(file, aside);
    // A folder in the way stops both opening the path for writing and renaming a file onto it,
    // even for a user whom permission bits would not stop.
    std::filesystem::create_directory(file);
    dialog.SaveData(1, 0, 0, 0);
    // The failure shows in the trace; SaveData itself has to return normally.
    EXPECT_NE(traceText().find(L"info.ini not written"), std::wstring::npos) << std::string(traceText().begin(), traceText().end());
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST_F(SettingDlgTest, PressesAtAndBesideTheSwitchSpots)
{
    // x and y are client coordinates of the dialog. gps and graph are the states after one press
    // that starts with both on, so 1, 1 means that the press hit an on-spot or nothing. The pairs
    // mark the edges: x 461 still turns the graph off and 462 does not, y 218 still belongs to the
    // gps spots and 219 does not.
    struct Case {
        const char* what;
        int x;
        int y;
        int gps;
        int graph;
    } const cases[] = {
        { "graph off-spot starts at y 122", 400, 125, 1, 0 },
        { "beside the graph on-spot", 300, 125, 1, 1 },
        { "graph on-spot", 240, 140, 1, 1 },
        { "graph off-spot", 461, 147, 1, 0 },
        { "right of the graph off-spot", 462, 140, 1, 1 },
        { "gps off-spot", 367, 200, 0, 1 },
        { "gps on-spot", 329, 218, 1, 1 },
        { "below the gps spots", 300, 219, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each row brings both switches back to on. Close destroys the window
        // without OK, so the press of one row is not saved for the next.
        RecordingSettingDlg& dialog = Open();
        ASSERT_EQ(dialog.m_bGpsPopupOn + dialog.m_bGraphPopupOn, 2) << "both on without info.ini";
        Press(c.x, c.y);
        EXPECT_EQ(dialog.m_bGpsPopupOn, c.gps);
        EXPECT_EQ(dialog.m_bGraphPopupOn, c.graph);
        Close();
    }
    RecordingSettingDlg& dialog = Open();
    dialog.OnBnClickedBtnBBSet();
    // This point turned the graph off in the first row, so it is the page and not the place that
    // makes the press do nothing here.
    Press(400, 125);
    Press(400, 205);
    EXPECT_EQ(dialog.m_bGraphPopupOn, 1) << "the switches answer on the player page only";
    EXPECT_EQ(dialog.m_bGpsPopupOn, 1);
}

TEST_F(SettingDlgTest, TheSkinListOpensByItsBoxAndArrowAndClosesByAPressOutside)
{
    RecordingSettingDlg& dialog = Open();
    CThemeListBox* list = dialog.m_pSkinList;
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsWindowVisible());

    // A point inside the skin box, left of its arrow.
    Press(300, 355);
    ASSERT_TRUE(list->IsWindowVisible());
    EXPECT_EQ(dialog.m_bSkinListOpen, 1);
    CRect rect;
    list->GetWindowRect(&rect);
    // The list opens at client position (230, 366). Its 220 pixels reach to x 450, and its height
    // of 72 is three rows of 24, one for each skin.
    EXPECT_EQ(rect.TopLeft(), CPoint(Screen(230, 366)));
    EXPECT_EQ(rect.Size(), CSize(220, 72));

    // A point outside both the box and the list.
    Press(600, 500);
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_EQ(dialog.m_bSkinListOpen, 0);

    // The box's rightmost 28 pixels belong to the arrow, which toggles the list itself.
    dialog.OnBnClickedBtnSkinSet();
    EXPECT_TRUE(list->IsWindowVisible());
    dialog.OnBnClickedBtnSkinSet();
    EXPECT_FALSE(list->IsWindowVisible());
    // The first press runs without a list, which the dialog must withstand. The pointer is put
    // back before the second press, because the checks below need it. The box answers left of 450
    // - 28 = 422, so x 423 is just outside.
    dialog.m_pSkinList = nullptr;
    Press(423, 350);
    dialog.m_pSkinList = list;
    Press(423, 350);
    EXPECT_FALSE(list->IsWindowVisible()) << "x 423 is not left of 450 - 28";

    // A press on the second row chooses the gray skin and closes the list.
    Press(300, 355);
    ASSERT_TRUE(list->IsWindowVisible());
    // The second row covers y 390 to 414 and 402 is its middle. Rows count from 0, so it gives
    // skin 1.
    Press(Screen(230 + 100, 366 + 24 + 12));
    EXPECT_EQ(dialog.m_nSkinSel, 1);
    EXPECT_EQ(Caption(IDC_STATIC_SKIN), L"Gray");
    EXPECT_FALSE(list->IsWindowVisible());
}

TEST_F(SettingDlgTest, TheMapTypeListOpensButItsOneItemCannotBeChosen)
{
    auto& map = m_host->map;
    // The map window has to be in place before the dialog opens, as its calls are compared at the
    // end.
    map = std::make_unique<FakeMap>();
    RecordingSettingDlg& dialog = Open();
    CThemeListBox* list = dialog.m_pMapTypeList;
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(Visible(IDC_BTN_LANGUAGE_SET));
    Press(300, 275);
    ASSERT_TRUE(list->IsWindowVisible());
    // The list is shown but disabled, so the press on the middle of its first row, 287 + 12 = 299,
    // leaves the type at 1.
    EXPECT_FALSE(list->IsWindowEnabled());
    Press(Screen(300, 287 + 12));
    EXPECT_EQ(dialog.m_nMapTypeSel, 1);
    dialog.OnBnClickedOk();
    // The map type is the one the dialog opened with, so OK reloads the map's skin and shows the
    // window. A changed type would give "exit" in place of "show".
    EXPECT_EQ(map->calls, (std::vector<std::string> { "reload", "show" })) << "the map window is never closed";
}

TEST_F(SettingDlgTest, PagesShowTheirControls)
{
    // One column for each state of the dialog. A row of five false values is a control that must
    // stay hidden in all of them.
    struct Expect {
        int id;
        bool player;
        bool device;
        bool deviceWithModel;
        bool merge;
    } const table[] = {
        { IDC_BTN_LANGUAGE_SET, false, false, false, false },
        { IDC_BTN_SKIN_SET, true, false, false, false },
        { IDC_BTN_CALL_PLAYER_SET, false, false, true, false },
        { IDC_BTN_UPDATE_FIRMWARE, false, true, true, false },
        { IDC_BTN_FORMATER, false, false, false, false },
        { IDC_BTN_SELECT_FILES, false, false, false, true },
        { IDC_BTN_START_MERGE_FILES, false, false, false, true },
        { IDC_STATIC_LANGUAGE, true, false, false, false },
        { IDC_STATIC_SKIN, true, false, false, false },
        { IDC_STATIC_MODEL_VERSION, false, true, true, false },
        { IDC_BTN_MERGE_FILES_PAGE, false, false, false, false },
        { IDC_BTN_STOP_MERGE_FILES, false, false, false, false },
        { IDC_STATIC_MERGE_FILE_PROGRESS, false, false, false, false },
    };
    // The pointer to member picks the column, so one table serves all pages and each check covers
    // all controls, those of the other pages included.
    const auto check = [&](const char* page, bool Expect::*column) {
        SCOPED_TRACE(page);
        for (const Expect& row : table)
            EXPECT_EQ(Visible(row.id), row.*column) << "control " << row.id;
    };
    RecordingSettingDlg& dialog = Open();
    check("player page at start", &Expect::player);
    dialog.OnBnClickedBtnBBSet();
    EXPECT_EQ(dialog.m_nCurPage, SettingPageDevice);
    check("device page, no model", &Expect::device);
    // Goes from the device page straight to the merge page, so the device page's controls must be
    // hidden without a stop at the player page.
    dialog.OnBnClickedMergeFilesPage();
    check("merge page", &Expect::merge);
    // The same column as at the start: coming back must undo what the other two pages showed.
    dialog.OnBnClickedBtnPlayerSet();
    check("player page again", &Expect::player);
    Close();

    // Set while no dialog is open, so the next one meets the model from its start. The one
    // difference from the column without a model is IDC_BTN_CALL_PLAYER_SET.
    m_host->model = L"MODEL LV-420QS";
    Open().OnBnClickedBtnBBSet();
    check("device page, known model", &Expect::deviceWithModel);
    EXPECT_EQ(Caption(IDC_STATIC_MODEL_VERSION), L"MODEL LV-420QS");
    auto* player = dynamic_cast<CThemeButton*>(Item(IDC_BTN_PLAYER_SET));
    auto* device = dynamic_cast<CThemeButton*>(Item(IDC_BTN_BB_SET));
    // Both casts are checked before use; a control of another class would give null.
    ASSERT_TRUE(player && device);
    // The button of the shown page is drawn as selected and the other one goes back to normal.
    EXPECT_EQ(player->GetDisplayState(), kStateNormal);
    EXPECT_EQ(device->GetDisplayState(), kStateSelected);
}

TEST_F(SettingDlgTest, ASwitchToTheDevicePageClosesAnOpenList)
{
    RecordingSettingDlg& dialog = Open();
    // Calls the handler directly, so the test does not depend on where the skin puts the arrow.
    dialog.OnBnClickedBtnSkinSet();
    ASSERT_TRUE(dialog.m_pSkinList->IsWindowVisible());
    dialog.OnBnClickedBtnBBSet();
    // The window and the flag must change together; a flag left at 1 would make the dialog take a
    // hidden list for an open one.
    EXPECT_FALSE(dialog.m_pSkinList->IsWindowVisible());
    EXPECT_EQ(dialog.m_bSkinListOpen, 0);
    dialog.OnBnClickedBtnBBSet();
    EXPECT_EQ(dialog.m_nCurPage, SettingPageDevice) << "the shown page's button changes nothing";
}

TEST_F(SettingDlgTest, PlacedOverTheMainWindowWithThePanelSpreadAndFolded)
{
    const CRect main(kMainRect);
    CRect spread;
    Open().GetWindowRect(&spread);
    // With the main window at (100, 50) and 1170 by 800, this is left 103, top 85, right 103 +
    // 1170 - 317 = 956 and bottom 85 + 800 - 123 = 762, so 853 by 677.
    EXPECT_EQ(spread, CRect(main.left + 3, main.top + 35, main.left + 3 + main.Width() - 317, main.top + 35 + main.Height() - 123));
    EXPECT_EQ(m_dialog->m_rcPage, CRect(167, 15, 700, 550));
    Close();

    m_host->expanded = FALSE;
    CRect folded;
    Open().GetWindowRect(&folded);
    // With the panel folded the dialog gains 308 pixels in width, 853 + 308 = 1161, and keeps its
    // height.
    EXPECT_EQ(folded.Width() - spread.Width(), 308);
    EXPECT_EQ(folded.Height(), spread.Height());
}

TEST_F(SettingDlgTest, OkAndCancelMoveUpIntoAShortMainWindow)
{
    // The buttons' places come from the skin, so it has to be chosen before Open.
    UseDefaultSkin(L"black");
    // A main window too short for the skin's buttons: they move 100 to the left and up to
    // 94 pixels above its bottom.
    m_host->MoveWindow(100, 50, 1170, 650);
    RecordingSettingDlg& dialog = Open();
    CRect ok;
    Item(IDOK)->GetWindowRect(&ok);
    EXPECT_EQ(ok.bottom, 50 + 650 - 94);
    CRect cancel;
    Item(IDCANCEL)->GetWindowRect(&cancel);
    // Both buttons move together and stay in one row.
    EXPECT_EQ(cancel.top, ok.top);
    CRect client;
    dialog.GetClientRect(&client);
    // OK must also stay inside the dialog, not just inside the main window.
    EXPECT_LE(ok.right, Screen(client.right, 0).x);
}

TEST_F(SettingDlgTest, OkReskinsAndCancelLeavesInfoIniAsItWas)
{
    m_host->map = std::make_unique<FakeMap>();
    m_userData.WriteSetting(L"Theme", L"SubPath", L"gray");
    m_userData.WriteSetting(L"Environment", L"GraphPopup", L"0");
    const std::string before = InfoIni();

    RecordingSettingDlg& dialog = Open();
    // The members are changed before Cancel, so a write or a call to the host would show as a
    // difference.
    dialog.m_nSkinSel = 2;
    dialog.m_bGpsPopupOn = 0;
    dialog.OnBnClickedCancel();
    // Serves what closing left in the queue before the host's counters are read.
    PumpUntilIdle();
    EXPECT_EQ(InfoIni(), before);
    EXPECT_EQ(m_host->appliedSkin, -1);
    EXPECT_EQ(m_host->reloads, 0);
    EXPECT_EQ(m_host->closedMessages, 1);
    // Cancel brings the map window back without reloading its skin.
    EXPECT_EQ(m_host->map->calls, (std::vector<std::string> { "show" }));
    Close();

    // Cleared so that the next comparison sees the second dialog's calls alone. The host's
    // counters are not reset, which is why closedMessages goes on to 2 below.
    m_host->map->calls.clear();
    RecordingSettingDlg& again = Open();
    again.m_nSkinSel = 2;
    // Enter takes OK's way.
    again.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    PumpUntilIdle();
    EXPECT_EQ(m_host->appliedSkin, 2);
    EXPECT_EQ(m_host->reloads, 1);
    EXPECT_EQ(m_host->closedMessages, 2);
    EXPECT_EQ(m_host->map->calls, (std::vector<std::string> { "reload", "show" }));
    EXPECT_NE(InfoIni().find("SubPath=white"), std::string::npos);
    EXPECT_NE(traceText().find(L"Send WM_USER_SETTING_DLG_CLOSED"), std::wstring::npos);

    // A map type changed since opening closes the map window.
    m_host->map->calls.clear();
    Close();
    RecordingSettingDlg& third = Open();
    // The dialog opens with map type 1, so 0 counts as a change.
    third.m_nMapTypeSel = 0;
    third.OnBnClickedOk();
    EXPECT_EQ(m_host->map->calls, (std::vector<std::string> { "reload", "exit" }));
}

TEST_F(SettingDlgTest, TheImageFolderIsTheThemeFolder)
{
    const std::filesystem::path black(skins::testing::DefaultSkinFolder(L"black").GetString());
    const CString skins(black.parent_path().parent_path().wstring().c_str());
    // before is the skin that the global theme path names when the dialog opens, with "" for none.
    // expected is the skin in force afterwards.
    struct Case {
        const char* what;
        const wchar_t* subPath;
        const wchar_t* before;
        const wchar_t* expected;
    } const cases[] = {
        { "no SubPath on a fresh start", nullptr, L"", L"black" },
        { "no SubPath keeps the current skin", nullptr, L"gray", L"gray" },
        { "SubPath", L"white", L"gray", L"white" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_userData.Folder().GetString());
        m_userData.WriteSetting(L"Theme", L"Path", skins);
        if (c.subPath)
            m_userData.WriteSetting(L"Theme", L"SubPath", c.subPath);
        // The test of the first character turns "" into an empty path, the state of a fresh start,
        // instead of asking for the folder of a skin without a name.
        g_strThemePath = *c.before ? skins::testing::DefaultSkinFolder(c.before) : CString();
        RecordingSettingDlg& dialog = Open();
        // Works the global path out again from info.ini, so the dialog's folder is compared with
        // what the program itself would use.
        gf_LoadThemePath();
        EXPECT_EQ(dialog.GetImagePath(), g_strThemePath);
        EXPECT_EQ(gf_GetThemeName(), c.expected);
        // Equal paths could both be wrong; a loaded bitmap proves that the folder really holds the
        // skin's images.
        EXPECT_NE(dialog.SkinBitmap(CVeskPlayerSettingDlg::ImagePlayerSet).GetSafeHandle(), nullptr);
        Close();
    }
}

TEST_F(SettingDlgTest, MissingImagesLeaveTheFill)
{
    skin::testing::FixtureSkin skin;
    // The skin gives the dialog a place and one image, so the other images cannot load.
    skin.Pos(L"DlgSetting", L"Dlg(Pos)", 0, 0, 853, 677);
    skin.SolidBmp(L"Player.bmp", 362, 411, RGB(200, 0, 0));
    skin.Image(L"DlgSetting", L"Dlg(PlayerSet)", L"Player.bmp");
    RecordingSettingDlg& dialog = Open();
    EXPECT_EQ(dialog.SkinBitmap(CVeskPlayerSettingDlg::ImageSetOpt).GetSafeHandle(), nullptr);
    CClientDC dc(&dialog);
    // Erases into the test's own device context, so the pixels are drawn before they are read and
    // no paint message has to arrive first.
    dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
    // (50, 100) lies in the menu strip left of the page, where just the fill can show. (300, 60)
    // lies inside the page image.
    EXPECT_EQ(dc.GetPixel(50, 100), RGB(17, 17, 17)) << "the menu image is missing";
    EXPECT_EQ(dc.GetPixel(300, 60), RGB(200, 0, 0)) << "the player page is there";
}

TEST_F(SettingDlgTest, CompleteInEveryDefaultSkin)
{
    const auto reads = skins::testing::ExpectSkinComplete([this] {
        // A dialog of its own instead of m_dialog, created and destroyed within each call, so no
        // image loaded for one skin is left for the next.
        RecordingSettingDlg dialog(m_host.get());
        ASSERT_TRUE(dialog.Create(CVeskPlayerSettingDlg::IDD, m_host.get()));
        dialog.DestroyWindow();
    });
    // With no reads at all the check would pass without having compared anything.
    EXPECT_FALSE(reads.empty());
}

TEST_F(SettingDlgTest, PlayerAndDevicePagesAsTheScreenShowsThemInEverySkin)
{
    for (const wchar_t* skin : { L"black", L"gray", L"white" }) {
        // Copies character by character into a narrow string, which is enough because these names
        // are plain ASCII.
        const std::string name(skin, skin + wcslen(skin));
        SCOPED_TRACE(name);
        UseDefaultSkin(skin);
        // A known model, so that the device page's picture includes the button that needs one.
        m_host->model = L"LV-430QS";
        RecordingSettingDlg& dialog = Open();
        EXPECT_TRUE(morvel::testing::MatchesSnapshot(dialog.GetSafeHwnd(), std::string(PLAYER_EXPECTED_DIR) + "/settings_player_page_" + name + ".png"));
        dialog.OnBnClickedBtnBBSet();
        // Lets the page change be painted before the picture is taken.
        PumpUntilIdle();
        EXPECT_TRUE(morvel::testing::MatchesSnapshot(dialog.GetSafeHwnd(), std::string(PLAYER_EXPECTED_DIR) + "/settings_device_page_" + name + ".png"));
        Close();
        PumpUntilIdle();
    }
}

} // namespace
} // namespace settings::testing
