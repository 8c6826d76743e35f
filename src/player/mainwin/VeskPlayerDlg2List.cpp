// The main window's play list: its rows, the category filter and the current row's display.
#include "VeskPlayerDlg2.h"

#include "ResourceIds.h"
#include "ThemeListBox.h"

#include <initializer_list>
#include <memory>

// Shows the recordings in the play list and lets the user narrow them by category. A choice in the
// drop-down reaches OnLbnSelchangeFilterList, which stores the filter in m_PlayList and then calls
// RefillFileList; the refill reads the stored filter, so the filter must be set first. The
// drop-down opens from its toggle or from a click on the first column, and SetFocusPlayList then
// selects the current row again. FilterList can return null, so its callers here test the result.
void CVeskPlayerDlg2::SetFirstColumnTitle(const CString& title)
{
    LVCOLUMN column {};
    // With LVCF_WIDTH in the mask, each new title also puts the column back to 81 pixels.
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_CENTER;
    column.cx = 81;
    // pszText is not const, so it gets the buffer of a local copy.
    CString text = title;
    column.pszText = text.GetBuffer();
    m_PlayList.SetColumn(0, &column);
    text.ReleaseBuffer();
}

// Selects and reveals the current row but leaves the keyboard focus alone, so a drop-down opened
// just before keeps the focus it took.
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

namespace {

constexpr UINT kFilterListId = 104;
constexpr const wchar_t* kFilterItems[] { L"ALL", L"MANUAL", L"MOTION", L"PARKING", L"NORMAL", L"EVENT", L"MYFOLDER", L"ETC", L"2CH" };

// Just the text is raised to upper case, so the parts must be given in upper case. It is taken by
// value, which leaves the caller's string unchanged.
bool ContainsNoCase(CString text, std::initializer_list<const wchar_t*> parts)
{
    text.MakeUpper();
    for (const wchar_t* part : parts) {
        if (text.Find(part) >= 0)
            return true;
    }
    return false;
}

} // namespace

bool CVeskPlayerDlg2::IsTwoChannelName(const CString& name)
{
    // The dot ties the mark to the end of the name: "clip_f.avi" becomes "CLIP_F.AVI" and matches,
    // "clip_front.avi" does not.
    return ContainsNoCase(name, { L"_F.", L"_R." });
}

bool CVeskPlayerDlg2::IsFourChannelName(const CString& name)
{
    return ContainsNoCase(name, { L"_1.", L"_2.", L"_3.", L"_4." });
}

CThemeListBox* CVeskPlayerDlg2::FilterList() const
{
    return dynamic_cast<CThemeListBox*>(m_pFilterList);
}

void CVeskPlayerDlg2::CreateFilterList()
{
    auto list = std::make_unique<CThemeListBox>();
    list->m_bPopup = 1;
    if (!list->Create(WS_CHILD | WS_TABSTOP, CRect(0, 0, 81, 208), this, kFilterListId)) {
        TRACE(L"The filter list cannot be created\n");
        // A window left by a failed Create goes before the unique_ptr frees its object.
        if (list->GetSafeHwnd())
            list->DestroyWindow();
        return;
    }
    list->SetAlignFormat(DT_CENTER | DT_VCENTER);
    list->SetNotifyWnd(this);
    list->SetFontSize(12);
    list->SetBackImage(IDB_LIST_BACK);
    list->SetCheckImage(IDB_LIST_CHECK);
    list->SetTextMargin(5);
    list->SetItemHeight(23);
    list->SetVScroll(0);
    list->SetFontColors(0xF6F6F6, 0x0078FF, 0x0078FF);
    list->ShowWindow(SW_HIDE);
    for (const wchar_t* item : kFilterItems)
        list->AddString(item);
    m_pFilterList = list.release();
}

void CVeskPlayerDlg2::SyncFilterListSelection()
{
    CThemeListBox* list = FilterList();
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        // The comparison is exact; without a match the earlier selection stays.
        if (text == m_PlayList.m_strFilter) {
            list->SetCurSel(i);
            break;
        }
    }
    list->m_ptHover = CPoint(-1, -1);
}

void CVeskPlayerDlg2::ShowFilterListAt(CRect rect)
{
    CThemeListBox* list = FilterList();
    if (!list)
        return;
    // Never shorter than the list was made, room for all nine items: it grows upwards from the
    // rectangle's bottom, which stays just above the play list.
    CRect own;
    list->GetWindowRect(&own);
    // With the height of 208 from creation, both callers end at the same top: their bottom is 371,
    // and 371 - 208 = 163 replaces 186 or 255.
    if (rect.Height() < own.Height())
        rect.top = rect.bottom - own.Height();
    ClientToScreen(&rect);
    list->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
    // The keys choose in it too.
    list->SetFocus();
}

void CVeskPlayerDlg2::ToggleFilterList()
{
    CThemeListBox* list = FilterList();
    if (m_FileManage.GetCount() > 0 && list) {
        if (list->IsWindowVisible()) {
            list->ShowWindow(SW_HIDE);
        } else {
            CRect client;
            GetClientRect(&client);
            SyncFilterListSelection();
            ShowFilterListAt(CRect(client.right - 306, 186, client.right - 225, 371));
        }
    }
    SetFocusPlayList();
}

LRESULT CVeskPlayerDlg2::OnListColumnClick(WPARAM, LPARAM lParam)
{
    if (m_FileManage.GetCount() > 0 && lParam == kFirstColumnClickCode) {
        CRect client;
        GetClientRect(&client);
        ShowFilterListAt(CRect(client.right - 306, 255, client.right - 306 + 81, 371));
    }
    SetFocusPlayList();
    return 0;
}

void CVeskPlayerDlg2::OnLbnSelchangeFilterList()
{
    CThemeListBox* list = FilterList();
    if (!list)
        return;
    CString text;
    if (list->GetCurSel() >= 0)
        list->GetText(list->GetCurSel(), text);
    list->ShowWindow(SW_HIDE);
    // Both filter fields change together, because RefillFileList tests m_bFilterAll before it
    // looks at the text.
    m_PlayList.m_bFilterAll = text == L"ALL";
    m_PlayList.m_strFilter = text;
    RefillFileList();
    SetFocusPlayList();
}

int CVeskPlayerDlg2::RefillFileList()
{
    SetFirstColumnTitle(m_PlayList.m_strFilter);
    m_PlayList.DeleteAllItems();
    // The old row number means nothing once the rows are gone; UpdateCurrentRow waits until the
    // new ones are in.
    m_PlayList.ForgetCurrentRow();
    int rows = 0;
    // Head and tail are markers, not recordings: the walk starts after the one and ends before the
    // other. Without a head the list stays empty and 0 is returned.
    for (ST_FILE_DATA* node = m_FileManage.m_pHead ? m_FileManage.m_pHead->pNext : nullptr; node && node != m_FileManage.m_pTail;
         node = node->pNext) {
        bool pass = false;
        if (m_PlayList.m_bFilterAll)
            pass = true;
        else if (m_PlayList.m_strFilter == L"2CH")
            pass = IsTwoChannelName(node->strSortKey);
        else if (m_PlayList.m_strFilter == L"4CH")
            pass = IsFourChannelName(node->strSortKey);
        else
            pass = node->strCategory == m_PlayList.m_strFilter;
        if (pass) {
            m_FileListLoader.AddListRow(node);
            ++rows;
        }
    }
    m_PlayList.UpdateCurrentRow();
    return rows;
}
