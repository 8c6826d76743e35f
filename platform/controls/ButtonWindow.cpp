// The "Button" window class: push buttons, check boxes, radio buttons and group boxes.
// Mouse and keyboard drive the ButtonModel; a click tells the parent with BN_CLICKED.
#include "controls/ButtonModel.h"
#include "controls/ButtonPainter.h"
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/Dialogs.h"
#include "controls/OwnerDraw.h"
#include "controls/StandardControls.h"
#include "user/VirtualKeys.h"

namespace morvel {

namespace {

// Turns mouse, keyboard and button messages into changes of one ButtonModel and notifications to
// the parent. Handle first gives the model the window's current style, then picks the action. A
// mouse press runs through Press, SetPushed on each move, and Release; the space bar and BM_CLICK
// reach the same Clicked without capture. Clicked updates the check state of automatic kinds
// before it notifies the parent. Changes of look only invalidate the window, and WM_PAINT draws
// from the model later.
class ButtonWindow {
public:
    ButtonWindow(HWND hwnd, const CREATESTRUCTW& create) : m_hwnd(hwnd), m_model(static_cast<DWORD>(create.style)) { }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)); }
    bool ContainsClientPoint(LPARAM lParam) const;
    void SetPushed(bool pushed);
    void Press();
    void Release(bool click);
    void Clicked();
    void UncheckRadioSiblings();
    LRESULT DialogCode() const;

    HWND m_hwnd;
    ButtonModel m_model;
    // True from Press until the button is released or the capture or focus is lost; moves and
    // releases outside that span are ignored.
    bool m_tracking { false };
    bool m_spacePressed { false };
};

// The signed coordinates matter because a captured mouse can be left of or above the window: a low
// word of 0xFFFB gives x = -5, which is outside. The right and bottom edges are exclusive, so a
// client 80 wide accepts x from 0 to 79.
bool ButtonWindow::ContainsClientPoint(LPARAM lParam) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
}

void ButtonWindow::SetPushed(bool pushed)
{
    // Mouse moves call this repeatedly while tracking, so an unchanged state must not cause
    // another repaint.
    if (m_model.Pushed() == pushed)
        return;
    m_model.SetPushed(pushed);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void ButtonWindow::Press()
{
    if (GetFocus() != m_hwnd)
        SetFocus(m_hwnd);
    SetCapture(m_hwnd);
    m_tracking = true;
    SetPushed(true);
}

void ButtonWindow::Release(bool click)
{
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window at once;
    // that handler then finds nothing to cancel. The capture is also gone before Clicked, so a
    // parent that opens a dialog on the click does not run with the mouse still captured here.
    m_tracking = false;
    SetPushed(false);
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    if (click)
        Clicked();
}

void ButtonWindow::Clicked()
{
    // Other kinds keep their check state until someone sends BM_SETCHECK. For automatic kinds the
    // new state is in place before BN_CLICKED, so a parent that asks with BM_GETCHECK reads the
    // new value.
    if (m_model.IsAutomatic()) {
        m_model.Click();
        if (m_model.Kind() == BS_AUTORADIOBUTTON)
            UncheckRadioSiblings();
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    NotifyParent(m_hwnd, BN_CLICKED);
}

// An automatic radio button unchecks the other automatic radio buttons of its group.
void ButtonWindow::UncheckRadioSiblings()
{
    for (HWND other : DialogGroupOf(m_hwnd)) {
        // The type is a value in the low style bits, not a set of flags, so it is masked and
        // compared whole: 0x50010009 gives 9, BS_AUTORADIOBUTTON. BM_SETCHECK sends no BN_CLICKED,
        // so unchecking a sibling starts no further round.
        if (other != m_hwnd && IsStandardControl(other, WC_BUTTON)
            && (GetWindowLongPtrW(other, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

LRESULT ButtonWindow::DialogCode() const
{
    switch (m_model.Kind()) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
    case BS_USERBUTTON:
    case BS_OWNERDRAW:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT ButtonWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_model.SetStyle(Style());
    bool groupBox = m_model.Kind() == BS_GROUPBOX;

    switch (message) {
    case WM_NCHITTEST:
        // A group box frames other controls and never takes their clicks.
        return groupBox ? HTTRANSPARENT : DefWindowProcW(m_hwnd, message, wParam, lParam);

    case WM_LBUTTONDBLCLK:
        // These kinds report the double click and skip Press, so the release that follows is not
        // tracked and makes no second click. For the rest the second press counts as an ordinary
        // one.
        if ((Style() & BS_NOTIFY) || m_model.IsRadio() || m_model.Kind() == BS_OWNERDRAW) {
            NotifyParent(m_hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (!groupBox)
            Press();
        return 0;

    case WM_MOUSEMOVE:
        if (m_tracking)
            SetPushed(ContainsClientPoint(lParam));
        return 0;

    case WM_LBUTTONUP:
        if (m_tracking)
            Release(ContainsClientPoint(lParam));
        return 0;

    case WM_CAPTURECHANGED:
        if (m_tracking && reinterpret_cast<HWND>(lParam) != m_hwnd) {
            m_tracking = false;
            SetPushed(false);
        }
        return 0;

    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !groupBox) {
            // Auto-repeat sends this message again while the key is held, which changes nothing;
            // the click waits for the key to come up.
            m_spacePressed = true;
            SetPushed(true);
            return 0;
        }
        break;

    case WM_KEYUP:
        // A space pressed in another control and released here has no matching press and must not
        // click.
        if (wParam == VK_SPACE && m_spacePressed) {
            m_spacePressed = false;
            SetPushed(false);
            Clicked();
            return 0;
        }
        break;

    case WM_SETFOCUS:
        m_model.SetFocused(true);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        if (Style() & BS_NOTIFY)
            NotifyParent(m_hwnd, BN_SETFOCUS);
        return 0;

    case WM_KILLFOCUS:
        m_model.SetFocused(false);
        m_spacePressed = false;
        // Losing the focus in the middle of a mouse press abandons it without a click.
        if (m_tracking)
            Release(false);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        if (Style() & BS_NOTIFY)
            NotifyParent(m_hwnd, BN_KILLFOCUS);
        return 0;

    case WM_ENABLE:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;

    case WM_PAINT:
        if (m_model.Kind() == BS_OWNERDRAW) {
            OwnerDrawPaint paint(m_hwnd);
            paint.DrawItem(ODT_BUTTON, 0, m_model.Pushed() ? ODS_SELECTED : 0, paint.ClientRect(), 0);
            return 0;
        }
        // Kinds the painter refuses go on to DefWindowProcW, which validates the window; otherwise
        // WM_PAINT would keep coming.
        if (PaintButton(m_hwnd, m_model))
            return 0;
        break;

    case WM_GETDLGCODE:
        return DialogCode();

    case BM_GETCHECK:
        return m_model.Check();

    case BM_SETCHECK:
        m_model.SetCheck(static_cast<UINT>(wParam));
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;

    case BM_GETSTATE:
        return m_model.State();

    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;

    case BM_SETSTYLE: {
        // The high word holds the window styles and stays, the low word holds the button styles
        // and is replaced: 0x50010000 with wParam 1 becomes 0x50010001.
        DWORD style = (Style() & 0xFFFF0000) | (static_cast<DWORD>(wParam) & 0xFFFF);
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        m_model.SetStyle(style);
        if (lParam)
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    }

    case BM_CLICK:
        if (IsWindowEnabled(m_hwnd))
            Clicked();
        return 0;

    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace

WNDPROC ButtonWindowProc() { return &ControlWindowProc<ButtonWindow>; }

} // namespace morvel
