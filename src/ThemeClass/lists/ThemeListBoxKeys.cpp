// The keyboard of a pop-up list: the arrows, Home, End and the page keys move the selection and
// keep it in view, Enter chooses it as a click does (LBN_SELCHANGE), Esc closes the list. The
// keys are taken before the owner's filter sees them, which may keep Enter and Esc for itself.
#include "ThemeListBox.h"

#include <algorithm>

BOOL CThemeListBox::PreTranslateMessage(MSG* pMsg)
{
    if (m_bPopup && pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN && OnPopupKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

int CThemeListBox::VisibleRows() const
{
    CRect client;
    GetClientRect(&client);
    return std::max(1, client.Height() / RowHeight());
}

bool CThemeListBox::OnPopupKey(UINT key)
{
    const int count = GetCount();
    const int page = VisibleRows();
    int next = m_nCurSel;
    switch (key) {
    case VK_UP: next = m_nCurSel < 0 ? 0 : m_nCurSel - 1; break;
    case VK_DOWN: next = m_nCurSel + 1; break;
    case VK_PRIOR: next = m_nCurSel - page; break;
    case VK_NEXT: next = m_nCurSel + page; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    case VK_RETURN:
        if (m_nCurSel >= 0 && m_nCurSel < count)
            SendSelChange();
        return true;
    case VK_ESCAPE:
        ShowWindow(SW_HIDE);
        return true;
    default:
        return false;
    }
    if (count == 0)
        return true;
    SelectByKey(std::clamp(next, 0, count - 1));
    return true;
}

void CThemeListBox::SelectByKey(int index)
{
    m_nCurSel = index;
    // The keyboard's row, not a row the pointer rested on earlier, shows as chosen.
    m_ptHover = CPoint(-1, -1);
    const int top = GetTopIndex();
    const int rows = VisibleRows();
    if (index < top)
        SetTopIndex(index);
    else if (index >= top + rows)
        SetTopIndex(index - rows + 1);
    Invalidate(FALSE);
}
