/*
 * Runs a dialog modally and modelessly and checks how it ends, who sees its keys, and how data
 * moves between controls and members. The dialog steers itself: while it initialises it presses a
 * key or posts a click request, since the test is blocked inside DoModal until the dialog closes.
 * The dialog and its edit write to one log, which the tests read afterwards to check the order of
 * events. The fixture supplies a visible owner window.
 */
#include "AfxTestSupport.h"

namespace morvel::afxtest {
namespace {

constexpr UINT kDialogId = 9201;
constexpr int kEdit = 300;
constexpr int kApply = 301;
constexpr UINT kClickApply = WM_APP + 20;

const DialogTemplateRegistration g_dialog { { kDialogId, { 0, 0, 180, 90 }, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, L"Modal",
    { L"MS Shell Dlg", 8 }, {
        { L"", kEdit, L"Edit", WS_VISIBLE | WS_TABSTOP, { 5, 5, 100, 12 } },
        { L"Apply", kApply, L"Button", WS_VISIBLE | WS_TABSTOP, { 5, 60, 50, 14 } },
        { L"OK", IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, { 60, 60, 50, 14 } },
        { L"Cancel", IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP, { 115, 60, 50, 14 } },
    } } };

// An edit that reports the keys it is offered before the dialog sees them.
class CLoggingEdit : public CEdit {
public:
    // Belongs to the dialog, whose constructor sets it; it must be set before a key message
    // arrives.
    Log* m_log { nullptr };
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            m_log->push_back("edit pretranslate " + std::to_string(msg->wParam));
        return CEdit::PreTranslateMessage(msg);
    }
};

class CModalDlg : public CDialog {
public:
    // A key of 0 presses nothing. The owner may not be null, because OnInitDialog asks it whether
    // it is enabled.
    CModalDlg(AfxTest& fixture, CWnd* owner, int key, bool clickApply)
        : CDialog(kDialogId, owner), m_fixture(fixture), m_key(key), m_clickApply(clickApply)
    {
        m_edit.m_log = &m_log;
    }

    Log m_log;
    bool m_ownerEnabledAtInit { true };
    std::vector<std::wstring> m_classesAtInit;
    bool m_swallowEnter { false };
    CLoggingEdit m_edit;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Binds m_edit to the control, which is what puts its PreTranslateMessage on the path of
        // the keys.
        DDX_Control(pDX, kEdit, m_edit);
        DDX_Text(pDX, kEdit, m_text);
    }
    BOOL OnInitDialog() override
    {
        // The base class runs the first data exchange, so m_edit has a window by the time
        // GotoDlgCtrl needs it.
        CDialog::OnInitDialog();
        // Siblings come in Z order, which for a new dialog is the order of the template.
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
            wchar_t name[32] {};
            GetClassNameW(child->m_hWnd, name, 32);
            m_classesAtInit.push_back(name);
        }
        m_ownerEnabledAtInit = m_pParentWnd->IsWindowEnabled();
        GotoDlgCtrl(&m_edit);
        if (m_key)
            m_fixture.Press(m_key);
        // Posted rather than sent, so that the click happens once the message loop runs and not in
        // the middle of initialisation.
        if (m_clickApply)
            PostMessage(kClickApply);
        // FALSE keeps the focus set by GotoDlgCtrl; TRUE would let the dialog manager choose the
        // first control.
        return FALSE;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN) {
            m_log.push_back("dialog pretranslate " + std::to_string(msg->wParam));
            // Returning TRUE keeps Enter from reaching the default button. Escape is pressed in
            // its place, as the modal loop would otherwise have nothing to end it.
            if (m_swallowEnter && msg->wParam == VK_RETURN) {
                m_fixture.Press(VK_ESCAPE);
                return TRUE;
            }
        }
        return CDialog::PreTranslateMessage(msg);
    }
    void OnOK() override
    {
        m_log.push_back("OnOK");
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        m_log.push_back("OnCancel");
        CDialog::OnCancel();
    }
    // Ends the dialog without OnOK or OnCancel, so DoModal answers 301 and neither handler is
    // logged.
    afx_msg void OnApply() { EndDialog(kApply); }
    afx_msg LRESULT OnClickApply(WPARAM, LPARAM)
    {
        m_fixture.ClickCentre(GetDlgItem(kApply)->m_hWnd);
        return 0;
    }

public:
    CString m_text { L"start" };

private:
    AfxTest& m_fixture;
    int m_key;
    bool m_clickApply;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CModalDlg, CDialog)
    ON_BN_CLICKED(kApply, &CModalDlg::OnApply)
    ON_MESSAGE(kClickApply, &CModalDlg::OnClickApply)
END_MESSAGE_MAP()

class CDialogTest : public AfxTest {
protected:
    void SetUp() override
    {
        AfxTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The owner goes before the base fixture is torn down.
        m_owner.DestroyWindow();
        AfxTest::TearDown();
    }

    CWnd m_owner;
};

// One way to end the dialog, with the expected answer of DoModal. An empty handler means that no
// log entry is expected.
struct EndingCase {
    const char* name;
    int key;
    bool clickApply;
    INT_PTR result;
    const char* handler;
};

class CDialogEndingTest : public CDialogTest, public ::testing::WithParamInterface<EndingCase> { };

TEST_P(CDialogEndingTest, DoModalEndsByKeyOrButtonWithTheOwnerDisabledMeanwhile)
{
    const EndingCase& c = GetParam();
    CModalDlg dialog(*this, &m_owner, c.key, c.clickApply);
    EXPECT_EQ(dialog.DoModal(), c.result);
    // Recorded during initialisation, the only point where the test can look while DoModal is
    // running.
    EXPECT_FALSE(dialog.m_ownerEnabledAtInit);
    EXPECT_EQ(dialog.m_classesAtInit, (std::vector<std::wstring> { L"Edit", L"Button", L"Button", L"Button" }));
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_EQ(CWnd::GetActiveWindow(), &m_owner);
    // The window is gone, but the C++ object and its log are still there to inspect.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    if (*c.handler) {
        ASSERT_FALSE(dialog.m_log.empty());
        EXPECT_EQ(dialog.m_log.back(), c.handler);
    }
}

// The name of each case becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Endings, CDialogEndingTest,
    ::testing::Values(EndingCase { "Enter", VK_RETURN, false, IDOK, "OnOK" },
        EndingCase { "Escape", VK_ESCAPE, false, IDCANCEL, "OnCancel" },
        EndingCase { "Button", 0, true, kApply, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDialogTest, PreTranslateWalksFromTheFocusedControlUpToTheDialog)
{
    CModalDlg dialog(*this, &m_owner, VK_RETURN, false);
    dialog.m_swallowEnter = true;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::string enter = std::to_string(VK_RETURN);
    const std::string escape = std::to_string(VK_ESCAPE);
    // Enter is offered to the edit, then to the dialog, which swallows it, so OnOK is absent.
    // Escape takes the same path and ends in OnCancel.
    EXPECT_EQ(dialog.m_log, (Log { "edit pretranslate " + enter, "dialog pretranslate " + enter, "edit pretranslate " + escape,
                                "dialog pretranslate " + escape, "OnCancel" }));
}

TEST_F(CDialogTest, OkExchangesDataBackIntoMembers)
{
    CModalDlg dialog(*this, &m_owner, 0, false);
    dialog.m_text = L"seed";
    // Created modeless with no key or click, so the dialog stays open while the test works on it.
    // The initial exchange has already put "seed" into the edit.
    ASSERT_TRUE(dialog.Create(kDialogId, &m_owner));
    CString shown;
    dialog.GetDlgItemText(kEdit, shown);
    EXPECT_EQ(shown, L"seed");
    dialog.SetDlgItemText(kEdit, L"typed");
    // Calls the exchange directly, without going through the OK button.
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_text, L"typed");
    dialog.DestroyWindow();
}

TEST_F(CDialogTest, MissingTemplateFailsWithoutTouchingTheOwner)
{
    CDialog dialog(4711, &m_owner);
    // No template is registered here under 4711, so DoModal answers -1 and the owner must not be
    // left disabled.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

} // namespace
} // namespace morvel::afxtest
