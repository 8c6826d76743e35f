/*
 * Sends messages to dialogs and windows and compares the lines their handlers log with the
 * expected routing. The dialog classes share one template and write to a Log owned by the test, so
 * the log must outlive them. Three routes are covered: the lookup from a class's map to the map it
 * names as base, notifications a parent reflects to the child that raised them, and commands or
 * messages matched by number. Logs are cleared between steps so that each comparison sees one
 * step's lines.
 */
#include "AfxTestSupport.h"

namespace morvel::afxtest {
namespace {

constexpr UINT kDialogId = 9101;
constexpr int kReflectingButton = 200;
constexpr int kPlainButton = 201;
constexpr int kList = 202;
constexpr int kLabel = 203;

// A namespace-scope object, constructed before the tests run, so the dialogs below can be created
// from kDialogId.
const DialogTemplateRegistration g_dialog { { kDialogId, { 0, 0, 200, 100 }, WS_POPUP | DS_SETFONT, 0, L"", { L"MS Shell Dlg", 8 }, {
    { L"Reflect", kReflectingButton, L"Button", WS_VISIBLE | WS_TABSTOP, { 5, 5, 50, 14 } },
    { L"Plain", kPlainButton, L"Button", WS_VISIBLE | WS_TABSTOP, { 60, 5, 50, 14 } },
    { L"", kList, L"SysListView32", WS_VISIBLE | LVS_REPORT, { 5, 25, 150, 60 } },
    { L"Label", kLabel, L"Static", WS_VISIBLE, { 160, 25, 30, 8 } },
} } };

// The skinned-dialog shape: a base with handlers of its own and a virtual OnOK.
class CBaseDlg : public CDialog {
public:
    explicit CBaseDlg(Log& log) : CDialog(kDialogId), m_log(log) { }

    // Reached through the vtable, so it runs even for a class whose map bypasses this one. It does
    // not call CDialog::OnOK, so the dialog stays open.
    void OnOK() override { m_log.push_back("base OnOK"); }

protected:
    afx_msg void OnTimer(UINT_PTR id) { m_log.push_back("base timer " + std::to_string(id)); }
    afx_msg void OnSize(UINT, int cx, int) { m_log.push_back("base size " + std::to_string(cx)); }

    Log& m_log;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_SIZE()
END_MESSAGE_MAP()

// Chains its map to CDialog: the base's handlers run only where its own call them.
class CSkipsBaseDlg : public CBaseDlg {
public:
    using CBaseDlg::CBaseDlg;

protected:
    // Calls the base handler directly because the map below does not lead to it. One WM_SIZE with
    // width 120 therefore logs "leaf size" and then "base size 120".
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        m_log.push_back("leaf size");
        CBaseDlg::OnSize(type, cx, cy);
    }

    DECLARE_MESSAGE_MAP()
};
// Naming CDialog here makes the lookup step over CBaseDlg's entries, although CBaseDlg is the C++
// base. WM_TIMER then finds no handler that logs.
BEGIN_MESSAGE_MAP(CSkipsBaseDlg, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CChainsBaseDlg : public CBaseDlg {
public:
    using CBaseDlg::CBaseDlg;
    DECLARE_MESSAGE_MAP()
};
// The map has no entries of its own but links to CBaseDlg's, so WM_TIMER and WM_SIZE are found one
// step up.
BEGIN_MESSAGE_MAP(CChainsBaseDlg, CBaseDlg)
END_MESSAGE_MAP()

TEST_F(AfxTest, MapChainedToCDialogSkipsTheIntermediateBase)
{
    Log log;
    CSkipsBaseDlg skips(log);
    ASSERT_TRUE(skips.Create(kDialogId));
    // Drops whatever creation itself logged, such as a size message.
    log.clear();
    skips.SendMessage(WM_TIMER, 7);
    skips.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
    // IDOK is matched in CDialog's map, which calls the virtual OnOK and so lands in CBaseDlg.
    skips.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    EXPECT_EQ(log, (Log { "leaf size", "base size 120", "base OnOK" }));

    log.clear();
    CChainsBaseDlg chains(log);
    ASSERT_TRUE(chains.Create(kDialogId));
    log.clear();
    chains.SendMessage(WM_TIMER, 7);
    chains.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(90, 80));
    EXPECT_EQ(log, (Log { "base timer 7", "base size 90" }));
}

class CReflectingButton : public CButton {
public:
    explicit CReflectingButton(Log& log) : m_log(log) { }

    void DrawItem(LPDRAWITEMSTRUCT item) override { m_log.push_back("draw " + std::to_string(item->CtlID)); }

protected:
    afx_msg void OnReflectedClick() { m_log.push_back("child click"); }

    Log& m_log;

    DECLARE_MESSAGE_MAP()
};
// A plain reflected handler consumes the notification, which is why the parent's own click entry
// for this button stays silent.
BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingButton::OnReflectedClick)
END_MESSAGE_MAP()

class CReflectingList : public CListCtrl {
public:
    explicit CReflectingList(Log& log) : m_log(log) { }

protected:
    // The cast is valid because NM_CLICK from a list view carries an NMITEMACTIVATE, which begins
    // with the NMHDR. As with the button, handling it here keeps the parent's OnListClick from
    // running.
    afx_msg void OnClick(NMHDR* header, LRESULT* result)
    {
        m_log.push_back("child list click row " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
        *result = 0;
    }

    Log& m_log;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CLICK, &CReflectingList::OnClick)
END_MESSAGE_MAP()

class CColouredLabel : public CStatic {
public:
    // A recognisable number rather than a brush made by GDI. The test compares it with what the
    // dialog returns.
    HBRUSH m_brush { reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(0xB0B0)) };

protected:
    // Returns the brush only when it gets a device context and the static kind, so the test also
    // proves that both arguments arrive. Null means this control does not supply a colour.
    afx_msg HBRUSH CtlColor(CDC* dc, UINT kind) { return dc && kind == CTLCOLOR_STATIC ? m_brush : nullptr; }

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColouredLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CReflectionDlg : public CDialog {
public:
    explicit CReflectionDlg(Log& log) : CDialog(kDialogId), m_button(log), m_list(log), m_log(log) { }

    CReflectingButton m_button;
    CReflectingList m_list;
    CColouredLabel m_label;

protected:
    // DDX_Control subclasses each control and binds it to its member. Without that binding there
    // would be no child object to reflect to, and the m_hWnd check in the test would fail.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kReflectingButton, m_button);
        DDX_Control(pDX, kList, m_list);
        DDX_Control(pDX, kLabel, m_label);
    }
    afx_msg void OnReflectingClicked() { m_log.push_back("parent click reflecting"); }
    afx_msg void OnPlainClicked() { m_log.push_back("parent click plain"); }
    afx_msg void OnListClick(NMHDR*, LRESULT*) { m_log.push_back("parent list click"); }

    Log& m_log;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectionDlg, CDialog)
    ON_BN_CLICKED(kReflectingButton, &CReflectionDlg::OnReflectingClicked)
    ON_BN_CLICKED(kPlainButton, &CReflectionDlg::OnPlainClicked)
    ON_NOTIFY(NM_CLICK, kList, &CReflectionDlg::OnListClick)
END_MESSAGE_MAP()

TEST_F(AfxTest, ChildNotificationsAreReflectedToTheChildFirst)
{
    Log log;
    CReflectionDlg dialog(log);
    ASSERT_TRUE(dialog.Create(kDialogId));
    dialog.ShowWindow(SW_SHOW);
    ASSERT_NE(dialog.m_button.m_hWnd, nullptr);

    dialog.m_button.SendMessage(BM_CLICK);
    // This button has no object with a reflecting map, so its click goes on to the parent's
    // handler.
    dialog.GetDlgItem(kPlainButton)->SendMessage(BM_CLICK);
    EXPECT_EQ(log, (Log { "child click", "parent click plain" }));

    log.clear();
    dialog.m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    dialog.m_list.InsertItem(0, L"first");
    CRect row;
    // The item rectangle is in the list's client coordinates, while the click is given in screen
    // coordinates, hence the conversion below.
    ASSERT_TRUE(dialog.m_list.GetItemRect(0, &row, LVIR_BOUNDS));
    CPoint point = row.CenterPoint();
    dialog.m_list.ClientToScreen(&point);
    ClickAt(point);
    PumpUntilIdle();
    EXPECT_EQ(log, (Log { "child list click row 0" }));

    log.clear();
    // DrawItem reads nothing but CtlID, so the device context and rectangle can stay zero.
    DRAWITEMSTRUCT draw {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = kReflectingButton;
    draw.hwndItem = dialog.m_button.m_hWnd;
    // The message goes to the dialog, which must find the button from hwndItem and call its
    // DrawItem.
    dialog.SendMessage(WM_DRAWITEM, kReflectingButton, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(log, (Log { "draw 200" }));

    HDC dc = CreateCompatibleDC(nullptr);
    LRESULT brush = dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog.m_label.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), dialog.m_label.m_brush);
    DeleteDC(dc);
}

class CNotifyRangeWnd : public CWnd {
public:
    Log m_log;

protected:
    afx_msg void OnRange(UINT id) { m_log.push_back("range " + std::to_string(id)); }
    afx_msg LRESULT OnApp(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + static_cast<WPARAM>(lParam)); }
    afx_msg LRESULT OnRegistered(WPARAM, LPARAM) { return 77; }

    static UINT s_registered;

    DECLARE_MESSAGE_MAP()
};
// Registering the same string again yields the same number, so the test can ask for it by name
// without access to this protected member.
UINT CNotifyRangeWnd::s_registered = RegisterWindowMessageW(L"MorvelAfxTestMessage");
BEGIN_MESSAGE_MAP(CNotifyRangeWnd, CWnd)
    ON_COMMAND_RANGE(300, 309, &CNotifyRangeWnd::OnRange)
    ON_MESSAGE(WM_APP + 3, &CNotifyRangeWnd::OnApp)
    ON_REGISTERED_MESSAGE(s_registered, &CNotifyRangeWnd::OnRegistered)
END_MESSAGE_MAP()

TEST_F(AfxTest, CommandRangesAndMessagesByNumber)
{
    CNotifyRangeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"range", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // With a zero lParam and a zero high word this is a menu command. 305 lies inside the
    // inclusive range 300 to 309, while 310 below is one past its end and must log nothing.
    wnd.SendMessage(WM_COMMAND, 305);
    wnd.SendMessage(WM_COMMAND, 310);
    EXPECT_EQ(wnd.m_log, (Log { "range 305" }));
    // OnApp adds its two parameters, so 4 and 5 come back as 9, showing that both get through and
    // the result is returned.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 3, 4, 5), 9);
    EXPECT_EQ(wnd.SendMessage(RegisterWindowMessageW(L"MorvelAfxTestMessage")), 77);
    wnd.DestroyWindow();
}

} // namespace
} // namespace morvel::afxtest
