/*
 * Turns raw pointer and key events into window messages, and keeps the capture, focus, activation,
 * hover and double-click state they depend on. DeliverInput stamps an event, updates the
 * asynchronous key table and queues it; Route later updates the routed key table, picks a target
 * and returns at most one message. Input grabs and system drags get their turn before hit testing.
 * Translate derives characters from key messages. Sending a message can lead back into these
 * functions, so state is mostly set before windows are told and read again afterwards.
 */
#include "user/InputRouter.h"

#include "core/Clock.h"
#include "user/Backend.h"
#include "user/ForeignWindows.h"
#include "user/Monitors.h"
#include "user/MessageQueue.h"
#include "user/PaintSupport.h"
#include "user/DragDrop.h"
#include "user/InputGrab.h"
#include "user/SystemDrag.h"
#include "user/WindowTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <optional>

namespace morvel {

namespace {

constexpr UINT_PTR kHoverTimer = 0xFFF1;
constexpr UINT kDefaultHoverTime = 400;
constexpr int kHoverBox = 4;
constexpr int kDoubleClickBox = 4;

struct ButtonMessages {
    UINT down, up, doubleClick, ncDown, ncUp, ncDoubleClick;
    int virtualKey;
    WPARAM mk;
};

// Indexed by MouseButton.
constexpr std::array<ButtonMessages, 3> kButtons { {
    { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, VK_LBUTTON, MK_LBUTTON },
    { WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK, VK_RBUTTON, MK_RBUTTON },
    { WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_NCMBUTTONDOWN, WM_NCMBUTTONUP, WM_NCMBUTTONDBLCLK, VK_MBUTTON, MK_MBUTTON },
} };

// The UI thread changes this state; other threads read the window handles (to pick the input
// queue) and the cursor (stamped on posted messages), hence the atomics and the locked cursor.
struct InputState {
    POINT cursor { 0, 0 };
    std::atomic<HWND> capture { nullptr };
    std::atomic<HWND> focus { nullptr };
    std::atomic<HWND> active { nullptr };

    // Null means no hover is pending, and a timer that still fires is then ignored. hoverOrigin is
    // where the current wait started.
    HWND hoverWindow { nullptr };
    UINT hoverTime { kDefaultHoverTime };
    POINT hoverOrigin { 0, 0 };
    HWND leaveWindow { nullptr };

    HWND clickWindow { nullptr };
    MouseButton clickButton { MouseButton::Left };
    DWORD clickTime { 0 };
    POINT clickPoint { 0, 0 };
    UINT doubleClickTime { 500 };

    // Bit 0x80 is down and 0x01 the toggle. keys advances as events are routed, so it agrees with
    // the messages being handled; asyncKeys advances as events arrive, ahead of those still
    // queued.
    std::array<BYTE, 256> keys {};
    std::array<BYTE, 256> asyncKeys {};
    std::optional<RECT> clip;
};

InputState& State()
{
    static InputState state;
    return state;
}

bool Down(const std::array<BYTE, 256>& keys, int vk)
{
    return (keys[static_cast<size_t>(vk & 0xFF)] & 0x80) != 0;
}

void SetKey(std::array<BYTE, 256>& keys, int vk, bool down)
{
    // Press, release, press, release takes a key through 0x81, 0x01, 0x80, 0x00. A repeated press
    // finds 0x80 set and leaves the toggle alone, so holding Caps Lock does not flip it again.
    BYTE& key = keys[static_cast<size_t>(vk & 0xFF)];
    if (down && !(key & 0x80))
        key ^= 0x01; // the toggle flips on each press
    key = static_cast<BYTE>(down ? (key | 0x80) : (key & ~0x80));
}

// The generic shift/control/alt keys follow their left and right forms.
void SetKeyWithAliases(std::array<BYTE, 256>& keys, int vk, bool down)
{
    SetKey(keys, vk, down);
    struct Alias { int side, generic; };
    static constexpr Alias kAliases[] = { { VK_LSHIFT, VK_SHIFT }, { VK_RSHIFT, VK_SHIFT }, { VK_LCONTROL, VK_CONTROL },
                                          { VK_RCONTROL, VK_CONTROL }, { VK_LMENU, VK_MENU }, { VK_RMENU, VK_MENU } };
    for (const Alias& alias : kAliases)
        if (alias.side == vk)
            SetKey(keys, alias.generic, down);
}

WPARAM MouseKeyFlags()
{
    // RouteMouse updates this table before it asks for the flags, so a press carries its own
    // button's flag and a release no longer does.
    const auto& keys = State().keys;
    WPARAM flags = 0;
    for (const ButtonMessages& b : kButtons)
        if (Down(keys, b.virtualKey))
            flags |= b.mk;
    if (Down(keys, VK_SHIFT))
        flags |= MK_SHIFT;
    if (Down(keys, VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

LPARAM PackPoint(POINT p)
{
    // Each coordinate is cut to 16 bits in two's complement, for points left of or above the
    // origin: (-5, 10) packs to 0x000AFFFB.
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x)), static_cast<WORD>(static_cast<SHORT>(p.y)));
}

POINT ToClient(HWND hwnd, POINT screen)
{
    ScreenToClient(hwnd, &screen);
    return screen;
}

// The deepest visible window under the point, skipping disabled children (their parent takes the
// input) and the windows that answered HTTRANSPARENT; nothing inside a disabled top-level window.
Window* PickAt(Window& parent, POINT screen, const std::vector<HWND>& skip)
{
    // The first match wins, so the children must be listed topmost first. A skipped window takes
    // its whole subtree out of the search, and the point falls to a sibling or to the parent.
    for (Window* child : parent.children) {
        if (!child->IsVisible() || std::find(skip.begin(), skip.end(), child->handle) != skip.end())
            continue;
        if (child->IsChild() && !child->IsEnabled())
            continue;
        const RECT rect = WindowRectOnScreen(*child);
        if (!PtInRect(&rect, screen))
            continue;
        // The cut-out pixels of a layered top-level window belong to whatever lies below it.
        if (&parent == &WindowTable::Desktop() && PassesThrough(child->handle, screen))
            continue;
        // A disabled top-level window (the owner of a modal dialog) keeps its children from input.
        if (!child->IsEnabled())
            return child;
        if (Window* deeper = PickAt(*child, screen, skip))
            return deeper;
        return child;
    }
    return nullptr;
}

struct Hit {
    HWND hwnd { nullptr };
    LRESULT code { HTNOWHERE };
};

Hit HitTest(POINT screen)
{
    std::vector<HWND> skip;
    // Each HTTRANSPARENT answer adds a window to skip and starts the search over from the desktop;
    // after 64 of them the point counts as hitting nothing.
    for (int tries = 0; tries < 64; ++tries) {
        HWND candidate = nullptr;
        {
            // The lock ends with this block, since WM_NCHITTEST runs the window's own procedure.
            // Only the handle is carried out, because the window may go once the lock is released.
            UserGuard guard(UserLock());
            Window* window = PickAt(WindowTable::Desktop(), screen, skip);
            if (!window)
                return {};
            candidate = window->handle;
        }
        const LRESULT code = SendMessageW(candidate, WM_NCHITTEST, 0, PackPoint(screen));
        if (code != HTTRANSPARENT)
            return { candidate, code };
        skip.push_back(candidate);
    }
    return {};
}

// The shown, enabled window that `owner` owns (its modal dialog), or null.
HWND EnabledPopupOf(HWND owner)
{
    UserGuard guard(UserLock());
    for (Window* top : WindowTable::Desktop().children)
        if (top->owner == owner && top->IsVisible() && top->IsEnabled() && !top->destroying)
            return top->handle;
    return nullptr;
}

bool ClassHasDoubleClicks(HWND hwnd)
{
    return (GetClassLongPtrW(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0;
}

void PostLeave(HWND hwnd)
{
    // A leave also ends a hover wait of the same window, which has to ask again through
    // TrackMouseEvent once the pointer is back.
    State().leaveWindow = nullptr;
    if (State().hoverWindow == hwnd) {
        State().hoverWindow = nullptr;
        if (auto window = WindowTable::Hold(hwnd))
            window->queue->KillTimer(hwnd, kHoverTimer, true);
    }
    PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

void RestartHover(HWND hwnd, POINT screen)
{
    InputState& s = State();
    s.hoverOrigin = screen;
    if (auto window = WindowTable::Hold(hwnd))
        window->queue->SetTimer(hwnd, kHoverTimer, s.hoverTime, nullptr, true);
}

void TrackPointer(HWND under, LRESULT code, POINT screen, bool moved)
{
    InputState& s = State();
    // The non-client area counts as outside, so moving from the client area to the caption of the
    // same window is a leave too.
    if (s.leaveWindow && (s.leaveWindow != under || code != HTCLIENT))
        PostLeave(s.leaveWindow);
    // With an origin at x 100, moving to 102 keeps the wait running and 103 starts it again from
    // there.
    if (moved && s.hoverWindow && s.hoverWindow == under) {
        if (std::abs(screen.x - s.hoverOrigin.x) > kHoverBox / 2 || std::abs(screen.y - s.hoverOrigin.y) > kHoverBox / 2)
            RestartHover(under, screen);
    }
}

bool IsDoubleClick(HWND hwnd, MouseButton button, const InputEvent& raw)
{
    InputState& s = State();
    // The unsigned subtraction stays right when the clock wraps: from 0xFFFFFF00 to 0x64 is 356,
    // within the default 500.
    const bool isDouble = s.clickWindow == hwnd && s.clickButton == button && raw.time - s.clickTime <= s.doubleClickTime
        && std::abs(raw.screen.x - s.clickPoint.x) <= kDoubleClickBox / 2
        && std::abs(raw.screen.y - s.clickPoint.y) <= kDoubleClickBox / 2;
    if (isDouble) {
        // A third press starts over.
        s.clickWindow = nullptr;
    } else {
        s.clickWindow = hwnd;
        s.clickButton = button;
        s.clickTime = raw.time;
        s.clickPoint = raw.screen;
    }
    return isDouble;
}

std::vector<MSG> RouteMouse(const InputEvent& raw)
{
    InputState& s = State();
    POINT screen = raw.screen;
    if (s.clip) {
        screen.x = std::clamp(screen.x, s.clip->left, s.clip->right - 1);
        screen.y = std::clamp(screen.y, s.clip->top, s.clip->bottom - 1);
    }
    {
        // Other threads read the cursor under this lock. Clamping comes first, so that they see
        // the confined point.
        UserGuard guard(UserLock());
        s.cursor = screen;
    }
    // A grab goes first and may take the event whole. Route returns false when the grab's window
    // has gone, and the event then goes on as ordinary input; setting the button key again below
    // changes nothing, since the toggle flips only from up to down.
    if (InputGrabActive()) {
        if (raw.kind == InputEvent::Kind::ButtonDown || raw.kind == InputEvent::Kind::ButtonUp)
            SetKey(s.keys, kButtons[static_cast<size_t>(raw.button)].virtualKey, raw.kind == InputEvent::Kind::ButtonDown);
        if (input_grab::Route(raw))
            return {};
    }
    if (SystemDrag::Active() && raw.kind != InputEvent::Kind::Wheel) {
        if (raw.kind == InputEvent::Kind::ButtonDown || raw.kind == InputEvent::Kind::ButtonUp)
            SetKey(s.keys, kButtons[static_cast<size_t>(raw.button)].virtualKey, raw.kind == InputEvent::Kind::ButtonDown);
        SystemDrag::Follow(raw);
        return {};
    }
    const ButtonMessages& button = kButtons[static_cast<size_t>(raw.button)];
    if (raw.kind == InputEvent::Kind::ButtonDown || raw.kind == InputEvent::Kind::ButtonUp)
        SetKey(s.keys, button.virtualKey, raw.kind == InputEvent::Kind::ButtonDown);

    const DWORD time = raw.time;
    if (raw.kind == InputEvent::Kind::Wheel) {
        // The wheel goes to the focus window, or else the active one, wherever the pointer is. A
        // delta of -120 travels as 0xFF88 in the high word.
        HWND target = s.focus ? s.focus : s.active;
        if (!target || !IsWindowEnabled(target))
            return {};
        const WPARAM wParam = MAKEWPARAM(MouseKeyFlags(), static_cast<WORD>(static_cast<SHORT>(raw.wheelDelta)));
        return { MSG { target, WM_MOUSEWHEEL, wParam, PackPoint(screen), time, screen } };
    }

    // The hit test runs even under capture, because leave and hover tracking follow the window
    // really under the pointer and not the one that holds it.
    const Hit under = HitTest(screen);
    TrackPointer(under.hwnd, under.code, screen, raw.kind == InputEvent::Kind::Move);

    Hit target = under;
    if (s.capture && IsWindow(s.capture)) {
        // A capturing window gets everything as client input, so its client coordinates may be
        // negative or beyond its size.
        target = { s.capture, HTCLIENT };
    } else {
        if (!target.hwnd)
            return {};
        // A disabled top-level window (the owner of a modal dialog) takes no mouse input; a press
        // on it brings its dialog forward instead.
        if (!IsWindowEnabled(target.hwnd)) {
            if (HWND popup = EnabledPopupOf(target.hwnd); popup && raw.kind == InputEvent::Kind::ButtonDown)
                SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            return {};
        }
        if (target.code == HTERROR || target.code == HTNOWHERE)
            return {};
    }

    UINT message = WM_MOUSEMOVE;
    if (raw.kind == InputEvent::Kind::ButtonDown)
        message = button.down;
    else if (raw.kind == InputEvent::Kind::ButtonUp)
        message = button.up;

    // Sent before the mouse message is returned, so the cursor is settled by the time the window
    // handles it. Under capture nothing is sent, and the cursor stays as the capturing window left
    // it.
    if (!s.capture)
        SendMessageW(target.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(target.hwnd), MAKELPARAM(static_cast<WORD>(target.code), message));

    if (raw.kind == InputEvent::Kind::ButtonDown) {
        HWND top = GetAncestor(target.hwnd, GA_ROOT);
        // Only a press under a root that is not yet active asks. The target, perhaps a deep child,
        // answers for its root; an answer of 0 counts as MA_ACTIVATE, and the two answers that eat
        // the press end the routing here.
        if (top && top != s.active && !(GetWindowLongPtrW(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) {
            const LRESULT answer = SendMessageW(target.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                                MAKELPARAM(static_cast<WORD>(target.code), message));
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0)
                SetActiveWindow(top);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                return {};
        }
        // Activation ran window procedures, and one of them may have destroyed the target.
        if (!IsWindow(target.hwnd))
            return {};
    }

    const bool client = target.code == HTCLIENT;
    // The test records the press as it compares, so it must run once for each press and for
    // nothing else. A class without CS_DBLCLKS gets a plain down message for the second press too.
    if (raw.kind == InputEvent::Kind::ButtonDown && IsDoubleClick(target.hwnd, raw.button, raw)) {
        if (!client)
            message = button.ncDoubleClick;
        else if (ClassHasDoubleClicks(target.hwnd))
            message = button.doubleClick;
    }
    if (client)
        return { MSG { target.hwnd, message, MouseKeyFlags(), PackPoint(ToClient(target.hwnd, screen)), time, screen } };

    // Double clicks are not listed because they were chosen in their non-client form above. No
    // value of the second column appears in the first, so a message is translated at most once.
    static constexpr struct { UINT client, nonClient; } kNonClient[] = {
        { WM_MOUSEMOVE, WM_NCMOUSEMOVE },
        { WM_LBUTTONDOWN, WM_NCLBUTTONDOWN }, { WM_LBUTTONUP, WM_NCLBUTTONUP },
        { WM_RBUTTONDOWN, WM_NCRBUTTONDOWN }, { WM_RBUTTONUP, WM_NCRBUTTONUP },
        { WM_MBUTTONDOWN, WM_NCMBUTTONDOWN }, { WM_MBUTTONUP, WM_NCMBUTTONUP },
    };
    for (const auto& pair : kNonClient)
        if (pair.client == message)
            message = pair.nonClient;
    return { MSG { target.hwnd, message, static_cast<WPARAM>(target.code), PackPoint(screen), time, screen } };
}

std::vector<MSG> RouteKey(const InputEvent& raw)
{
    InputState& s = State();
    if (raw.kind == InputEvent::Kind::Char) {
        if (!s.focus)
            return {};
        return { MSG { s.focus, WM_CHAR, static_cast<WPARAM>(raw.character), 1, raw.time, s.cursor } };
    }
    const bool down = raw.kind == InputEvent::Kind::KeyDown;
    // Read before the table changes, since bit 30 of lParam reports the state before this event.
    const bool wasDown = Down(s.keys, raw.virtualKey);
    SetKeyWithAliases(s.keys, raw.virtualKey, down);
    // The table is already up to date here, so a release that the grab consumes does not leave the
    // key stuck down.
    if (InputGrabActive() && input_grab::RouteKey(raw))
        return {};
    const bool alt = Down(s.keys, VK_MENU);
    // Ctrl and Alt together make ordinary keys. VK_MENU is named because its own release has
    // already cleared alt by now, yet still has to be a system key.
    bool system = (alt && !Down(s.keys, VK_CONTROL)) || raw.virtualKey == VK_F10 || raw.virtualKey == VK_MENU;
    HWND target = s.focus;
    // With no focus the active window hears every key as a system key.
    if (!target) {
        target = s.active;
        system = true;
    }
    if (!target)
        return {};
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // The repeat count is 1; bit 29 says Alt is down, bit 30 that the key was down before, bit 31
    // that it is going up. A plain release is 0xC0000001, a repeated press 0x40000001.
    LPARAM lParam = 1;
    if (alt)
        lParam |= 1 << 29;
    if (wasDown)
        lParam |= 1 << 30;
    if (!down)
        lParam |= static_cast<LPARAM>(1u << 31) | (1 << 30);
    return { MSG { target, message, static_cast<WPARAM>(raw.virtualKey), static_cast<LPARAM>(static_cast<DWORD>(lParam)), raw.time, s.cursor } };
}

// The character a key stands for on a US layout, or 0.
wchar_t CharacterFor(int vk, bool shift, bool capsLock, bool control)
{
    // Ctrl turns letters into control codes, so Ctrl+C gives 3. Shift and Caps Lock cancel each
    // other, so both together give a lower-case letter.
    if (vk >= 'A' && vk <= 'Z') {
        if (control)
            return static_cast<wchar_t>(vk - 'A' + 1);
        return static_cast<wchar_t>((shift != capsLock) ? vk : vk - 'A' + 'a');
    }
    if (control)
        return 0;
    if (vk >= '0' && vk <= '9')
        return shift ? L")!@#$%^&*("[vk - '0'] : static_cast<wchar_t>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<wchar_t>('0' + vk - VK_NUMPAD0);
    struct Key { int vk; wchar_t plain, shifted; };
    static constexpr Key kKeys[] = {
        { VK_SPACE, L' ', L' ' }, { VK_RETURN, L'\r', L'\r' }, { VK_BACK, 8, 8 }, { VK_TAB, L'\t', L'\t' },
        { VK_ESCAPE, 27, 27 }, { VK_OEM_1, L';', L':' }, { VK_OEM_PLUS, L'=', L'+' }, { VK_OEM_COMMA, L',', L'<' },
        { VK_OEM_MINUS, L'-', L'_' }, { VK_OEM_PERIOD, L'.', L'>' }, { VK_OEM_2, L'/', L'?' }, { VK_OEM_3, L'`', L'~' },
        { VK_OEM_4, L'[', L'{' }, { VK_OEM_5, L'\\', L'|' }, { VK_OEM_6, L']', L'}' }, { VK_OEM_7, L'\'', L'"' },
        { VK_MULTIPLY, L'*', L'*' }, { VK_ADD, L'+', L'+' }, { VK_SUBTRACT, L'-', L'-' }, { VK_DECIMAL, L'.', L'.' },
        { VK_DIVIDE, L'/', L'/' },
    };
    for (const Key& key : kKeys)
        if (key.vk == vk)
            return shift ? key.shifted : key.plain;
    return 0;
}

std::shared_ptr<MessageQueue> InputQueue()
{
    InputState& s = State();
    // The capture window's queue comes first, then the active and the focus window's, then that of
    // the first top-level window that has one. DeliverInput and ReleaseCapture call this with
    // UserLock held and it is taken again below, so the lock has to be reentrant.
    for (HWND hwnd : { s.capture.load(), s.active.load(), s.focus.load() })
        if (auto window = WindowTable::Hold(hwnd))
            return window->queue;
    {
        UserGuard guard(UserLock());
        for (Window* top : WindowTable::Desktop().children)
            if (top->queue)
                return top->queue;
    }
    return MessageQueue::Current();
}

void ActivateNextAfter(HWND leaving)
{
    HWND next = nullptr;
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(leaving);
        Window* owner = window ? WindowTable::Find(window->owner) : nullptr;
        // The owner comes first, so closing a dialog returns to the window it belongs to.
        // Otherwise the first usable top-level window in desktop order is taken, passing over
        // minimized ones.
        if (owner && owner->IsVisible() && owner->IsEnabled() && !owner->destroying)
            next = owner->handle;
        for (Window* top : WindowTable::Desktop().children) {
            if (next)
                break;
            if (top->handle != leaving && top->IsVisible() && top->IsEnabled() && !top->destroying && !(top->style & WS_MINIMIZE))
                next = top->handle;
        }
    }
    // Called after the lock ends because it sends messages. With no candidate, null goes in and no
    // window stays active.
    SetActiveWindow(next);
}

} // namespace

void DeliverInput(const InputEvent& event)
{
    InputEvent stamped = event;
    // Zero means the sender gave no time. Double clicks are measured from this stamp, so it is
    // taken on arrival and not when the event is routed.
    if (!stamped.time)
        stamped.time = static_cast<DWORD>(Clock::Now());
    std::shared_ptr<MessageQueue> queue;
    {
        // The lock covers the key table and the choice of queue. The post comes after it, through
        // a shared pointer that keeps the queue alive.
        UserGuard guard(UserLock());
        InputState& s = State();
        switch (event.kind) {
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp:
            SetKey(s.asyncKeys, kButtons[static_cast<size_t>(event.button)].virtualKey, event.kind == InputEvent::Kind::ButtonDown);
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            SetKeyWithAliases(s.asyncKeys, event.virtualKey, event.kind == InputEvent::Kind::KeyDown);
            break;
        default:
            break;
        }
        queue = InputQueue();
    }
    queue->PostInput(stamped);
}

std::vector<MSG> InputRouter::Route(const InputEvent& raw)
{
    switch (raw.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    case InputEvent::Kind::Char:
        return RouteKey(raw);
    default:
        return RouteMouse(raw);
    }
}

bool InputRouter::Translate(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    const auto& keys = State().keys;
    // Ctrl with Alt is not treated as Ctrl, so Ctrl+Alt+A yields the letter and not code 1.
    const wchar_t ch = CharacterFor(static_cast<int>(msg.wParam), Down(keys, VK_SHIFT), (keys[VK_CAPITAL] & 1) != 0,
                                    Down(keys, VK_CONTROL) && !Down(keys, VK_MENU));
    if (ch)
        PostMessageW(msg.hwnd, msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, msg.lParam);
    return true;
}

void InputRouter::OnSystemTimer(HWND hwnd, UINT_PTR id)
{
    if (input_grab::OnTimer(hwnd, id))
        return;
    InputState& s = State();
    // This also drops a timer whose hover was cancelled or passed to another window. Clearing
    // hoverWindow below makes one request give one WM_MOUSEHOVER.
    if (id != kHoverTimer || s.hoverWindow != hwnd || !IsWindow(hwnd))
        return;
    s.hoverWindow = nullptr;
    PostMessageW(hwnd, WM_MOUSEHOVER, MouseKeyFlags(), PackPoint(ToClient(hwnd, s.cursor)));
}

void InputRouter::WindowDestroying(HWND hwnd)
{
    // Grabs and drags end first, because cancelling a grab releases the capture its window holds,
    // and that has to be settled before the capture is looked at below.
    input_grab::WindowDestroying(hwnd);
    drag_drop::WindowDestroying(hwnd);
    InputState& s = State();
    auto inside = [&](HWND other) { return other && (other == hwnd || IsChild(hwnd, other)); };
    if (inside(s.capture)) {
        HWND old = s.capture;
        s.capture = nullptr;
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    }
    if (inside(s.hoverWindow))
        s.hoverWindow = nullptr;
    if (inside(s.leaveWindow))
        s.leaveWindow = nullptr;
    if (inside(s.clickWindow))
        s.clickWindow = nullptr;
    const bool child = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
    // A child's focus passes to its parent. For a top-level window, activating another one moves
    // the focus; what still points inside after that is cleared at the end without a message.
    if (inside(s.focus) && child)
        SetFocus(GetParent(hwnd));
    if (s.active == hwnd)
        ActivateNextAfter(hwnd);
    if (inside(s.focus)) {
        s.focus = nullptr;
    }
}

void InputRouter::WindowHidden(HWND hwnd)
{
    if (State().active == hwnd)
        ActivateNextAfter(hwnd);
}

// Puts the state back to its start without telling the windows: a running grab is dropped without
// its Cancel. The cursor position is kept.
void InputRouter::Reset()
{
    drag_drop::Reset();
    UserGuard guard(UserLock());
    InputState& s = State();
    s.capture = nullptr;
    s.focus = nullptr;
    s.active = nullptr;
    s.hoverWindow = nullptr;
    s.hoverTime = kDefaultHoverTime;
    s.leaveWindow = nullptr;
    s.clickWindow = nullptr;
    s.doubleClickTime = 500;
    s.keys = {};
    s.asyncKeys = {};
    s.clip.reset();
    input_grab::Reset();
}

} // namespace morvel

using namespace morvel;

HWND SetCapture(HWND hwnd)
{
    InputState& s = State();
    HWND previous = s.capture;
    if (hwnd && !IsWindow(hwnd))
        return previous;
    // Set before the old holder is told, so that its handler already sees the new one. Taking the
    // capture again for the same window sends nothing.
    s.capture = hwnd;
    if (previous && previous != hwnd)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL ReleaseCapture()
{
    InputState& s = State();
    HWND previous = s.capture;
    s.capture = nullptr;
    if (!previous)
        return TRUE;
    SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    // The window under the pointer hears of it at once, before any input still waiting, as if
    // the pointer had moved: it sets its cursor and hover state for a pointer no longer held.
    std::shared_ptr<MessageQueue> queue;
    InputEvent move;
    {
        UserGuard guard(UserLock());
        move.screen = s.cursor;
        queue = InputQueue();
    }
    move.time = static_cast<DWORD>(Clock::Now());
    queue->PostInputFirst(move);
    return TRUE;
}

HWND GetCapture()
{
    return State().capture;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track)
{
    if (!track || track->cbSize < sizeof(TRACKMOUSEEVENT))
        return FALSE;
    InputState& s = State();
    if (track->dwFlags & TME_QUERY) {
        track->dwFlags = 0;
        if (s.hoverWindow) {
            track->dwFlags |= TME_HOVER;
            track->hwndTrack = s.hoverWindow;
            track->dwHoverTime = s.hoverTime;
        }
        if (s.leaveWindow) {
            track->dwFlags |= TME_LEAVE;
            track->hwndTrack = s.leaveWindow;
        }
        return TRUE;
    }
    HWND hwnd = track->hwndTrack;
    if (!IsWindow(hwnd))
        return FALSE;
    if (track->dwFlags & TME_CANCEL) {
        if ((track->dwFlags & TME_HOVER) && s.hoverWindow == hwnd)
            s.hoverWindow = nullptr;
        if ((track->dwFlags & TME_LEAVE) && s.leaveWindow == hwnd)
            s.leaveWindow = nullptr;
        return TRUE;
    }
    if (track->dwFlags & TME_LEAVE) {
        const HWND under = WindowFromPoint(s.cursor);
        POINT client = ToClient(hwnd, s.cursor);
        RECT box {};
        GetClientRect(hwnd, &box);
        // Asking while the pointer is already elsewhere gets the leave at once.
        if (under != hwnd || !PtInRect(&box, client)) {
            PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
            // Returning here also skips a hover asked for in the same call.
            return TRUE;
        }
        s.leaveWindow = hwnd;
    }
    if (track->dwFlags & TME_HOVER) {
        s.hoverWindow = hwnd;
        s.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverTime : track->dwHoverTime;
        RestartHover(hwnd, s.cursor);
    }
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return State().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT milliseconds)
{
    State().doubleClickTime = milliseconds ? milliseconds : 500;
    return TRUE;
}

SHORT GetKeyState(int virtualKey)
{
    const BYTE key = State().keys[static_cast<size_t>(virtualKey & 0xFF)];
    // The down bit lands in the sign, so callers can test for a negative value: a held key with
    // its toggle on, 0x81, gives 0x8001.
    return static_cast<SHORT>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    UserGuard guard(UserLock());
    // This table is filled on arrival, so it can report a key whose message is still queued. The
    // toggle is left out.
    return static_cast<SHORT>(Down(State().asyncKeys, virtualKey) ? 0x8000 : 0);
}

HWND SetFocus(HWND hwnd)
{
    InputState& s = State();
    HWND previous = s.focus;
    if (hwnd) {
        if (!IsWindow(hwnd))
            return nullptr;
        if (hwnd == previous)
            return previous;
        HWND top = GetAncestor(hwnd, GA_ROOT);
        // Activation comes first, so that the focus ends up inside the active window. It runs
        // handlers that may destroy this window or set the focus themselves; hence the second
        // IsWindow and the fresh read of the old focus.
        if (top != s.active) {
            SetActiveWindow(top);
            if (!IsWindow(hwnd))
                return nullptr;
            previous = s.focus;
            if (previous == hwnd)
                return previous;
        }
    }
    // Focus changes before the old window hears of it, so that a nested SetFocus in its
    // WM_KILLFOCUS wins over this one.
    s.focus = hwnd;
    if (previous && IsWindow(previous))
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && s.focus == hwnd)
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus()
{
    return State().focus;
}

HWND SetActiveWindow(HWND hwnd)
{
    InputState& s = State();
    if (hwnd) {
        hwnd = GetAncestor(hwnd, GA_ROOT);
        if (!hwnd)
            return nullptr;
    }
    HWND previous = s.active;
    if (previous == hwnd)
        return previous;
    // Set before a message goes out: a WM_ACTIVATE handler that calls SetFocus inside this window
    // then finds it active and does not come back in here.
    s.active = hwnd;
    if (previous && IsWindow(previous)) {
        SendMessageW(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(previous) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
    }
    // A handler of the old window has activated something else, so the rest of this activation is
    // dropped.
    if (s.active != hwnd)
        return previous;
    if (!hwnd) {
        SetFocus(nullptr);
        return previous;
    }
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    // RouteMouse records the press before it asks for activation, so a button held here tells a
    // click from a key or a plain call.
    const WORD how = Down(s.keys, VK_LBUTTON) || Down(s.keys, VK_RBUTTON) || Down(s.keys, VK_MBUTTON) ? WA_CLICKACTIVE : WA_ACTIVE;
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd) ? 1 : 0), reinterpret_cast<LPARAM>(previous));
    // Focus left behind in the window that lost activation goes with it.
    HWND focus = s.focus;
    if (s.active == hwnd && focus && GetAncestor(focus, GA_ROOT) != hwnd)
        SetFocus(nullptr);
    return previous;
}

HWND GetActiveWindow()
{
    return State().active;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (IsForeignHandle(hwnd)) {
        ForeignWindows* foreign = ForeignWindows::Current();
        return foreign && foreign->BringToForeground(hwnd) ? TRUE : FALSE;
    }
    if (!IsWindow(hwnd))
        return FALSE;
    SetActiveWindow(hwnd);
    if (HWND top = GetAncestor(hwnd, GA_ROOT))
        Backend::Current().BringToForeground(top);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return State().active;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    UserGuard guard(UserLock());
    *point = State().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    POINT target { x, y };
    {
        UserGuard guard(UserLock());
        // Confined here as well, so that the backend warps the pointer to the same point that goes
        // into the queued move.
        if (State().clip) {
            const RECT& clip = *State().clip;
            target.x = std::clamp(target.x, clip.left, clip.right - 1);
            target.y = std::clamp(target.y, clip.top, clip.bottom - 1);
        }
    }
    Backend::Current().WarpPointer(target);
    // Moving the pointer makes a mouse move like the hand would.
    DeliverInput(InputEvent { InputEvent::Kind::Move, target });
    return TRUE;
}

BOOL ClipCursor(const RECT* rect)
{
    UserGuard guard(UserLock());
    if (rect)
        State().clip = *rect;
    else
        State().clip.reset();
    return TRUE;
}

BOOL GetClipCursor(LPRECT rect)
{
    if (!rect)
        return FALSE;
    // Without a clip the whole virtual screen is the answer, so a caller can save this rectangle
    // and hand it back to ClipCursor later.
    UserGuard guard(UserLock());
    *rect = State().clip ? *State().clip : VirtualScreenRect();
    return TRUE;
}
