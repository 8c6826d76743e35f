// Positions to the map window and G-sensor samples to the graph window, from the recording's
// metadata track or from the user-data records of its video stream; the metadata track wins.
// The main window creates both windows and deletes them when they close.
#include "VeskPlayerDlg2.h"

#include "GpsData.h"
#include "GraphDlg.h"
#include "KGPSData.h"
#include "MapDlg.h"
#include "PopupSwitches.h"
#include "ThemePath.h"
#include "net/ConnectedState.h"

#include <array>
#include <cmath>
#include <cstring>

// Null stands for both no window and a window of another type, so callers need a single test.
CMapDlg* CVeskPlayerDlg2::MapDlg() const { return dynamic_cast<CMapDlg*>(m_pMapDlg); }
CGraphDlg* CVeskPlayerDlg2::GraphDlg() const { return dynamic_cast<CGraphDlg*>(m_pGraphDlg); }

int CVeskPlayerDlg2::IsInternetConnected()
{
    DWORD flags = 0;
    wchar_t name[260] = {};
    return InternetGetConnectedStateExW(&flags, name, 260, 0) ? 1 : 0;
}

namespace {

// Keeps the window's size and puts its left edge at the main window's client right edge (its
// right edge there in full-screen mode), its top or bottom level with the client area's.
void PlaceBesideClient(CWnd& main, CWnd& window, bool fullScreen, bool alignBottom)
{
    // The client rectangle starts at 0,0, so it is converted to screen coordinates, in which
    // SetWindowPos places a window without a parent.
    CRect client;
    main.GetClientRect(&client);
    main.ClientToScreen(&client);
    CRect own;
    window.GetWindowRect(&own);
    // With the client's right edge at 1920 and a window 400 wide, x is 1520 in full-screen mode,
    // inside the screen, and 1920 otherwise.
    const int x = fullScreen ? client.right - own.Width() : client.right;
    const int y = alignBottom ? client.bottom - own.Height() : client.top;
    window.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// Both sources end here: UpdateGpsFromFile with a record it builds, OnUserGpsData with one from
// the video stream. The map window is created at the first position rather than when the recording
// opens.
void CVeskPlayerDlg2::ProcessGPSData(const ST_GPS_DATA* record)
{
    // A position has arrived, so the pending timer is stopped; the zero marks it as not running
    // and keeps it from being killed twice.
    if (m_nNoGpsTimer != 0) {
        KillTimer(m_nNoGpsTimer);
        m_nNoGpsTimer = 0;
    }
    if (m_bGpsPopup && m_bMapEnabled && !m_pMapDlg) {
        TRACE(L"Create CMapDlg\n");
        // The local pointer owns the window until release, so a failed Create frees it and leaves
        // m_pMapDlg null; the next position tries again.
        auto map = std::make_unique<CMapDlg>();
        map->SetMapType(0);
        if (!map->Create(CMapDlg::IDD, nullptr)) {
            TRACE_ERR_AT("CVeskPlayerDlg2::ProcessGPSData", L"map window not created\n");
            return;
        }
        CRect client;
        map->GetClientRect(&client);
        map->SetViewerPos(client.left, client.top, client.Width(), client.Height());
        PlaceBesideClient(*this, *map, m_bDlgFullScreenMode != FALSE, false);
        map->ShowWindow(SW_SHOW);
        if (IsInternetConnected() == 1)
            map->InitializeMapScript();
        if (map->m_bMapOnline)
            map->EnableCheckTimer(TRUE);
        // From here on the member owns the window, and OnDeleteMapDlg deletes it.
        m_pMapDlg = map.release();
    }
    if (CMapDlg* map = MapDlg()) {
        // Cleared only when a map window exists, so a change that happens without one is still
        // reported to the next window. The map hears of the change before it gets the new file's
        // first position.
        if (m_bMovieFileChanged) {
            m_bMovieFileChanged = FALSE;
            map->NotifyMovieFileChange();
        }
        map->SetGpsData(record);
    }
}

void CVeskPlayerDlg2::UpdateGpsFromFile()
{
    if (!m_pGpsData || !m_pPlayer)
        return;
    const int frames = m_pGpsData->GetFrameCount();
    // The position is a fraction of the recording: 0.5 with 600 frames asks for frame 300.
    const double position = m_pPlayer->GetPosition(0);
    // At the end the position is -1: no frame, nothing sent.
    const int frame = static_cast<int>(position * frames);
    GPSRecord fix;
    if (!m_pGpsData->GetGPS(frame, fix))
        return;
    // The braces zero the fields that are not set below, so the map never reads leftover memory.
    ST_GPS_DATA record {};
    record.byFix = 1;
    record.bySpeedUnit = GPS_SPEED_KMH;
    record.dLatitude = fix.latitude;
    record.dLongitude = fix.longitude;
    record.dSpeed = fix.speed;
    ProcessGPSData(&record);
}

// Returns -1 when the payload is dropped or its sample cannot be stored or timed, and 0 otherwise,
// including when the record is deliberately ignored.
LRESULT CVeskPlayerDlg2::OnUserGpsData(WPARAM wParam, LPARAM)
{
    const int length = static_cast<int>(wParam);
    if (length <= 0 || !m_pPlayer)
        return -1;
    // The engine keeps at most kSeiBufferBytes of a payload.
    const size_t kept = std::min<size_t>(static_cast<size_t>(length), kSeiBufferBytes);
    std::array<BYTE, kSeiBufferBytes> payload {};
    m_pPlayer->CopySeiData(static_cast<int>(kept), payload.data());
    // A size byte beyond the length, or a record too short to hold the position, is dropped.
    const std::optional<SeiRecord> record = ParseSeiRecord(payload.data(), kept);
    if (!record)
        return -1;
    // One frame in the metadata track is enough to ignore both the position and the G sample of
    // this record.
    if (m_pGpsData && m_pGpsData->GetFrameCount() > 0) {
        TRACE_ERR_AT("CVeskPlayerDlg2::OnUserGpsData", L"GPS DATA in SEI was ignored due to GPS DATA in udat\n");
        return 0;
    }
    if (record->Fix) {
        // The record holds the position as raw bytes; copying them into a real structure avoids
        // any alignment trouble that a pointer cast could bring.
        ST_GPS_DATA gps;
        std::memcpy(&gps, record->Gps.data(), sizeof gps);
        ProcessGPSData(&gps);
    }
    CGraphDlg* graph = GraphDlg();
    if (!graph)
        return 0;
    // One value out of range drops the whole sample, so the three axes stay in step.
    if (!IsStorableG(record->GX) || !IsStorableG(record->GY) || !IsStorableG(record->GZ))
        return 0;
    if (!m_SeiSamples.Add(record->GX, record->GY, record->GZ))
        return -1;
    double now = m_pPlayer->GetCurrentTime(0);
    if (now < 0)
        return -1;
    // Snaps to the full play time near the end, because the cast below cuts off the fraction: at
    // 59.9 of 60.0 seconds the graph gets 60, not 59.
    if (std::fabs(now - m_fPlayTime) <= 0.2)
        now = m_fPlayTime;
    AttachSeiSamples(static_cast<int>(now));
    return 0;
}

// Hands over the arrays together with the current second. It must run again after a reset, since
// the graph would otherwise hold the former arrays; without a graph window it does nothing.
void CVeskPlayerDlg2::AttachSeiSamples(int current)
{
    if (CGraphDlg* graph = GraphDlg())
        graph->AttachSamples(m_SeiSamples.X(), m_SeiSamples.Y(), m_SeiSamples.Z(), m_SeiSamples.Capacity(), current);
}

void CVeskPlayerDlg2::MarkSeiSamplesAfterSeek(double seconds)
{
    // A source of 0 or more means the graph draws from the metadata track, so the stream's samples
    // need no mark.
    if (!m_pGraphDlg || m_nGpsSource >= 0)
        return;
    // The count and the marks stay inside the arrays, whatever the second.
    m_SeiSamples.SeekTo(static_cast<int>(seconds));
}

// Ends in one of three ways: with the popup switched off an open graph is deleted, with a duration
// under one second things stay as they are, and otherwise a graph exists and is set to restart.
void CVeskPlayerDlg2::CreateGraphDlg()
{
    m_SeiSamples.SeekTo(0);
    if (!ReadGraphPopup()) {
        if (m_pGraphDlg) {
            if (m_pGraphDlg->GetSafeHwnd())
                m_pGraphDlg->DestroyWindow();
            delete m_pGraphDlg;
            m_pGraphDlg = nullptr;
        }
        return;
    }
    const int duration = m_pPlayer ? static_cast<int>(m_pPlayer->GetDuration(0)) : 0;
    if (duration < 1)
        return;
    CGraphDlg* graph = GraphDlg();
    if (graph) {
        TRACE(L"CreateGraphDlg [%d] Exist GraphDlg\n", duration);
    } else {
        auto created = std::make_unique<CGraphDlg>();
        if (!created->Create(CGraphDlg::IDD, nullptr)) {
            TRACE_ERR_AT("CVeskPlayerDlg2::CreateGraphDlg", L"graph window not created\n");
            return;
        }
        PlaceBesideClient(*this, *created, m_bDlgFullScreenMode != FALSE, true);
        // It opens by itself at a play: the keyboard stays with the main window.
        created->ShowWindow(SW_SHOWNOACTIVATE);
        graph = created.release();
        m_pGraphDlg = graph;
    }
    // Done for a new and a reused window alike; InitGraphData sizes the sample arrays by
    // m_nTotalSeconds right after this.
    graph->m_bRestart = TRUE;
    graph->m_nTotalSeconds = duration;
}

// Sources 0 to 3 draw from the metadata track (mode 1), -1 from the stream's records (mode 0); any
// other value sets mode -1 and returns -1.
int CVeskPlayerDlg2::InitGraphData(int source)
{
    if (!m_pPlayer || static_cast<int>(m_pPlayer->GetDuration(0)) < 0) {
        TRACE_ERR_AT("CVeskPlayerDlg2::InitGraphData", L"Duration Value Error\n");
        return -1;
    }
    CreateGraphDlg();
    CGraphDlg* graph = GraphDlg();
    // Not an error: the popup may be switched off or the recording shorter than a second.
    if (!graph)
        return 0;
    if (source >= 0 && source <= 3) {
        graph->m_nMode = 1;
        LoadGraphSamples();
        return 0;
    }
    if (source == -1) {
        graph->m_nMode = 0;
        m_SeiSamples.Reset(graph->m_nTotalSeconds);
        // The graph never keeps the arrays that went with the reset.
        AttachSeiSamples(0);
        return 0;
    }
    graph->m_nMode = -1;
    return -1;
}

void CVeskPlayerDlg2::LoadGraphSamples()
{
    const int frames = m_pGpsData ? m_pGpsData->GetFrameCount() : 0;
    // The graph gets one sample fewer than there are frames, so at least 2 frames are needed: 1801
    // frames give 1800 samples. UpdateGraphPosition counts the same way, and the two must agree.
    if (frames - 1 < 1) {
        TRACE(L"[%d] nFrmCnt = %d\n", __LINE__, frames);
        return;
    }
    CGraphDlg* graph = GraphDlg();
    if (!graph)
        return;
    graph->AllocSamples(static_cast<unsigned>(frames - 1));
    // The window is looked up again on every pass, so the loop stops if the member becomes null
    // instead of using a stale pointer.
    for (int i = 0; i < frames - 1 && GraphDlg(); ++i) {
        float x = 0, y = 0, z = 0;
        // A frame that cannot be read is stored as zeros rather than skipped, which keeps sample i
        // matched to frame i.
        if (!m_pGpsData->GetGSensor(i, x, y, z))
            x = y = z = 0;
        graph->SetSample(i, x, y, z);
    }
}

// The window is destroyed before its object is deleted, and the null pointer lets ProcessGPSData
// create a new one later.
void CVeskPlayerDlg2::OnDeleteMapDlg()
{
    TRACE(L"delete m_pMapDlg\n");
    if (m_pMapDlg) {
        if (m_pMapDlg->GetSafeHwnd())
            m_pMapDlg->DestroyWindow();
        delete m_pMapDlg;
        m_pMapDlg = nullptr;
    }
}

// Once the pointer is null, the sample and drawing methods do nothing until CreateGraphDlg makes
// another window.
void CVeskPlayerDlg2::OnDeleteGraphDlg()
{
    TRACE(L"delete m_pGraphDlg\n");
    if (m_pGraphDlg) {
        if (m_pGraphDlg->GetSafeHwnd())
            m_pGraphDlg->DestroyWindow();
        delete m_pGraphDlg;
        m_pGraphDlg = nullptr;
    }
}

// Moves the graph to the present time: by second for the stream's records, by fraction of the play
// time for the metadata track.
void CVeskPlayerDlg2::UpdateGraphPosition()
{
    CGraphDlg* graph = GraphDlg();
    if (!graph)
        return;
    const int now = static_cast<int>(m_fNowTime);
    if (m_nGpsSource == -1) {
        AttachSeiSamples(now);
        graph->DrawGraph();
    } else if (m_nGpsSource >= 0 && m_nGpsSource <= 3) {
        const int frames = m_pGpsData ? m_pGpsData->GetFrameCount() - 1 : 0;
        if (frames < 1) {
            TRACE_ERR_AT("CVeskPlayerDlg2::UpdateGraphPosition", L"[%d] Header Type but Error\n", __LINE__);
            return;
        }
        // The test avoids a division by zero while the play time is unknown; at 30 of 120 seconds
        // the fraction is 0.25.
        const float fraction = m_fPlayTime > 0 ? static_cast<float>(m_fNowTime / m_fPlayTime) : 0.0f;
        graph->SetPosition(fraction, frames, now);
        graph->DrawGraph();
    } else {
        TRACE_ERR_AT("CVeskPlayerDlg2::UpdateGraphPosition", L"[%d] Error\n", __LINE__);
    }
}
