// The main window and its settings dialog: the settings button, what the dialog reads and
// drives here, and the reload of the main window's skin after the dialog's OK.
#include "VeskPlayerDlg2.h"

#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemePath.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"
#include "VeskPlayerSettingDlg.h"

namespace {

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// A control of the main window by its skin name.
struct SkinControl {
    const wchar_t* name;
    int id;
};
// The buttons whose back image follows the skin, in reload order; each is reloaded by its own
// skin name.
constexpr int kReloadedButtons[] = {
    IDC_BTN_MOVIE_STOP, IDC_BTN_MOVIE_NEXT, IDC_BTN_MOVIE_PREV, IDC_BTN_FILE_OPEN, IDC_BTN_EXIT, IDC_BTN_MIN,
    IDC_BTN_MOVIE_PLAY, IDC_BTN_ON_OFF, IDC_BTN_RESIZE, IDC_BTN_LOW_RESIZE, IDC_BTN_CAPTURE, IDC_BTN_DEL,
    IDC_BTN_DEL_ALL, IDC_BTN_FULL_SCREEN, IDC_BTN_MUTE, IDC_BTN_RATE, IDC_BTN_SETTINGS,
};

// The frame pieces in SetFrameImages order, by their keys.
constexpr const wchar_t* kFrameKeys[kFramePieces] = {
    L"Dlg(TopLeft)",
    L"Dlg(TopMiddle)",
    L"Dlg(TopRight)",
    L"Dlg(TopLogo)",
    L"Dlg(MiddleLeft)",
    L"Dlg(MiddleVideo)",
    L"Dlg(MiddleCenter)",
    L"Dlg(MiddleRight)",
    L"Dlg(MiddleLogo)",
    L"Dlg(MiddleFileList)",
    L"Dlg(SeekLeft)",
    L"Dlg(SeekMiddle)",
    L"Dlg(SeekRight)",
    L"Dlg(BottomLeft)",
    L"Dlg(BottomMiddle)",
    L"Dlg(BottomRight)",
    L"Dlg(MiniVideo)",
};

} // namespace

void CVeskPlayerDlg2::OnBnClickedBtnSettings()
{
    HidePopupLists();
    if (m_nPlayState == PlayStatePlay || m_nPlayState == PlayStatePause)
        MovieStop(TRUE);
    // The map and graph windows close while the settings are open; the next play opens them
    // anew, as its settings say.
    if (m_pMapDlg && m_pMapDlg->GetSafeHwnd())
        m_pMapDlg->ShowWindow(SW_HIDE);
    if (ISettingMapWindow* map = SettingMapWindow())
        map->ExitMapWindow();
    OnDeleteGraphDlg();
    if (m_pSettingDlg)
        return;
    auto dialog = std::make_unique<CVeskPlayerSettingDlg>(this);
    if (!dialog->Create(CVeskPlayerSettingDlg::IDD, this)) {
        TRACE_ERR_AT("OnBnClickedBtnSettings", L"the settings dialog cannot be created\n");
        return;
    }
    dialog->ShowWindow(SW_SHOW);
    m_pSettingDlg = dialog.release();
    DisableToolbar();
}

CString CVeskPlayerDlg2::SettingProgram() const
{
    return m_strSettingProgram;
}

void CVeskPlayerDlg2::ApplyPlayerSettings(int skinIndex, BOOL gpsPopup)
{
    m_nSkinIndex = skinIndex;
    m_bGpsPopup = gpsPopup;
}

void CVeskPlayerDlg2::ReloadHostSkin()
{
    ReloadSkin();
    ReloadControlImages();
    // The reload gave the magnifier switch the skin's image, not the one of its state.
    UpdateOnOffButtonUI();
    RedrawWindow(nullptr, nullptr, kRedrawNow | RDW_ALLCHILDREN);
}

double CVeskPlayerDlg2::PlayPositionRatio(int channel) const
{
    return m_pPlayer ? m_pPlayer->GetPosition(channel) : -1.0;
}

int CVeskPlayerDlg2::RecordingCount() const
{
    return m_FileManage.GetCount();
}

ISettingMapWindow* CVeskPlayerDlg2::SettingMapWindow()
{
    return dynamic_cast<ISettingMapWindow*>(m_pMapDlg);
}

void CVeskPlayerDlg2::ReloadSkin()
{
    gf_LoadThemePath();
    SetImagePath(g_strThemePath);
    SetConfigPath(g_strThemePath);
    SetSection(kSkinSection);
    int resize = 0;
    GetConfigValue(kSkinSection, L"Dlg(Resize)", &resize);
    if (resize == 1) {
        std::array<CString, kFramePieces> names;
        for (int piece = 0; piece < kFramePieces; ++piece)
            GetConfigImage(kSkinSection, kFrameKeys[piece], &names[static_cast<size_t>(piece)]);
        SetFrameImages(names);
        return;
    }
    CString back;
    if (GetConfigImage(kSkinSection, L"Dlg(Back)", &back) > 0)
        SetBackImageOnFocus(back);
}

void CVeskPlayerDlg2::ReloadControlImages()
{
    // Every key of the new skin, not its images alone: a control takes the new skin's colours
    // and texts and looks as after a start with that skin, while what the window wrote into it
    // (a label's text, what is shown or enabled) stays.
    for (int id : kReloadedButtons)
        ReskinCtrl(GetSkinCtrl(id));
    if (auto* expand = dynamic_cast<CThemeButton*>(GetSkinCtrl(IDC_BTN_EXPAND)))
        expand->SetBackImage(GetImagePath() + (m_bWindowExpanded ? CString(L"IDB_BTN_HIDE_ARROW.bmp") : m_strArrowImage));
    for (int id : { IDC_STATIC_MODEL, IDC_STATIC_MODEL_VAL, IDC_STATIC_VER, IDC_STATIC_VER_VAL })
        ReskinLabel(id);
    // The seek and volume bars follow the skin like the rate bar.
    constexpr SkinControl kSliders[] = {
        { L"SliderRate", IDC_SLIDER_RATE },
        { L"SliderSeekTime", IDC_SLIDER_SEEK_TIME },
        { L"SliderVolume", IDC_SLIDER_VOLUME },
    };
    for (const SkinControl& slider : kSliders) {
        if (auto* control = dynamic_cast<CThemeSlider*>(GetSkinCtrl(slider.id))) {
            LoadSliderImages(control, slider.name);
            control->RedrawWindow(nullptr, nullptr, kRedrawNow);
        }
    }
    for (int id : { IDC_STATIC_NOW_POSITION, IDC_STATIC_CH_DISPLAY, IDC_STATIC_NOTICE, IDC_STATIC_FPS, IDC_STATIC_PROGRAM_VER })
        ReskinLabel(id);
    // As at its creation.
    if (auto* version = dynamic_cast<CThemeStatic*>(GetSkinCtrl(IDC_STATIC_PROGRAM_VER))) {
        version->SetAlignFormat(2);
        version->RedrawWindow(nullptr, nullptr, kRedrawNow);
    }
    // The skin's positions moved the controls the window places itself.
    LayoutControls();
}

void CVeskPlayerDlg2::ReskinLabel(int id)
{
    if (CWnd* label = GetSkinCtrl(id); label && ReskinCtrl(label))
        label->RedrawWindow(nullptr, nullptr, kRedrawNow);
}
