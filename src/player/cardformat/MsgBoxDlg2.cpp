/*
 * Runs a modal box in which the user picks a removable drive and formats it. m_Drives holds the
 * last reading of the drives and the list is built from it, so a list row number also serves as an
 * index into m_Drives. EnumRemovableDrives therefore goes before CreateDriveList, which makes a
 * new list window and has ListLoad fill it and choose a default. The list stays hidden until it is
 * dropped down, and its selection is what OK formats.
 */
#include "MsgBoxDlg2.h"

#include "MsgBoxDlg.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemeListBox.h"
#include "ThemeStatic.h"

namespace {

constexpr COLORREF kDriveTextColor = 0xEBEBEB;
constexpr COLORREF kDriveHoverColor = 0x035FE9;
constexpr int kDriveFontSize = 12;
constexpr int kDriveTextMargin = 6;
// Equals the width of kDriveBox, 329 - 169, so the list lines up under the box.
constexpr int kDriveListWidth = 160;

} // namespace

IMPLEMENT_DYNAMIC(CMsgBoxDlg2, CThemeDialog)

// The plain dialog's map: of the skin framework's handlers only dragging by a press and the
// background painting are taken.
BEGIN_MESSAGE_MAP(CMsgBoxDlg2, CDialog)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_MSGBOX_OK, &CMsgBoxDlg2::OnBnClickedBtnOk)
    ON_BN_CLICKED(IDC_MSGBOX_EXIT, &CMsgBoxDlg2::OnBnClickedBtnExit)
    ON_BN_CLICKED(IDC_MSGBOX_CANCEL, &CMsgBoxDlg2::OnBnClickedBtnCancel)
    ON_BN_CLICKED(IDC_BTN_DRIVE_SET, &CMsgBoxDlg2::OnBnClickedBtnDriveSet)
    ON_BN_CLICKED(IDC_BTN_DRIVE_REFRESH, &CMsgBoxDlg2::OnBnClickedBtnDriveRefresh)
    ON_LBN_SELCHANGE(kDriveListId, &CMsgBoxDlg2::OnLbnSelchangeDriveList)
END_MESSAGE_MAP()

CMsgBoxDlg2::CMsgBoxDlg2(CWnd* pParent, CDriveTable::Source drives) : CThemeDialog(IDD_MSGBOX_DRIVE, pParent), m_Drives(std::move(drives)) { }

// Defined here because the unique_ptr needs the complete CThemeListBox to delete it, and the
// header only declares that class.
CMsgBoxDlg2::~CMsgBoxDlg2() = default;

void CMsgBoxDlg2::DoDataExchange(CDataExchange* pDX) { CThemeDialog::DoDataExchange(pDX); }

BOOL CMsgBoxDlg2::OnInitDialog()
{
    // Calls CDialog directly, past CThemeDialog, so the skin is loaded and the controls are made
    // by the explicit steps below. CreateSkinControls has to run before CreateDriveList, whose
    // ListLoad sets the caption and button through those pointers and skips them while they are
    // null.
    CDialog::OnInitDialog();
    SizeMessageBox(*this, m_strMsgKey);
    SetWindowText(L"Select Drive");
    EnumRemovableDrives();
    LoadSkin();
    CreateSkinControls();
    CreateDriveList();
    m_bDriveListOpen = FALSE;
    for (CWnd* control : { static_cast<CWnd*>(m_pBtnDriveSet), static_cast<CWnd*>(m_pBtnDriveRefresh), static_cast<CWnd*>(m_pStaticDrive) })
        if (control)
            control->ShowWindow(SW_SHOW);
    return TRUE;
}

void CMsgBoxDlg2::LoadSkin() { SkinMessageBox(*this, m_strMsgKey); }

void CMsgBoxDlg2::CreateSkinControls()
{
    // dynamic_cast yields null for a control of another class, so later uses of these pointers
    // test them first.
    m_pBtnOk = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MSGBOX_OK, L"BtnOk"));
    m_pBtnCancel = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MSGBOX_CANCEL, L"BtnCancel"));
    m_pBtnExit = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MSGBOX_EXIT, L"BtnExit"));
    m_pBtnDriveSet = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_BTN_DRIVE_SET, L"BtnDriveSet"));
    m_pBtnDriveRefresh = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_BTN_DRIVE_REFRESH, L"BtnDriveRefresh"));
    m_pStaticDrive = dynamic_cast<CThemeStatic*>(AddThemeCtrl(IDC_STATIC_DRIVE, L"StaticDrive"));
    if (m_pStaticDrive) {
        m_pStaticDrive->SetTextColor(kDriveTextColor);
        m_pStaticDrive->SetFontSize(kDriveFontSize);
    }
}

// The drives and their file systems in one reading: a drive without a recognised file system
// is not listed.
void CMsgBoxDlg2::EnumRemovableDrives() { m_Drives.Read(); }

void CMsgBoxDlg2::CreateDriveList()
{
    // The old window goes before its object. m_pDriveList then stays null until the new list is
    // set up, so after a failed Create callers find null and not a half-made list.
    if (m_pDriveList && m_pDriveList->GetSafeHwnd())
        m_pDriveList->DestroyWindow();
    m_pDriveList.reset();
    m_nDriveCount = m_Drives.GetCount();

    auto list = std::make_unique<CThemeListBox>();
    list->m_bPopup = 1;
    if (!list->Create(WS_CHILD | WS_TABSTOP, CRect(0, 0, kDriveListWidth, kItemHeight * m_nDriveCount), this, kDriveListId))
        return;
    list->SetNotifyWnd(this);
    list->SetBackImage(IDB_DRIVE_LIST_BACK);
    list->SetCheckImage(IDB_DRIVE_LIST_CHECK);
    list->SetFontSize(kDriveFontSize);
    list->SetFontColors(kDriveTextColor, kDriveHoverColor, kDriveHoverColor);
    list->SetTextMargin(kDriveTextMargin);
    list->SetItemHeight(kItemHeight);
    list->SetVScroll(0);
    list->ShowWindow(SW_HIDE);
    m_pDriveList = std::move(list);
    ListLoad();
}

void CMsgBoxDlg2::ListLoad()
{
    m_pDriveList->ResetContent();
    for (int i = 0; i < m_nDriveCount; ++i) {
        const CString text = m_Drives.GetItemText(i);
        m_pDriveList->AddString(text);
        TRACE(L"ListLoad() = %s\r\n", text.GetString());
    }
    const int chosen = m_Drives.GetDefaultChoice();
    if (chosen >= 0) {
        ChooseItem(chosen);
        return;
    }
    // With nothing to choose, OK later reads this -1 and passes it on as the index.
    m_pDriveList->SetCurSel(-1);
    if (m_pBtnDriveSet)
        m_pBtnDriveSet->EnableWindow(FALSE);
    if (m_pStaticDrive)
        m_pStaticDrive->SetCaption(L"");
    InvalidateRect(&m_rcDriveBox, TRUE);
}

// Keeps the list's selection, the caption and the button in step; `index` must be a row of both
// the list and m_Drives.
void CMsgBoxDlg2::ChooseItem(int index)
{
    m_pDriveList->SetCurSel(index);
    if (m_pBtnDriveSet)
        m_pBtnDriveSet->EnableWindow(TRUE);
    if (m_pStaticDrive)
        m_pStaticDrive->SetCaption(m_Drives.GetItemText(index));
    InvalidateRect(&m_rcDriveBox, TRUE);
}

CString CMsgBoxDlg2::GetChosenText() const { return m_pStaticDrive ? m_pStaticDrive->GetCaption() : CString(); }

// Only hides the window: the list object keeps the selection that OK reads later.
void CMsgBoxDlg2::CloseDriveList()
{
    if (m_pDriveList && m_pDriveList->GetSafeHwnd())
        m_pDriveList->ShowWindow(SW_HIDE);
    m_bDriveListOpen = FALSE;
}

void CMsgBoxDlg2::OnBnClickedBtnDriveSet()
{
    if (m_bDriveListOpen) {
        CloseDriveList();
        return;
    }
    CreateDriveList();
    if (!m_pDriveList)
        return;
    // Client coordinates under the box: three drives give 169, 96, 329, 165. PreTranslateMessage
    // tests presses against this rectangle, while the window itself is placed by the screen
    // position worked out next.
    m_rcDriveList.SetRect(m_rcDriveBox.left, m_rcDriveBox.bottom, m_rcDriveBox.right, m_rcDriveBox.bottom + kItemHeight * m_nDriveCount);
    CPoint origin(m_rcDriveList.left, m_rcDriveList.top);
    ClientToScreen(&origin);
    m_pDriveList->SetWindowPos(nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pDriveList->m_ptHover = CPoint(0, 0);
    m_pDriveList->ShowWindow(SW_SHOW);
    m_bDriveListOpen = TRUE;
}

BOOL CMsgBoxDlg2::PreTranslateMessage(MSG* pMsg)
{
    // StaticDrive hands its presses on to the box: only the box's copy counts.
    const bool onLabel = m_pStaticDrive && pMsg->hwnd == m_pStaticDrive->GetSafeHwnd();
    if (pMsg->message == WM_LBUTTONDOWN && !onLabel) {
        // The message may be meant for a child window, so the screen position is used and
        // converted to this dialog's client area.
        CPoint point(pMsg->pt);
        ScreenToClient(&point);
        const bool onDriveSet = m_pBtnDriveSet && pMsg->hwnd == m_pBtnDriveSet->GetSafeHwnd();
        // The box spans x from 169 to 328. A press left of 301 toggles the list; the last 28
        // pixels are left to the control that gets the press.
        if (m_rcDriveBox.PtInRect(point)) {
            if (point.x < m_rcDriveBox.right - kBoxToggleMargin)
                OnBnClickedBtnDriveSet();
        } else if (!m_rcDriveList.PtInRect(point) && !onDriveSet) {
            // BtnDriveSet closes an open list itself when it is clicked.
            CloseDriveList();
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMsgBoxDlg2::OnLbnSelchangeDriveList()
{
    const int index = m_pDriveList->GetCurSel();
    CString text;
    if (index >= 0)
        m_pDriveList->GetText(index, text);
    CloseDriveList();
    if (m_pStaticDrive)
        m_pStaticDrive->SetCaption(text);
    InvalidateRect(&m_rcDriveBox, TRUE);
}

void CMsgBoxDlg2::OnBnClickedBtnDriveRefresh()
{
    BeginWaitCursor();
    EnumRemovableDrives();
    CreateDriveList();
    EndWaitCursor();
}

void CMsgBoxDlg2::OnBnClickedBtnOk()
{
    const int index = m_pDriveList ? m_pDriveList->GetCurSel() : -1;
    BeginWaitCursor();
    // No drive listed or none chosen formats nothing and fails.
    const BOOL formatted = m_Drives.Format(index);
    EndWaitCursor();
    if (!formatted) {
        ShowFormatResult(L"DlgMsgBox_Format_Fail");
        return;
    }
    // The format changed the drive's file system, so the drives are read again before the result
    // is shown. After a failure the list stays as it was.
    BeginWaitCursor();
    EnumRemovableDrives();
    CreateDriveList();
    EndWaitCursor();
    ShowFormatResult(L"DlgMsgBox_Format_OK");
}

void CMsgBoxDlg2::ShowFormatResult(const CString& key)
{
    CMsgBoxDlg box;
    box.m_strMsgKey = key;
    box.DoModal();
}

void CMsgBoxDlg2::OnBnClickedBtnExit() { EndDialog(IDCANCEL); }

void CMsgBoxDlg2::OnBnClickedBtnCancel() { EndDialog(static_cast<int>(kCancelResult)); }

// The message map chains to CDialog, so this forwarding is how CThemeDialog gets to paint the
// background.
BOOL CMsgBoxDlg2::OnEraseBkgnd(CDC* pDC) { return CThemeDialog::OnEraseBkgnd(pDC); }

void CMsgBoxDlg2::OnDestroy()
{
    // The base handler runs first, and the handle is tested because the list window may already be
    // gone. Emptying the rectangle and the flag leaves nothing stale if the same object is shown
    // again.
    CThemeDialog::OnDestroy();
    if (m_pDriveList && m_pDriveList->GetSafeHwnd())
        m_pDriveList->DestroyWindow();
    m_pDriveList.reset();
    m_rcDriveList.SetRectEmpty();
    m_bDriveListOpen = FALSE;
}
