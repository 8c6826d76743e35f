#include "MsgBoxDlg.h"

#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemePath.h"

IMPLEMENT_DYNAMIC(CMsgBoxDlg, CThemeDialog)

// The plain dialog's map: the box cannot be dragged or resized and runs no layout timer, while
// the skin framework still paints it.
BEGIN_MESSAGE_MAP(CMsgBoxDlg, CDialog)
    ON_BN_CLICKED(IDC_MSGBOX_OK, &CMsgBoxDlg::OnBnClickedBtnOk)
    ON_BN_CLICKED(IDC_MSGBOX_EXIT, &CMsgBoxDlg::OnBnClickedBtnExit)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void SizeMessageBox(CThemeDialog& box, const CString& key)
{
    box.SetWindowText(L"MORVEL Alert");
    CRect pos;
    if (CThemeDialog::GetConfigPos(key, L"Dlg(Pos)", &pos) > 0) {
        TRACE(L"Dlg(Pos) width=%d height=%d\n", pos.right - pos.left, pos.bottom - pos.top);
        box.SetWindowPos(nullptr, 0, 0, pos.right - pos.left, pos.bottom - pos.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        TRACE_ERR_AT("SizeMessageBox", L"'%s' Can't get Dlg(Pos)\n", key.GetString());
    }
}

void SkinMessageBox(CThemeDialog& box, const CString& key)
{
    // The skin's caption is the message drawn inside the box; the title that window lists
    // show stays the box's own.
    CString title;
    box.GetWindowText(title);
    gf_LoadThemePath();
    box.LoadDialogSkin(key);
    box.SetWindowText(title);
}

CMsgBoxDlg::CMsgBoxDlg(CWnd* pParent) : CThemeDialog(IDD_MSGBOX, pParent) { }

CMsgBoxDlg::~CMsgBoxDlg() { m_strMsgKey.Empty(); }

BOOL CMsgBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SizeMessageBox(*this, m_strMsgKey);
    LoadSkin();
    CreateSkinControls();
    return TRUE;
}

void CMsgBoxDlg::LoadSkin() { SkinMessageBox(*this, m_strMsgKey); }

void CMsgBoxDlg::CreateSkinControls()
{
    m_pBtnOk = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MSGBOX_OK, L"BtnOk"));
    m_pBtnExit = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MSGBOX_EXIT, L"BtnExit"));
}

BOOL CMsgBoxDlg::OnEraseBkgnd(CDC* pDC) { return CThemeDialog::OnEraseBkgnd(pDC); }

void CMsgBoxDlg::OnBnClickedBtnOk() { EndDialog(IDOK); }

void CMsgBoxDlg::OnBnClickedBtnExit() { EndDialog(IDCANCEL); }
