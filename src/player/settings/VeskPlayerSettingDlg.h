// CVeskPlayerSettingDlg: the player's settings window, a modeless skinned dialog on template 156
// with skin section "DlgSetting", laid over the main window's video area. Three pages chosen by
// buttons on its left: the player page (map service, skin colour, whether the map and G-sensor
// windows open by themselves), the device page (camera model, its settings program, the
// firmware web page) and a merge page nobody can reach. OK writes the player page's choices
// to info.ini, hands them to the main window and re-skins it and its map window; OK and Cancel
// both post WM_USER_SETTING_DLG_CLOSED, on which the main window destroys the dialog.
//
// The window that creates it is its parent and, through ISettingDlgHost, its host.
// VeskPlayerSettingDlg.cpp holds the frame and the player page; VeskPlayerSettingDlgDevice.cpp
// the device and merge pages.
#pragma once

#include "SettingDlgHost.h"
#include "ThemeDialog.h"

#include <array>

class CDownloadDialog;
class CThemeButton;
class CThemeListBox;
class CThemeSlider;
class CThemeStatic;

inline constexpr UINT IDC_MAP_TYPE_LIST = 105;
inline constexpr UINT IDC_SKIN_LIST = 106;
inline constexpr UINT_PTR IDT_MERGE_PROGRESS = 1001;

enum SettingPage { SettingPagePlayer = 0, SettingPageDevice = 1, SettingPageMerge = 2 };
enum MergeState { MergeIdle = 0, MergeRunning = 1, MergeCompleted = 2 };

// Models whose settings program the device page starts: a model text holding one of these
// (letter case counts) matches; the first in this order counts.
inline constexpr std::array<const wchar_t*, 7> kSettingProgramModels {
    L"LV-410QS", L"LV-420QS", L"LV-430QS", L"VX7", L"VX8", L"APEX", L"LV-9s",
};
// The index of the first model of the list that `model` contains, -1 for none.
int MatchDeviceModel(const CString& model);

// Starts `command`, a program's path, with no arguments and no shell, in the folder the path
// names (up to its last separator, "\" or "/", unless that is the first character; else ".").
// Waits for its end and stores its exit code when `wait` is set, else stores 0. A failed start
// is traced with the system's message; FALSE.
BOOL executeCommandLine(CString command, DWORD* exitCode, BOOL wait);
// The working folder executeCommandLine gives a program path.
CString ProgramWorkingFolder(const CString& command);

class CVeskPlayerSettingDlg : public CThemeDialog {
    DECLARE_DYNAMIC(CVeskPlayerSettingDlg)

public:
    static constexpr UINT IDD = 156;
    static constexpr wchar_t kSkinSection[] = L"DlgSetting";

    // The parent is also the host when it implements ISettingDlgHost.
    explicit CVeskPlayerSettingDlg(CWnd* pParent = nullptr);
    ~CVeskPlayerSettingDlg() override;

    // The four steps of OnInitDialog, in this order.
    void LoadSkin();
    void CreateSkinControls();
    void CreateDropDownLists();
    void LoadData();
    // Writes [Theme] SubPath, [Environment] GpsPopup and GraphPopup of info.ini in one
    // replace; the map type is not written. A failed write is traced and keeps the old file.
    void SaveData(int mapType, int skin, int gpsPopup, int graphPopup);

    static BOOL FileExists(CString path);
    // Runs the themed box of a message key modally (tests record it instead).
    virtual void ShowMessageBox(const CString& key);
    // The firmware page's address, an installation setting ([Server] "FirmwarePage" of
    // info.ini); empty when none is set.
    static CString FirmwarePageAddress();
    void EnableAllButtons(BOOL enable);

    // Firmware tools, which nothing in the program calls (VeskPlayerSettingDlgFirmware.cpp).
    // The two web tools run on the user-interface thread; a server that cannot be reached is
    // reported (ReportInternetError), then the themed box "DlgMsgBox_Firmware_Fail" follows and
    // the result is FALSE.
    // Continues the local file from its length; TRUE when it holds the whole remote file.
    BOOL DownloadFileHttp(CString url, CString localPath);
    // Fills m_strFirmwareVersion and m_strFirmwareLink from the first line holding `marker`;
    // TRUE when the page was read, whether or not a line held it.
    BOOL ParseFirmwarePage(CString url, CString marker);
    // A worker-thread procedure: downloads the model's firmware package from the FTP server of
    // info.ini ([Server] "FtpAddress", "FtpPort", "FtpId", "FtpPw") into the card's device
    // folder and unpacks it there, writing each phase into the download window's status text,
    // then shows its OK button. It reads the host's model, device folder and package version
    // once at its start. The exit code carries no information.
    UINT DownloadFirmwareFtp(CDownloadDialog* window);
    // The standard report of an internet error: a message box with the error's text.
    virtual void ReportInternetError(const CString& text);

    // State (read by the tests).
    int m_nCurPage { SettingPagePlayer };
    int m_nMapTypeSel { 1 };
    int m_nMapTypeAtOpen { 1 };
    int m_nSkinSel { 0 };
    int m_bGpsPopupOn { 1 };
    int m_bGraphPopupOn { 1 };
    CThemeListBox* m_pMapTypeList { nullptr };
    CThemeListBox* m_pSkinList { nullptr };
    int m_bMapTypeListOpen { 0 };
    int m_bSkinListOpen { 0 };
    CRect m_rcPage;
    int m_nMergeState { MergeIdle };
    UINT_PTR m_nMergeTimer { 0 };
    CThemeListBox* m_pMergeFileList { nullptr };
    CString m_strFirmwareVersion;
    CString m_strFirmwareLink;

    // Hit rectangles in client pixels.
    static constexpr RECT kGraphOnSpot { 235, 129, 330, 148 };
    static constexpr RECT kGraphOffSpot { 367, 122, 462, 148 };
    static constexpr RECT kGpsOnSpot { 235, 200, 330, 219 };
    static constexpr RECT kGpsOffSpot { 367, 200, 462, 219 };
    static constexpr RECT kMapTypeArea { 230, 264, 450, 313 };
    static constexpr RECT kSkinArea { 230, 343, 450, 438 };
    static constexpr RECT kMapTypeStrip { 230, 264, 450, 289 };
    static constexpr RECT kSkinStrip { 230, 343, 450, 368 };

    // The skin images, by their keys' order in section "DlgSetting".
    enum SkinImage {
        ImageSetOpt,
        ImageVerLine,
        ImageHorLine,
        ImagePlayerSet,
        ImageGpsDot,
        ImageBBSet,
        ImageBBFMUP,
        ImageMergeFiles,
        ImageMergeFiles1,
        ImageMergeFiles2,
        ImageGraphDot,
        kSkinImages
    };
    const CBitmap& SkinBitmap(SkinImage image) const { return m_Images[image]; }

    // Handlers the tests drive directly.
    afx_msg void OnBnClickedBtnPlayerSet();
    afx_msg void OnBnClickedBtnBBSet();
    afx_msg void OnBnClickedMergeFilesPage();
    afx_msg void OnBnClickedBtnLanguageSet();
    afx_msg void OnBnClickedBtnSkinSet();
    afx_msg void OnBnClickedBtnSetProgram();
    afx_msg void OnBnClickedBtnUpdateFirmware();
    afx_msg void OnBnClickedBtnFormater();
    afx_msg void OnBnClickedBtnSelectFiles();
    afx_msg void OnBnClickedBtnStartMergeFiles();
    afx_msg void OnBnClickedBtnStopMergeFiles();
    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();
    afx_msg void OnLbnSelchangeMapTypeList();
    afx_msg void OnLbnSelchangeSkinList();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // The host's side; the device page shows the settings-program button when the model
    // matches.
    ISettingDlgHost* Host() const { return m_pHost; }
    BOOL DeviceModelMatches() const;

private:
    void PlaceOverHost();
    void PlaceOkCancel();
    void RedrawPage();
    void ShowPage(int page);
    void DrawImage(CDC* dc, CDC* memory, SkinImage image, int x, int y, int width, int height);
    void DrawPlayerPage(CDC* dc, CDC* memory);
    void DrawDevicePage(CDC* dc, CDC* memory);
    void DrawMergePage(CDC* dc, CDC* memory);
    void ShowItem(CWnd* window, BOOL show);
    void CloseList(CThemeListBox* list, int& open);
    void ToggleList(CThemeListBox* list, int& open, CRect& storedStrip, const RECT& strip, CPoint offset);
    void PostClosed();
    // Creates one drop-down list; null (and nothing left behind) when its window fails.
    CThemeListBox* CreateDropDownList(UINT id, const CRect& rect, UINT backImage);

    ISettingDlgHost* m_pHost { nullptr };
    std::array<CBitmap, kSkinImages> m_Images;
    CRect m_rcMapTypeStrip;
    CRect m_rcSkinStrip;

    CThemeButton* m_pBtnPlayerSet { nullptr };
    CThemeButton* m_pBtnBBSet { nullptr };
    CThemeButton* m_pBtnOk { nullptr };
    CThemeButton* m_pBtnCancel { nullptr };
    CThemeButton* m_pBtnLanguageSet { nullptr };
    CThemeButton* m_pBtnSkinSet { nullptr };
    CThemeButton* m_pBtnCallPlayerSet { nullptr };
    CThemeButton* m_pBtnUpdateFirmware { nullptr };
    CThemeButton* m_pBtnFormater { nullptr };
    CThemeButton* m_pBtnSelectFiles { nullptr };
    CThemeButton* m_pBtnStartMergeFiles { nullptr };
    CThemeButton* m_pBtnStopMergeFiles { nullptr };
    CThemeStatic* m_pStaticLanguage { nullptr };
    CThemeStatic* m_pStaticSkin { nullptr };
    CThemeStatic* m_pStaticModelVersion { nullptr };
    CThemeStatic* m_pStaticMergeFileCompleted { nullptr };
    CThemeStatic* m_pStaticMergeFileProgress { nullptr };
    CThemeSlider* m_pSliderMergeFile { nullptr };
};
