/*
 * Keeps one solid brush and its colour for painting the dialog's background. The brush handle is
 * the switch: until SetBackgroundColor has made one, both handlers pass the work to CDialog.
 */
#include "afx/CDialogEx.h"

#include "afx/CDC.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    // The wrapper holds one handle, so the old brush is released before the new one takes its
    // place.
    m_backgroundBrush.DeleteObject();
    m_backgroundBrush.CreateSolidBrush(color);
    m_backgroundColor = color;
    if (bRepaint && m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC)
{
    if (!m_backgroundBrush.GetSafeHandle())
        return CDialog::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    pDC->FillRect(&client, &m_backgroundBrush);
    return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A control that colours itself through reflection keeps its own colours.
    LRESULT reflected = 0;
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &reflected))
        return reinterpret_cast<HBRUSH>(reflected);
    if (m_backgroundBrush.GetSafeHandle() && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC)) {
        // The text background must match the brush, or text would stand in boxes of another
        // colour.
        pDC->SetBkColor(m_backgroundColor);
        return static_cast<HBRUSH>(m_backgroundBrush.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
