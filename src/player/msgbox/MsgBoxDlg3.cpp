/*
 * Runs the yes/no question: creation sizes, skins and fills the box from its key's section, then a
 * click ends the modal loop with that button's own id.
 */
#include "MsgBoxDlg3.h"

#include "MsgBoxDlg.h"
#include "ResourceIds.h"
#include "ThemeButton.h"

IMPLEMENT_DYNAMIC(CMsgBoxDlg3, CThemeDialog)

BEGIN_MESSAGE_MAP(CMsgBoxDlg3, CDialog)
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDYES, &CMsgBoxDlg3::OnBnClickedBtnYes)
    ON_BN_CLICKED(IDNO, &CMsgBoxDlg3::OnBnClickedBtnNo)
END_MESSAGE_MAP()

CMsgBoxDlg3::CMsgBoxDlg3(CWnd* pParent) : CThemeDialog(IDD_MSGBOX_YESNO, pParent) { }

BOOL CMsgBoxDlg3::OnInitDialog()
{
    CDialog::OnInitDialog();
    SizeMessageBox(*this, m_strMsgKey);
    // Comes after SizeMessageBox has set the title, because it reads the title first and puts it
    // back over the skin's caption.
    SkinMessageBox(*this, m_strMsgKey);
    CreateSkinControls();
    return TRUE;
}

void CMsgBoxDlg3::CreateSkinControls()
{
    m_pBtnYes = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDYES, L"BtnYes"));
    m_pBtnNo = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDNO, L"BtnNo"));
}

BOOL CMsgBoxDlg3::OnEraseBkgnd(CDC* pDC) { return CThemeDialog::OnEraseBkgnd(pDC); }

void CMsgBoxDlg3::OnBnClickedBtnYes() { EndDialog(IDYES); }

void CMsgBoxDlg3::OnBnClickedBtnNo() { EndDialog(IDNO); }
