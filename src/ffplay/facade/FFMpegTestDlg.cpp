/*
 * Plays the AVI files of a folder one after another, driven by buttons, a 100 ms timer and a
 * message from the engine. Loading fills the list, Play starts its first entry through
 * PlayCurrentFile, and once all channels have ended OnPlayNext stops them and starts the next
 * entry, going back to the first after the last. m_nPlayState is what the handlers share: it is 1
 * while a file is playing, and starting, seeking and moving on depend on it. Stop closes the
 * channels but leaves that state alone, so its callers set it.
 */
#include "FFMpegTestDlg.h"

#include "MainWindowServices.h"

#include "core/Path.h"

#include <algorithm>
#include <climits>
#include <cmath>

IMPLEMENT_DYNAMIC(CFFMpegTestDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CFFMpegTestDlg, CDialogEx)
    ON_BN_CLICKED(kLoadId, &CFFMpegTestDlg::OnBnClickedLoadFiles)
    ON_BN_CLICKED(kPlayId, &CFFMpegTestDlg::OnBnClickedPlay)
    ON_BN_CLICKED(kPauseId, &CFFMpegTestDlg::OnBnClickedPause)
    ON_BN_CLICKED(kStopId, &CFFMpegTestDlg::OnBnClickedStop)
    ON_NOTIFY(NM_RELEASEDCAPTURE, kSliderId, &CFFMpegTestDlg::OnReleasedCaptureSlider)
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_MESSAGE(WM_USER_PLAY_NEXT, &CFFMpegTestDlg::OnPlayNext)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The channel windows' places: the first two as the template's top leaves room for them, the
// other two below the second.
constexpr RECT kChannelRects[KFFMpegPlayer::kChannels] = {
    { 0, 0, 960, 540 }, { 960, 0, 1500, 360 }, { 960, 360, 1230, 540 }, { 1230, 360, 1500, 540 } };

// Selects the dialog's folder when the chooser opens.
int CALLBACK BrowseCallback(HWND hwnd, UINT message, LPARAM, LPARAM data)
{
    // The chooser can take a selection only once it is initialised. TRUE says that data is a path
    // string and not an item list.
    if (message == morvel::BFFM_INITIALIZED)
        ::SendMessageW(hwnd, morvel::BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

} // namespace

CFFMpegTestDlg::CFFMpegTestDlg(CWnd* pParent)
    : CDialogEx(IDD, pParent)
    , m_pPlayer(std::make_unique<KFFMpegPlayer>())
{
}

CFFMpegTestDlg::~CFFMpegTestDlg() = default;

void CFFMpegTestDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    // Attaches the list and the slider to their controls; before the base OnInitDialog has run
    // this, neither member has a window.
    DDX_Control(pDX, kListId, m_listFiles);
    DDX_Control(pDX, kSliderId, m_sliderSeek);
}

BOOL CFFMpegTestDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    g_main_hwnd = m_hWnd;
    for (int n = 0; n < KFFMpegPlayer::kChannels; ++n)
        m_pPlayer->SetSpeed(n, 1.0);
    // The channel windows are the dialog's children: the video shows in its top part.
    m_pPlayer->CreateWindows(this);
    m_nPlayState = -1;
    return TRUE;
}

void CFFMpegTestDlg::OnBnClickedLoadFiles()
{
    // The list is about to be replaced, so playing ends first, even if the chooser is then
    // cancelled.
    if (m_nPlayState == 1) {
        Stop();
        m_nPlayState = -1;
    }
    morvel::BROWSEINFOW info;
    info.hwndOwner = m_hWnd;
    info.lpszTitle = L"Load File(s)";
    info.ulFlags = morvel::BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseCallback;
    // Points into m_strFolder's own buffer, so the string must not change while the chooser is
    // open; it is assigned only afterwards.
    info.lParam = reinterpret_cast<LPARAM>(m_strFolder.GetString());
    morvel::PIDLIST_ABSOLUTE chosen = morvel::SHBrowseForFolderW(&info);
    if (!chosen)
        return;
    WCHAR path[MAX_PATH] = {};
    const BOOL found = morvel::SHGetPathFromIDListW(chosen, path);
    // Freed before the result is looked at, so that both outcomes release it.
    morvel::CoTaskMemFree(chosen);
    if (!found)
        return;
    m_strFolder = path;
    TRACE(L"selected path = %s\n", m_strFolder.GetString());

    struct Found {
        CString name;
        CString path;
    };
    // Name and path are kept together while sorting, so that the two member vectors keep matching
    // indexes.
    std::vector<Found> files;
    CFileFind finder;
    CString pattern;
    pattern.Format(L"%s\\*.avi", m_strFolder.GetString());
    for (BOOL more = finder.FindFile(pattern); more;) {
        // MFC fills in the file's details only on this call, and the result tells whether another
        // follows. The last file is therefore handled with more already false.
        more = finder.FindNextFile();
        if (!finder.IsDots() && !finder.IsDirectory())
            // Joined with "/": the engine hands the path to FFmpeg as it is.
            files.push_back({ finder.GetFileName(),
                CString(morvel::JoinPath(m_strFolder.GetString(), finder.GetFileName().GetString()).c_str()) });
    }
    // In name order, as a file manager lists them.
    std::sort(files.begin(), files.end(), [](const Found& a, const Found& b) { return a.name.Compare(b.name) < 0; });
    m_fileNames.clear();
    m_filePaths.clear();
    m_listFiles.ResetContent();
    for (const Found& file : files) {
        m_fileNames.push_back(file.name);
        m_filePaths.push_back(file.path);
        m_listFiles.AddString(file.path);
    }
    m_nFileIndex = 0;
    SetNumber(kFileCountId, int(files.size()));
}

void CFFMpegTestDlg::OnBnClickedPlay()
{
    // Play during play starts over from the first file.
    if (m_nPlayState == 1)
        Stop();
    m_nPlayState = -1;
    m_nFileIndex = 0;
    if (PlayCurrentFile()) {
        m_nPlayState = 1;
        // Playing, so the next "Pause" pauses.
        m_nPauseToggle = 1;
    }
}

void CFFMpegTestDlg::OnBnClickedPause()
{
    // One toggle serves all channels, so they pause and resume together.
    for (int n = 0; n < m_nChannels; ++n) {
        if (m_nPauseToggle == 1)
            m_pPlayer->Pause(n);
        else
            m_pPlayer->Resume(n);
    }
    m_nPauseToggle = m_nPauseToggle == 1 ? 0 : 1;
}

void CFFMpegTestDlg::OnBnClickedStop()
{
    if (m_nPlayState == 1)
        Stop();
    m_nPlayState = -1;
}

void CFFMpegTestDlg::OnReleasedCaptureSlider(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // Seeks only while every channel is open and running; a range of 0 means the duration is
    // unknown.
    if (m_nPlayState != 1 || AnyChannelEnded() || m_sliderSeek.GetRangeMax() <= 0)
        return;
    // The slider counts tenths of a second: position 125 is 12.5 s.
    const double seconds = m_sliderSeek.GetPos() / 10.0;
    for (int n = 0; n < m_nChannels; ++n)
        m_pPlayer->Seek(n, seconds);
}

void CFFMpegTestDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Dragging only updates the read-out; the seek itself waits for the release. The pointer
    // really belongs to a slider, so it is used just to compare window handles.
    if (pScrollBar && reinterpret_cast<CWnd*>(pScrollBar)->GetSafeHwnd() == m_sliderSeek.GetSafeHwnd())
        SetNumber(kSeekPosId, m_sliderSeek.GetPos() / 10.0);
    CDialogEx::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CFFMpegTestDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_TEST_STATUS) {
        // The read-outs lie two ids apart: channel 0 shows in 1384, channel 1 in 1386.
        for (int n = 0; n < std::min(m_nChannels, kShownChannels); ++n)
            SetNumber(kPositionId + 2 * n, m_pPlayer->GetCurrentTime(n));
        return;
    }
    CDialogEx::OnTimer(nIDEvent);
}

LRESULT CFFMpegTestDlg::OnPlayNext(WPARAM, LPARAM)
{
    // Stopped, or nothing to go on with: a late message from the engine changes nothing.
    if (m_nPlayState != 1 || m_filePaths.empty() || !AllChannelsEnded())
        return 0;
    Stop();
    // Wraps round: after index 2 of three files comes 0, and a single file plays again.
    m_nFileIndex = (m_nFileIndex + 1) % int(m_filePaths.size());
    // A file that can't be started ends the run; the one after it is not tried.
    if (!PlayCurrentFile())
        m_nPlayState = -1;
    return 0;
}

void CFFMpegTestDlg::OnDestroy()
{
    CDialogEx::OnDestroy();
    if (m_nPlayState == 1)
        Stop();
    m_nPlayState = -1;
    // Cleared only if it still names this dialog, so another window that has taken over the
    // messages keeps them.
    if (g_main_hwnd.load() == m_hWnd)
        g_main_hwnd = nullptr;
}

bool CFFMpegTestDlg::PlayCurrentFile()
{
    if (m_filePaths.empty())
        return false;
    const CString& file = m_filePaths[size_t(m_nFileIndex)];
    // The facade has four channels; streams past the fourth stay unplayed.
    m_nChannels = std::min(m_pPlayer->CountVideoStreams(file), KFFMpegPlayer::kChannels);
    if (m_nChannels <= 0)
        return false;
    // Channels the file doesn't use get an empty path, or they would keep the previous file's.
    for (int n = 0; n < KFFMpegPlayer::kChannels; ++n)
        m_pPlayer->m_strPath[size_t(n)] = n < m_nChannels ? file : CString();
    m_pPlayer->m_strFolder = m_strFolder;

    if (!m_pPlayer->Init())
        return false;
    // Starting the engine points it at the window titled as the player's; this one listens instead.
    g_main_hwnd = m_hWnd;
    // Open needs a successful Init, and a failed Open is undone with Uninit so that the next
    // attempt starts afresh.
    if (!m_pPlayer->Open(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN))) {
        m_pPlayer->Uninit();
        return false;
    }

    m_pPlayer->SetTimeOffset(0);
    double longest = 0;
    for (int n = 0; n < m_nChannels; ++n) {
        m_dDuration[size_t(n)] = m_pPlayer->GetDuration(n);
        if (n < kShownChannels)
            SetNumber(kLengthId + 2 * n, m_dDuration[size_t(n)]);
        // Unknown durations are left out, so the other channels still give the slider a range.
        if (!std::isnan(m_dDuration[size_t(n)]))
            longest = std::max(longest, m_dDuration[size_t(n)]);
        const RECT& place = kChannelRects[n];
        m_pPlayer->MoveWindow(n, place.left, place.top, place.right - place.left, place.bottom - place.top, 0);
        m_pPlayer->ShowWindow(n, SW_SHOW);
    }

    m_sliderSeek.SetRange(0, SeekRangeTenths(longest), TRUE);
    m_sliderSeek.SetPos(0);
    SetDlgItemText(kSeekPosId, L"0.0");

    // The channels resume only after their windows are placed and the slider is back at 0.
    for (int n = 0; n < m_nChannels; ++n)
        m_pPlayer->Resume(n);
    SetDlgItemText(kCurrentFileId, file);
    // Counts every file started, those that follow on by themselves included.
    SetNumber(kPlayCountId, ++m_nPlayCount);
    SetTimer(IDT_TEST_STATUS, 100, nullptr);
    return true;
}

int CFFMpegTestDlg::SeekRangeTenths(double seconds)
{
    // 12.3 s is rounded up to 13 and gives 130.
    const double tenths = std::ceil(seconds) * 10;
    // Tested before the conversion, because a double that doesn't fit an int has no defined
    // result; NaN and infinity fail the first test.
    return std::isfinite(tenths) && tenths > 0 && tenths <= INT_MAX ? int(tenths) : 0;
}

void CFFMpegTestDlg::Stop()
{
    // The timer goes first, so that no read-out is asked of closed channels.
    KillTimer(IDT_TEST_STATUS);
    m_pPlayer->CloseAll();
    // Hides all four windows, whatever number the last file used.
    for (int n = 0; n < KFFMpegPlayer::kChannels; ++n)
        m_pPlayer->ShowWindow(n, SW_HIDE);
    // Stop also runs while the dialog is being destroyed, when the slider may have no window.
    if (::IsWindow(m_sliderSeek.GetSafeHwnd()))
        m_sliderSeek.SetPos(0);
}

// The facade opens channels 0 and 1 only: a channel that did not open counts as ended.
bool CFFMpegTestDlg::AnyChannelEnded() const
{
    for (int n = 0; n < m_nChannels; ++n)
        if (!m_pPlayer->GetState(n) || m_pPlayer->IsChannelEnded(n))
            return true;
    return false;
}

bool CFFMpegTestDlg::AllChannelsEnded() const
{
    for (int n = 0; n < m_nChannels; ++n)
        if (m_pPlayer->GetState(n) && !m_pPlayer->IsChannelEnded(n))
            return false;
    return true;
}

void CFFMpegTestDlg::SetNumber(int id, double value)
{
    CString text;
    // Writes six decimals, so 12.5 shows as 12.500000. The argument's type picks the overload,
    // which is why the file count is converted to int before the call.
    text.Format(L"%f", value);
    SetDlgItemText(id, text);
}

void CFFMpegTestDlg::SetNumber(int id, int value)
{
    CString text;
    text.Format(L"%d", value);
    SetDlgItemText(id, text);
}
