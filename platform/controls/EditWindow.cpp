// The "Edit" window class: one line (or several) of editable text over an EditModel. The
// model's text is mirrored into the window text, so GetWindowText reads what was typed.
// A one-line edit has a blinking caret, a drawn selection, mouse placement and selection, the
// clipboard keys, and scrolls to its caret (ES_AUTOHSCROLL); without ES_AUTOHSCROLL it takes
// no more text than fits.
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/EditLayout.h"
#include "controls/EditModel.h"
#include "controls/EditPainter.h"
#include "controls/StandardControls.h"
#include "shell/Shell.h"
#include "user/VirtualKeys.h"

#include <algorithm>

namespace morvel {

namespace {

// The two timer ids must differ, since WM_TIMER tells the blink from the drag scroll by id.
constexpr UINT_PTR kCaretTimer = 0xEDC0;
constexpr UINT kCaretBlinkMs = 530;
// While the mouse drags a selection past either side, the text scrolls at this pace.
constexpr UINT_PTR kDragScrollTimer = 0xEDC1;
constexpr UINT kDragScrollMs = 50;

// GetKeyState sets the high bit of its result while the key is down, which makes the value
// negative.
bool Held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// Ties the model, the view state and the window together: a message changes the model, Changed
// publishes new text, and ShowCaret brings scroll, blink and drawing up to date.
class EditWindow {
public:
    EditWindow(HWND hwnd, const CREATESTRUCTW& create)
        : m_hwnd(hwnd), m_model(static_cast<DWORD>(create.style))
    {
        if (create.lpszName)
            m_model.SetText(create.lpszName);
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Read from the window each time, so a style changed after creation counts here. The model
    // keeps its own flags, taken at creation.
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)); }
    bool SingleLine() const { return !(Style() & ES_MULTILINE); }
    // Built anew for each use because text, font and window size can change between messages. A
    // layout held across a change of the model would give stale positions.
    EditLayout Layout() const { return EditLayout(m_hwnd, ShownText(m_model)); }

    // A user's edit: kept when it fits, else undone; EN_MAXTEXT when text was refused.
    void UserEdit(const EditModel& before, bool changed);
    // Mirrors the model into the window text and tells the parent.
    void Changed(bool notify);
    // Scrolls a one-line text so that the caret shows; EN_HSCROLL when the user moved it.
    void ShowCaret(bool byUser);
    void Redraw() { InvalidateRect(m_hwnd, nullptr, FALSE); }
    void RestartBlink();

    void OnChar(wchar_t ch);
    void OnKeyDown(UINT key);
    void OnMouse(UINT message, POINT point);
    void OnDragScroll();

    bool Copy() const;
    void Cut();
    void Paste();

    HWND m_hwnd;
    EditModel m_model;
    EditView m_view;
    bool m_dragging { false };
    // The last mouse x of the drag, kept because the scroll timer has to know the side while the
    // mouse rests and sends no moves.
    int m_dragX { 0 };
};

// The model must already hold the new text. The window text is stored before the parent is
// notified, so a handler that reads it gets the new value.
void EditWindow::Changed(bool notify)
{
    // Goes straight to the default procedure: sending WM_SETTEXT to the window would come back
    // through Handle, which resets caret and undo and calls Changed again.
    DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_model.Text().c_str()));
    InvalidateRect(m_hwnd, nullptr, TRUE);
    if (notify) {
        NotifyParent(m_hwnd, EN_UPDATE);
        NotifyParent(m_hwnd, EN_CHANGE);
    }
}

// `before` must be copied ahead of the edit, as the edit has already run when this body starts. It
// is also called when nothing changed, since ShowCaret at the end is what makes a plain caret move
// visible.
void EditWindow::UserEdit(const EditModel& before, bool changed)
{
    // Read before the model may be restored below, because the restore overwrites this flag too.
    bool refused = m_model.LimitReached();
    if (changed && SingleLine() && !(Style() & ES_AUTOHSCROLL)) {
        EditLayout layout = Layout();
        // Whether text fits is known only after the edit, by measuring: with an area 100 wide,
        // text of 100 stays and text of 101 is taken back.
        if (layout.TextWidth() > layout.TextArea().right - layout.TextArea().left) {
            m_model = before;
            changed = false;
            refused = true;
        }
    }
    if (changed)
        Changed(true);
    if (refused)
        NotifyParent(m_hwnd, EN_MAXTEXT);
    ShowCaret(true);
}

// Blink and redraw come first and for every style, since a caret or selection change needs them
// even when the scroll stays put.
void EditWindow::ShowCaret(bool byUser)
{
    RestartBlink();
    Redraw();
    if (!SingleLine() || !(Style() & ES_AUTOHSCROLL))
        return;
    int scroll = Layout().ScrollToShow(m_model.Caret(), m_view.scroll);
    if (scroll == m_view.scroll)
        return;
    // Stored before the parent is told, so a repaint during the notification uses the new scroll.
    m_view.scroll = scroll;
    if (byUser)
        NotifyParent(m_hwnd, EN_HSCROLL);
}

// The caret shows at once after every move and then blinks.
void EditWindow::RestartBlink()
{
    if (!m_view.focused)
        return;
    m_view.caretVisible = true;
    // Setting a timer with an id in use replaces it, so the full 530 ms start over and the caret
    // stays lit while keys keep coming.
    SetTimer(m_hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
}

bool EditWindow::Copy() const
{
    // A password is never handed out.
    if (m_model.PasswordChar())
        return false;
    std::wstring text = m_model.SelectedText();
    // False also for an empty selection or a failed clipboard write; Cut depends on this to leave
    // the text alone unless it was copied.
    return !text.empty() && SetClipboardText(text);
}

void EditWindow::Cut()
{
    if (m_model.ReadOnly() || !Copy())
        return;
    EditModel before = m_model;
    UserEdit(before, m_model.ReplaceSelection(L"", true));
}

void EditWindow::Paste()
{
    if (m_model.ReadOnly())
        return;
    std::optional<std::wstring> text = ClipboardText();
    if (!text || text->empty())
        return;
    EditModel before = m_model;
    // Line breaks, letter case and the length limit are dealt with by ReplaceSelection, so the
    // clipboard text can go in as it is.
    UserEdit(before, m_model.ReplaceSelection(*text, true));
}

void EditWindow::OnChar(wchar_t ch)
{
    // The control characters that TranslateMessage makes of Ctrl+letter.
    switch (ch) {
    case 0x01: // Ctrl+A
        // The end of -1 puts the caret after the last character, so selecting all can scroll a
        // long line to its end.
        m_model.SetSelection(0, -1);
        ShowCaret(true);
        return;
    case 0x03: // Ctrl+C
        Copy();
        return;
    case 0x16: // Ctrl+V
        Paste();
        return;
    case 0x18: // Ctrl+X
        Cut();
        return;
    case 0x1A: // Ctrl+Z
        if (m_model.Undo())
            Changed(true);
        ShowCaret(true);
        return;
    default:
        break;
    }
    EditModel before = m_model;
    UserEdit(before, m_model.Char(ch));
}

void EditWindow::OnKeyDown(UINT key)
{
    bool shift = Held(VK_SHIFT);
    bool control = Held(VK_CONTROL);
    if (key == VK_INSERT && control)
        Copy();
    else if (key == VK_INSERT && shift)
        Paste();
    else if (key == VK_DELETE && shift && !control)
        Cut();
    else {
        // Keys the model ignores pass through here as well. KeyDown clears the limit flag first,
        // so they do not repeat EN_MAXTEXT.
        EditModel before = m_model;
        UserEdit(before, m_model.KeyDown(key, shift, control));
    }
}

void EditWindow::OnMouse(UINT message, POINT point)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        // SetFocus delivers WM_SETFOCUS before it returns, so the focused flag is set by the time
        // ShowCaret restarts the blink below.
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        if (!SingleLine())
            return;
        m_model.MoveCaret(Layout().PositionAt(point.x, m_view.scroll), Held(VK_SHIFT));
        m_dragging = true;
        m_dragX = point.x;
        // With the capture, moves and the button release keep arriving when the mouse leaves the
        // window.
        SetCapture(m_hwnd);
        ShowCaret(true);
        return;
    }
    case WM_LBUTTONDBLCLK: {
        if (!SingleLine())
            return;
        auto [start, end] = m_model.WordAt(Layout().PositionAt(point.x, m_view.scroll));
        // The anchor goes to the start of the word and the caret to its end. No drag begins, so
        // moving the mouse afterwards leaves the selection alone.
        m_model.SetSelection(start, end);
        ShowCaret(true);
        return;
    }
    case WM_MOUSEMOVE: {
        if (!m_dragging)
            return;
        m_dragX = point.x;
        EditLayout layout = Layout();
        // The hit test uses the scroll that is on screen, so it has to come before ShowCaret
        // changes it.
        m_model.MoveCaret(layout.PositionAt(point.x, m_view.scroll), true);
        const RECT& area = layout.TextArea();
        if (point.x < area.left || point.x >= area.right)
            SetTimer(m_hwnd, kDragScrollTimer, kDragScrollMs, nullptr);
        else
            KillTimer(m_hwnd, kDragScrollTimer);
        ShowCaret(true);
        return;
    }
    // The drag state is not cleared here: ReleaseCapture sends WM_CAPTURECHANGED, which ends the
    // drag and its timer. Losing the capture for another reason takes the same path.
    case WM_LBUTTONUP:
        if (m_dragging && GetCapture() == m_hwnd)
            ReleaseCapture();
        return;
    default:
        return;
    }
}

// The mouse is held outside the text: the selection grows a character at a time that way.
void EditWindow::OnDragScroll()
{
    if (!m_dragging) {
        KillTimer(m_hwnd, kDragScrollTimer);
        return;
    }
    EditLayout layout = Layout();
    const RECT& area = layout.TextArea();
    // With an area from 2 to 102, x = 1 steps left, x = 102 steps right, and 2 to 101 stops the
    // timer.
    int step = m_dragX < area.left ? -1 : m_dragX >= area.right ? 1 : 0;
    if (step == 0) {
        KillTimer(m_hwnd, kDragScrollTimer);
        return;
    }
    // MoveCaret clamps, so once the end of the text is reached further ticks leave the caret
    // there.
    m_model.MoveCaret(m_model.Caret() + step, true);
    ShowCaret(true);
}

// Messages handled here return their own result; those that break out of the switch, such as
// unknown timers, go on to DefWindowProcW.
LRESULT EditWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        m_model.SetText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
        // SetText has moved the caret to the start, so the old scroll no longer applies.
        m_view.scroll = 0;
        // A multiline edit does not notify its parent when its text is set from outside.
        Changed(SingleLine());
        RestartBlink();
        return TRUE;

    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        OnMouse(message, { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        return 0;
    case WM_CAPTURECHANGED:
        m_dragging = false;
        KillTimer(m_hwnd, kDragScrollTimer);
        return 0;
    case WM_SETCURSOR:
        // Outside the client area the default procedure chooses the cursor.
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
            return TRUE;
        }
        break;

    case WM_TIMER:
        if (wParam == kCaretTimer) {
            m_view.caretVisible = !m_view.caretVisible;
            Redraw();
            return 0;
        }
        if (wParam == kDragScrollTimer) {
            OnDragScroll();
            return 0;
        }
        break;

    case WM_SIZE:
        // A wider window lowers the maximum scroll; recomputing pulls the text back so that no
        // needless gap stays at the right.
        if (SingleLine())
            m_view.scroll = Layout().ScrollToShow(m_model.Caret(), m_view.scroll);
        Redraw();
        return 0;
    case WM_SETFONT:
        // The old scroll was in pixels of the previous font. The layout takes the font from the
        // window property, so that must hold the new one by now.
        m_view.scroll = 0;
        if (SingleLine())
            m_view.scroll = Layout().ScrollToShow(m_model.Caret(), 0);
        return 0;

    case WM_PAINT:
        PaintEdit(m_hwnd, m_model, m_view);
        return 0;

    case WM_SETFOCUS:
        // Must precede RestartBlink, which does nothing without the focus.
        m_view.focused = true;
        RestartBlink();
        Redraw();
        NotifyParent(m_hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_view.focused = false;
        m_view.caretVisible = false;
        KillTimer(m_hwnd, kCaretTimer);
        // The selection may have to vanish along with the caret, as it is drawn without the focus
        // only under ES_NOHIDESEL.
        Redraw();
        NotifyParent(m_hwnd, EN_KILLFOCUS);
        return 0;

    case WM_GETDLGCODE: {
        // DLGC_HASSETSEL tells the dialog manager that the control takes EM_SETSEL, which it uses
        // to select the text when tabbing in.
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Both styles are needed before Enter is claimed; otherwise the dialog keeps it for its
        // default button.
        if ((Style() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }

    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        if (!m_model.ReadOnly()) {
            EditModel before = m_model;
            UserEdit(before, m_model.ReplaceSelection(L"", true));
        }
        return 0;

    case EM_GETSEL: {
        auto [start, end] = m_model.Selection();
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // The result has 16 bits for each end, so larger positions are capped: 70000 returns
        // 65535, where plain truncation would give 4464. The pointers receive the full values.
        return MAKELRESULT(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
    }
    case EM_SETSEL:
        // The casts restore a -1 passed as WPARAM or LPARAM, which SetSelection gives special
        // meanings.
        m_model.SetSelection(static_cast<int>(wParam), static_cast<int>(lParam));
        ShowCaret(false);
        return 0;
    case EM_SCROLLCARET:
        ShowCaret(false);
        return TRUE;
    case EM_REPLACESEL:
        // wParam says whether the change can be undone; when it can, it also marks the text
        // modified.
        if (m_model.ReplaceSelection(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", wParam != 0))
            Changed(true);
        ShowCaret(false);
        return 0;
    case EM_GETMODIFY:
        return m_model.Modified();
    case EM_SETMODIFY:
        m_model.SetModified(wParam != 0);
        return 0;
    case EM_LIMITTEXT:
        m_model.SetLimit(static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return m_model.Limit();
    case EM_SETREADONLY: {
        // Kept in two places: the model's flag governs editing and colours, while the style bit
        // serves code that reads the window style.
        m_model.SetReadOnly(wParam != 0);
        DWORD style = wParam ? Style() | ES_READONLY : Style() & ~ES_READONLY;
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        // A zero character turns the masking off. The text itself is unchanged, so the window text
        // needs no update.
        m_model.SetPasswordChar(static_cast<wchar_t>(wParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return m_model.PasswordChar();
    case EM_CANUNDO:
        return m_model.CanUndo();
    case EM_UNDO:
    case WM_UNDO:
        if (m_model.Undo())
            Changed(true);
        ShowCaret(false);
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        m_model.EmptyUndo();
        return 0;
    case EM_GETLINECOUNT:
        // Counts line feeds, so "a\r\nb" gives 2 and empty text gives 1; lines made by word
        // wrapping are not included.
        return 1 + std::count(m_model.Text().begin(), m_model.Text().end(), L'\n');
    case EM_LINELENGTH:
        return static_cast<LRESULT>(m_model.Text().size());

    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace

WNDPROC EditWindowProc() { return &ControlWindowProc<EditWindow>; }

} // namespace morvel
