// CVeskPlayerDlg2: the player's one main window, a skinned dialog on template 155 with skin
// section "DlgConfig", run modally by the application object. This header holds the class frame:
// its state, start-up, keyboard filter, controls and layout, placement, and shutdown. The
// playback, list, magnifier and auxiliary-window handlers join it with their own units.
//
// Its buttons whose work is not built yet stay disabled (kReadyButtons lists those that work).
#pragma once

#include "AuxWindowSupport.h"
#include "FileListLoader.h"
#include "FileManage.h"
#include "KFFMpegPlayer.h"
#include "ListCtrlOp.h"
#include "MagnifierConverter.h"
#include "SeiRecord.h"
#include "MainWindowServices.h"
#include "SettingDlgHost.h"
#include "StillComposer.h"
#include "ThemeDialog.h"

#include "Afx.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>

class CGraphDlg;
class CMapDlg;
class CvvImage;
class KGPSData2;
class CMapDlg;
struct ST_GPS_DATA;
namespace cv {
class Mat;
}

// Messages the main window takes besides those of the engine (MainWindowServices.h) and of the
// settings dialog (SettingDlgHost.h).
inline constexpr UINT WM_USER_SORT_FILE_LIST = WM_USER + 5;
inline constexpr UINT_PTR IDT_PLAY_TICK = 102;
inline constexpr UINT IDC_POPUP_LIST = 500;
// Posted by Print Screen: the still capture runs once the key's handling is over.
inline constexpr UINT WM_USER_CAPTURE_STILL = WM_USER + 9;
inline constexpr UINT WM_MOVIEWND_RBUTTON_HOLD = 0x1604;
inline constexpr WPARAM SORT_BY_DATE = 0;
inline constexpr WPARAM SORT_BY_FILE_NAME = 1;

enum PlayState { PlayStatePlay = 0, PlayStatePause = 1, PlayStateStop = 2 };
enum VolumeState { VolumeOn = 3, VolumeMute = 4 };
enum ConvertState { ConvertPlay = 0, ConvertSuspended = 1, ConvertStopped = 2 };

class CVeskPlayerDlg2 : public CThemeDialog, public IPlayerMainWindow, public ISettingDlgHost, public IMapWindowOwner {
    DECLARE_DYNAMIC(CVeskPlayerDlg2)

public:
    static constexpr UINT IDD = 155;
    static constexpr wchar_t kTitle[] = L"MORVEL Player";
    static constexpr wchar_t kSkinSection[] = L"DlgConfig";
    static constexpr wchar_t kProgramVersion[] = L"Ver 3.5";

    explicit CVeskPlayerDlg2(CWnd* pParent = nullptr);
    ~CVeskPlayerDlg2() override;

    // IPlayerMainWindow: what the channel windows read.
    int PlayState() const override { return m_nPlayState; }
    int ConvertState() const override { return m_nConvertState; }
    int MagnifierHold() const override { return m_bMagnifierHold; }
    int ChannelFullScreen() const override { return m_bChannelFullScreen; }
    int WindowExpanded() const override { return m_bWindowExpanded; }
    int StopFullScreen(int channel, int keepOthersHidden) override;

    // Controls and layout.
    void CreateSkinControls();
    void LayoutControls();
    void ShowChannelControls(int nChannels);
    void CalcHeaderZones();
    void SetDefaultWindowPos();
    void InitPlayControls();
    void LoadPlayerSettings();
    void DisableToolbar();
    void EnableToolbar();
    void HidePopupLists();
    // The skinned control of a template id (the plain one while the skin framework has none).
    CWnd* GetSkinCtrl(int id) const;

    // Shutdown.
    void StopConverter();
    void FreeMagnifierBuffers();
    void ReleaseChildWindows();
    void ReleaseFixedChildWindows();

    // The ids of the toolbar that DisableToolbar turns off while the settings dialog is open.
    static const std::array<int, 23> kToolbarIds;
    // The buttons whose work exists; every other button of the template stays disabled.
    static const std::array<int, 23> kReadyButtons;
    static bool IsReadyButton(int id);

    // State (Part tables of the main window); other windows read and write some of it.
    int m_nMinTrackWidth { 1170 };
    int m_nMinTrackHeight { 800 };
    // The modeless settings dialog while it is open.
    CDialog* m_pSettingDlg { nullptr };
    CDWordArray m_arrDisabledCtrls;
    CString m_strLastPlayFolder;
    std::unique_ptr<BYTE[]> m_pCaptureBuf;
    std::unique_ptr<BYTE[]> m_pZoomBuf;
    std::unique_ptr<BYTE[]> m_pEnhanceBuf;
    std::unique_ptr<cv::Mat> m_pMagnifierImage;
    int m_nChannelCount { 0 };
    BOOL m_bDragFullWindows { TRUE };
    CString m_strPlayFile;
    CRect m_rcHeaderAll;
    CRect m_rcHeaderDate;
    CRect m_rcHeaderName;
    CStringArray m_astrSettingPatterns;
    HICON m_hIcon { nullptr };
    CString m_strArrowImage;
    // The facade; stopped by OnDestroy after the magnifier worker, deleted once its windows are gone.
    KFFMpegPlayer* m_pPlayer { nullptr };
    CFileManage m_FileManage;
    // The category filter list and the right-click list, when they exist.
    CWnd* m_pFilterList { nullptr };
    CWnd* m_pPopupList { nullptr };
    // The map and graph windows, when they exist.
    CDialog* m_pMapDlg { nullptr };
    CDialog* m_pGraphDlg { nullptr };
    int m_nGpsSource { -2 };
    int m_nVolume { 128 };
    int m_nRatePos { 30 };
    int m_nPlayState { PlayStateStop };
    int m_nVolumeState { VolumeOn };
    int m_nConvertState { ConvertStopped };
    BOOL m_bGpsPopup { TRUE };
    BOOL m_bMagnifierHold { FALSE };
    BOOL m_bChannelFullScreen { FALSE };
    BOOL m_bWindowExpanded { TRUE };
    BOOL m_bShowFps { FALSE };
    CString m_strModel;
    CString m_strVersion;
    int m_nSkinIndex { 0 };
    CPoint m_ptLButtonDown { 0, 0 };
    KGPSData2* m_pGpsData { nullptr };
    BOOL m_bDlgFullScreenMode { FALSE };
    CCriticalSection m_csPlay;
    CCriticalSection m_csChildWnds;
    CListCtrlOp m_PlayList;
    CStatic m_MagnifierView;
    BOOL m_bInitDone { FALSE };
    int m_nSoloChannel { -1 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    afx_msg void OnBnClickedBtnExit();
    afx_msg void OnBnClickedBtnMin();
    afx_msg LRESULT OnSettingDlgClosed(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void SetFocusPlayList();
    void SetLabelText(int id, const CString& text);
    void SetButtonImage(int id, const CString& imageName);

    // One control per row of the control table, by template id.
    std::map<int, CWnd*> m_SkinCtrls;

    // Settings dialog: its button, what it reads and drives here, and the skin reload after
    // its OK (VeskPlayerDlg2Settings.cpp).
public:
    CWnd* SettingHostWindow() override { return this; }
    CString DeviceModel() const override { return m_strModel; }
    CString SettingProgram() const override;
    CString DeviceRoot() const override { return m_strDeviceRoot; }
    CString FirmwarePackageVersion() const override { return m_strFirmwarePackageVersion; }
    BOOL IsPanelExpanded() const override { return m_bWindowExpanded; }
    void ApplyPlayerSettings(int skinIndex, BOOL gpsPopup) override;
    void ReloadHostSkin() override;
    double PlayPositionRatio(int channel) const override;
    int RecordingCount() const override;
    ISettingMapWindow* SettingMapWindow() override;
    // The main window's skin again from the current skin folder: the frame or back image, then
    // the images of its buttons and labels. ReloadSkin does not repaint.
    void ReloadSkin();
    void ReloadControlImages();
    // Skin helpers that nothing in the program calls (VeskPlayerDlg2SkinHelpers.cpp): the first
    // skin load again; a control moved to its "<name>(Pos)" of the dialog's section; a
    // "left,top,right,bottom" text (missing fields 0, a fifth and more ignored); two texts kept.
    void LoadMainSkin();
    void MoveControlBySkin(CWnd* control, CString name);
    static CRect ParseRectText(CString text);
    void SetTextPair(CString first, CString second);
    CString m_strTextFirst;
    CString m_strTextSecond;
    // A label skinned again, keeping the text the window wrote, and redrawn at once.
    void ReskinLabel(int id);
    // The device's settings program found beside the model file, or empty.
    CString m_strSettingProgram;
    // The version text of a firmware package's name; nothing fills it.
    CString m_strFirmwarePackageVersion;

protected:
    afx_msg void OnBnClickedBtnSettings();

    // Playback: play, pause, stop, the timers and the time display (VeskPlayerDlg2Play.cpp), the
    // engine's notices (VeskPlayerDlg2Notify.cpp), rate, volume and seeking (VeskPlayerDlg2Rate.cpp),
    // channel views and full screen (VeskPlayerDlg2Channels.cpp), sorting, deletion and the
    // previous and next moment (VeskPlayerDlg2Order.cpp).
public:
    static constexpr UINT_PTR IDT_NOTICE_RESET = 1001;
    static constexpr UINT_PTR IDT_NO_GPS_CHECK = 1003;
    static constexpr UINT_PTR IDT_FPS_TEXT = 1004;
    static constexpr UINT WM_MOVIEWND_FULLSCREEN = 0x1603;

    bool MoviePlay(int row);
    void MovieStop(BOOL stopMagnifier);
    void MoviePause();
    void UpdatePlayPosition();
    void UpdateTimeDisplay();
    void ShowNotice(const CString& text, BOOL resetLater);
    void EnablePlayControls(BOOL enable);
    int LoadGpsData();
    void ShowFpsText(const CString& text, BOOL refreshLater);
    void SetPlayRate(int position);
    void ApplyVolume(int level);
    void ShowVolumeText(int level);
    void OnArrowKey(MSG* pMsg);
    void LayoutChannelWindows();
    void ApplyChannelView();
    int StartFullScreen(int channel);
    void ToggleChannelFullScreen();

    int m_nPrevChannelCount { 0 };
    std::array<int, 3> m_bChannelSizeBad {};
    int m_nFullScreenChannel { 0 };
    int m_nVideoWidth { 0 };
    int m_nVideoHeight { 0 };
    int m_nTwoChannelLayout { 10 };
    BOOL m_bMapEnabled { FALSE };
    UINT_PTR m_nNoGpsTimer { 0 };
    BOOL m_bNoGpsTimerPaused { FALSE };
    BOOL m_bSeekReleased { FALSE };
    CString m_strFps;
    CString m_strNotice;
    CString m_strPlayPath;
    CString m_strFileName;
    double m_fPlayTime { 0 };
    double m_fNowTime { 0 };
    BOOL m_bSpreadBeforeFullScreen { TRUE };
    BOOL m_bMovieFileChanged { FALSE };
    BOOL m_bConvertPaused { FALSE };
    BOOL m_bResizeOn { FALSE };

    // The play list's current row (-1 none) and the record a row carries.
    int PlayListCurrentRow() const;
    void SetPlayListCurrentRow(int row);
    void ClearPlayListCurrentRow();
    ST_FILE_DATA* RecordOfRow(int row) const;
    // The group key and path of a row's record (empty for a row without one).
    CString GroupKeyOfRow(int row) const;
    CString PathOfRow(int row) const;

protected:
    // The themed box of a message key; tests see the key instead.
    virtual void ShowMessageBox(const CString& key);
    // The pause after a recording starts, before the caller looks at it again.
    virtual void WaitAfterPlay();
    // The seek slider's subclass: a press holds the position tick, the release lets it go.
    static LRESULT CALLBACK SeekSliderWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void SubclassSeekSlider();

    afx_msg void OnBnClickedBtnMoviePlay();
    afx_msg void OnBnClickedBtnMovieStop();
    afx_msg void OnBnClickedBtnCapture();
    afx_msg LRESULT OnListDbClick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnUserFps(WPARAM front, LPARAM rear);
    afx_msg LRESULT OnUserFileClose(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetRenderer(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlayNext(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBnClickedBtnRate();
    afx_msg void OnNMCustomdrawSliderRate(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMCustomdrawSliderVolume(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBnClickedBtnMute();
    afx_msg void OnNMReleasedcaptureSliderSeekTime(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBnClickedBtnCh1();
    afx_msg void OnBnClickedBtnCh2();
    afx_msg void OnBnClickedBtnCh3();
    afx_msg void OnBnClickedBtnCh4();
    afx_msg void OnBnClickedBtnChLayout();
    afx_msg LRESULT OnMovieWndFullScreen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBnClickedBtnFullscreen();
    afx_msg LRESULT OnSortFileList(WPARAM option, LPARAM lParam);
    afx_msg void OnBnClickedBtnDelAll();
    afx_msg void OnBnClickedBtnDel();
    afx_msg void OnBnClickedBtnMoviePrev();
    afx_msg void OnBnClickedBtnMovieNext();

private:
    void ShowSoloChannel(int channel);
    // Walks to a neighbouring moment's row and plays it; the trace names the caller.
    void PlayMomentRow(int row);
    CMapDlg* MapWindow() const;

    // Play list, folder loading, drop and filter (VeskPlayerDlg2List.cpp, VeskPlayerDlg2Folder.cpp);
    // the card's model, version files and settings program (VeskPlayerDlg2Device.cpp).
public:
    // Column 0's header: centred, 81 wide, the text given.
    void SetFirstColumnTitle(const CString& title);

    // Side panel, magnifier, GPS and G-sensor routing, still capture, backup and the right-click
    // list (VeskPlayerDlg2Panel.cpp, ...Magnifier.cpp, ...Gps.cpp, ...Capture.cpp, ...Popup.cpp).
public:
    // The map window's exit: no map for the rest of the recording.
    void SetMapEnabled(BOOL enabled) override { m_bMapEnabled = enabled; }

    void FoldToolboxWnd();
    void SpreadToolboxWnd();
    void FoldToolboxWnd_Full();
    void SpreadToolboxWnd_Full();
    void SetBottomWindowPosition();

    void StartConverter(bool startSuspended);
    void SuspendConverter();
    void ResumeConverter();
    BOOL PossibleToConvert() const;
    // One round of the worker: the square under the pointer, zoomed, maybe brightened, drawn.
    void ConvertRound(CvvImage& view, HDC dc, const RECT& viewRect);
    void UpdateOnOffButtonUI();
    void UpdateResizeButtonUI();
    void UpdateLowLightButtonUI();
    void MovePicChanelPosWnd(int channel);
    void GetChannelWndCenter(int channel, POINT* out) const;

    int InitGraphData(int source);
    void CreateGraphDlg();
    void LoadGraphSamples();
    void UpdateGpsFromFile();
    void ProcessGPSData(const ST_GPS_DATA* record);
    static int IsInternetConnected();
    // The graph's arrays attached up to `current` seconds.
    void AttachSeiSamples(int current);
    // The graph window at the play position: the attached arrays up to it, or the metadata's
    // samples' cursor.
    void UpdateGraphPosition();
    // A seek to `seconds`: the user-data samples from there on are collected anew.
    void MarkSeiSamplesAfterSeek(double seconds);
    CMapDlg* MapDlg() const;
    CGraphDlg* GraphDlg() const;

    // Still capture: the open channels (and the map) saved where the user chooses.
    void CaptureToJpeg();
    player::StillPicture ComposeOneChannel();
    player::StillPicture ComposeTwoChannels();
    player::StillPicture ComposeFourChannels();
    // The map's picture of `width` x `height` (0: the browser's aspect), top-down; empty when
    // there is no online map.
    player::StillPicture GetMapSnapshot(int width, int height);
    void BackupPlayedFile();

    void CreatePopupList();
    void PopupListbox(int x, int y);

    // The magnifier: its worker, and the values the worker reads, written by this thread.
    CMagnifierConverter m_Converter;
    std::atomic<int> m_nConvertCH { -1 };
    std::atomic<CPoint> m_ptMagnifier { CPoint(0, 0) };
    std::atomic<int> m_nZoomStep { 3 };
    std::atomic<BOOL> m_bLowLightOn { FALSE };
    BOOL m_bMagnifierOn { TRUE };

    // G-sensor samples of user-data records, one a second.
    SeiSamples m_SeiSamples;

protected:
    afx_msg void OnBnClickedBtnExpand();
    afx_msg void OnBnClickedBtnOnOff();
    afx_msg void OnBnClickedBtnResize();
    afx_msg void OnBnClickedBtnLowResize();
    afx_msg LRESULT OnMovieWndMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMovieWndLButtonDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMovieWndLButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMovieWndRButtonHold(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUserGpsData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDeleteMapDlg();
    afx_msg void OnDeleteGraphDlg();
    afx_msg LRESULT OnUserPopupListbox(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLbnSelchangePopupList();
    afx_msg LRESULT OnUserCaptureStill(WPARAM, LPARAM)
    {
        CaptureToJpeg();
        return 0;
    }

public:
    // Adds the movie files of the folder and of its type sub-folders, then rebuilds the rows.
    void LoadFileList(const CString& folder);
    int AddMovieFilesToFileList(const CStringArray& dirs);
    void SaveLastPlayFolder();
    // The play list's view state as after construction, then a redraw.
    void ResetPlayListView();
    void CreateFilterList();
    void SyncFilterListSelection();
    // Rebuilds the rows through the category filter; returns how many passed.
    int RefillFileList();
    static bool IsTwoChannelName(const CString& name);
    static bool IsFourChannelName(const CString& name);
    // Model, version, device root and settings program of the folder (ending in a separator,
    // or empty); 1 when a version file was found.
    int UpdateVersionInfo(const CString& folder);
    static int CALLBACK BrowseForFolder_CallbackProc(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

    CString m_strDeviceRoot;
    CFileListLoader m_FileListLoader { m_FileManage, m_PlayList };

protected:
    afx_msg void OnBnClickedBtnFileOpen();
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnListColumnClick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLbnSelchangeFilterList();

private:
    class CThemeListBox* FilterList() const;
    // Shows the filter list over a rectangle of the client area.
    void ShowFilterListAt(CRect rect);
    // The ALL header zone: shows or hides the filter list.
    void ToggleFilterList();
};
