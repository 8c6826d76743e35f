// The program's message box: a small modal skinned dialog whose size, look and wording all come
// from the skin section named by its message key ("DlgMsgBox_Corrupted" and so on). OK ends it
// with IDOK, the close button with IDCANCEL; Enter and Escape do the same.
//
//     CMsgBoxDlg box;
//     box.m_strMsgKey = L"DlgMsgBox_CheckFile";
//     box.DoModal();
#pragma once

#include "ThemeDialog.h"

class CThemeButton;

class CMsgBoxDlg : public CThemeDialog {
    DECLARE_DYNAMIC(CMsgBoxDlg)

public:
    explicit CMsgBoxDlg(CWnd* pParent = nullptr);
    ~CMsgBoxDlg() override;

    // The skin section, set before DoModal.
    CString m_strMsgKey;

    // The section's dialog skin, then the themed BtnOk and BtnExit.
    void LoadSkin();
    void CreateSkinControls();

protected:
    BOOL OnInitDialog() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnBnClickedBtnOk();
    afx_msg void OnBnClickedBtnExit();
    DECLARE_MESSAGE_MAP()

private:
    CThemeButton* m_pBtnOk { nullptr };
    CThemeButton* m_pBtnExit { nullptr };
};

// The start of every themed box: the title "MORVEL Alert" and the width and height of the
// section's "Dlg(Pos)", in place (a missing one is traced and the template's size stays).
void SizeMessageBox(CThemeDialog& box, const CString& key);
// The current theme folder and the section's dialog skin, which also places the box and draws
// its caption as the message; the window's title stays what it was.
void SkinMessageBox(CThemeDialog& box, const CString& key);
