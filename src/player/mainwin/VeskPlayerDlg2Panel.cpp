// The side panel (magnifier buttons and view, play list, delete buttons) folded away or spread
// again by BtnExpand: the normal window becomes 308 pixels narrower or wider on the monitor
// where most of it lies; the full-screen window keeps its size and moves its bottom controls.
#include "VeskPlayerDlg2.h"

#include "ResourceIds.h"
#include "SidePanelGeometry.h"

namespace {

// The panel's own controls, hidden while it is folded.
constexpr int kPanelButtons[] = { IDC_BTN_ON_OFF, IDC_BTN_LOW_RESIZE, IDC_BTN_RESIZE, IDC_BTN_DEL, IDC_BTN_DEL_ALL };

// Shown on BtnExpand while the panel is spread; both fold methods put m_strArrowImage back.
constexpr wchar_t kHideArrowImage[] = L"IDB_BTN_HIDE_ARROW.bmp";

} // namespace

// m_bWindowExpanded still holds the old state here, so TRUE means fold. The chosen method flips
// the flag itself before it does anything else.
void CVeskPlayerDlg2::OnBnClickedBtnExpand()
{
    if (m_bDlgFullScreenMode) {
        m_bWindowExpanded ? FoldToolboxWnd_Full() : SpreadToolboxWnd_Full();
        return;
    }
    m_bWindowExpanded ? FoldToolboxWnd() : SpreadToolboxWnd();
}

namespace {

// A control that is missing or has no window yet is passed over, so callers need not test for it.
void ShowIf(CWnd* window, bool shown)
{
    if (window && window->GetSafeHwnd())
        window->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// The height is passed apart from the placement because folding and spreading change the width and
// keep the height. With no window to insert after, the flags decide what happens to the stacking
// order.
void TracedSetWindowPos(CWnd& window, const player::PanelPlacement& placement, int height)
{
    TRACE(L"SetWindowPos %d,%d,%d,%d,%#x\n", placement.X, placement.Y, placement.Width, height, placement.Flags);
    window.SetWindowPos(nullptr, placement.X, placement.Y, placement.Width, height, placement.Flags);
}

} // namespace

void CVeskPlayerDlg2::FoldToolboxWnd()
{
    // The flag changes first, since code reached from here may read it, as PossibleToConvert and
    // ShowMagnifierButton do.
    m_bWindowExpanded = FALSE;
    CRect client, window;
    // Both rectangles are measured before the move, as FoldPlacement works from the window's
    // present place and width.
    GetClientRect(&client);
    GetWindowRect(&window);
    const int primary = GetSystemMetrics(SM_CXSCREEN);
    const int virtualWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);

    // The controls disappear before the window narrows, so none is left showing in the part that
    // is cut off.
    for (int id : kPanelButtons)
        ShowIf(GetSkinCtrl(id), false);
    ShowIf(&m_PlayList, false);
    // In the other states the view is already hidden. Spreading makes the same test, so a view
    // that was playing comes back.
    if (m_nConvertState == ConvertPlay)
        ShowIf(&m_MagnifierView, false);
    HidePopupLists();
    SetButtonImage(IDC_BTN_EXPAND, m_strArrowImage);

    // The client height is used as the window's new height, which keeps the height steady for a
    // window without a frame.
    TracedSetWindowPos(*this, player::FoldPlacement(window, client.Width(), primary, virtualWidth), client.Height());
    SetToolboxSpread(FALSE);
    ApplyChannelView();
    SetFocus();
}

void CVeskPlayerDlg2::SpreadToolboxWnd()
{
    m_bWindowExpanded = TRUE;
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    const int primary = GetSystemMetrics(SM_CXSCREEN);
    const int virtualWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);

    // This call comes before the window grows; the one at the end of the method works with the new
    // size and the spread toolbox.
    ApplyChannelView();
    // The reverse order of folding: the window is widened first, and the controls then appear in
    // the space gained.
    TracedSetWindowPos(*this, player::SpreadPlacement(window, client.Width(), primary, virtualWidth), client.Height());
    SetButtonImage(IDC_BTN_EXPAND, kHideArrowImage);
    ShowIf(GetSkinCtrl(IDC_BTN_ON_OFF), true);
    // The zoom and low light buttons return only with the magnifier on, while BtnOnOff always
    // returns, as it is the way to switch the magnifier on.
    ShowIf(GetSkinCtrl(IDC_BTN_LOW_RESIZE), m_bMagnifierOn != FALSE);
    ShowIf(GetSkinCtrl(IDC_BTN_RESIZE), m_bMagnifierOn != FALSE);
    ShowIf(GetSkinCtrl(IDC_BTN_DEL_ALL), true);
    ShowIf(GetSkinCtrl(IDC_BTN_DEL), true);
    ShowIf(&m_PlayList, true);
    if (m_nConvertState == ConvertPlay)
        ShowIf(&m_MagnifierView, true);
    SetToolboxSpread(TRUE);
    ApplyChannelView();
}

void CVeskPlayerDlg2::FoldToolboxWnd_Full()
{
    m_bWindowExpanded = FALSE;
    CRect client;
    GetClientRect(&client);
    SetButtonImage(IDC_BTN_EXPAND, m_strArrowImage);
    for (int id : kPanelButtons)
        ShowIf(GetSkinCtrl(id), false);
    ShowIf(&m_PlayList, false);
    if (m_nConvertState == ConvertPlay)
        ShowIf(&m_MagnifierView, false);
    HidePopupLists();
    // Needs the new value of m_bWindowExpanded, from which the bottom row is laid out.
    SetBottomWindowPosition();
    TRACE(L"SetWindowPos %d,%d,%d,%d,%#x(SWP_NOMOVE | SWP_NOZORDER)\n", 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // SWP_NOMOVE makes the two zeros ignored, so the window stays where it is and is given its
    // client size again.
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    SetToolboxSpread(FALSE);
    ApplyChannelView();
    SetFocus();
}

void CVeskPlayerDlg2::SpreadToolboxWnd_Full()
{
    m_bWindowExpanded = TRUE;
    SetButtonImage(IDC_BTN_EXPAND, kHideArrowImage);
    // The flag set above makes this lay the bottom row out for the spread panel.
    SetBottomWindowPosition();
    CRect client;
    GetClientRect(&client);
    TRACE(L"SetWindowPos %d,%d,%d,%d,%#x(SWP_NOMOVE | SWP_NOZORDER)\n", 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    SetToolboxSpread(TRUE);
    ApplyChannelView();
    ShowIf(GetSkinCtrl(IDC_BTN_ON_OFF), true);
    ShowIf(GetSkinCtrl(IDC_BTN_LOW_RESIZE), m_bMagnifierOn != FALSE);
    ShowIf(GetSkinCtrl(IDC_BTN_RESIZE), m_bMagnifierOn != FALSE);
    ShowIf(GetSkinCtrl(IDC_BTN_DEL_ALL), true);
    ShowIf(GetSkinCtrl(IDC_BTN_DEL), true);
    ShowIf(&m_PlayList, true);
    if (m_nConvertState == ConvertPlay)
        ShowIf(&m_MagnifierView, true);
    SetFocus();
}

// Lays out the bottom controls of the full-screen window for the folded or the spread panel.
// FullScreenBottomPlacement computes the places from the window's size, m_bWindowExpanded and the
// height of BtnExpand, so callers set the flag first. Only the size of the window rectangle is
// used, not its place on the screen.
void CVeskPlayerDlg2::SetBottomWindowPosition()
{
    CRect window;
    GetWindowRect(&window);
    TRACE(L"m_bWindowExpanded=%d\n", m_bWindowExpanded);
    // A missing control gives a zero size, so the placement can still be computed.
    const auto sizeOf = [this](int id) {
        CRect rect;
        if (CWnd* control = GetSkinCtrl(id); control && control->GetSafeHwnd())
            control->GetWindowRect(&rect);
        return rect.Size();
    };
    const player::BottomPlacement p =
        player::FullScreenBottomPlacement(window.Width(), window.Height(), m_bWindowExpanded != FALSE, sizeOf(IDC_BTN_EXPAND).cy);
    // A negative width means that the control keeps its own; the height is kept in either case.
    const auto move = [&](int id, int x, int y, int width = -1) {
        CWnd* control = GetSkinCtrl(id);
        if (!control || !control->GetSafeHwnd())
            return;
        const CSize own = sizeOf(id);
        control->MoveWindow(x, y, width < 0 ? own.cx : width, own.cy, TRUE);
    };
    move(IDC_BTN_EXPAND, p.ExpandX, p.ExpandY);
    move(IDC_BTN_MUTE, p.MuteX, p.MuteY);
    move(IDC_SLIDER_VOLUME, p.VolumeX, p.VolumeY);
    move(IDC_BTN_RATE, p.RateButtonX, p.RateButtonY);
    move(IDC_SLIDER_RATE, p.RateX, p.RateY);
    // The seek slider is the one control here that is also resized, because its width depends on
    // the placement.
    move(IDC_SLIDER_SEEK_TIME, p.SeekX, p.SeekY, p.SeekWidth);
    move(IDC_STATIC_PROGRAM_VER, p.VersionX, p.VersionY);
}
