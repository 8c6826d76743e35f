// The play list's order and contents as the playback sees them: sorting by date or name,
// removing one recording or all, and stepping to the previous or next moment (the other channel
// files of a moment are skipped). Nothing here touches a file on disk.
#include "VeskPlayerDlg2.h"

#include "MapDlg.h"
#include "PlaybackRules.h"
#include "ResourceIds.h"

#include <functional>

int CVeskPlayerDlg2::PlayListCurrentRow() const
{
    return m_PlayList.GetCurrentRow();
}

void CVeskPlayerDlg2::SetPlayListCurrentRow(int row)
{
    m_PlayList.SetCurrentRow(row);
}

void CVeskPlayerDlg2::ClearPlayListCurrentRow()
{
    m_PlayList.ClearCurrentRow();
}

ST_FILE_DATA* CVeskPlayerDlg2::RecordOfRow(int row) const
{
    if (row < 0 || row >= m_PlayList.GetItemCount())
        return nullptr;
    return reinterpret_cast<ST_FILE_DATA*>(m_PlayList.GetItemData(row));
}

CString CVeskPlayerDlg2::GroupKeyOfRow(int row) const
{
    const ST_FILE_DATA* record = RecordOfRow(row);
    return record ? record->strGroupKey : CString();
}

CString CVeskPlayerDlg2::PathOfRow(int row) const
{
    const ST_FILE_DATA* record = RecordOfRow(row);
    return record ? record->strPath : CString();
}

// Each click on the date or name zone of the header flips that key's direction, giving the exact
// reverse of the order before; equal dates or names go by file name, so a moment's rows stay
// together. The rows show the list in reverse, so the first date sort (ascending list) puts the
// newest recording on top.
LRESULT CVeskPlayerDlg2::OnSortFileList(WPARAM option, LPARAM lParam)
{
    CString currentPath;
    BOOL* descending = nullptr;
    if (option == SORT_BY_DATE) {
        TRACE(L"SORT_BY_DATE\n");
        descending = &m_FileManage.m_bDateDescending;
    } else if (option == SORT_BY_FILE_NAME) {
        TRACE(L"SORT_BY_FILE_NAME\n");
        TRACE(L"SortFilelistByName()\n");
        descending = &m_FileManage.m_bNameDescending;
    } else {
        TRACE_ERR_AT("OnSortFileList", L"Invalid sort option=%d\n", static_cast<int>(option));
    }
    if (descending) {
        currentPath = m_PlayList.GetCurrentRowPath();
        const BOOL byDate = option == SORT_BY_DATE;
        if (*descending) {
            *descending = FALSE;
            m_FileManage.SortByLessTest(byDate);
        } else {
            *descending = TRUE;
            m_FileManage.SortByGreaterTest(byDate);
        }
        RefillFileList();
    }
    if (lParam == 1)
        m_PlayList.SetCurrentRow(0);
    else
        m_PlayList.SetCurrentRow(m_PlayList.FindRowByText(currentPath));
    SetFocusPlayList();
    return 0;
}

void CVeskPlayerDlg2::OnBnClickedBtnDelAll()
{
    HidePopupLists();
    SetFirstColumnTitle(L"ALL");
    m_PlayList.DeleteAllItems();
    ClearPlayListCurrentRow();
    SetRedraw(TRUE);
    m_FileManage.RemoveAll();
    // The filter back to everything, column clicks reported again.
    m_PlayList.m_strFilter = L"ALL";
    m_PlayList.m_bFilterAll = 1;
    m_PlayList.m_bSortEnabled = 1;
    m_PlayList.m_bSortAscending = 1;
    m_PlayList.m_bSecondClick = 1;
    m_PlayList.m_nMarkedRow = -1;
    MovieStop(FALSE);
    SetFocusPlayList();

    m_strModel.Empty();
    m_strVersion.Empty();
    g_model_name.Set({});
    SetLabelText(IDC_STATIC_MODEL_VAL, m_strModel);
    SetLabelText(IDC_STATIC_VER_VAL, m_strVersion);
    for (int id : { IDC_STATIC_MODEL_VAL, IDC_STATIC_VER_VAL })
        ReskinLabel(id);
    // info.ini keeps the folder for the next start.
    m_strLastPlayFolder.Empty();
}

void CVeskPlayerDlg2::OnBnClickedBtnDel()
{
    const int row = m_PlayList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    HidePopupLists();
    TRACE(L"nRow = %d\n", row);
    ST_FILE_DATA* record = RecordOfRow(row);
    const int current = PlayListCurrentRow();
    // The row goes before its record, so that the list never holds a freed record.
    m_PlayList.DeleteItem(row);
    m_FileManage.DeleteNode(record);

    const int remaining = m_PlayList.GetItemCount();
    if (row == current) {
        TRACE(L"Deleting current playing file, stop playback first\n");
        MovieStop(FALSE);
        if (remaining == 0)
            ClearPlayListCurrentRow();
        else
            SetPlayListCurrentRow(std::min(row, remaining - 1));
    } else if (row < current) {
        // The current recording moved up by one row.
        SetPlayListCurrentRow(current - 1);
    }
    SetFocusPlayList();
    m_PlayList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskPlayerDlg2::PlayMomentRow(int row)
{
    if (m_bChannelFullScreen)
        StopFullScreen(m_nFullScreenChannel, 1);
    const bool played = MoviePlay(row);
    WaitAfterPlay();
    if (!played)
        MovieStop(FALSE);
    else if (CMapDlg* map = MapWindow())
        map->NotifyPositionJump();
}

namespace {

void TraceWalk(const player::Step& step, const std::function<CString(int)>& pathOf)
{
    for (int row : step.skipped)
        TRACE(L"Same group file skip: %s\n", pathOf(row).GetString());
    for (int row : step.searched)
        TRACE(L"Searching first group file: %s at %d\n", pathOf(step.row).GetString(), row);
}

} // namespace

void CVeskPlayerDlg2::OnBnClickedBtnMoviePrev()
{
    HidePopupLists();
    const auto groupKeyOf = std::bind_front(&CVeskPlayerDlg2::GroupKeyOfRow, this);
    const player::Step step = player::PreviousMoment(m_PlayList.GetItemCount(), PlayListCurrentRow(), groupKeyOf);
    TraceWalk(step, std::bind_front(&CVeskPlayerDlg2::PathOfRow, this));
    switch (step.result) {
    case player::StepResult::EmptyList:
        TRACE_ERR_AT("CVeskPlayerDlg2::OnBnClickedBtnMoviePrev", L"Empty file list\n");
        return;
    case player::StepResult::BeginningOfList:
        TRACE_ERR_AT("CVeskPlayerDlg2::OnBnClickedBtnMoviePrev", L"Beginning of file list\n");
        return;
    case player::StepResult::Row:
        PlayMomentRow(step.row);
        return;
    default:
        // Only the current moment lies above: playback stops.
        TRACE_ERR_AT("CVeskPlayerDlg2::OnBnClickedBtnMoviePrev", L"Beginning of file list\n");
        MovieStop(FALSE);
        return;
    }
}

void CVeskPlayerDlg2::OnBnClickedBtnMovieNext()
{
    HidePopupLists();
    const auto groupKeyOf = std::bind_front(&CVeskPlayerDlg2::GroupKeyOfRow, this);
    const player::Step step = player::NextMoment(m_PlayList.GetItemCount(), PlayListCurrentRow(), groupKeyOf);
    TraceWalk(step, std::bind_front(&CVeskPlayerDlg2::PathOfRow, this));
    switch (step.result) {
    case player::StepResult::EmptyList:
        TRACE_ERR_AT("CVeskPlayerDlg2::OnBnClickedBtnMovieNext", L"Empty file list\n");
        MovieStop(FALSE);
        return;
    case player::StepResult::Row:
        PlayMomentRow(step.row);
        return;
    default:
        TRACE_ERR_AT("CVeskPlayerDlg2::OnBnClickedBtnMovieNext", L"End of file list\n");
        MovieStop(FALSE);
        return;
    }
}
