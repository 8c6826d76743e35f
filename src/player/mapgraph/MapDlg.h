// CMapDlg: the map window. Its browser control shows the map page (resource 180), on which the
// window draws the vehicle's position as a marker and its path as a track by calling the page's
// script functions; below the map it shows latitude and longitude in degrees, minutes and
// seconds and the speed in km/h or miles. A skinned modeless dialog on template 145, skin
// section "DlgGps". Without an internet connection it shows the offline page
// "GuiConfig/notconnect.htm" beside the program instead, with empty displays.
//
// The main window creates it on a recording's first fix, feeds it a position a second and tells
// it when the recording changes (NotifyMovieFileChange) or the position jumps
// (NotifyPositionJump); in follow mode the map centres on every position.
#pragma once

#include "GpsData.h"
#include "SettingDlgHost.h"
#include "ThemeDialog.h"

#include <memory>

namespace morvel::web {
class WebView;
}

class CThemeButton;
class CThemeStatic;

inline constexpr UINT WM_USER_UPDATE_GPS_INFO = WM_USER + 10;
inline constexpr UINT WM_USER_REINIT_MAP = WM_USER + 11;
inline constexpr UINT WM_USER_CLEAR_OVERLAYS = WM_USER + 12;
// Posted to the main window when the map closes; the main window deletes it.
inline constexpr UINT ID_DELETE_MAP_DLG = 5648;
inline constexpr UINT_PTR IDT_MAP_CHECK_CONNECTION = 20;

// The browser control that shows the map page.
class CGoogle_map : public CWnd {
    DECLARE_DYNCREATE(CGoogle_map)

public:
    static GUID GetClsid();
    // A browser window at `rect` in `pParentWnd`; the class name and context are not used.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
        void* pContext = nullptr) override;
    // Flags, target frame, post data and headers are not supported; the system passes none.
    void Navigate(LPCTSTR URL, const void* Flags = nullptr, const void* TargetFrameName = nullptr, const void* PostData = nullptr,
        const void* Headers = nullptr);
    // The page engine; null without a window.
    morvel::web::WebView* View() const;
};

class CMapDlg : public CThemeDialog, public ISettingMapWindow {
    DECLARE_DYNAMIC(CMapDlg)

public:
    static constexpr UINT IDD = 145;

    explicit CMapDlg(CWnd* pParent = nullptr);
    ~CMapDlg() override;

    void SetMapType(int type) { m_nMapType = type; }
    // Creates the browser on the first call, places it in the client area cx x cy and shows
    // the map page (connected) or the offline page. 1 after navigating a new browser to the map.
    int SetViewerPos(int x, int y, int cx, int cy);
    void InitializeMapScript();
    void EnableCheckTimer(BOOL on);
    void NotifyMovieFileChange();
    void NotifyPositionJump();
    void RequestReinit();
    void RequestRefresh() { m_bRefresh = TRUE; }
    // A record whose position is not finite or not on the globe is dropped (traced).
    void SetGpsData(const ST_GPS_DATA* pData);
    // The page as a packed 32-bit DIB of cx x cy in a locked global block the caller frees;
    // null without a page picture or for a size that is not positive or absurdly large.
    BYTE* CaptureMapImage(int cx, int cy);
    void ReloadSkin();

    // What the settings dialog's OK and Cancel drive.
    void ReloadMapSkin() override { ReloadSkin(); }
    void ShowMapWindow() override { ShowWindow(SW_SHOW); }
    void ExitMapWindow() override { OnBnClickedBtnExit(); }

    afx_msg void OnBnClickedBtnExit();

    static double KmToMile(double km) { return km * 0.621371; }
    static double MileToKm(double mile) { return mile * 1.609344; }
    // The displays' texts: "%02d ° %02d'%.2lf\" N" (three degree digits for a longitude),
    // read from the "%lf" text of the absolute value whatever the locale's decimal point.
    static CString FormatLatitude(const CString& text, BOOL south);
    static CString FormatLongitude(const CString& text, BOOL west);
    // 19 spaces and the truncated speed with its unit; empty for an unknown unit or a speed
    // that is no integer.
    static CString FormatSpeed(double speed, BYTE unit, BOOL kmh);
    // The "%lf" text of a value with '.' as its decimal point.
    static CString CoordinateText(double value);

    // Read directly by the main window.
    std::unique_ptr<CGoogle_map> m_pGoogleMap;
    BOOL m_bMapOnline { FALSE };

    // Read by tests.
    BOOL IsFollowing() const { return m_bFollow; }
    BOOL IsRefreshPending() const { return m_bRefresh; }
    BOOL IsSpeedKmh() const { return m_bSpeedKmh; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    afx_msg void OnBnClickedBtnFull();
    afx_msg void OnBnClickedBtnMin();
    afx_msg void OnBnClickedBtnSpeed();
    afx_msg void OnBnClickedBtnRepos();
    afx_msg void OnBnClickedStaticLat();
    afx_msg LRESULT OnUpdateGpsInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReinitMap(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClearOverlays(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LoadSkin();
    void CreateSkinControls();
    void LoadFrameImages();
    void ReloadControlImages();
    void ShowCoordinates();
    void ShowOfflinePage();
    void PlaceBrowser(int cx, int cy);
    int PlaceAndNavigate(int cx, int cy);
    void SetViewerPosToClient();
    int ExecuteJScript(const CString& script);
    void RefreshGoogleMapScript();
    void RefreshNaverMapScript();
    void UpdateMap1Script();
    void UpdateMap2Script();
    void MoveMarkersScript();
    void MoveMarkersPosFixedScript();
    void SetCenterScript(const CString& lat, const CString& lon);
    void ChangeScreenScript();
    // "name('lat', 'lon')" with the signs of south and west, empty texts as "0.0".
    CString PositionCall(const wchar_t* function) const;
    // "name('lat','lon')" without signs, for the other map type.
    CString UnsignedCall(const wchar_t* function) const;

    ST_GPS_DATA m_GpsData {};
    BOOL m_bRefresh { FALSE };
    BOOL m_bFollow { TRUE };
    CPoint m_ptGrip { 0, 0 };
    BOOL m_bSpeedKmh { TRUE };
    CString m_szLatitude { L"0.0" };
    CString m_szLongitude { L"0.0" };
    double m_dSpeed { 0 };
    int m_nMapType { 0 };
    CThemeButton* m_pBtnExit { nullptr };
    CThemeButton* m_pBtnMin { nullptr };
    CThemeButton* m_pBtnFull { nullptr };
    CThemeButton* m_pBtnSpeed { nullptr };
    CThemeButton* m_pBtnRepos { nullptr };
    CThemeStatic* m_pStaticTitle { nullptr };
    CThemeStatic* m_pStaticLat { nullptr };
    CThemeStatic* m_pStaticLong { nullptr };
    CThemeStatic* m_pStaticLatValue { nullptr };
    CThemeStatic* m_pStaticLongValue { nullptr };
    BOOL m_bFirstData { TRUE };
    BOOL m_bSouth { FALSE };
    BOOL m_bWest { FALSE };
    // The page's map element has been sized to the browser since the page was loaded.
    BOOL m_bPageFitted { FALSE };
};
