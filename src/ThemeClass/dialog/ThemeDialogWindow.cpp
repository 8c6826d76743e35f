// The themed dialog as a window: creation, the layout timer, resizing, activation, the
// layered colour key and alpha, the tooltip relay, OK and cancel, and the end of its controls.
#include "ThemeDialog.h"

#include "SkinPosition.h"
#include "ThemePath.h"

#include <algorithm>

// WindowProc sees each message before this map does and already handles the tip's mouse relay,
// hiding and WM_NCDESTROY. Most handlers here call Default() first, so the system's own processing
// is done before the theme work.
BEGIN_MESSAGE_MAP(CThemeDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_ACTIVATE()
    ON_WM_MOVE()
END_MESSAGE_MAP()

namespace {

// Milliseconds. WM_CREATE arrives before the template's controls exist, so OnCreate only starts
// this timer and the first layout waits for the message loop.
constexpr UINT kLayoutDelay = 10;
// The resize band: created with this style and id; its own creation makes it an owned popup.
constexpr DWORD kBandStyle = 0x10000;
constexpr UINT kBandId = 1012;

} // namespace

// Covers a dialog whose window was never created. After a normal close DeleteAllThemeCtrls has
// already run from OnDestroy and from WM_NCDESTROY, so it must stay harmless when repeated.
CThemeDialog::~CThemeDialog()
{
    DeleteAllThemeCtrls();
}

// Puts the skin properties back to their defaults, keeping only the paths, section, skin name and
// own position needed to read a skin again. Alpha, colour key and the child flag are reset with
// the rest.
void CThemeDialog::ResetSkin()
{
    // The values that tell which images to release live in m_Property, so both tests must come
    // before it is replaced.
    if (m_Property.nBackDrawType == 2)
        m_BackImage.DeleteObject();
    if (m_Property.bKillFocusLoaded)
        m_KillFocusImage.DeleteObject();
    const CString imagePath = m_Property.strImagePath;
    const CString configPath = m_Property.strConfigPath;
    const CString section = m_Property.strSection;
    const CString skinName = m_Property.strSkinName;
    const CRect ownPos = m_Property.rcOwnPos;
    m_Property = ST_DLG_PROPERTY {};
    m_Property.strImagePath = imagePath;
    m_Property.strConfigPath = configPath;
    m_Property.strSection = section;
    m_Property.strSkinName = skinName;
    m_Property.rcOwnPos = ownPos;
}

BOOL CThemeDialog::PreCreateWindow(CREATESTRUCT& cs)
{
    // A dialog created as a child is a top-level window that its holder places.
    if (cs.style & WS_CHILD) {
        cs.style &= ~static_cast<LONG>(WS_CHILD);
        // The style bit has just been cleared, so this flag is what still records that a child was
        // asked for.
        m_Property.bChild = TRUE;
    }
    return CDialog::PreCreateWindow(cs);
}

int CThemeDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from WM_CREATE makes the window creation fail, so nothing below is set up for
    // it.
    if (Default() == -1)
        return -1;
    ModifyStyle(WS_SYSMENU, 0);
    CRect client;
    GetClientRect(&client);
    // Gives the caption the same margin on both sides: with a client width of 400 and a left of
    // 10, the right becomes 390.
    m_Property.rcCaptionArea.right = client.Width() - m_Property.rcCaptionArea.left;
    SetTimer(TIMER_THEMEDLG_LAYOUT, kLayoutDelay, nullptr);
    m_pResizeWnd = std::make_unique<CDlgResizeWnd>();
    // A band that can't be created does not fail the dialog; it is simply not placed.
    // SWP_NOACTIVATE keeps the focus where it was.
    if (m_pResizeWnd->Create(nullptr, nullptr, kBandStyle, CRect(0, 0, 10, 10), this, kBandId))
        m_pResizeWnd->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

void CThemeDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_THEMEDLG_LAYOUT) {
        // Killed before the work, so the layout runs once per SetTimer even if it takes longer
        // than the delay.
        KillTimer(TIMER_THEMEDLG_LAYOUT);
        RelayoutChildDialogs();
        RelayoutNoneThemeCtrls();
        Invalidate(TRUE);
    }
    Default();
}

void CThemeDialog::OnSize(UINT nType, int cx, int cy)
{
    Default();
    // A minimised window has no useful client size, so the controls keep their places until it is
    // restored.
    if (nType == SIZE_MINIMIZED) {
        TRACE(L"<%s>Repaint ignore on SIZE_MINIMIZED\n", L"CThemeDialog::OnSize");
        return;
    }
    RelayoutControls();
    Invalidate(TRUE);
    if (m_ToolTip.GetSafeHwnd())
        UpdateToolTip(m_ToolTip.GetTipText());
}

void CThemeDialog::OnDestroy()
{
    // WM_DESTROY reaches a dialog before its child windows are destroyed, so the control windows
    // still exist when their objects are deleted here.
    Default();
    DeleteAllThemeCtrls();
}

void CThemeDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    Default();
    // Activation by click and by other means both count as active, so the caption is repainted
    // only when the state really flips.
    const BOOL active = nState != WA_INACTIVE;
    if (active != m_Property.bActive) {
        m_Property.bActive = active;
        InvalidateCaption();
    }
}

HBRUSH CThemeDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CThemeDialog::OnMove(int, int)
{
    Default();
}

bool CThemeDialog::IsOwnBackground(CPoint client) const
{
    // GetWindowRect answers in screen coordinates, so the point is converted once, before the walk
    // over the direct children.
    POINT screen = client;
    ::ClientToScreen(m_hWnd, &screen);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rect;
        // PtInRect leaves out the right and bottom edges: a child from 10 to 50 covers 10 to 49. A
        // hidden child does not cover the background.
        if (::IsWindowVisible(child) && ::GetWindowRect(child, &rect) && rect.PtInRect(screen))
            return false;
    }
    return true;
}

LRESULT CThemeDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // Button messages count as moved without asking PointerMoved. For WM_MOUSEMOVE it is
        // called even when no tip window exists.
        if (const bool moved = message != WM_MOUSEMOVE || CThemeToolTip::PointerMoved(m_hWnd, lParam); m_ToolTip.GetSafeHwnd()) {
            // The dialog's own tip belongs to its bare background: over a shown child (a
            // picture or view that lets the mouse through to the dialog) the pointer counts
            // as off the tool, so the tip hides and does not wait to show.
            const bool own = IsOwnBackground(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            if (own && moved) {
                MSG msg { m_hWnd, message, wParam, lParam, 0, {} };
                m_ToolTip.RelayEvent(&msg);
            } else if (!own && message == WM_MOUSEMOVE) {
                // -32768 is the lowest value a 16-bit mouse coordinate can hold, so the point lies
                // outside the dialog's client area.
                MSG msg { m_hWnd, message, wParam, MAKELPARAM(-32768, -32768), 0, {} };
                m_ToolTip.RelayEvent(&msg);
            }
        }
        break;
    case WM_SHOWWINDOW:
        // A hidden dialog shows no tip of its own.
        if (!wParam)
            m_ToolTip.Withdraw();
        break;
    case WM_NCDESTROY:
        // The controls' windows are gone by now; their objects go too.
        DeleteAllThemeCtrls();
        break;
    default:
        break;
    }
    // Comes last because MFC's handling of WM_NCDESTROY detaches the handle and calls
    // PostNcDestroy, where a dialog object may delete itself.
    return CDialog::WindowProc(message, wParam, lParam);
}

void CThemeDialog::OnOK()
{
    // Posted, not sent, so the parent handles it after this call has returned; the template id
    // tells it which dialog was closed.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_USER_THEMEDLG_OK, m_nTemplateId, 0);
    CDialog::OnOK();
}

void CThemeDialog::OnCancel()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_USER_THEMEDLG_CANCEL, m_nTemplateId, 0);
    CDialog::OnCancel();
}

void CThemeDialog::CloseDialog() { OnCancel(); }
void CThemeDialog::MinimizeDialog() { ShowWindow(SW_MINIMIZE); }
void CThemeDialog::ToggleMaximize() { ShowWindow(IsZoomed() ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED); }

BOOL CThemeDialog::SetTransparentByColor(BOOL on)
{
    // Kept even without a window, because SetLayeredAlpha reads the flag to decide whether the key
    // goes along with the alpha.
    m_Property.bTransparentByColor = on;
    return on ? SetLayeredColorKey(m_Property.clrKey) : TRUE;
}

BOOL CThemeDialog::SetTransparentColor(COLORREF key)
{
    m_Property.clrKey = key;
    m_Property.bTransparentByColor = TRUE;
    return SetLayeredColorKey(key);
}

// SetLayeredWindowAttributes is always there on this platform: no run-time lookup.
BOOL CThemeDialog::SetLayeredColorKey(COLORREF key)
{
    if (!gf_IsVistaOrLater())
        return TRUE;
    if (!GetSafeHwnd())
        return FALSE;
    // SetLayeredWindowAttributes fails on a window without this style, so it must be set first.
    ModifyStyleEx(0, WS_EX_LAYERED);
    // 255 is fully opaque, so the key alone is enough. With 128, both flags are passed so that the
    // key does not drop the alpha.
    if (m_Property.nAlpha == 255)
        return ::SetLayeredWindowAttributes(m_hWnd, key, 0, LWA_COLORKEY);
    return ::SetLayeredWindowAttributes(m_hWnd, key, m_Property.nAlpha, LWA_COLORKEY | LWA_ALPHA);
}

BOOL CThemeDialog::SetLayeredAlpha(int alpha)
{
    // Only the low byte counts: 300 gives 44, while 256 gives 0 and is refused. On refusal the
    // stored alpha stays as it was.
    if ((alpha & 0xFF) == 0 || !GetSafeHwnd())
        return FALSE;
    m_Property.nAlpha = static_cast<BYTE>(alpha & 0xFF);
    ModifyStyleEx(0, WS_EX_LAYERED);
    if (m_Property.bTransparentByColor)
        return ::SetLayeredWindowAttributes(m_hWnd, m_Property.clrKey, m_Property.nAlpha, LWA_COLORKEY | LWA_ALPHA);
    return ::SetLayeredWindowAttributes(m_hWnd, 0, m_Property.nAlpha, LWA_ALPHA);
}

void CThemeDialog::SetToolTip(CString text)
{
    if (m_ToolTip.GetSafeHwnd())
        UpdateToolTip(text);
    else
        AddToolTip(text);
}

void CThemeDialog::AddToolTip(CString text) { m_ToolTip.SetTipText(this, m_nTemplateId, text); }
void CThemeDialog::UpdateToolTip(CString text) { m_ToolTip.ReplaceTipText(text); }

void CThemeDialog::RemoveToolTip()
{
    // The window and id must be the pair that AddToolTip registered.
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.DelTool(this, m_nTemplateId);
}

BOOL CThemeDialog::IsDescendant(CWnd* window) const
{
    HWND target = AfxSafeHwnd(window);
    // A null window gives FALSE, and so does the dialog itself, since the search starts at its
    // children.
    if (!target || !GetSafeHwnd())
        return FALSE;
    // Children and their children: two levels.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == target)
            return TRUE;
        for (HWND grandchild = ::GetWindow(child, GW_CHILD); grandchild; grandchild = ::GetWindow(grandchild, GW_HWNDNEXT)) {
            if (grandchild == target)
                return TRUE;
        }
    }
    return FALSE;
}

CPoint CThemeDialog::GetScreenPoint(int x, int y) const
{
    CRect window;
    if (GetSafeHwnd())
        GetWindowRect(&window);
    // Measured from the window's outer corner, frame included, not from the client area: with the
    // window at (100, 50), (10, 20) becomes (110, 70).
    return CPoint(x + window.left, y + window.top);
}
