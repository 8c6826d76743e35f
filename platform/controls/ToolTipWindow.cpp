// The "tooltips_class32" window class: a topmost popup that never takes activation. Owners
// relay their mouse messages (TTM_RELAYEVENT); resting on a tool for the initial delay shows
// its text below the pointer, inside the monitor's work area. A button press, leaving the
// tool or the auto-pop time hides it; after a press or a time-out it stays hidden until the
// pointer leaves the tool.
//
// Geometry: a one-pixel frame, the margins (TTM_SETMARGIN), then the text. With a maximum
// tip width (TTM_SETMAXTIPWIDTH) the text wraps at that width; line feeds always break.
#include "controls/ControlWindow.h"
#include "controls/ToolTipDefs.h"
#include "controls/ToolTipModel.h"
#include "gdi/Gdi.h"

#include <algorithm>
#include <utility>

namespace morvel {

namespace {

// Timer ids on the control's own window. The first two are stopped when they fire; the leave timer
// repeats while a tool is current.
constexpr UINT_PTR kInitialTimer = 1;
constexpr UINT_PTR kAutoPopTimer = 2;
constexpr UINT_PTR kLeaveTimer = 3;
// How often the control looks whether the pointer is still on the current tool: the owner
// stops relaying once the pointer is off its window.
constexpr UINT kLeaveCheckInterval = 100;
// The tip's top edge below the pointer's hot spot: clear of a standard arrow cursor.
constexpr int kBelowPointer = 20;
// Counted once on each side, so the frame adds two pixels to the tip's width and height.
constexpr int kFrame = 1;
// Texts copied out by TTM_GETTOOLINFO and a TTM_GETTEXT without a size.
constexpr size_t kDefaultTextBuffer = 80;

// Milliseconds. From(500) gives 500 before the first tip, 5000 on screen and 100 when moving from
// a shown tip to another tool.
struct Delays {
    UINT initial { 0 };
    UINT autoPop { 0 };
    UINT reshow { 0 };

    // One value sets all three in the system's proportions.
    static Delays From(UINT initial) { return { initial, initial * 10, initial / 5 }; }
};

// Joins the model to a real window: the model says which tool is current, and this class runs the
// timers, places the popup and tells the owner. m_shown follows the popup's visibility and keeps
// repeated Show and Hide calls from sending repeated notifications.
class ToolTipWindow {
public:
    ToolTipWindow(HWND hwnd, const CREATESTRUCTW&)
        : m_hwnd(hwnd)
        , m_delays(Delays::From(GetDoubleClickTime()))
    {
        // A stock font, which never has to be deleted.
        SetPropW(hwnd, kControlFontProperty, GetStockObject(DEFAULT_GUI_FONT));
        const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        // Added to the extended styles the creator asked for, which stay in place.
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, ex | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE);
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_NCHITTEST:
            // Mouse input passes through to a window of the same thread below, so a tip does not
            // block clicks on what it covers.
            return HTTRANSPARENT;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_ERASEBKGND:
            // Claims the background as erased, since Paint fills the whole client area itself;
            // erasing first would only flicker.
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_SETFONT:
            // Another font changes the size of the text, so a visible tip is measured and placed
            // again.
            if (m_shown)
                Show();
            return 0;
        case WM_DESTROY:
            StopTimers();
            return 0;
        case TTM_RELAYEVENT:
            Relay(reinterpret_cast<const MSG*>(lParam));
            return 0;
        case TTM_ACTIVATE:
            // While inactive, Relay ignores its messages. Switching off also drops the current
            // tool, so after switching on again the next move over it starts a new wait.
            m_active = wParam != 0;
            if (!m_active)
                Reset();
            return 0;
        case TTM_SETDELAYTIME:
            // The cast to short keeps the sign of the low word: 0xFFFF becomes -1, which SetDelay
            // takes as a request for the default.
            SetDelay(static_cast<DWORD>(wParam), static_cast<short>(LOWORD(lParam)));
            return 0;
        case TTM_GETDELAYTIME:
            return GetDelay(static_cast<DWORD>(wParam));
        case TTM_ADDTOOLW:
            // The result is 0 for a null pointer and for a key already in use, otherwise 1.
            return lParam && m_model.Add(*reinterpret_cast<const TTTOOLINFOW*>(lParam));
        case TTM_DELTOOLW:
            DeleteTool(reinterpret_cast<const TTTOOLINFOW*>(lParam));
            return 0;
        case TTM_NEWTOOLRECTW:
            // The new rectangle counts from the next relayed move or leave check; a tip already on
            // screen is not moved.
            if (auto* tool = FindTool(lParam))
                tool->rect = reinterpret_cast<const TTTOOLINFOW*>(lParam)->rect;
            return 0;
        case TTM_GETTOOLINFOW:
            return GetToolInfo(reinterpret_cast<TTTOOLINFOW*>(lParam));
        case TTM_GETTEXTW:
            // wParam is the buffer's size in characters, the closing null included.
            if (auto* tool = FindTool(lParam))
                CopyText(tool->text, reinterpret_cast<TTTOOLINFOW*>(lParam)->lpszText, wParam ? wParam : kDefaultTextBuffer);
            return 0;
        case TTM_UPDATETIPTEXTW:
            UpdateText(reinterpret_cast<const TTTOOLINFOW*>(lParam));
            return 0;
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(m_model.Count());
        case TTM_SETMAXTIPWIDTH:
            // Answers the previous width. A negative value turns wrapping off.
            return std::exchange(m_maxWidth, static_cast<int>(lParam));
        case TTM_GETMAXTIPWIDTH:
            return m_maxWidth;
        case TTM_SETMARGIN:
            if (lParam)
                m_margin = *reinterpret_cast<const RECT*>(lParam);
            return 0;
        case TTM_GETMARGIN:
            if (lParam)
                *reinterpret_cast<RECT*>(lParam) = m_margin;
            return 0;
        case TTM_SETTIPBKCOLOR:
            m_back = static_cast<COLORREF>(wParam);
            InvalidateRect(m_hwnd, nullptr, TRUE);
            return 0;
        case TTM_SETTIPTEXTCOLOR:
            m_text = static_cast<COLORREF>(wParam);
            InvalidateRect(m_hwnd, nullptr, TRUE);
            return 0;
        case TTM_GETTIPBKCOLOR:
            return m_back;
        case TTM_GETTIPTEXTCOLOR:
            return m_text;
        case TTM_POP:
            // The tool stays current, so more moves over it start no new wait; the pointer has to
            // leave it first.
            Hide();
            return 0;
        case TTM_UPDATE:
            // Show on a visible tip measures, places and repaints it and restarts its auto-pop
            // time, without a second TTN_SHOW.
            if (m_shown)
                Show();
            return 0;
        default:
            return DefWindowProcW(m_hwnd, message, wParam, lParam);
        }
    }

private:
    // Answers null both for a null lParam and for an unknown key, so callers need one test.
    ToolTipModel::Tool* FindTool(LPARAM lParam)
    {
        const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        return info ? m_model.Find(info->hwnd, info->uId) : nullptr;
    }

    // Turns the owner's mouse messages into model steps. The point in msg is relative to
    // msg->hwnd, so that handle must be the window the message was really for.
    void Relay(const MSG* msg)
    {
        if (!msg || !m_active)
            return;
        switch (msg->message) {
        case WM_MOUSEMOVE: {
            POINT client { GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam) };
            // Kept in screen coordinates for TipPosition. It is updated before the test for the
            // same tool, so the tip appears where the pointer is when the wait ends, not where it
            // entered the tool.
            m_pointer = client;
            ClientToScreen(msg->hwnd, &m_pointer);
            const ToolTipModel::Tool* tool = m_model.HitTest(msg->hwnd, client);
            // Moves within the current tool leave a running wait alone; the delay counts from
            // entering the tool.
            if (tool == m_model.Current())
                break;
            // The tip of the tool left behind goes first, so that its owner hears of it.
            const bool wasShown = m_shown;
            // Hide clears m_shown, so wasShown has to be read before it. It also has to run before
            // PointerAt, because it notifies whichever tool is current.
            Hide();
            if (m_model.PointerAt(tool) == ToolTipModel::Step::StartWaiting) {
                // Coming from a visible tip uses the short delay: with a double-click time of 500
                // ms the next tip follows after 100 ms instead of 500. Setting a timer that
                // already runs restarts it.
                SetTimer(m_hwnd, kInitialTimer, wasShown ? m_delays.reshow : m_delays.initial, nullptr);
                SetTimer(m_hwnd, kLeaveTimer, kLeaveCheckInterval, nullptr);
            } else {
                StopTimers();
            }
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
            if (m_model.ButtonPressed() == ToolTipModel::Step::Hide) {
                // Cancels a tip that is still waiting. The leave timer goes on, because its Reset
                // is what ends the put-off state once the pointer is gone.
                KillTimer(m_hwnd, kInitialTimer);
                Hide();
            }
            break;
        default:
            break;
        }
    }

    void OnTimer(UINT_PTR id)
    {
        switch (id) {
        case kInitialTimer:
            // A window timer repeats until it is killed, and this wait must end once.
            KillTimer(m_hwnd, kInitialTimer);
            // A WM_TIMER already under way when the button went down can still arrive after
            // KillTimer, so the flag is tested here too.
            if (!m_model.PutOff())
                Show();
            break;
        case kAutoPopTimer:
            // The tool stays current and the leave timer keeps running, so the tip can show again
            // once the pointer has left and come back.
            Hide();
            m_model.TimedOut();
            break;
        case kLeaveTimer:
            // Current is null if the tool was removed in the meantime; then there is nothing to
            // watch either.
            if (const auto* tool = m_model.Current(); !tool || !PointerOn(*tool))
                Reset();
            break;
        default:
            break;
        }
    }

    // Asks the system where the pointer is now instead of using m_pointer, which is only as fresh
    // as the last relayed move.
    bool PointerOn(const ToolTipModel::Tool& tool) const
    {
        POINT at {};
        GetCursorPos(&at);
        HWND under = WindowFromPoint(at);
        // A tip pushed under the pointer by the work area's edge counts as part of the tool;
        // otherwise it would dismiss itself.
        if (under == m_hwnd)
            return true;
        HWND toolWindow = (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
        // Another window lying over the tool, even a child of its window, counts as having left
        // it.
        if (under != toolWindow)
            return false;
        if (tool.flags & TTF_IDISHWND)
            return true;
        // Done last because WindowFromPoint needs the screen coordinates that this call
        // overwrites.
        ScreenToClient(toolWindow, &at);
        return PtInRect(&tool.rect, at) != FALSE;
    }

    // Shared by TipSize and Paint: if the two used different flags, the text could break
    // differently from how it was measured.
    UINT TextFormat() const
    {
        UINT format = DT_LEFT | DT_TOP;
        if (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & TTS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (m_maxWidth >= 0)
            format |= DT_WORDBREAK;
        return format;
    }

    // Measures on a memory DC, so the tip has its size before it is first shown. Text of 60 by 13
    // pixels with no margins gives a tip of 62 by 15.
    SIZE TipSize(const std::wstring& text) const
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0)));
        // When wrapping, the right edge is the width at which lines break; otherwise the rectangle
        // starts empty and DT_CALCRECT widens it to the longest line.
        RECT bounds { 0, 0, m_maxWidth >= 0 ? m_maxWidth : 0, 0 };
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, TextFormat() | DT_CALCRECT);
        // The old font goes back first, so that the tip's font is not left selected in a DC that
        // is being deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        return { bounds.right - bounds.left + m_margin.left + m_margin.right + 2 * kFrame,
                 bounds.bottom - bounds.top + m_margin.top + m_margin.bottom + 2 * kFrame };
    }

    // Below the pointer, moved inside the work area; above it when there is no room below.
    POINT TipPosition(SIZE size) const
    {
        // GetMonitorInfoW needs the size field filled in before the call.
        MONITORINFO monitor { sizeof(MONITORINFO), {}, {}, 0 };
        GetMonitorInfoW(MonitorFromPoint(m_pointer, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        POINT at { m_pointer.x, m_pointer.y + kBelowPointer };
        // With the work area ending at 1040, the pointer at 1030 and a tip 15 high, 1050 + 15 is
        // too low, so the top moves to 1015 and the tip ends at the pointer.
        if (at.y + size.cy > work.bottom)
            at.y = m_pointer.y - size.cy;
        // The far edge is applied first and the near edge last, so a tip larger than the work area
        // still shows its left and top. A tip 200 wide at x 1850 on a 1920 wide area moves to
        // 1720.
        at.x = std::max(std::min<LONG>(at.x, work.right - size.cx), work.left);
        at.y = std::max(std::min<LONG>(at.y, work.bottom - size.cy), work.top);
        return at;
    }

    // Shows the current tool's tip or refreshes one already visible. Callers check the put-off
    // state or m_shown first, since it is not tested here.
    void Show()
    {
        const ToolTipModel::Tool* tool = m_model.Current();
        // An empty text also takes down a visible tip, which is how clearing a text through
        // UpdateText hides it.
        if (!tool || tool->text.empty()) {
            Hide();
            return;
        }
        const SIZE size = TipSize(tool->text);
        const POINT at = TipPosition(size);
        SetWindowPos(m_hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        // The notification marks the change from hidden to shown, so a refresh sends none.
        if (!m_shown) {
            m_shown = true;
            Notify(*tool, TTN_SHOW);
        }
        // Restarted on a refresh too, giving changed text its full time on screen.
        SetTimer(m_hwnd, kAutoPopTimer, m_delays.autoPop, nullptr);
    }

    // Can be called in any state. The current tool must still be set if its owner is to get
    // TTN_POP, so callers hide before they clear or remove it.
    void Hide()
    {
        KillTimer(m_hwnd, kAutoPopTimer);
        if (!m_shown)
            return;
        // Cleared before the owner is told: if its handler sends TTM_POP, the nested Hide returns
        // at once.
        m_shown = false;
        SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (const ToolTipModel::Tool* tool = m_model.Current())
            Notify(*tool, TTN_POP);
    }

    // Off every tool: nothing waits, nothing shows.
    void Reset()
    {
        // Hide comes before Left, which forgets the tool that TTN_POP has to name.
        Hide();
        m_model.Left();
        StopTimers();
    }

    void StopTimers()
    {
        // Killing a timer that is not running does nothing harmful, so no record of running timers
        // is needed.
        KillTimer(m_hwnd, kInitialTimer);
        KillTimer(m_hwnd, kAutoPopTimer);
        KillTimer(m_hwnd, kLeaveTimer);
    }

    void Notify(const ToolTipModel::Tool& tool, UINT code)
    {
        // The owner may have been destroyed while its tool was still listed.
        if (!IsWindow(tool.hwnd))
            return;
        NMHDR header { m_hwnd, tool.id, code };
        // SendMessageW returns after the owner has handled the message, so the header can live on
        // the stack.
        SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header));
    }

    void DeleteTool(const TTTOOLINFOW* info)
    {
        if (!info)
            return;
        const ToolTipModel::Tool* current = m_model.Current();
        // Worked out before anything changes, since removing the tool invalidates the pointer.
        const bool wasCurrent = current && current->hwnd == info->hwnd && current->id == info->uId;
        if (wasCurrent) {
            // The tip goes while the tool is still listed, so its owner gets TTN_POP. The timers
            // stop because no tool is current afterwards.
            Hide();
            StopTimers();
        }
        m_model.Remove(info->hwnd, info->uId);
    }

    void UpdateText(const TTTOOLINFOW* info)
    {
        ToolTipModel::Tool* tool = info ? m_model.Find(info->hwnd, info->uId) : nullptr;
        if (!tool)
            return;
        TTTOOLINFOW copy = *info;
        // Cleared first, so a null, callback or resource text leaves the tool with an empty text.
        tool->text.clear();
        if (copy.lpszText && copy.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(copy.lpszText))
            tool->text = copy.lpszText;
        // A visible tip is measured again at once; a waiting one picks up the new text when its
        // timer fires.
        if (m_shown && tool == m_model.Current())
            Show();
    }

    // Fills in the flags, rectangle and text of the tool named by hwnd and uId. The message
    // carries no buffer size, so a non-null lpszText must have room for 80 characters.
    LRESULT GetToolInfo(TTTOOLINFOW* info)
    {
        const ToolTipModel::Tool* tool = FindTool(reinterpret_cast<LPARAM>(info));
        if (!tool)
            return FALSE;
        info->uFlags = tool->flags;
        info->rect = tool->rect;
        CopyText(tool->text, info->lpszText, kDefaultTextBuffer);
        return TRUE;
    }

    static void CopyText(const std::wstring& text, LPWSTR buffer, size_t size)
    {
        if (!buffer || buffer == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(buffer) || size == 0)
            return;
        // Leaves room for the closing null: with a size of 80, a text of 100 characters is cut to
        // 79. A size of 0 was turned away above, so the subtraction cannot wrap.
        const size_t count = std::min(text.size(), size - 1);
        std::copy_n(text.begin(), count, buffer);
        buffer[count] = L'\0';
    }

    void SetDelay(DWORD which, int value)
    {
        // Read again on each call, so a changed double-click time counts when a default is asked
        // for.
        const Delays defaults = Delays::From(GetDoubleClickTime());
        switch (which) {
        case TTDT_AUTOMATIC:
            // 1000 gives 1000, 10000 and 200; the single selectors below change one delay and
            // leave the others.
            m_delays = value < 0 ? defaults : Delays::From(static_cast<UINT>(value));
            break;
        case TTDT_INITIAL:
            m_delays.initial = value < 0 ? defaults.initial : static_cast<UINT>(value);
            break;
        case TTDT_AUTOPOP:
            m_delays.autoPop = value < 0 ? defaults.autoPop : static_cast<UINT>(value);
            break;
        case TTDT_RESHOW:
            m_delays.reshow = value < 0 ? defaults.reshow : static_cast<UINT>(value);
            break;
        default:
            break;
        }
    }

    LRESULT GetDelay(DWORD which) const
    {
        switch (which) {
        case TTDT_AUTOPOP: return m_delays.autoPop;
        case TTDT_RESHOW: return m_delays.reshow;
        default: return m_delays.initial;
        }
    }

    void Paint()
    {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(m_hwnd, &ps);
        RECT client;
        GetClientRect(m_hwnd, &client);
        HBRUSH back = CreateSolidBrush(m_back);
        HBRUSH frame = CreateSolidBrush(m_text);
        FillRect(dc, &client, back);
        // Drawn after the fill, which would otherwise cover it. The frame takes the text colour.
        FrameRect(dc, &client, frame);
        DeleteObject(back);
        DeleteObject(frame);
        if (const ToolTipModel::Tool* tool = m_model.Current()) {
            // Takes off the same frame and margins that TipSize added, which leaves the measured
            // text area.
            RECT text { client.left + kFrame + m_margin.left, client.top + kFrame + m_margin.top, client.right - kFrame - m_margin.right,
                        client.bottom - kFrame - m_margin.bottom };
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0)));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, m_text);
            DrawTextW(dc, tool->text.c_str(), static_cast<int>(tool->text.size()), &text, TextFormat());
            SelectObject(dc, old);
        }
        EndPaint(m_hwnd, &ps);
    }

    HWND m_hwnd;
    ToolTipModel m_model;
    Delays m_delays;
    RECT m_margin {};
    // Negative means no limit. Zero already counts as a width and turns wrapping on.
    int m_maxWidth { -1 };
    bool m_active { true };
    bool m_shown { false };
    // The last relayed pointer position, in screen coordinates.
    POINT m_pointer {};
    // The system colours are read once, when the control is created.
    COLORREF m_back { GetSysColor(COLOR_INFOBK) };
    COLORREF m_text { GetSysColor(COLOR_INFOTEXT) };
};

} // namespace

// The template argument ties the shared control procedure to this class, whose Handle then answers
// the messages.
WNDPROC ToolTipWindowProc() { return &ControlWindowProc<ToolTipWindow>; }

} // namespace morvel
