/*
 * Puts the picture into the dialog when it initialises and then leaves it waiting: the
 * end-of-download message reveals the OK button, and pressing that button takes the window down.
 */
#include "DownloadDialog.h"

IMPLEMENT_DYNAMIC(CDownloadDialog, CDialog)

BEGIN_MESSAGE_MAP(CDownloadDialog, CDialog)
    ON_BN_CLICKED(kOkId, &CDownloadDialog::OnBnClickedDownloadOk)
    ON_MESSAGE(WM_DOWNLOAD_ENDED, &CDownloadDialog::OnDownloadEnded)
END_MESSAGE_MAP()

CDownloadDialog::CDownloadDialog(CWnd* parent)
    : CDialog(IDD, parent)
{
}

CDownloadDialog::~CDownloadDialog() = default;

void CDownloadDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CDownloadDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template's picture names its bitmap; the static control is given it here.
    if (HWND picture = ::GetDlgItem(m_hWnd, -1); picture && m_bmpPicture.LoadBitmap(kPictureBitmap))
        ::SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_bmpPicture)));
    return TRUE;
}

void CDownloadDialog::OnBnClickedDownloadOk()
{
    // kOkId is not IDOK, so the base class's own OK handling does not run and the window has to be
    // removed here.
    DestroyWindow();
}

LRESULT CDownloadDialog::OnDownloadEnded(WPARAM, LPARAM)
{
    if (CWnd* ok = GetDlgItem(kOkId))
        ok->ShowWindow(SW_SHOW);
    return 0;
}
