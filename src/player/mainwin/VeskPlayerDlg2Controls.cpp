// The main window's controls: the template controls the skin replaces, their places after every
// size change, and the channel controls shown for the open recording's channel count.
#include "VeskPlayerDlg2.h"

#include "MainWindowGeometry.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"

#include <algorithm>

namespace {

// The name is more than a label: it goes to AddThemeCtrl as the control's skin name, and
// CreateSkinControls treats a row as a button only if its name starts with "Btn". Renaming a row
// can therefore change whether it is ever disabled.
struct SkinCtrl {
    const wchar_t* name;
    int id;
};

// The order in which the controls are created: the skin names are their keys' prefixes.
constexpr SkinCtrl kSkinCtrls[] = {
    { L"BtnMovieStop", IDC_BTN_MOVIE_STOP },
    { L"BtnMovieNext", IDC_BTN_MOVIE_NEXT },
    { L"BtnMoviePrev", IDC_BTN_MOVIE_PREV },
    { L"BtnFileOpen", IDC_BTN_FILE_OPEN },
    { L"BtnExit", IDC_BTN_EXIT },
    { L"BtnMin", IDC_BTN_MIN },
    { L"BtnMoviePlay", IDC_BTN_MOVIE_PLAY },
    { L"BtnOnOff", IDC_BTN_ON_OFF },
    { L"BtnResize", IDC_BTN_RESIZE },
    { L"BtnLowResize", IDC_BTN_LOW_RESIZE },
    { L"BtnCapture", IDC_BTN_CAPTURE },
    { L"BtnDel", IDC_BTN_DEL },
    { L"BtnDelAll", IDC_BTN_DEL_ALL },
    { L"BtnFullScreen", IDC_BTN_FULL_SCREEN },
    { L"BtnMute", IDC_BTN_MUTE },
    { L"BtnRate", IDC_BTN_RATE },
    { L"BtnSettings", IDC_BTN_SETTINGS },
    { L"BtnExpand", IDC_BTN_EXPAND },
    { L"BtnChLayout", IDC_BTN_CH_LAYOUT },
    { L"BtnCh1", IDC_BTN_CH1 },
    { L"BtnCh2", IDC_BTN_CH2 },
    { L"BtnCh3", IDC_BTN_CH3 },
    { L"BtnCh4", IDC_BTN_CH4 },
    { L"SliderSeekTime", IDC_SLIDER_SEEK_TIME },
    { L"SliderVolume", IDC_SLIDER_VOLUME },
    { L"SliderRate", IDC_SLIDER_RATE },
    { L"StaticNowPosition", IDC_STATIC_NOW_POSITION },
    { L"StaticModel", IDC_STATIC_MODEL },
    { L"StaticModelVal", IDC_STATIC_MODEL_VAL },
    { L"StaticVer", IDC_STATIC_VER },
    { L"StaticVerVal", IDC_STATIC_VER_VAL },
    { L"StaticChDisplay", IDC_STATIC_CH_DISPLAY },
    { L"StaticNotice", IDC_STATIC_NOTICE },
    { L"StaticFPS", IDC_STATIC_FPS },
    { L"StaticProgramVer", IDC_STATIC_PROGRAM_VER },
    { L"PicChPos", IDC_PIC_CH_POS },
};

using player::LaidOut;

// Pairs the geometry code's own value for a control with its dialog id, so that PlaceControl needs
// no resource ids.
struct LaidOutId {
    LaidOut control;
    int id;
};

// LayoutControls places the controls listed here and leaves the other ids where they are, apart
// from the channel marker. PlayList and MagnifierView have no row in kSkinCtrls; they are dialog
// members that GetSkinCtrl finds by id.
constexpr LaidOutId kLaidOutIds[] = {
    { LaidOut::StaticProgramVer, IDC_STATIC_PROGRAM_VER },
    { LaidOut::BtnResize, IDC_BTN_RESIZE },
    { LaidOut::BtnLowResize, IDC_BTN_LOW_RESIZE },
    { LaidOut::BtnOnOff, IDC_BTN_ON_OFF },
    { LaidOut::BtnExpand, IDC_BTN_EXPAND },
    { LaidOut::PlayList, IDC_PLAY_LIST },
    { LaidOut::SliderSeekTime, IDC_SLIDER_SEEK_TIME },
    { LaidOut::BtnMute, IDC_BTN_MUTE },
    { LaidOut::SliderVolume, IDC_SLIDER_VOLUME },
    { LaidOut::BtnRate, IDC_BTN_RATE },
    { LaidOut::SliderRate, IDC_SLIDER_RATE },
    { LaidOut::BtnDel, IDC_BTN_DEL },
    { LaidOut::BtnDelAll, IDC_BTN_DEL_ALL },
    { LaidOut::MagnifierView, IDC_MAGNIFIER_VIEW },
};

// The channel controls ShowChannelControls shows and redraws.
constexpr int kChannelCtrls[] = { IDC_STATIC_CH_DISPLAY, IDC_PIC_CH_POS, IDC_BTN_CH_LAYOUT, IDC_BTN_CH1, IDC_BTN_CH2, IDC_BTN_CH3, IDC_BTN_CH4 };

// One row describes the whole look for one channel count. Controls that appear and vanish together
// share a flag.
struct ChannelLook {
    int channels;
    const wchar_t* displayImage;  // StaticChDisplay's image
    const wchar_t* layoutImage;   // BtnChLayout's image, or null to keep it
    bool marker;                  // PicChPos shown
    bool firstButtons;            // BtnChLayout, BtnCh1, BtnCh2 shown
    bool lastButtons;             // BtnCh3, BtnCh4 shown
};

// A count without a row, such as 0 or 3, matches nothing, and ShowChannelControls then hides all
// the channel controls.
constexpr ChannelLook kChannelLooks[] = {
    { 1, L"IDB_BG_1CH.bmp", nullptr, false, false, false },
    { 2, L"IDB_BG_2CH_LENGTH.bmp", L"IDB_BTN_2CH_LENGTH.bmp", true, true, false },
    { 4, L"IDB_BG_4CH.bmp", L"IDB_BTN_4CH.bmp", true, true, true },
};

} // namespace

// The size is part of the type: a 24th id needs the number raised here and in the class, while
// removing an id without lowering it leaves a zero entry. A "Btn" row of kSkinCtrls that is
// missing here is created disabled; at present all 23 are listed.
const std::array<int, 23> CVeskPlayerDlg2::kReadyButtons { IDC_BTN_EXIT, IDC_BTN_MIN, IDC_BTN_SETTINGS,
    // Playback.
    IDC_BTN_MOVIE_PLAY, IDC_BTN_MOVIE_STOP, IDC_BTN_MOVIE_PREV, IDC_BTN_MOVIE_NEXT, IDC_BTN_CAPTURE, IDC_BTN_DEL, IDC_BTN_DEL_ALL,
    IDC_BTN_FULL_SCREEN, IDC_BTN_MUTE, IDC_BTN_RATE, IDC_BTN_CH_LAYOUT, IDC_BTN_CH1, IDC_BTN_CH2, IDC_BTN_CH3, IDC_BTN_CH4,
    // Side panel and magnifier.
    IDC_BTN_EXPAND, IDC_BTN_ON_OFF, IDC_BTN_RESIZE, IDC_BTN_LOW_RESIZE,
    // Folder loading.
    IDC_BTN_FILE_OPEN };

bool CVeskPlayerDlg2::IsReadyButton(int id)
{
    return std::find(kReadyButtons.begin(), kReadyButtons.end(), id) != kReadyButtons.end();
}

// Single lookup for the window behind an id, whether it is a member, a themed control or a plain
// template control. The result can be null, so callers test it. The casts are needed because the
// method is const but hands out a window that callers may change.
CWnd* CVeskPlayerDlg2::GetSkinCtrl(int id) const
{
    if (id == IDC_PLAY_LIST)
        return const_cast<CListCtrlOp*>(&m_PlayList);
    if (id == IDC_MAGNIFIER_VIEW)
        return const_cast<CStatic*>(&m_MagnifierView);
    // A control the skin framework cannot theme yet stays the template's own.
    const auto it = m_SkinCtrls.find(id);
    // A null entry counts as no entry: CreateSkinControls stores whatever AddThemeCtrl returned,
    // and a null there must still lead to the template control.
    return it != m_SkinCtrls.end() && it->second ? it->second : GetDlgItem(id);
}

// Works in two passes over the same table: first every control is created and recorded, then the
// buttons that are not ready are disabled through GetSkinCtrl, which also reaches those left to
// the template.
void CVeskPlayerDlg2::CreateSkinControls()
{
    for (const SkinCtrl& row : kSkinCtrls) {
        m_SkinCtrls[row.id] = AddThemeCtrl(row.id, row.name);
        if (row.id == IDC_STATIC_PROGRAM_VER) {
            // Alignment is set only on a themed label; the cast gives null for a plain control or
            // a null entry, and the version text is still set below.
            if (auto* label = dynamic_cast<CThemeStatic*>(m_SkinCtrls[row.id]))
                label->SetAlignFormat(DT_RIGHT);
            SetLabelText(row.id, kProgramVersion);
        }
    }
    // A button whose work does not exist yet stays disabled.
    for (const SkinCtrl& row : kSkinCtrls) {
        CWnd* control = GetSkinCtrl(row.id);
        const bool button = std::wstring_view(row.name).starts_with(L"Btn");
        if (control && button && !IsReadyButton(row.id))
            control->EnableWindow(FALSE);
    }
    CalcHeaderZones();
}

// A themed label takes its text as a caption, any other control as window text. An id without a
// control is ignored.
void CVeskPlayerDlg2::SetLabelText(int id, const CString& text)
{
    CWnd* control = GetSkinCtrl(id);
    if (auto* label = dynamic_cast<CThemeStatic*>(control))
        label->SetCaption(text);
    else if (control)
        control->SetWindowText(text);
}

// Serves labels as well as buttons: ShowChannelControls passes StaticChDisplay, a label, through
// here. A control that is neither themed type keeps its look.
void CVeskPlayerDlg2::SetButtonImage(int id, const CString& imageName)
{
    CWnd* control = GetSkinCtrl(id);
    if (auto* button = dynamic_cast<CThemeButton*>(control))
        button->SetBackImage(GetImagePath() + imageName);
    else if (auto* label = dynamic_cast<CThemeStatic*>(control))
        label->SetBackImage(GetImagePath() + imageName);
}

// Computes every place from the window's present size and the expanded state, so it can be run
// again after either changes.
void CVeskPlayerDlg2::LayoutControls()
{
    CRect window;
    // This is the outer window rectangle in screen coordinates; only its width and height go into
    // the layout.
    GetWindowRect(&window);
    TRACE(L"GetWindowRect %d,%d,%d,%d visible=%d\n", window.left, window.right, window.top, window.bottom, IsWindowVisible());
    const int W = window.Width();
    const int H = window.Height();
    const bool spread = m_bWindowExpanded != FALSE;

    // The rate slider and its button are shown or hidden together, but both are still placed in
    // the loop below, so they are in position when the bar returns.
    const bool rateBar = player::RateBarShown(W, spread);
    if (!rateBar)
        TRACE_ERR_AT("CVeskPlayerDlg2::LayoutControls", L"Hide rate bar due to too small screen resolution\n");
    for (int id : { IDC_SLIDER_RATE, IDC_BTN_RATE })
        if (CWnd* control = GetSkinCtrl(id))
            control->ShowWindow(rateBar ? SW_SHOW : SW_HIDE);

    for (const LaidOutId& entry : kLaidOutIds) {
        CWnd* control = GetSkinCtrl(entry.id);
        // A member such as the play list is never a null pointer, yet its window may not exist, so
        // the handle is tested too before its rectangle is read.
        if (!control || !control->GetSafeHwnd())
            continue;
        CRect own;
        control->GetWindowRect(&own);
        // The control's present size is passed along with the window's; only the size of its
        // screen rectangle is used, not its position.
        const player::Placement placement = player::PlaceControl(entry.control, W, H, spread, own.Size());
        // MoveWindow keeps the stacking order, so the play list goes through SetWindowPos instead,
        // which also raises it above its sibling controls.
        if (entry.control == LaidOut::PlayList) {
            ::SetWindowPos(control->m_hWnd, HWND_TOP, placement.rect.left, placement.rect.top, placement.rect.Width(), placement.rect.Height(), 0);
            continue;
        }
        control->MoveWindow(placement.rect, placement.repainted);
    }
    // The category filter list stays hidden; the channel marker keeps to its channel's button.
    if (m_pFilterList && m_pFilterList->GetSafeHwnd())
        m_pFilterList->ShowWindow(SW_HIDE);
    MovePicChanelPosWnd(m_nSoloChannel);
}

// Shows the controls that fit the channel count and hides the rest. For 2 channels the display,
// the marker, BtnChLayout, BtnCh1 and BtnCh2 are shown while BtnCh3 and BtnCh4 are hidden; for 1
// channel only the display stays.
void CVeskPlayerDlg2::ShowChannelControls(int nChannels)
{
    const ChannelLook* look = nullptr;
    for (const ChannelLook& candidate : kChannelLooks)
        if (candidate.channels == nChannels)
            look = &candidate;

    const auto show = [this](int id, bool visible) {
        if (CWnd* control = GetSkinCtrl(id))
            control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    };
    // Images are set before the controls are shown, so that none appears with the picture of the
    // previous channel count.
    if (look) {
        SetButtonImage(IDC_STATIC_CH_DISPLAY, look->displayImage);
        if (look->layoutImage)
            SetButtonImage(IDC_BTN_CH_LAYOUT, look->layoutImage);
    }
    show(IDC_STATIC_CH_DISPLAY, look != nullptr);
    show(IDC_PIC_CH_POS, look && look->marker);
    for (int id : { IDC_BTN_CH_LAYOUT, IDC_BTN_CH1, IDC_BTN_CH2 })
        show(id, look && look->firstButtons);
    for (int id : { IDC_BTN_CH3, IDC_BTN_CH4 })
        show(id, look && look->lastButtons);

    // RDW_UPDATENOW paints at once instead of waiting for the message loop to reach the paint
    // messages.
    for (int id : kChannelCtrls)
        if (CWnd* control = GetSkinCtrl(id))
            control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
