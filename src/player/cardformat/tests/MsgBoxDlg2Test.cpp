// The drive selection box on a fake drive table: what it lists and chooses, the drop-down list
// and its hit areas, refreshing, the outcome of OK, and how it looks in a default skin.
#include "MsgBoxDlg2.h"

#include "DefaultSkins.h"
#include "FixtureSkin.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemeListBox.h"
#include "ThemePath.h"
#include "testing/DiskImages.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"
#include "volume/ImageVolume.h"

#include <string>
#include <vector>

namespace morvel::testing {
namespace {

// A box whose outcome boxes are recorded instead of run.
class RecordingBox : public CMsgBoxDlg2 {
public:
    // The drive source goes straight to the base class, so each test decides what an enumeration
    // of drives returns.
    explicit RecordingBox(CDriveTable::Source drives) : CMsgBoxDlg2(nullptr, std::move(drives)) { }
    std::vector<CString> m_results;

protected:
    // Keeps the key of the outcome text instead of opening a message box, so a press on OK returns
    // to the test without a nested modal loop. Since each report adds an entry, comparing the
    // whole vector also proves that an outcome was reported exactly once.
    void ShowFormatResult(const CString& key) override { m_results.push_back(key); }
};

// Declared ahead because the constructor of PressingBox below already calls it.
std::vector<RemovableDrive> Cards(const std::vector<const wchar_t*>& fileSystems);

// A box that sends itself a command as soon as it is shown.
class PressingBox : public RecordingBox {
public:
    explicit PressingBox(int command) : RecordingBox([] { return Cards({ L"FAT32" }); }), m_command(command) { }

protected:
    BOOL OnInitDialog() override
    {
        RecordingBox::OnInitDialog();
        // Posted rather than sent: the command waits in the queue until the modal loop fetches it,
        // so the box is ended after its initialisation and not in the middle of it.
        PostMessage(WM_COMMAND, MAKEWPARAM(m_command, BN_CLICKED), 0);
        return TRUE;
    }

private:
    int m_command;
};

// Builds one drive per file system, in the order given. The roots come from a table of three, so
// at most three file systems may be passed. The first number of the identity is i + 1, which keeps
// the cards distinct: FAT32 and exFAT give /dev/sdb1 with 1 and /dev/sdc1 with 2, both with the
// size 1 << 34, which is 16 GiB.
std::vector<RemovableDrive> Cards(const std::vector<const wchar_t*>& fileSystems)
{
    static const wchar_t* const kRoots[] = { L"/dev/sdb1", L"/dev/sdc1", L"/dev/sdd1" };
    std::vector<RemovableDrive> drives;
    for (size_t i = 0; i < fileSystems.size(); ++i)
        drives.push_back({ kRoots[i], fileSystems[i], { i + 1, 0, 1ull << 34, "", "" } });
    return drives;
}

class MsgBoxDlg2Test : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterProgramResources();
        // The theme path is global to the process, so the old one is kept here before the black
        // skin replaces it, and TearDown puts it back for whatever test runs next.
        m_themeBefore = g_strThemePath;
        gf_SetThemePath(skins::testing::DefaultSkinFolder(L"black"));
    }
    void TearDown() override
    {
        // A test may have destroyed the window itself, or never opened a box at all, so both the
        // pointer and the handle are checked. The window goes before the object that handles its
        // messages.
        if (m_box && m_box->GetSafeHwnd())
            m_box->DestroyWindow();
        m_box.reset();
        gf_SetThemePath(m_themeBefore);
        PlatformTest::TearDown();
    }

    // Replaces the box of an earlier call, so the reference returned is good only until the next
    // Open or TearDown. Tests that open several boxes destroy each window first. The box reads the
    // source again on a refresh, so whatever the source captures by reference has to outlive that
    // use.
    RecordingBox& Open(CDriveTable::Source drives)
    {
        m_box = std::make_unique<RecordingBox>(std::move(drives));
        // Set before Create because the dialog initialises inside that call.
        m_box->m_strMsgKey = L"DlgMsgBox2_Find_Drive";
        EXPECT_TRUE(m_box->Create(IDD_MSGBOX_DRIVE));
        m_box->ShowWindow(SW_SHOW);
        // Lets the messages of showing and painting run out, so that a following press or snapshot
        // meets a settled window.
        PumpUntilIdle();
        return *m_box;
    }
    // Input goes through the windows' PreTranslateMessage, as in a modal loop; a second later,
    // so that no two clicks make a double click.
    void PressAt(POINT screen)
    {
        Click(screen);
        MSG msg;
        // Drains the queue completely, including messages that handlers post on the way, so the
        // effect of the press is visible on return. A message that the PreTranslateMessage walk
        // has consumed must not be dispatched as well, or it would be handled twice.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        AdvanceClock(1000);
    }
    void ClickClient(int x, int y) { PressAt(ClientToScreenPoint(m_box->GetSafeHwnd(), x, y)); }
    // Aims at the middle of the control's current rectangle, so the press does not depend on where
    // a skin places the button.
    void ClickControl(int id)
    {
        CRect rect;
        m_box->GetDlgItem(id)->GetWindowRect(&rect);
        PressAt(rect.CenterPoint());
    }
    // A press on a row of the open list.
    void ClickRow(int row)
    {
        CRect list;
        m_box->DriveList()->GetWindowRect(&list);
        // Hits the vertical middle of the row: row 1 is pressed one and a half item heights below
        // the top of the list. This holds for a list that is not scrolled.
        PressAt({ list.left + 40, list.top + row * CMsgBoxDlg2::kItemHeight + CMsgBoxDlg2::kItemHeight / 2 });
    }
    // Reads the texts back from the list box itself, so a comparison covers what the window holds
    // and not just what the drive table knows.
    std::vector<CString> ListTexts() const
    {
        std::vector<CString> texts;
        for (int i = 0; i < m_box->DriveList()->GetCount(); ++i) {
            CString text;
            m_box->DriveList()->GetText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
    BOOL DriveSetEnabled() const { return m_box->GetDlgItem(IDC_BTN_DRIVE_SET)->IsWindowEnabled(); }

    skin::testing::ScopedUserData m_userData;
    CString m_themeBefore;
    std::unique_ptr<RecordingBox> m_box;
};

TEST_F(MsgBoxDlg2Test, ListsEveryDriveAndChoosesTheFirstOrTheLastExfat)
{
    // An exFAT drive is chosen whether it comes first or second; without one the first drive is,
    // and without drives the text is empty.
    struct Case {
        const char* what;
        std::vector<const wchar_t*> fileSystems;
        const wchar_t* chosen;
    } const cases[] = {
        { "FAT32 then exFAT", { L"FAT32", L"exFAT" }, L"/dev/sdc1   ::   exFAT" },
        { "exFAT then FAT32", { L"exFAT", L"FAT32" }, L"/dev/sdb1   ::   exFAT" },
        { "two FAT32", { L"FAT32", L"FAT32" }, L"/dev/sdb1   ::   FAT32" },
        { "no drive", {}, L"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingBox& box = Open([&] { return Cards(c.fileSystems); });
        std::vector<CString> expected;
        // The expected rows use the table's own formatting, so this comparison checks order and
        // completeness; the literal texts in the cases pin the format.
        for (size_t i = 0; i < c.fileSystems.size(); ++i)
            expected.push_back(box.Drives().GetItemText(static_cast<int>(i)));
        EXPECT_EQ(ListTexts(), expected);
        EXPECT_EQ(box.GetChosenText(), CString(c.chosen));
        EXPECT_EQ(DriveSetEnabled(), !c.fileSystems.empty()) << "BtnDriveSet is off with nothing to choose";
        EXPECT_FALSE(box.IsDriveListOpen());
        // The next round replaces the box object, so its window has to be gone by then.
        box.DestroyWindow();
    }
}

TEST_F(MsgBoxDlg2Test, APickedDriveIsShownAndReopeningChoosesTheDefaultAgain)
{
    RecordingBox& box = Open([] { return Cards({ L"FAT32", L"FAT32" }); });
    // This point lies inside the drive box, whose press opens the list; the list's top left corner
    // then sits at client position 169, 96.
    ClickClient(200, 84);
    ASSERT_TRUE(box.IsDriveListOpen());
    CRect list;
    box.DriveList()->GetWindowRect(&list);
    EXPECT_EQ(list.TopLeft(), CPoint(ClientToScreenPoint(box.GetSafeHwnd(), 169, 96)));
    EXPECT_EQ(list.Height(), 2 * CMsgBoxDlg2::kItemHeight);
    EXPECT_TRUE(box.DriveList()->IsWindowVisible());

    ClickRow(1);
    EXPECT_FALSE(box.IsDriveListOpen());
    EXPECT_FALSE(box.DriveList()->IsWindowVisible());
    EXPECT_EQ(box.GetChosenText(), CString(L"/dev/sdc1   ::   FAT32"));
    // The selection is checked beside the shown text, because the two could drift apart.
    EXPECT_EQ(box.DriveList()->GetCurSel(), 1);

    // Row 1 was picked above, so falling back to /dev/sdb1 shows that reopening drops the earlier
    // pick.
    ClickControl(IDC_BTN_DRIVE_SET);
    EXPECT_TRUE(box.IsDriveListOpen());
    EXPECT_EQ(box.GetChosenText(), CString(L"/dev/sdb1   ::   FAT32")) << "the list is built again with its default";
}

TEST_F(MsgBoxDlg2Test, WhereAPressOpensAndClosesTheList)
{
    RecordingBox& box = Open([] { return Cards({ L"FAT32", L"exFAT", L"FAT32" }); });
    // The steps share one box and each starts from the state the previous one left, so their order
    // is part of the test. The edge lies between x = 300, which still toggles the list, and x =
    // 301, which does not: 301 to 328 are the 28 pixels that ignore a press.
    struct Step {
        const char* what;
        POINT client; // {-1, -1}: BtnDriveSet
        bool openAfter;
    } const steps[] = {
        { "the box's left edge opens", { 169, 80 }, true },
        { "the box closes it again", { 300, 95 }, false },
        { "the box's rightmost 28 pixels leave it closed", { 301, 80 }, false },
        { "BtnDriveSet opens", { -1, -1 }, true },
        { "the box's rightmost 28 pixels leave it open", { 328, 73 }, true },
        { "BtnDriveSet closes", { -1, -1 }, false },
        { "the box opens", { 250, 85 }, true },
        { "a press elsewhere in the box closes", { 20, 150 }, false },
        { "a press elsewhere leaves a closed list closed", { 20, 150 }, false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.client.x < 0)
            ClickControl(IDC_BTN_DRIVE_SET);
        else
            ClickClient(step.client.x, step.client.y);
        EXPECT_EQ(box.IsDriveListOpen(), step.openAfter);
        // The open flag and the real visibility of the list window have to agree after every step.
        EXPECT_EQ(box.DriveList()->IsWindowVisible(), step.openAfter);
    }
}

TEST_F(MsgBoxDlg2Test, RefreshAfterACardIsPulledListsTheRestOnce)
{
    std::vector<RemovableDrive> present = Cards({ L"FAT32", L"exFAT" });
    // Captured by reference, so the erase and clear below are what the next refresh finds.
    RecordingBox& box = Open([&] { return present; });
    ASSERT_EQ(ListTexts().size(), 2u);
    // Removes the exFAT card, which was the default choice, so the refresh has to move the choice
    // to the remaining FAT32 card as well as shorten the list.
    present.erase(present.begin() + 1);
    ClickControl(IDC_BTN_DRIVE_REFRESH);
    // Exactly one row proves that the old rows were cleared before the list was filled again.
    EXPECT_EQ(ListTexts(), std::vector<CString> { L"/dev/sdb1   ::   FAT32" });
    EXPECT_EQ(box.GetChosenText(), CString(L"/dev/sdb1   ::   FAT32"));

    present.clear();
    ClickControl(IDC_BTN_DRIVE_REFRESH);
    EXPECT_TRUE(ListTexts().empty());
    EXPECT_EQ(box.GetChosenText(), CString(L""));
    EXPECT_FALSE(DriveSetEnabled());
}

TEST_F(MsgBoxDlg2Test, OkFormatsTheChosenCardAndReportsEitherOutcome)
{
    if (FindTool("mkfs.fat").empty() || FindTool("fsck.fat").empty())
        GTEST_SKIP() << "dosfstools is not installed";
    ScratchFolder folder;
    const auto image = folder / "card.img";
    // The image is slightly larger than 2 GiB; being sparse, it takes up little real disk space.
    MakeSparseImage(image, 4195362ull * 512);
    // Starting as FAT16 makes the format visible later: the same card is listed as FAT before it
    // and as FAT32 after it.
    ASSERT_EQ(RunTool({ "mkfs.fat", "-F", "16", image.string() }).ExitCode, 0);
    ImageVolumeDesc desc;
    desc.Root = L"/test/card";
    desc.Path = image.wstring();
    // From here on EnumRemovableDrives lists the image as a removable drive, which the two later
    // boxes rely on.
    RegisterImageVolume(desc);

    // Nothing listed: nothing formatted, the failure shown.
    RecordingBox& empty = Open([] { return std::vector<RemovableDrive> {}; });
    ClickControl(IDC_MSGBOX_OK);
    EXPECT_EQ(empty.m_results, std::vector<CString> { L"DlgMsgBox_Format_Fail" });
    EXPECT_TRUE(IsWindow(empty.GetSafeHwnd())) << "the box stays open";
    empty.DestroyWindow();

    // The card listed is not the one in the reader any more: refused, byte for byte unchanged.
    const std::vector<uint8_t> before = ReadBytes(image, 0, 1 << 20);
    // Only the listed identity is altered; the registered volume keeps its own, so the two no
    // longer match when OK is pressed.
    RecordingBox& swapped = Open([] {
        auto drives = EnumRemovableDrives({});
        for (RemovableDrive& drive : drives)
            drive.Identity.Serial = "another card";
        return drives;
    });
    ASSERT_EQ(swapped.Drives().GetCount(), 1);
    ClickControl(IDC_MSGBOX_OK);
    EXPECT_EQ(swapped.m_results, std::vector<CString> { L"DlgMsgBox_Format_Fail" });
    EXPECT_EQ(ReadBytes(image, 0, 1 << 20), before);
    swapped.DestroyWindow();

    RecordingBox& box = Open([] { return EnumRemovableDrives({}); });
    EXPECT_EQ(box.GetChosenText(), CString(L"/test/card   ::   FAT"));
    ClickControl(IDC_MSGBOX_OK);
    EXPECT_EQ(box.m_results, std::vector<CString> { L"DlgMsgBox_Format_OK" });
    EXPECT_EQ(box.GetChosenText(), CString(L"/test/card   ::   FAT32")) << "the drives are read again after a format";
    // With -n the checker only reads, and exit code 0 means that it found no errors in the new
    // file system.
    EXPECT_EQ(RunTool({ "fsck.fat", "-n", image.string() }).ExitCode, 0);
    UnregisterImageVolume(desc.Root);
}

TEST_F(MsgBoxDlg2Test, ButtonsAndEscapeEndTheBox)
{
    // BtnExit and Escape share IDCANCEL, while BtnCancel has a result of its own, so a caller can
    // tell the two ways out apart.
    struct Case {
        const char* what;
        int command;
        INT_PTR result;
    } const cases[] = {
        { "BtnExit", IDC_MSGBOX_EXIT, IDCANCEL },
        { "BtnCancel", IDC_MSGBOX_CANCEL, CMsgBoxDlg2::kCancelResult },
        { "Escape", IDCANCEL, IDCANCEL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box lives on the stack and m_box stays empty, so TearDown has nothing to destroy.
        // DoModal returns only once the posted command has ended the box.
        PressingBox box(c.command);
        box.m_strMsgKey = L"DlgMsgBox2_Find_Drive";
        EXPECT_EQ(box.DoModal(), c.result);
    }
}

TEST_F(MsgBoxDlg2Test, CompleteInEveryDefaultSkin)
{
    const auto reads = skins::testing::ExpectSkinComplete([] {
        // Creating the box is enough to make it read its skin, so it is neither shown nor pumped.
        RecordingBox box([] { return Cards({ L"FAT32" }); });
        box.m_strMsgKey = L"DlgMsgBox2_Find_Drive";
        ASSERT_TRUE(box.Create(IDD_MSGBOX_DRIVE));
        box.DestroyWindow();
    });
    // Guards against a pass in which nothing was read from a skin.
    EXPECT_FALSE(reads.empty());
}

TEST_F(MsgBoxDlg2Test, TheBoxAndItsOpenListAsTheScreenShowsThemInEverySkin)
{
    for (const std::wstring& skin : skins::testing::DefaultSkinNames()) {
        // Copies character by character, which is right for plain ASCII skin names.
        const std::string name(skin.begin(), skin.end());
        SCOPED_TRACE(name);
        gf_SetThemePath(skins::testing::DefaultSkinFolder(skin));
        RecordingBox& box = Open([] { return Cards({ L"FAT32", L"exFAT" }); });
        CRect window;
        box.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), CSize(420, 230)) << "sized by the section's Dlg(Pos)";
        EXPECT_TRUE(MatchesSnapshot(box.GetSafeHwnd(), std::string(PLAYER_EXPECTED_DIR) + "/drive_box_" + name + ".png"));
        ClickClient(200, 84);
        ASSERT_TRUE(box.IsDriveListOpen());
        // The list is compared with one picture for every skin, whereas the box has a picture per
        // skin name.
        EXPECT_TRUE(MatchesSnapshot(box.DriveList()->GetSafeHwnd(), std::string(PLAYER_EXPECTED_DIR) + "/drive_box_list.png"));
        box.DestroyWindow();
        // Finishes the messages of the old window before the next round changes the theme path.
        PumpUntilIdle();
    }
}

} // namespace
} // namespace morvel::testing
