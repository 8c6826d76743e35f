/*
 * Moves values between a dialog's controls and its members, one DDX call per control. Each call
 * finds its control through PrepareCtrl, then reads or writes according to m_bSaveAndValidate. A
 * missing control or unreadable number only marks the shared CDataExchange as failed, so later
 * calls still run and the caller checks m_bFailed at the end.
 */
#include "afx/AfxDDX.h"

#include "core/Trace.h"

#include <vector>

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND control = ::GetDlgItem(AfxSafeHwnd(m_pDlgWnd), nIDC);
    if (!control) {
        TRACE_ERR_AT("CDataExchange::PrepareCtrl", "no control %d in the dialog\n", nIDC);
        Fail();
    }
    return control;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An object that already has a window is left alone, so repeated exchanges in either direction
    // don't subclass twice.
    if (rControl.m_hWnd)
        return;
    if (HWND control = pDX->PrepareCtrl(nIDC); control && !rControl.SubclassWindow(control))
        pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(control)->GetWindowText(value);
    else
        ::SetWindowTextW(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->PrepareCtrl(nIDC))
        return;
    HWND dialog = AfxSafeHwnd(pDX->m_pDlgWnd);
    if (!pDX->m_bSaveAndValidate) {
        ::SetDlgItemInt(dialog, nIDC, static_cast<UINT>(value), TRUE);
        return;
    }
    BOOL translated = FALSE;
    UINT read = ::GetDlgItemInt(dialog, nIDC, &translated, TRUE);
    // Text that isn't a number, or doesn't fit, leaves the member at its old value. The int
    // version allows a minus sign; the UINT one below doesn't.
    if (translated)
        value = static_cast<int>(read);
    else
        pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    if (!pDX->PrepareCtrl(nIDC))
        return;
    HWND dialog = AfxSafeHwnd(pDX->m_pDlgWnd);
    if (!pDX->m_bSaveAndValidate) {
        ::SetDlgItemInt(dialog, nIDC, value, FALSE);
        return;
    }
    BOOL translated = FALSE;
    UINT read = ::GetDlgItemInt(dialog, nIDC, &translated, FALSE);
    if (translated)
        value = read;
    else
        pDX->Fail();
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    // The value is the BST_ state, so a three-state box can give 2 as well as 0 and 1.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND first = pDX->PrepareCtrl(nIDC);
    if (!first)
        return;
    std::vector<HWND> group = morvel::DialogGroupOf(first);
    int index = 0;
    // This stays -1 when no button in the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    for (HWND control : group) {
        // Controls that aren't radio buttons don't count: in a group of radio, label, radio,
        // checking the last one gives 1. When writing, a value of -1 matches no index and so
        // clears every button.
        if (!(::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

namespace {

// Both control kinds use -1 for "no selection": reading returns it, and writing it clears the
// selection.
void ExchangeIndex(CDataExchange* pDX, int nIDC, int& index, UINT get, UINT set)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, get, 0, 0));
    else
        ::SendMessageW(control, set, static_cast<WPARAM>(index), 0);
}

} // namespace

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeIndex(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeIndex(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}
