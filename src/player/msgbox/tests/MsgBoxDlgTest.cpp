// The themed message boxes: sized and skinned from the section their key names, ended by their
// buttons and keys, complete in every default skin.
#include "MsgBoxDlg.h"
#include "MsgBoxDlg3.h"

#include "DefaultSkins.h"
#include "FixtureSkin.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemePath.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <string>

namespace morvel::testing {
namespace {

// The sections that each default skin has to carry for the message box; a key left out of this
// list is not covered by the completeness test.
const wchar_t* const kMessageKeys[] = { L"DlgMsgBox_Corrupted", L"DlgMsgBox_CheckFile", L"DlgMsgBox_CheckCon",
    L"DlgMsgBox_Format_OK", L"DlgMsgBox_Format_Fail", L"DlgMsgBox_Firmware_Fail" };

class MsgBoxTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterProgramResources();
    }
    // A member, so it is made afresh for each test and is already in place when SetUp runs.
    skin::testing::ScopedUserData m_userData;
};

// A box that presses one of its buttons (or sends a dialog command) as soon as it is shown.
template <typename Box>
class PressingBox : public Box {
public:
    explicit PressingBox(int command) : m_command(command) { }

protected:
    BOOL OnInitDialog() override
    {
        // The box's own set-up runs first, so its controls exist when GetDlgItem looks for the
        // button.
        Box::OnInitDialog();
        CWnd* button = this->GetDlgItem(m_command);
        // Posted, not sent, so the command is served by the modal loop once set-up has returned.
        // IDOK and IDCANCEL have no entry in the message box's own map and reach CDialog's
        // handling, as Enter and Escape do; when no control has the id, the handle passed is null.
        this->PostMessage(WM_COMMAND, MAKEWPARAM(m_command, BN_CLICKED), LPARAM(button ? button->GetSafeHwnd() : nullptr));
        return TRUE;
    }

private:
    int m_command;
};

// Each instance has the same plain signature, which lets one table of function pointers mix both
// box types.
template <typename Box>
INT_PTR RunPressing(int command, const CString& key)
{
    PressingBox<Box> box(command);
    box.m_strMsgKey = key;
    return box.DoModal();
}

TEST_F(MsgBoxTest, ButtonsAndKeysEndTheBoxes)
{
    skin::testing::FixtureSkin skin;
    skin.Pos(L"DlgAsk", L"Dlg(Pos)", 0, 0, 200, 100);
    struct Case {
        const char* what;
        INT_PTR (*run)(int, const CString&);
        int command;
        INT_PTR result;
    } const cases[] = {
        { "message box BtnOk", RunPressing<CMsgBoxDlg>, IDC_MSGBOX_OK, IDOK },
        { "message box BtnExit", RunPressing<CMsgBoxDlg>, IDC_MSGBOX_EXIT, IDCANCEL },
        { "message box Enter", RunPressing<CMsgBoxDlg>, IDOK, IDOK },
        { "message box Escape", RunPressing<CMsgBoxDlg>, IDCANCEL, IDCANCEL },
        { "question BtnYes", RunPressing<CMsgBoxDlg3>, IDYES, IDYES },
        { "question BtnNo", RunPressing<CMsgBoxDlg3>, IDNO, IDNO },
        { "question Escape", RunPressing<CMsgBoxDlg3>, IDCANCEL, IDCANCEL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(c.command, L"DlgAsk"), c.result);
    }
    // SizeMessageBox only traces the missing position and carries on, so the box still opens and
    // takes the command.
    EXPECT_EQ(RunPressing<CMsgBoxDlg3>(IDYES, L"NoSuchSection"), IDYES) << "a box without a skin section still answers";
}

TEST_F(MsgBoxTest, TheSectionsPositionSizesTheBoxAndTheTitleIsFixed)
{
    skin::testing::FixtureSkin skin;
    // The size is the difference of the edges: 400 - 100 = 300 wide and 250 - 100 = 150 high.
    skin.Pos(L"DlgMsgBox_Test", L"Dlg(Pos)", 100, 100, 400, 250);
    // The section's caption is the message the box draws, never its title.
    skin.Text(L"DlgMsgBox_Test", L"Dlg(Caption)", L"This recording cannot be played.\\nThe file may be damaged.");
    CMsgBoxDlg box;
    box.m_strMsgKey = L"DlgMsgBox_Test";
    // Create runs OnInitDialog without a modal loop, so the finished box can be examined here; it
    // then has to be destroyed by hand.
    ASSERT_TRUE(box.Create(IDD_MSGBOX));
    CRect window;
    box.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 300);
    EXPECT_EQ(window.Height(), 150);
    CString title;
    box.GetWindowText(title);
    EXPECT_EQ(title, CString(L"MORVEL Alert"));
    // The skin text holds a backslash and an n as two characters; the caption comes back with a
    // real line break.
    EXPECT_EQ(box.GetCaption(), CString(L"This recording cannot be played.\nThe file may be damaged."));
    EXPECT_EQ(box.GetResizeWnd(), nullptr) << "no border resizing for a box";
    box.DestroyWindow();

    CMsgBoxDlg3 question;
    question.m_strMsgKey = L"DlgMsgBox_Test";
    ASSERT_TRUE(question.Create(IDD_MSGBOX_YESNO));
    question.GetWindowText(title);
    EXPECT_EQ(title, CString(L"MORVEL Alert"));
    question.DestroyWindow();

    CMsgBoxDlg unsized;
    unsized.m_strMsgKey = L"DlgMsgBox_Missing";
    ASSERT_TRUE(unsized.Create(IDD_MSGBOX));
    // With no position found, SetWindowPos is never called and the size is the one the template
    // gave.
    unsized.GetWindowRect(&window);
    EXPECT_GT(window.Width(), 300) << "the template's 244 dialog units stay";
    unsized.DestroyWindow();
}

TEST_F(MsgBoxTest, EveryMessageIsCompleteInEveryDefaultSkin)
{
    for (const wchar_t* key : kMessageKeys) {
        SCOPED_TRACE(std::wstring(key).size());
        const auto reads = skins::testing::ExpectSkinComplete([key] {
            CMsgBoxDlg box;
            box.m_strMsgKey = key;
            // A failed assertion leaves just this lambda, so the remaining skins and keys can
            // still be tried.
            ASSERT_TRUE(box.Create(IDD_MSGBOX));
            box.DestroyWindow();
        });
        // With no reads recorded, the completeness check would have passed without looking
        // anything up.
        EXPECT_FALSE(reads.empty());
    }
}

TEST_F(MsgBoxTest, ASkinnedBoxAsTheScreenShowsIt)
{
    // The theme folder is global state, so it is kept here and put back at the end for the tests
    // that follow.
    const CString before = g_strThemePath;
    // Set before Create, since the skin is loaded while the box is being created.
    gf_SetThemePath(skins::testing::DefaultSkinFolder(L"black"));
    CMsgBoxDlg box;
    box.m_strMsgKey = L"DlgMsgBox_CheckFile";
    ASSERT_TRUE(box.Create(IDD_MSGBOX));
    box.ShowWindow(SW_SHOW);
    // Lets the pending messages, painting among them, be served before the picture is compared.
    PumpUntilIdle();
    EXPECT_TRUE(MatchesSnapshot(box.GetSafeHwnd(), std::string(PLAYER_EXPECTED_DIR) + "/message_box.png"));
    box.DestroyWindow();
    gf_SetThemePath(before);
}

} // namespace
} // namespace morvel::testing
