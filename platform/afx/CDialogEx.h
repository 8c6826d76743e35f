// CDialogEx: a CDialog with a background colour of its own. The colour fills the client area
// on WM_ERASEBKGND, and the dialog and its static controls take it through WM_CTLCOLOR*.
#pragma once

#include "afx/CBrush.h"
#include "afx/CDialog.h"

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)

public:
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) { }
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : CDialog(lpszTemplateName, pParentWnd) { }

    // Replaces the background colour; the window repaints at once when bRepaint is set.
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

private:
    // Empty while the dialog keeps the system's dialog colour.
    CBrush m_backgroundBrush;
    COLORREF m_backgroundColor { 0 };
};
