// The main window brings recordings in: the open button's folder chooser, the last folder at
// start-up, and files dropped on the window.
#include "VeskPlayerDlg2.h"

#include "FolderScan.h"
#include "ResourceIds.h"
#include "ThemePath.h"

#include "shell/Shell.h"

#include <vector>

namespace {

// Long paths fit: the chooser's answer and dropped names are taken whole.
constexpr DWORD kLongPath = 32768;

// Returns an empty string when the item has no file-system path, which the caller takes as no
// folder. The item still belongs to the caller, who frees it.
CString ChosenFolderPath(morvel::PIDLIST_ABSOLUTE item)
{
    std::vector<wchar_t> buffer(kLongPath);
    if (!morvel::SHGetPathFromIDListEx(item, buffer.data(), kLongPath, morvel::GPFIDL_DEFAULT))
        return CString();
    return CString(buffer.data());
}

CString DroppedName(HDROP drop, UINT index)
{
    // With a null buffer the call returns the length without the terminating null, hence the extra
    // element: a name of 5 characters gets a buffer of 6, and the second call is told 6.
    const UINT length = morvel::DragQueryFileW(drop, index, nullptr, 0);
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    morvel::DragQueryFileW(drop, index, buffer.data(), length + 1);
    return CString(buffer.data());
}

} // namespace

// The data argument is the lParam set in BROWSEINFOW, here the text of the start folder. The
// chooser is made topmost on every message it sends, not only the first.
int CALLBACK CVeskPlayerDlg2::BrowseForFolder_CallbackProc(HWND hwnd, UINT message, LPARAM lParam, LPARAM data)
{
    TRACE(L"SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)\n");
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (message == morvel::BFFM_INITIALIZED) {
        ::SendMessageW(hwnd, morvel::BFFM_SETSELECTIONW, TRUE, data);
    } else if (message == morvel::BFFM_SELCHANGED) {
        // Zeroed so that an item without a path clears the status line instead of showing leftover
        // memory.
        wchar_t path[MAX_PATH] = {};
        morvel::SHGetPathFromIDListW(reinterpret_cast<morvel::PCIDLIST_ABSOLUTE>(lParam), path);
        ::SendMessageW(hwnd, morvel::BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

// Cancelling leaves the list and the stored folder alone and resumes playback if it was paused
// here. Once a folder is chosen, playback is not resumed.
void CVeskPlayerDlg2::OnBnClickedBtnFileOpen()
{
    const bool paused = m_nPlayState == PlayStatePlay;
    if (paused)
        MoviePause();
    HidePopupLists();

    morvel::BROWSEINFOW info;
    info.hwndOwner = m_hWnd;
    info.lpszTitle = L"Select a Folder";
    // BIF_STATUSTEXT gives the chooser the status line that the callback writes the selected path
    // to.
    info.ulFlags = morvel::BIF_RETURNONLYFSDIRS | morvel::BIF_STATUSTEXT;
    info.lpfn = &CVeskPlayerDlg2::BrowseForFolder_CallbackProc;
    // The chooser gets a raw pointer to this text, and messages keep running while it is open. The
    // local copy keeps the pointer valid until the call returns, whatever happens to the member.
    const CString start = m_strLastPlayFolder;
    info.lParam = reinterpret_cast<LPARAM>(start.GetString());
    morvel::PIDLIST_ABSOLUTE chosen = morvel::SHBrowseForFolderW(&info);
    if (!chosen) {
        if (paused)
            OnBnClickedBtnMoviePlay();
        return;
    }
    const CString folder = ChosenFolderPath(chosen);
    // The shell allocated the item, so it is freed here, once its path has been read and before
    // any of the returns below.
    morvel::CoTaskMemFree(chosen);

    OnBnClickedBtnDelAll();
    // A path the chooser could not give names no folder: nothing is loaded or stored.
    if (folder.IsEmpty()) {
        TRACE(L"The chosen folder has no path\n");
        UpdateVersionInfo(m_strLastPlayFolder);
        ResetPlayListView();
        return;
    }
    LoadFileList(folder);
    // Set before the next calls, since UpdateVersionInfo is given the member and
    // SaveLastPlayFolder writes it.
    m_strLastPlayFolder = WithTrailingSeparator(folder);
    UpdateVersionInfo(m_strLastPlayFolder);
    ResetPlayListView();
    SaveLastPlayFolder();
}

// Adds the files of the listed directories first, then those of the folder itself, and refreshes
// the list once after both.
void CVeskPlayerDlg2::LoadFileList(const CString& folder)
{
    CStringArray dirs;
    GetDirectoryList(folder, dirs);
    const int fromDirs = AddMovieFilesToFileList(dirs);
    TRACE(L"%d files added from %d dirs\n", fromDirs, static_cast<int>(dirs.GetSize()));
    const int fromFolder = ScanMovieFiles(folder, m_FileListLoader);
    TRACE(L"%d files added from '%s' dir\n", fromFolder, folder.GetString());
    m_FileListLoader.RefreshList();
}

int CVeskPlayerDlg2::AddMovieFilesToFileList(const CStringArray& dirs)
{
    int total = 0;
    for (INT_PTR i = 0; i < dirs.GetSize(); ++i) {
        const int count = ScanMovieFiles(dirs[i], m_FileListLoader);
        TRACE(L"%d files are added from '%s'\n", count, dirs[i].GetString());
        total += count;
    }
    return total;
}

// Adds to the present list: unlike the open button, it neither empties the list first nor saves
// the folder for the next start.
void CVeskPlayerDlg2::OnDropFiles(HDROP hDropInfo)
{
    m_PlayList.m_strFilter = L"ALL";
    m_PlayList.m_bFilterAll = 1;
    m_PlayList.m_bSortEnabled = 1;
    m_PlayList.m_bSortAscending = 1;
    m_PlayList.m_bSecondClick = 1;
    m_PlayList.m_nMarkedRow = -1;
    HidePopupLists();

    // The index 0xFFFFFFFF asks for the number of dropped names instead of a name.
    const UINT count = morvel::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CString last;
    for (UINT i = 0; i < count; ++i) {
        // Kept for every name, movie or not, because the last one decides the folder below.
        last = DroppedName(hDropInfo, i);
        // Regular movie files only: a folder named like one is skipped.
        if (IsMovieFilePath(last) && IsRegularFile(last))
            m_FileListLoader.AddFile(last);
    }
    m_FileListLoader.RefreshList();

    if (count > 0) {
        const size_t separator = morvel::LastSeparator(last.view());
        // Keeps the separator: in D:\rec\a.avi the last one is at index 6, so 7 characters remain,
        // D:\rec\. A name without a separator gives an empty folder.
        const CString folder = separator == std::wstring_view::npos ? CString() : last.Left(static_cast<int>(separator) + 1);
        m_strLastPlayFolder = WithTrailingSeparator(folder);
    }
    UpdateVersionInfo(m_strLastPlayFolder);
    SetFocusPlayList();
    // Frees the drop handle, so it must come after the last DroppedName call.
    morvel::DragFinish(hDropInfo);
}

void CVeskPlayerDlg2::SaveLastPlayFolder()
{
    // By its name, so that the user-data folder is made on a first start.
    gf_WriteIni(L"info.ini", L"Theme", L"LastPlayFolder", m_strLastPlayFolder);
}

// Sets the list back to no filter and ascending order. It changes only the view's state and
// repaints; the entries are not reordered here.
void CVeskPlayerDlg2::ResetPlayListView()
{
    m_PlayList.m_bSortEnabled = 1;
    m_PlayList.m_nSortClickMode = 0;
    m_PlayList.m_bSortAscending = 1;
    m_PlayList.m_bSecondClick = 1;
    m_PlayList.m_nMarkedRow = -1;
    m_PlayList.m_bCurrentRowBitmap = 0;
    m_PlayList.m_strFilter = L"ALL";
    m_PlayList.m_bFilterAll = 1;
    m_PlayList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
