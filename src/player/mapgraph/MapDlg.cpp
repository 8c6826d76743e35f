#include "MapDlg.h"

#include "AuxWindowSupport.h"
#include "MapServiceSettings.h"
#include "PackedDib.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemePath.h"
#include "ThemeStatic.h"
#include "net/ConnectedState.h"
#include "web/BrowserWindow.h"
#include "web/WebView.h"

#include <array>
#include <climits>
#include <cmath>

IMPLEMENT_DYNCREATE(CGoogle_map, CWnd)
IMPLEMENT_DYNAMIC(CMapDlg, CThemeDialog)

BEGIN_MESSAGE_MAP(CMapDlg, CThemeDialog)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOVING()
    ON_BN_CLICKED(IDC_MAP_BTN_EXIT, &CMapDlg::OnBnClickedBtnExit)
    ON_BN_CLICKED(IDC_MAP_BTN_FULL, &CMapDlg::OnBnClickedBtnFull)
    ON_BN_CLICKED(IDC_MAP_BTN_MIN, &CMapDlg::OnBnClickedBtnMin)
    ON_BN_CLICKED(IDC_MAP_BTN_SPEED, &CMapDlg::OnBnClickedBtnSpeed)
    ON_BN_CLICKED(IDC_MAP_BTN_REPOS, &CMapDlg::OnBnClickedBtnRepos)
    ON_BN_CLICKED(IDC_MAP_STATIC_LAT, &CMapDlg::OnBnClickedStaticLat)
    ON_MESSAGE(WM_USER_UPDATE_GPS_INFO, &CMapDlg::OnUpdateGpsInfo)
    ON_MESSAGE(WM_USER_REINIT_MAP, &CMapDlg::OnReinitMap)
    ON_MESSAGE(WM_USER_CLEAR_OVERLAYS, &CMapDlg::OnClearOverlays)
END_MESSAGE_MAP()

namespace {

// The browser's ready states as the page engine answers them.
constexpr int kReadyStateLoading = 1;
// A map picture larger than this many pixels a side is no picture anyone asked for.
constexpr int kMaxCaptureSide = 16384;
constexpr wchar_t kSpeedPad[] = L"                   ";

bool IsConnected()
{
    DWORD flags = 0;
    wchar_t name[260] {};
    return InternetGetConnectedStateExW(&flags, name, 260, 0) != FALSE;
}

CString ProgramPath()
{
    wchar_t path[MAX_PATH] {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Whole part by _wtof, the digits after the first '.' one tenth at a time: the same value
// whatever decimal point the locale would read.
double ReadDecimalText(const CString& text)
{
    const int dot = text.Find(L'.');
    const CString whole = dot < 0 ? text : text.Left(dot);
    double value = static_cast<double>(static_cast<long long>(_wtof(whole.GetString())));
    if (dot >= 0) {
        double fraction = 0;
        double scale = 1;
        for (int i = dot + 1; i < text.GetLength() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
            fraction = fraction * 10 + (text[i] - L'0');
            scale *= 10;
        }
        value += fraction / scale;
    }
    return value;
}

CString FormatDms(const CString& text, const wchar_t* format, wchar_t hemisphere)
{
    const double value = ReadDecimalText(text);
    const int degrees = static_cast<int>(value);
    const int minutes = static_cast<int>((value - degrees) * 60);
    const double seconds = ((value - degrees) * 60 - minutes) * 60;
    CString out;
    out.Format(format, degrees, minutes, seconds, hemisphere);
    return out;
}

bool OnTheGlobe(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
}

} // namespace

// ---- CGoogle_map ----

GUID CGoogle_map::GetClsid() { return { 0x8856F961, 0x340A, 0x11D0, { 0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2 } }; }

BOOL CGoogle_map::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void*)
{
    return CreateEx(0, morvel::web::kBrowserClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CGoogle_map::Navigate(LPCTSTR URL, const void*, const void*, const void*, const void*)
{
    if (morvel::web::WebView* view = View())
        view->Navigate(URL ? URL : L"");
}

morvel::web::WebView* CGoogle_map::View() const { return morvel::web::BrowserView(GetSafeHwnd()); }

// ---- CMapDlg ----

CMapDlg::CMapDlg(CWnd* pParent) : CThemeDialog(IDD, pParent) { m_bMapOnline = IsConnected(); }

CMapDlg::~CMapDlg() = default;

void CMapDlg::DoDataExchange(CDataExchange* pDX) { CThemeDialog::DoDataExchange(pDX); }

BOOL CMapDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* title = GetDlgItem(IDC_MAP_STATIC_TITLE))
        title->ModifyStyle(0, SS_NOTIFY);
    LoadSkin();
    CreateSkinControls();
    if (m_pStaticTitle)
        m_pStaticTitle->MoveWindow(0, 0, 370, 36);
    SetWindowText(L"MORVEL GPS");
    return TRUE;
}

void CMapDlg::LoadSkin()
{
    gf_LoadThemePath();
    LoadDialogSkin(L"DlgGps");
    player::MoveToPopupAnchor(*this);
    SetTransparentByColor(TRUE);
}

void CMapDlg::CreateSkinControls()
{
    m_pBtnExit = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MAP_BTN_EXIT, L"BtnExit"));
    m_pBtnMin = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MAP_BTN_MIN, L"BtnMin"));
    m_pBtnFull = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MAP_BTN_FULL, L"BtnFull"));
    m_pBtnSpeed = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MAP_BTN_SPEED, L"BtnSpeed"));
    m_pBtnRepos = dynamic_cast<CThemeButton*>(AddThemeCtrl(IDC_MAP_BTN_REPOS, L"BtnRepos"));
    m_pStaticTitle = dynamic_cast<CThemeStatic*>(AddThemeCtrl(IDC_MAP_STATIC_TITLE, L"StaticTitle"));
    m_pStaticLat = dynamic_cast<CThemeStatic*>(AddThemeCtrl(IDC_MAP_STATIC_LAT, L"StaticLat"));
    m_pStaticLong = dynamic_cast<CThemeStatic*>(AddThemeCtrl(IDC_MAP_STATIC_LONG, L"StaticLong"));
    m_pStaticLatValue = dynamic_cast<CThemeStatic*>(AddThemeCtrl(IDC_MAP_STATIC_LAT_VALUE, L"StaticLatValue"));
    m_pStaticLongValue = dynamic_cast<CThemeStatic*>(AddThemeCtrl(IDC_MAP_STATIC_LONG_VALUE, L"StaticLongValue"));
}

// ---- the browser ----

void CMapDlg::PlaceBrowser(int cx, int cy)
{
    // Sizes never go negative, however small the window.
    m_pGoogleMap->SetWindowPos(nullptr, 2, 36, std::max(cx - 6, 0), std::max(cy - 86, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMapDlg::ShowOfflinePage()
{
    m_bMapOnline = FALSE;
    CString path = ProgramPath();
    path = path.Left(path.ReverseFind(L'/') + 1) + L"GuiConfig/notconnect.htm";
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        TRACE_ERR_AT("CMapDlg::SetViewerPos", L"no offline page '%s'\n", path.GetString());
        path = L"about:blank";
    }
    // Every check while offline comes here; the page already showing is not loaded again.
    morvel::web::WebView* view = m_pGoogleMap->View();
    if (!view || view->Url() != path.GetString())
        m_pGoogleMap->Navigate(path);
    if (m_pStaticLatValue)
        m_pStaticLatValue->SetText(L"");
    if (m_pStaticLongValue)
        m_pStaticLongValue->SetText(L"");
    if (m_pBtnSpeed)
        m_pBtnSpeed->SetCaption(L"");
}

int CMapDlg::SetViewerPos(int, int, int cx, int cy)
{
    // The wait cursor shows for the whole run.
    BeginWaitCursor();
    const int result = PlaceAndNavigate(cx, cy);
    EndWaitCursor();
    return result;
}

int CMapDlg::PlaceAndNavigate(int cx, int cy)
{
    if (!m_pGoogleMap) {
        m_pGoogleMap = std::make_unique<CGoogle_map>();
        m_pGoogleMap->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), this, IDC_MAP_BROWSER);
        if (!m_pGoogleMap->GetSafeHwnd()) {
            TRACE_ERR_AT("CMapDlg::SetViewerPos", L"no browser control\n");
            return 0;
        }
        if (IsConnected()) {
            m_bMapOnline = TRUE;
            PlaceBrowser(cx, cy);
            CString url;
            if (m_nMapType == 0)
                url.Format(L"res://%s/%d%s", ProgramPath().GetString(), IDR_MAP_PAGE, MapPageQuery(ReadMapServiceSettings()).GetString());
            TRACE(L"Navigate '%s'\n", url.GetString());
            m_pGoogleMap->Navigate(url);
            m_bPageFitted = FALSE;
            return 1;
        }
        PlaceBrowser(cx, cy);
        ShowOfflinePage();
        return 0;
    }
    if (!m_pGoogleMap->GetSafeHwnd())
        return 0;
    PlaceBrowser(cx, cy);
    // Connected again while the offline page shows, the window stays offline: the connection
    // timer then hides it and the main window replaces it by one that shows the map.
    if (!IsConnected())
        ShowOfflinePage();
    return 0;
}

void CMapDlg::SetViewerPosToClient()
{
    CRect client;
    GetClientRect(&client);
    SetViewerPos(client.left, client.top, client.Width(), client.Height());
}

void CMapDlg::EnableCheckTimer(BOOL on)
{
    if (on)
        SetTimer(IDT_MAP_CHECK_CONNECTION, 1000, nullptr);
    else
        KillTimer(IDT_MAP_CHECK_CONNECTION);
}

// ---- positions ----

CString CMapDlg::CoordinateText(double value)
{
    CString text;
    text.Format(L"%lf", value);
    return text.Left(50);
}

void CMapDlg::SetGpsData(const ST_GPS_DATA* pData)
{
    if (!pData)
        return;
    if (!OnTheGlobe(pData->dLatitude, pData->dLongitude)) {
        TRACE_ERR_AT("CMapDlg::SetGpsData", L"dropped a position off the globe\n");
        return;
    }
    m_GpsData = *pData;
    const double latitude = m_GpsData.dLatitude;
    const double longitude = m_GpsData.dLongitude;
    if (m_bFirstData && !m_bMapOnline) {
        m_bSpeedKmh = TRUE;
        m_bFirstData = FALSE;
    }
    if (m_bMapOnline) {
        m_bSouth = latitude < 0;
        m_bWest = longitude < 0;
        m_szLatitude = CoordinateText(std::fabs(latitude));
        m_szLongitude = CoordinateText(std::fabs(longitude));
        m_dSpeed = m_GpsData.dSpeed;
    } else {
        m_szLatitude = m_szLongitude = CoordinateText(0.0);
        m_dSpeed = 0;
    }
    if (GetSafeHwnd())
        PostMessage(WM_USER_UPDATE_GPS_INFO, 0, 0);
}

void CMapDlg::NotifyMovieFileChange()
{
    if (m_bFollow)
        RequestReinit();
    else
        RequestRefresh();
}

void CMapDlg::NotifyPositionJump()
{
    if (m_bFollow && GetSafeHwnd())
        PostMessage(WM_USER_CLEAR_OVERLAYS, 0, 0);
    m_bRefresh = TRUE;
}

void CMapDlg::RequestReinit()
{
    if (GetSafeHwnd())
        PostMessage(WM_USER_REINIT_MAP, 0, 0);
}

LRESULT CMapDlg::OnUpdateGpsInfo(WPARAM, LPARAM)
{
    if (!IsConnected() || !m_bMapOnline)
        return 0;
    // The page's map element starts at a fixed size; the first update on the loaded page makes
    // it fill the browser, as a size change does.
    if (!m_bPageFitted && m_pGoogleMap && m_pGoogleMap->View() && m_pGoogleMap->View()->IsComplete())
        m_bPageFitted = TRUE, ChangeScreenScript();
    if (m_bRefresh) {
        if (m_nMapType == 0) {
            TRACE(L"call RefreshGoogleMapScript()\n");
            RefreshGoogleMapScript();
        } else {
            TRACE(L"call RefreshNaverMapScript()\n");
            RefreshNaverMapScript();
        }
        m_bRefresh = FALSE;
        return 0;
    }
    if (m_bFollow)
        m_nMapType == 0 ? UpdateMap1Script() : MoveMarkersScript();
    else
        m_nMapType == 0 ? UpdateMap2Script() : MoveMarkersPosFixedScript();
    ShowCoordinates();
    return 0;
}

LRESULT CMapDlg::OnReinitMap(WPARAM, LPARAM)
{
    if (!IsConnected())
        return 0;
    if (m_nMapType == 0) {
        TRACE(L"call ReinitMapScript()\n");
        if (m_bMapOnline)
            ExecuteJScript(L"refreshMap()");
    } else {
        TRACE(L"call RefreshNaverMapScript()\n");
        if (m_bMapOnline)
            ExecuteJScript(L"DeleteMovePath()");
    }
    return 0;
}

LRESULT CMapDlg::OnClearOverlays(WPARAM, LPARAM)
{
    if (m_bMapOnline && IsConnected()) {
        TRACE(L"call clearOverlays()\n");
        ExecuteJScript(L"clearOverlays()");
    }
    return 0;
}

// ---- displays ----

CString CMapDlg::FormatLatitude(const CString& text, BOOL south)
{
    return FormatDms(text, L"%02d \u00B0 %02d'%.2lf\" %c", south ? L'S' : L'N');
}

CString CMapDlg::FormatLongitude(const CString& text, BOOL west)
{
    return FormatDms(text, L"%03d \u00B0 %02d'%.2lf\" %c", west ? L'W' : L'E');
}

CString CMapDlg::FormatSpeed(double speed, BYTE unit, BOOL kmh)
{
    double shown = 0;
    const wchar_t* name = nullptr;
    if (unit == GPS_SPEED_KMH) {
        shown = kmh ? speed : KmToMile(speed);
        name = kmh ? L"km/h" : L"Mile";
    } else if (unit == GPS_SPEED_MILE) {
        shown = kmh ? MileToKm(speed) : speed;
        name = kmh ? L"km/h" : L"Mile";
    }
    // Cards hold any bytes: a speed that is no integer shows nothing.
    if (!name || !std::isfinite(shown) || shown <= static_cast<double>(INT_MIN) - 1 || shown >= static_cast<double>(INT_MAX) + 1.0)
        return CString();
    CString text;
    text.Format(L"%s%d %s", kSpeedPad, static_cast<int>(shown), name);
    return text;
}

void CMapDlg::ShowCoordinates()
{
    if (m_pStaticLatValue) {
        m_pStaticLatValue->SetText(FormatLatitude(m_szLatitude, m_bSouth));
        m_pStaticLatValue->SetFontSize(13);
    }
    if (m_pStaticLongValue) {
        m_pStaticLongValue->SetText(FormatLongitude(m_szLongitude, m_bWest));
        m_pStaticLongValue->SetFontSize(13);
    }
    if (m_pBtnSpeed) {
        m_pBtnSpeed->SetCaption(FormatSpeed(m_dSpeed, m_GpsData.bySpeedUnit, m_bSpeedKmh));
        m_pBtnSpeed->SetFontHoverColor(RGB(208, 208, 208));
        m_pBtnSpeed->SetFontPressedColor(RGB(255, 119, 0));
    }
}

// ---- scripts ----

int CMapDlg::ExecuteJScript(const CString& script)
{
    morvel::web::WebView* view = m_pGoogleMap ? m_pGoogleMap->View() : nullptr;
    if (!view) {
        TRACE_ERR_AT("CMapDlg::ExecuteJScript", L"GetControlUnknown() == NULL\n");
        return 0;
    }
    if (!view->IsComplete()) {
        TRACE_ERR_AT("CMapDlg::ExecuteJScript", L"get_ReadyState=%d\n", kReadyStateLoading);
        return 0;
    }
    CString wrapped;
    wrapped.Format(L"try {%s;} catch (e) {}", script.GetString());
    if (!view->RunScript(wrapped.GetString())) {
        TRACE_ERR_AT("CMapDlg::ExecuteJScript", L"execScript error: %#x\n", 0x80004005u);
        return 0;
    }
    return 1;
}

CString CMapDlg::PositionCall(const wchar_t* function) const
{
    const CString lat = m_szLatitude.IsEmpty() ? CString(L"0.0") : m_szLatitude;
    const CString lon = m_szLongitude.IsEmpty() ? CString(L"0.0") : m_szLongitude;
    CString call;
    call.Format(L"%s('%s%s', '%s%s')", function, m_bSouth ? L"-" : L"", lat.GetString(), m_bWest ? L"-" : L"", lon.GetString());
    return call;
}

CString CMapDlg::UnsignedCall(const wchar_t* function) const
{
    CString call;
    call.Format(L"%s('%s','%s')", function, m_szLatitude.IsEmpty() ? L"0.0" : m_szLatitude.GetString(),
        m_szLongitude.IsEmpty() ? L"0.0" : m_szLongitude.GetString());
    return call;
}

void CMapDlg::InitializeMapScript()
{
    if (m_bMapOnline)
        ExecuteJScript(L"initialize()");
}

void CMapDlg::RefreshGoogleMapScript()
{
    if (m_bMapOnline)
        ExecuteJScript(L"refreshMap()");
}

void CMapDlg::RefreshNaverMapScript()
{
    if (m_bMapOnline)
        ExecuteJScript(L"DeleteMovePath()");
}

void CMapDlg::UpdateMap1Script()
{
    if (m_bMapOnline)
        ExecuteJScript(PositionCall(L"updateMap1"));
}

void CMapDlg::UpdateMap2Script()
{
    if (m_bMapOnline)
        ExecuteJScript(PositionCall(L"updateMap2"));
}

void CMapDlg::MoveMarkersScript()
{
    if (m_bMapOnline)
        ExecuteJScript(UnsignedCall(L"MoveMarkers"));
}

void CMapDlg::MoveMarkersPosFixedScript()
{
    if (m_bMapOnline)
        ExecuteJScript(UnsignedCall(L"MoveMarkersPosFixed"));
}

void CMapDlg::SetCenterScript(const CString& lat, const CString& lon)
{
    if (!m_bMapOnline)
        return;
    CString call;
    call.Format(L"setCenter('%s', '%s')", lat.GetString(), lon.GetString());
    if (ExecuteJScript(call))
        m_bFirstData = FALSE;
}

void CMapDlg::ChangeScreenScript()
{
    if (!m_bMapOnline)
        return;
    CRect client;
    GetClientRect(&client);
    CString call;
    if (m_nMapType == 0)
        call.Format(L"change_screen('%d', '%d')", client.Width() - 5, client.Height() - 89);
    else
        call.Format(L"oMap.setSize(new nhn.api.map.Size(%d , %d))", client.Width() - 3, client.Height() - 85);
    ExecuteJScript(call);
}

// ---- buttons, timer, moving, keys ----

void CMapDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_MAP_CHECK_CONNECTION) {
        if (!IsConnected()) {
            SetViewerPosToClient();
            m_bMapOnline = FALSE;
        } else if (!m_bMapOnline) {
            // The offline page shows while the computer is connected again: the main window
            // replaces this window by a new one.
            ShowWindow(SW_HIDE);
        }
    } else {
        SetViewerPosToClient();
    }
    CThemeDialog::OnTimer(nIDEvent);
}

void CMapDlg::OnBnClickedBtnRepos()
{
    m_bFollow = !m_bFollow;
    if (m_pBtnRepos)
        m_pBtnRepos->SetBackImage(GetImageFilePath(m_bFollow ? L"GPS_BTN_REPOS.bmp" : L"GPS_BTN_REPOS1.bmp"));
}

void CMapDlg::OnBnClickedBtnSpeed() { m_bSpeedKmh = !m_bSpeedKmh; }

void CMapDlg::OnBnClickedBtnMin() { MinimizeDialog(); }

void CMapDlg::OnBnClickedStaticLat() { }

void CMapDlg::OnBnClickedBtnFull()
{
    if (IsZoomed()) {
        if (m_pBtnFull)
            m_pBtnFull->SetBackImage(GetImageFilePath(L"GPS_BTN_FULLSCREEN.bmp"));
        ToggleMaximize();
        SetViewerPosToClient();
        if (m_bMapOnline)
            ChangeScreenScript();
        return;
    }
    SetRedraw(FALSE);
    Invalidate();
    if (m_pBtnFull)
        m_pBtnFull->SetBackImage(GetImageFilePath(L"GPS_BTN_RETURNSCREEN.bmp"));
    ToggleMaximize();
    SetViewerPosToClient();
    if (m_bMapOnline)
        ChangeScreenScript();
    Invalidate(FALSE);
    SetRedraw(TRUE);
}

void CMapDlg::OnBnClickedBtnExit()
{
    if (auto* owner = dynamic_cast<IMapWindowOwner*>(AfxGetMainWnd()))
        owner->SetMapEnabled(FALSE);
    KillTimer(IDT_MAP_CHECK_CONNECTION);
    CloseDialog();
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->PostMessage(WM_COMMAND, ID_DELETE_MAP_DLG, 0);
}

void CMapDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_ptGrip = point;
    TRACE(L"grip %d,%d\n", point.x, point.y);
    if (IsZoomed())
        return;
    CThemeDialog::OnLButtonDown(nFlags, point);
    player::BeginCaptionDrag(*this, point);
}

void CMapDlg::OnMoving(UINT fwSide, LPRECT pRect)
{
    CThemeDialog::OnMoving(fwSide, pRect);
    player::SnapMovingWindow(*this, m_ptGrip, pRect);
}

BOOL CMapDlg::PreTranslateMessage(MSG* pMsg)
{
    if (player::FilterAuxWindowKeys(*this, *pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- capture ----

BYTE* CMapDlg::CaptureMapImage(int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || cx > kMaxCaptureSide || cy > kMaxCaptureSide)
        return nullptr;
    morvel::web::WebView* view = m_pGoogleMap ? m_pGoogleMap->View() : nullptr;
    if (!view)
        return nullptr;
    const morvel::web::PagePicture page = view->Snapshot(5000);
    if (page.width <= 0 || page.height <= 0)
        return nullptr;

    CClientDC windowDc(this);
    CDC memory;
    memory.CreateCompatibleDC(&windowDc);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&windowDc, cx, cy);
    CBitmap* old = memory.SelectObject(&picture);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = page.width;
    info.bmiHeader.biHeight = -page.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    memory.SetStretchBltMode(HALFTONE);
    StretchDIBits(memory.GetSafeHdc(), 0, 0, cx, cy, 0, 0, page.width, page.height, page.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    memory.SelectObject(old);

    const std::vector<BYTE> dib = DIBFromBitmap(static_cast<HBITMAP>(picture.GetSafeHandle()), 32);
    if (dib.empty())
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    auto* bytes = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (!bytes)
        return nullptr;
    std::copy(dib.begin(), dib.end(), bytes);
    return bytes;
}

// ---- skin ----

void CMapDlg::ReloadSkin()
{
    LoadFrameImages();
    ReloadControlImages();
    if (!g_strThemePath.IsEmpty() && m_pBtnRepos)
        m_pBtnRepos->SetBackImage(g_strThemePath + (m_bFollow ? L"GPS_BTN_REPOS.bmp" : L"GPS_BTN_REPOS1.bmp"));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CMapDlg::LoadFrameImages()
{
    gf_LoadThemePath();
    SetImagePath(g_strThemePath);
    SetConfigPath(g_strThemePath);
    SetSection(L"DlgGps");
    int resize = 0;
    GetConfigValue(L"DlgGps", L"Dlg(Resize)", &resize);
    if (resize == 1) {
        static const std::array<const wchar_t*, kFramePieces> kKeys { L"Dlg(TopLeft)", L"Dlg(TopMiddle)", L"Dlg(TopRight)",
            L"Dlg(TopLogo)", L"Dlg(MiddleLeft)", L"Dlg(MiddleVideo)", L"Dlg(MiddleLogo)", L"Dlg(MiddleCenter)", L"Dlg(MiddleRight)",
            L"Dlg(MiddleFileList)", L"Dlg(SeekLeft)", L"Dlg(SeekMiddle)", L"Dlg(SeekRight)", L"Dlg(BottomLeft)", L"Dlg(BottomMiddle)",
            L"Dlg(BottomRight)", L"Dlg(MiniVideo)" };
        std::array<CString, kFramePieces> names;
        for (size_t i = 0; i < kKeys.size(); ++i)
            GetConfigImage(L"DlgGps", kKeys[i], &names[i]);
        SetFrameImages(names);
        return;
    }
    CString back;
    if (GetConfigImage(L"DlgGps", L"Dlg(Back)", &back) > 0)
        SetBackImageOnFocus(back);
}

void CMapDlg::ReloadControlImages()
{
    const std::pair<CThemeButton*, const wchar_t*> buttons[] = { { m_pBtnExit, L"BtnExit" }, { m_pBtnMin, L"BtnMin" },
        { m_pBtnFull, L"BtnFull" }, { m_pBtnRepos, L"BtnRepos" }, { m_pBtnSpeed, L"BtnSpeed" } };
    for (const auto& [button, name] : buttons)
        if (button)
            LoadButtonBackImage(button, name);
    const std::pair<CThemeStatic*, const wchar_t*> labels[] = { { m_pStaticTitle, L"StaticTitle" }, { m_pStaticLat, L"StaticLat" },
        { m_pStaticLong, L"StaticLong" }, { m_pStaticLatValue, L"StaticLatValue" }, { m_pStaticLongValue, L"StaticLongValue" } };
    for (const auto& [label, name] : labels) {
        if (!label)
            continue;
        LoadStaticBackImage(label, name);
        label->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}
