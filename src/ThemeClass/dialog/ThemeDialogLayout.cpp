// What the themed dialog holds and where it puts it: the themed controls it owns (one list per
// kind), registered plain windows and child dialogs, and their relayout on every resize.
#include "ThemeDialog.h"

#include "SkinPosition.h"

void CThemeDialog::AddOwnedCtrl(int kind, std::unique_ptr<IThemeCtrl> control)
{
    if (kind < 1 || kind > kThemeCtrlKinds || !control)
        return;
    m_Ctrls[static_cast<size_t>(kind - 1)].push_back(std::move(control));
}

const std::vector<std::unique_ptr<IThemeCtrl>>& CThemeDialog::OwnedCtrls(int kind) const
{
    static const std::vector<std::unique_ptr<IThemeCtrl>> none;
    return kind < 1 || kind > kThemeCtrlKinds ? none : m_Ctrls[static_cast<size_t>(kind - 1)];
}

void CThemeDialog::DeleteAllThemeCtrls()
{
    // Controls destroyed with the dialog keep their windows past the dialog's WM_DESTROY and
    // hear their own WM_DESTROY and WM_NCDESTROY after it: their objects go at the dialog's
    // WM_NCDESTROY, which comes last.
    bool windowsLeft = false;
    for (auto& list : m_Ctrls) {
        for (auto& control : list) {
            CWnd* window = control ? control->GetWnd() : nullptr;
            if (window && window->GetSafeHwnd())
                window->DestroyWindow();
            windowsLeft = windowsLeft || (window && window->GetSafeHwnd());
        }
    }
    if (!windowsLeft) {
        for (auto& list : m_Ctrls)
            list.clear();
    }
    if (m_pResizeWnd) {
        m_pResizeWnd->DestroyWindow();
        m_pResizeWnd.reset();
    }
    RemoveToolTip();
}

void CThemeDialog::RelayoutControls()
{
    for (auto& list : m_Ctrls) {
        for (auto& control : list) {
            CWnd* window = control->GetWnd();
            const CRect pos = control->GetSkinRect();
            if (!window || !window->GetSafeHwnd() || IsFixedPos(pos.left, pos.top, pos.right, pos.bottom))
                continue;
            const CRect place = gf_DecodeWndPosRect(pos.left, pos.top, pos.right, pos.bottom, this);
            window->MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
        }
    }
    RelayoutChildDialogs();
    RelayoutNoneThemeCtrls();
}

void CThemeDialog::RelayoutChildDialogs()
{
    for (const ChildDialog& child : m_ChildDialogs) {
        // A child destroyed before its holder is skipped, never reached through its pointer.
        if (!::IsWindow(child.hwnd) || CWnd::FromHandlePermanent(child.hwnd) != child.dialog || !child.dialog->IsChildDialog())
            continue;
        const CRect pos = child.dialog->GetDlgPos();
        CRect place = gf_DecodeWndPosRect(pos.left, pos.top, pos.right, pos.bottom, this);
        ClientToScreen(&place);
        child.dialog->MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
    }
}

void CThemeDialog::RelayoutNoneThemeCtrls()
{
    for (const ST_NONE_THEME_CTRL& plain : m_NoneThemeCtrls) {
        if (!::IsWindow(plain.hWnd) || IsFixedPos(plain.nLeft, plain.nTop, plain.nRight, plain.nBottom))
            continue;
        const CRect place = gf_DecodeWndPosRect(plain.nLeft, plain.nTop, plain.nRight, plain.nBottom, this);
        ::MoveWindow(plain.hWnd, place.left, place.top, place.Width(), place.Height(), TRUE);
    }
}

void CThemeDialog::AddNoneThemeCtrl(CWnd* pWnd, CString name)
{
    HWND hwnd = AfxSafeHwnd(pWnd);
    if (!hwnd)
        return;
    ST_NONE_THEME_CTRL plain;
    plain.pWnd = pWnd;
    plain.hWnd = hwnd;
    plain.strName = name;
    plain.nStyle = static_cast<int>(::GetWindowLongPtrW(hwnd, GWL_STYLE));
    CRect pos;
    if (GetConfigPos(m_Property.strSection, name + L"(Pos)", &pos) == 0)
        ::GetWindowRect(hwnd, &pos);
    plain.nLeft = pos.left;
    plain.nTop = pos.top;
    plain.nRight = pos.right;
    plain.nBottom = pos.bottom;
    m_NoneThemeCtrls.push_back(plain);
}

void CThemeDialog::AddChildDialog(CThemeDialog* pDlg, CString name)
{
    HWND hwnd = AfxSafeHwnd(pDlg);
    if (!hwnd)
        return;
    pDlg->SetName(name);
    CRect pos;
    if (GetConfigPos(m_Property.strSection, name + L"(Pos)", &pos) == 0)
        pDlg->GetWindowRect(&pos);
    pDlg->SetDlgPos(pos.left, pos.top, pos.right, pos.bottom);
    m_ChildDialogs.push_back({ pDlg, hwnd, name, pDlg->IsChildDialog() });
}
