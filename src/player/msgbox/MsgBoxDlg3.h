// A themed yes/no question: like the message box, its size, look and wording come from the skin
// section named by its key. BtnYes ends it with IDYES, BtnNo with IDNO, Escape with IDCANCEL.
#pragma once

#include "ThemeDialog.h"

class CThemeButton;

class CMsgBoxDlg3 : public CThemeDialog {
    DECLARE_DYNAMIC(CMsgBoxDlg3)

public:
    explicit CMsgBoxDlg3(CWnd* pParent = nullptr);

    // The skin section, set before DoModal.
    CString m_strMsgKey;

    // The themed BtnYes and BtnNo.
    void CreateSkinControls();

protected:
    BOOL OnInitDialog() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnBnClickedBtnYes();
    afx_msg void OnBnClickedBtnNo();
    DECLARE_MESSAGE_MAP()

private:
    CThemeButton* m_pBtnYes { nullptr };
    CThemeButton* m_pBtnNo { nullptr };
};
