// CDialog: a dialog built from a registered template, run modally (DoModal: a nested message
// loop with the owner disabled) or modelessly (Create). Enter and Esc arrive as IDOK and
// IDCANCEL, which reach the virtual OnOK and OnCancel.
#pragma once

#include "afx/CWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) { }
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // -1 when the template is missing or the dialog cannot be created.
    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The nested loop of a modal window; EndModalLoop ends it with the result.
    int RunModalLoop();
    virtual BOOL ContinueModal() { return (m_nFlags & kContinueModal) != 0; }
    virtual void EndModalLoop(int nResult);

    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(AfxSafeHwnd(pWndCtrl)), TRUE); }
    void SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

    UINT m_nIDTemplate { 0 };
    CWnd* m_pParentWnd { nullptr };

protected:
    static constexpr UINT kModalLoop = 0x1;
    static constexpr UINT kContinueModal = 0x2;

    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);

    UINT m_nFlags { 0 };
    int m_nModalResult { -1 };

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(HWND owner);
    // The window a modal run disables: the parent given, else the main window; top-level.
    HWND ModalOwner() const;
};
