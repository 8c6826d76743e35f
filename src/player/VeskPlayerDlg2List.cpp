// The main window's play list: its rows, the category filter and the current row's display.
#include "VeskPlayerDlg2.h"

void CVeskPlayerDlg2::SetFirstColumnTitle(const CString& title)
{
    LVCOLUMN column {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_CENTER;
    column.cx = 81;
    CString text = title;
    column.pszText = text.GetBuffer();
    m_PlayList.SetColumn(0, &column);
    text.ReleaseBuffer();
}

void CVeskPlayerDlg2::SetFocusPlayList()
{
    const int row = m_PlayList.GetCurrentRow();
    if (row < 0 || !m_PlayList.GetSafeHwnd())
        return;
    m_PlayList.ClearSelection();
    m_PlayList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    TRACE(L"SetItemState %d, LVIS_SELECTED\n", row);
    m_PlayList.EnsureVisible(row, FALSE);
}
