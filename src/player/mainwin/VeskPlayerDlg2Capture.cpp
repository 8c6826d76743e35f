// Still capture and backup of the recording being shown. A capture joins the open channels'
// pictures (and the online map's) into one picture and saves it where the user chooses, in the
// format the file's extension names; a save that fails says so in the notice. A backup copies
// the played file and its front or rear partner into ~/Backup.
#include "VeskPlayerDlg2.h"

#include "MapDlg.h"
#include "RecordingBackup.h"
#include "ResourceIds.h"
#include "core/GlobalMemory.h"
#include "gdi/Image.h"
#include "shell/HomeFolder.h"
#include "shell/Shell.h"

#include <cstring>

namespace {

// The channel's picture at width x height, 32 bits a pixel, top-down; nothing for a closed
// channel or a size too large to hold.
bool CaptureChannel(KFFMpegPlayer& player, int channel, SIZE size, std::vector<BYTE>& pixels)
{
    const int64_t bytes = int64_t(size.cx) * int64_t(size.cy) * 4;
    if (size.cx <= 0 || size.cy <= 0 || bytes > player::kMaxStillBytes)
        return false;
    pixels.assign(static_cast<size_t>(bytes), 0);
    int stride = size.cx * 4;
    return player.CaptureFrame(channel, pixels.data(), size.cx, size.cy, &stride) == 0;
}

SIZE VideoSize(const KFFMpegPlayer& player, int channel)
{
    int width = 0, height = 0;
    player.GetVideoSize(channel, &width, &height);
    return SIZE { width, height };
}

// The layout filled from the captured channels and the map.
player::StillPicture Fill(const player::StillLayout& layout, const std::vector<BYTE> (&channels)[4], const SIZE (&sizes)[4],
    const player::StillPicture& map)
{
    player::StillPicture still = player::MakeStill(layout);
    for (const player::StillPiece& piece : layout.Pieces) {
        if (piece.Source == player::kMapPiece)
            player::PlaceClipped(still, piece.X, piece.Y, map.Pixels.data(), map.Width, map.Height, map.Width * 4);
        else
            player::PlaceClipped(still, piece.X, piece.Y, channels[piece.Source].data(), sizes[piece.Source].cx,
                sizes[piece.Source].cy, sizes[piece.Source].cx * 4);
    }
    return still;
}

} // namespace

player::StillPicture CVeskPlayerDlg2::GetMapSnapshot(int width, int height)
{
    player::StillPicture map;
    CMapDlg* dialog = MapDlg();
    if (!dialog || !dialog->m_pGoogleMap || !dialog->m_pGoogleMap->GetSafeHwnd() || IsInternetConnected() != 1)
        return map;
    if (height == 0) {
        CRect browser;
        dialog->m_pGoogleMap->GetWindowRect(&browser);
        if (browser.Width() <= 0)
            return map;
        height = static_cast<int>(int64_t(browser.Height()) * width / browser.Width());
    }
    BYTE* dib = dialog->CaptureMapImage(width, height);
    if (!dib)
        return map;
    HGLOBAL block = GlobalHandle(dib);
    BITMAPINFOHEADER header {};
    std::memcpy(&header, dib, sizeof header);
    const int rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const int64_t needed = int64_t(header.biSize) + int64_t(header.biWidth) * rows * 4;
    if (header.biBitCount == 32 && header.biWidth > 0 && rows > 0 && block && needed <= int64_t(GlobalSize(block))) {
        map.Width = header.biWidth;
        map.Height = rows;
        map.Pixels.assign(size_t(map.Width) * size_t(rows) * 4, 0);
        const player::StillLayout whole { map.Width, map.Height, {} };
        player::StillPicture target = player::MakeStill(whole);
        // Bottom-up rows are copied last first, so the map stands upright.
        player::PlaceClipped(target, 0, 0, dib + header.biSize, map.Width, rows, map.Width * 4, header.biHeight > 0);
        map.Pixels = std::move(target.Pixels);
    }
    if (block) {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return map;
}

player::StillPicture CVeskPlayerDlg2::ComposeOneChannel()
{
    if (!m_pPlayer)
        return {};
    const SIZE size = VideoSize(*m_pPlayer, 0);
    if (size.cx <= 0)
        return {};
    const player::StillPicture map = GetMapSnapshot(size.cx, size.cy);
    std::vector<BYTE> channels[4];
    const SIZE sizes[4] = { size, {}, {}, {} };
    if (!CaptureChannel(*m_pPlayer, 0, size, channels[0]))
        return {};
    const auto layout = player::OneChannelLayout(size, !map.Pixels.empty());
    return layout ? Fill(*layout, channels, sizes, map) : player::StillPicture {};
}

player::StillPicture CVeskPlayerDlg2::ComposeTwoChannels()
{
    if (!m_pPlayer)
        return {};
    const SIZE first = VideoSize(*m_pPlayer, 0), second = VideoSize(*m_pPlayer, 1);
    if (first.cx <= 0 || second.cx <= 0)
        return {};
    const SIZE size = player::TwoChannelCaptureSize(first, second);
    std::vector<BYTE> channels[4];
    const SIZE sizes[4] = { size, size, {}, {} };
    for (int channel = 0; channel < 2; ++channel)
        if (!CaptureChannel(*m_pPlayer, channel, size, channels[channel]))
            return {};
    const player::StillPicture map = GetMapSnapshot(size.cx, size.cy);
    const auto layout = player::TwoChannelLayout(size, !map.Pixels.empty(), m_nTwoChannelLayout == 20);
    return layout ? Fill(*layout, channels, sizes, map) : player::StillPicture {};
}

player::StillPicture CVeskPlayerDlg2::ComposeFourChannels()
{
    if (!m_pPlayer)
        return {};
    SIZE sizes[4] {};
    for (int channel = 0; channel < 4; ++channel) {
        sizes[channel] = VideoSize(*m_pPlayer, channel);
        if (sizes[channel].cx <= 0)
            return {};
    }
    std::vector<BYTE> channels[4];
    for (int channel = 0; channel < 4; ++channel)
        if (!CaptureChannel(*m_pPlayer, channel, sizes[channel], channels[channel]))
            return {};
    const player::StillPicture map = GetMapSnapshot(sizes[3].cx, 0);
    const auto layout = player::FourChannelLayout({ sizes[0], sizes[1], sizes[2], sizes[3] }, SIZE { map.Width, map.Height });
    return layout ? Fill(*layout, channels, sizes, map) : player::StillPicture {};
}

void CVeskPlayerDlg2::CaptureToJpeg()
{
    if (!m_pPlayer)
        return;
    player::StillPicture still;
    switch (m_pPlayer->GetOpenCount()) {
    case 1:
        still = ComposeOneChannel();
        break;
    case 2:
        still = ComposeTwoChannels();
        break;
    case 4:
        still = ComposeFourChannels();
        break;
    default:
        return;
    }
    // A channel that closed, or shows no picture size, gives up quietly.
    if (still.Pixels.empty())
        return;
    HidePopupLists();
    const bool map = m_pMapDlg && m_pMapDlg->GetSafeHwnd();
    if (map)
        m_pMapDlg->ShowWindow(SW_HIDE);
    HBITMAP bitmap = CreateBitmap(still.Width, still.Height, 1, 32, still.Pixels.data());
    still = {};

    // The chooser starts in the home folder the first time, then where the user left it.
    static bool s_bChooserShown = false;
    const std::wstring home = morvel::UserHomeFolder();
    wchar_t file[MAX_PATH] = {};
    const CString name = m_strFileName.GetLength() > 4 ? m_strFileName.Left(m_strFileName.GetLength() - 4) : CString();
    wcsncpy(file, name.GetString(), MAX_PATH - 1);
    morvel::OPENFILENAMEW chooser {};
    chooser.hwndOwner = m_hWnd;
    chooser.lpstrFilter = L"JPG files (*.jpg)\0*.jpg;\0All Files (*.*)\0*.*;\0";
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = file;
    chooser.nMaxFile = MAX_PATH;
    chooser.lpstrTitle = L"Save JPEG File";
    chooser.lpstrDefExt = L"jpg";
    chooser.Flags = morvel::OFN_NOCHANGEDIR | morvel::OFN_HIDEREADONLY | morvel::OFN_OVERWRITEPROMPT;
    chooser.lpstrInitialDir = s_bChooserShown ? nullptr : home.c_str();
    s_bChooserShown = true;

    // The chooser is modal; the keyboard goes back where it was when it closes.
    const HWND focus = ::GetFocus();
    const BOOL chosen = bitmap && morvel::GetSaveFileNameW(&chooser);
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
    if (chosen) {
        CImage image;
        image.Attach(bitmap);
        bitmap = nullptr;
        const HRESULT saved = image.Save(file);
        if (FAILED(saved)) {
            TRACE_ERR_AT("CVeskPlayerDlg2::CaptureToJpeg", L"'%s' not saved (%#x)\n", file, static_cast<unsigned>(saved));
            ShowNotice(L"Capture Save Failed", TRUE);
        }
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (map && m_pMapDlg && m_pMapDlg->GetSafeHwnd())
        m_pMapDlg->ShowWindow(SW_SHOW);
}

void CVeskPlayerDlg2::BackupPlayedFile()
{
    HidePopupLists();
    if (m_nPlayState != PlayStatePlay && m_nPlayState != PlayStatePause)
        return;
    const bool wasPlaying = m_nPlayState == PlayStatePlay;
    MoviePause();
    BeginWaitCursor();
    Sleep(1000);
    const BackupResult result = BackupRecording(m_strPlayFile, m_nChannelCount);
    EndWaitCursor();
    if (result.Outcome != BackupOutcome::Copied) {
        // Earlier copies are intact; playback stops, and the notice tells why.
        OnBnClickedBtnMovieStop();
        ShowNotice(L"Backup Failed", TRUE);
        return;
    }
    if (wasPlaying)
        OnBnClickedBtnMoviePlay();
}
