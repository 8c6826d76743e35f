/*
 * Builds and tears down the player's main dialog. The constructor creates the player and GPS
 * objects; OnInitDialog binds the controls, loads the skin, sets up the play list and the player's
 * windows, and only then loads the saved settings and last folder; the destructor frees what is
 * left. The message map routes buttons, sliders and window messages to their handlers. The
 * engine's callback runs on an engine thread and reaches the dialog through a posted message.
 */
#include "VeskPlayerDlg2.h"

#include "FFMpegPlayer.h"
#include "GraphDlg.h"
#include "MapDlg.h"
#include "KGPSData.h"
#include "PlayerSettings.h"
#include "ResourceIds.h"
#include "ThemePath.h"
#include "ThemeSlider.h"

#include <opencv2/core/mat.hpp>

IMPLEMENT_DYNAMIC(CVeskPlayerDlg2, CThemeDialog)

// The plain dialog's map is the base: the skin framework's handlers run only where a handler
// here calls them.
BEGIN_MESSAGE_MAP(CVeskPlayerDlg2, CDialog)
    ON_BN_CLICKED(IDC_BTN_EXIT, &CVeskPlayerDlg2::OnBnClickedBtnExit)
    ON_BN_CLICKED(IDC_BTN_MIN, &CVeskPlayerDlg2::OnBnClickedBtnMin)
    ON_BN_CLICKED(IDC_BTN_SETTINGS, &CVeskPlayerDlg2::OnBnClickedBtnSettings)
    ON_MESSAGE(WM_USER_SETTING_DLG_CLOSED, &CVeskPlayerDlg2::OnSettingDlgClosed)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_MOVING()
    ON_WM_GETMINMAXINFO()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    // Playback.
    ON_BN_CLICKED(IDC_BTN_MOVIE_PLAY, &CVeskPlayerDlg2::OnBnClickedBtnMoviePlay)
    ON_BN_CLICKED(IDC_BTN_MOVIE_STOP, &CVeskPlayerDlg2::OnBnClickedBtnMovieStop)
    ON_BN_CLICKED(IDC_BTN_MOVIE_PREV, &CVeskPlayerDlg2::OnBnClickedBtnMoviePrev)
    ON_BN_CLICKED(IDC_BTN_MOVIE_NEXT, &CVeskPlayerDlg2::OnBnClickedBtnMovieNext)
    ON_BN_CLICKED(IDC_BTN_CAPTURE, &CVeskPlayerDlg2::OnBnClickedBtnCapture)
    ON_MESSAGE(WM_USER_SORT_FILE_LIST, &CVeskPlayerDlg2::OnSortFileList)
    ON_BN_CLICKED(IDC_BTN_DEL, &CVeskPlayerDlg2::OnBnClickedBtnDel)
    ON_BN_CLICKED(IDC_BTN_DEL_ALL, &CVeskPlayerDlg2::OnBnClickedBtnDelAll)
    ON_BN_CLICKED(IDC_BTN_FULL_SCREEN, &CVeskPlayerDlg2::OnBnClickedBtnFullscreen)
    ON_BN_CLICKED(IDC_BTN_MUTE, &CVeskPlayerDlg2::OnBnClickedBtnMute)
    ON_BN_CLICKED(IDC_BTN_RATE, &CVeskPlayerDlg2::OnBnClickedBtnRate)
    ON_BN_CLICKED(IDC_BTN_CH_LAYOUT, &CVeskPlayerDlg2::OnBnClickedBtnChLayout)
    ON_BN_CLICKED(IDC_BTN_CH1, &CVeskPlayerDlg2::OnBnClickedBtnCh1)
    ON_BN_CLICKED(IDC_BTN_CH2, &CVeskPlayerDlg2::OnBnClickedBtnCh2)
    ON_BN_CLICKED(IDC_BTN_CH3, &CVeskPlayerDlg2::OnBnClickedBtnCh3)
    ON_BN_CLICKED(IDC_BTN_CH4, &CVeskPlayerDlg2::OnBnClickedBtnCh4)
    ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_SLIDER_SEEK_TIME, &CVeskPlayerDlg2::OnNMReleasedcaptureSliderSeekTime)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_SLIDER_VOLUME, &CVeskPlayerDlg2::OnNMCustomdrawSliderVolume)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_SLIDER_RATE, &CVeskPlayerDlg2::OnNMCustomdrawSliderRate)
    ON_MESSAGE(WM_USER_LIST_DBCLICK, &CVeskPlayerDlg2::OnListDbClick)
    ON_MESSAGE(WM_USER_FPS, &CVeskPlayerDlg2::OnUserFps)
    ON_MESSAGE(WM_USER_FILE_CLOSE, &CVeskPlayerDlg2::OnUserFileClose)
    ON_MESSAGE(WM_USER_RESET_RENDERER, &CVeskPlayerDlg2::OnResetRenderer)
    ON_MESSAGE(WM_USER_PLAY_NEXT, &CVeskPlayerDlg2::OnPlayNext)
    ON_MESSAGE(WM_MOVIEWND_FULLSCREEN, &CVeskPlayerDlg2::OnMovieWndFullScreen)
    // Side panel, magnifier, GPS and G-sensor, capture, backup and the right-click list.
    ON_BN_CLICKED(IDC_BTN_EXPAND, &CVeskPlayerDlg2::OnBnClickedBtnExpand)
    ON_BN_CLICKED(IDC_BTN_RESIZE, &CVeskPlayerDlg2::OnBnClickedBtnResize)
    ON_BN_CLICKED(IDC_BTN_LOW_RESIZE, &CVeskPlayerDlg2::OnBnClickedBtnLowResize)
    ON_BN_CLICKED(IDC_BTN_ON_OFF, &CVeskPlayerDlg2::OnBnClickedBtnOnOff)
    ON_LBN_SELCHANGE(IDC_POPUP_LIST, &CVeskPlayerDlg2::OnLbnSelchangePopupList)
    ON_COMMAND(ID_DELETE_MAP_DLG, &CVeskPlayerDlg2::OnDeleteMapDlg)
    ON_COMMAND(ID_DELETE_GRAPH_DLG, &CVeskPlayerDlg2::OnDeleteGraphDlg)
    ON_MESSAGE(WM_USER_GPS_DATA, &CVeskPlayerDlg2::OnUserGpsData)
    ON_MESSAGE(WM_USER_POPUP_LISTBOX, &CVeskPlayerDlg2::OnUserPopupListbox)
    ON_MESSAGE(WM_USER_CAPTURE_STILL, &CVeskPlayerDlg2::OnUserCaptureStill)
    ON_MESSAGE(WM_MOVIEWND_MOUSEMOVE, &CVeskPlayerDlg2::OnMovieWndMouseMove)
    ON_MESSAGE(WM_MOVIEWND_LBUTTONDOWN, &CVeskPlayerDlg2::OnMovieWndLButtonDown)
    ON_MESSAGE(WM_MOVIEWND_LBUTTONUP, &CVeskPlayerDlg2::OnMovieWndLButtonUp)
    ON_MESSAGE(WM_MOVIEWND_RBUTTON_HOLD, &CVeskPlayerDlg2::OnMovieWndRButtonHold)
    // Play list, folder loading, drop and filter.
    ON_BN_CLICKED(IDC_BTN_FILE_OPEN, &CVeskPlayerDlg2::OnBnClickedBtnFileOpen)
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_USER_LIST_COLUMN_CLICK, &CVeskPlayerDlg2::OnListColumnClick)
    ON_LBN_SELCHANGE(104, &CVeskPlayerDlg2::OnLbnSelchangeFilterList)
END_MESSAGE_MAP()

namespace {

// The engine's callback for a frame's user-data record, on an engine thread: only a post.
void GpsDataCallback(void* user, int length)
{
    ::PostMessageW(static_cast<HWND>(user), WM_USER_GPS_DATA, static_cast<WPARAM>(length), 0);
}

constexpr size_t kCaptureBytes = 1920 * 1080 * 3;
// Three bytes a pixel make 270,000 bytes, the same as the 300 x 300 CV_8UC3 matrix made in
// OnInitDialog. The magnifier view is also placed at 300 x 300, so a new size has to be changed in
// all three places.
constexpr size_t kMagnifierBytes = 300 * 300 * 3;

} // namespace

CVeskPlayerDlg2::CVeskPlayerDlg2(CWnd* pParent) : CThemeDialog(IDD, pParent)
{
    g_model_name.Set({});
    BOOL dragFullWindows = TRUE;
    // The system-wide setting is kept for the destructor to put back. When it cannot be read, the
    // member keeps its initial value.
    if (SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &dragFullWindows, 0))
        m_bDragFullWindows = dragFullWindows;
    for (const wchar_t* pattern : { L"*_Config.exe", L"*_Configs.exe", L"*_Setting.exe", L"*_Settings.exe" })
        m_astrSettingPatterns.Add(pattern);
    // LR_SHARED leaves the icon to the system, so the dialog must not destroy it.
    m_hIcon = static_cast<HICON>(LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_PROGRAM), IMAGE_ICON, 32, 32, LR_SHARED | LR_LOADTRANSPARENT));
    m_pPlayer = new KFFMpegPlayer;
    m_pGpsData = new KGPSData2;
}

CVeskPlayerDlg2::~CVeskPlayerDlg2()
{
    // Null after OnDestroy; set only when the window never existed.
    delete m_pPlayer;
    m_pPlayer = nullptr;
    delete m_pGpsData;
    m_pGpsData = nullptr;
    FreeMagnifierBuffers();
    // Zero as the last argument sets the value without writing it to the user's profile or
    // broadcasting the change.
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, m_bDragFullWindows, nullptr, 0);
}

void CVeskPlayerDlg2::DoDataExchange(CDataExchange* pDX)
{
    // CDialog::OnInitDialog gets here through UpdateData. The two DDX_Control lines attach the
    // member objects to their windows, so m_PlayList and m_MagnifierView cannot be used as windows
    // before that call.
    CThemeDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLAY_LIST, m_PlayList);
    DDX_Control(pDX, IDC_MAGNIFIER_VIEW, m_MagnifierView);
}

BOOL CVeskPlayerDlg2::OnInitDialog()
{
    CDialog::OnInitDialog();

    wchar_t moduleFileName[520] = {};
    GetModuleFileNameW(nullptr, moduleFileName, 520);
    // Done ahead of the rest so that the value is in place before a map browser is opened.
    SetBrowserEmulation(moduleFileName);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // The callback gets the window handle as its user value, so the window must exist by now. It
    // posts instead of sending, so the engine thread does not wait for the dialog.
    FFMPSetSeiCallback(GpsDataCallback, m_hWnd);
    m_strArrowImage = gf_IsVistaOrLater() ? L"IDB_BTN_DISPLAY_ARROW.bmp" : L"IDB_BTN_DISPLAY_ARROW_XP.bmp";
    SetWindowText(kTitle);
    TRACE(L"GetModuleFileName %s\n", moduleFileName);
    CString backImage;
    backImage.Format(L"res://%s/%s/#%d", moduleFileName, L"JPG", IDR_PLAYLIST_BACK);
    m_PlayList.SetBkImage(backImage.GetBuffer(), TRUE, 0, 0);
    backImage.ReleaseBuffer();

    gf_LoadThemePath();
    LoadDialogSkin(kSkinSection);
    SetTransparentByColor(TRUE);

    // The controls come first because InitPlayControls looks up the volume and rate sliders
    // through GetSkinCtrl.
    CreateSkinControls();
    InitPlayControls();
    m_FileManage.InitList();
    SubclassSeekSlider();
    CreateFilterList();

    m_MagnifierView.SetWindowPos(nullptr, 864, 72, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    // The magnifier ends at 72 + 300 = 372, so the list starts three pixels below it on the same
    // left edge.
    m_PlayList.SetWindowPos(nullptr, 864, 375, 305, 377, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bDlgFullScreenMode = FALSE;

    m_PlayList.InsertColumn(0, L"ALL", LVCFMT_CENTER, 81);
    m_PlayList.InsertColumn(1, L"DATE", LVCFMT_CENTER, 81);
    m_PlayList.InsertColumn(2, L"FILE NAME", LVCFMT_LEFT, 142);
    // Columns 3 and 4 have no width and stay out of sight; the visible three take 81 + 81 + 142 =
    // 304 of the list's 305 pixels.
    m_PlayList.InsertColumn(3, L"", LVCFMT_CENTER, 0);
    m_PlayList.InsertColumn(4, L"", LVCFMT_CENTER, 0);
    SetFirstColumnTitle(L"ALL");
    m_PlayList.SetExtendedStyle(m_PlayList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_DOUBLEBUFFER);
    m_PlayList.SetSortOptions(1, 0, 0, 0);
    // A disabled header takes no mouse input, so the columns cannot be resized by dragging and the
    // hidden ones cannot be pulled open.
    if (CHeaderCtrl* header = m_PlayList.GetHeaderCtrl())
        header->EnableWindow(FALSE);
    m_PlayList.SetRowColors(RGB(255, 255, 255), RGB(255, 120, 0), RGB(255, 120, 0));
    m_PlayList.SetCurrentRowBitmap(IDB_CURRENT_ROW);

    m_MagnifierView.ShowWindow(SW_HIDE);
    DragAcceptFiles(TRUE);
    // Keeps the dialog's own painting out of the areas its child windows cover.
    ModifyStyle(0, WS_CLIPCHILDREN);

    m_bInitDone = TRUE;
    m_FileManage.m_bDateDescending = TRUE;
    m_FileManage.m_bNameDescending = TRUE;
    m_pPlayer->CreateWindows(this);
    g_main_hwnd = m_hWnd;
    // This may fill the play list from the last folder, so it comes after the columns, the sort
    // flags and the player's windows; row 0 is made current afterwards.
    LoadPlayerSettings();
    m_PlayList.SetCurrentRow(0);
    SetDefaultWindowPos();

    m_pCaptureBuf = std::make_unique<BYTE[]>(kCaptureBytes);
    m_pZoomBuf = std::make_unique<BYTE[]>(kMagnifierBytes);
    m_pEnhanceBuf = std::make_unique<BYTE[]>(kMagnifierBytes);
    m_pMagnifierImage = std::make_unique<cv::Mat>(300, 300, CV_8UC3);

    m_nGpsSource = -2;
    m_bShowFps = FALSE;
    return TRUE;
}

void CVeskPlayerDlg2::LoadPlayerSettings()
{
    const ST_PLAYER_SETTINGS settings = ReadPlayerSettings();
    m_bGpsPopup = settings.bGpsPopup;
    m_nSkinIndex = settings.nSkinIndex;
    m_strLastPlayFolder = settings.strLastPlayFolder;
    if (!m_strLastPlayFolder.IsEmpty())
        LoadFileList(m_strLastPlayFolder);
    // Called for an empty folder too, when no list was loaded.
    UpdateVersionInfo(m_strLastPlayFolder);
}

void CVeskPlayerDlg2::InitPlayControls()
{
    m_nVolume = 128;
    m_nRatePos = 30;
    // dynamic_cast gives null for a missing control as well as for one of another type, and the
    // slider is then skipped. ApplyVolume and SetPlayRate are called either way, so the starting
    // volume and rate do not depend on the skin having sliders.
    if (auto* volume = dynamic_cast<CThemeSlider*>(GetSkinCtrl(IDC_SLIDER_VOLUME))) {
        volume->SetRange(0, 128);
        volume->SetPos(128);
    }
    ApplyVolume(128);
    if (auto* rate = dynamic_cast<CThemeSlider*>(GetSkinCtrl(IDC_SLIDER_RATE))) {
        rate->SetRange(0, 60);
        rate->SetPos(30);
    }
    SetPlayRate(30);
    SetLabelText(IDC_STATIC_NOW_POSITION, L"00:00:00  /  00:00:00");
    ShowChannelControls(0);
    // The switch shows the magnifier's state (on at start), whichever image the skin gives it.
    UpdateOnOffButtonUI();
}

BOOL CVeskPlayerDlg2::OnEraseBkgnd(CDC* pDC)
{
    // The message map falls back to CDialog, so without this handler the skin framework's
    // background painting would not run.
    return CThemeDialog::OnEraseBkgnd(pDC);
}
