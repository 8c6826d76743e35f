/*
 * Runs a drag as a modal loop on the UI thread. RunDragLoop keeps the state on its stack, points
 * g_running at it and installs a DragGrab, which receives the input while the loop pumps messages.
 * Track tells the sink under the pointer of each step and keeps its answer; Finish ends the drag
 * with a Drop or a DragLeave. Outside the program's windows the backend may take over a text drag,
 * and the loop then waits for its result. Sinks may revoke themselves while being called, so the
 * target is updated before each call that ends its part.
 */
#include "user/DragDrop.h"

#include "core/Utf.h"
#include "user/Backend.h"
#include "user/InputGrab.h"
#include "user/MessageQueue.h"
#include "user/User.h"

#include <atomic>
#include <cstring>
#include <map>
#include <utility>

namespace morvel {

namespace {

constexpr UINT kTextFormat = 1;         // CF_TEXT
constexpr UINT kUnicodeTextFormat = 13; // CF_UNICODETEXT
constexpr uint64_t kIdleWaitMs = 10;

class TextPayload final : public DragPayload {
public:
    explicit TextPayload(std::wstring text) : m_text(std::move(text)) { }
    bool HasFormat(UINT format) const override { return format == kTextFormat || format == kUnicodeTextFormat; }
    std::optional<std::string> Bytes(UINT format) const override
    {
        // The narrow form is UTF-8, with the terminator a clipboard block carries.
        if (format == kTextFormat)
            return WideToUtf8(m_text) + '\0';
        if (format == kUnicodeTextFormat) {
            // The extra character stays zero and is the terminator: "ab" takes 12 bytes where
            // wchar_t has 4.
            std::string bytes((m_text.size() + 1) * sizeof(wchar_t), '\0');
            std::memcpy(bytes.data(), m_text.c_str(), m_text.size() * sizeof(wchar_t));
            return bytes;
        }
        return std::nullopt;
    }

private:
    std::wstring m_text;
};

// Has no lock, so it belongs to the UI thread. The sinks are not owned.
std::map<HWND, DropSink*>& Sinks()
{
    static std::map<HWND, DropSink*> sinks;
    return sinks;
}

// One running drag: the target under the pointer and its last answer.
struct DragState {
    HWND source { nullptr };
    std::shared_ptr<DragPayload> data;
    DROPEFFECT allowed { DROPEFFECT_NONE };
    HWND target { nullptr };
    // Already limited by AllowedEffect; a release over the target drops only when this is not
    // DROPEFFECT_NONE.
    DROPEFFECT effect { DROPEFFECT_NONE };
    POINT point { 0, 0 };
    bool done { false };
    // Another grab took over or the source window went: nothing of ours to end.
    bool grabGone { false };
    DROPEFFECT result { DROPEFFECT_NONE };
    // Set once the screen carries the drag on to other programs: -1 until it says how it ended.
    std::shared_ptr<std::atomic<long long>> carried;
};

// The text a payload carries, for programs that are not ours.
std::optional<std::wstring> TextOf(const DragPayload& data)
{
    // The wide form is preferred. Either form ends at its first null, as a block may be longer
    // than its text.
    if (auto wide = data.Bytes(kUnicodeTextFormat)) {
        const auto* chars = reinterpret_cast<const wchar_t*>(wide->data());
        const size_t count = wide->size() / sizeof(wchar_t);
        return std::wstring(chars, std::find(chars, chars + count, L'\0'));
    }
    if (auto bytes = data.Bytes(kTextFormat))
        return Utf8ToWide(std::string_view(bytes->data(), std::find(bytes->begin(), bytes->end(), '\0') - bytes->begin()));
    return std::nullopt;
}

// Past every window of ours, the screen may take the drag on; true once it has.
bool CarryOut(DragState& drag, POINT screen)
{
    if (drag.carried || WindowFromPoint(screen))
        return false;
    std::optional<std::wstring> text = TextOf(*drag.data);
    if (!text)
        return false;
    // Shared between the drag and the callback, so a result that comes after the loop has ended
    // still has somewhere to go. -1 cannot be mistaken for an effect, because a DWORD stored in a
    // long long is never negative.
    auto carried = std::make_shared<std::atomic<long long>>(-1);
    if (!Backend::Current().CarryDragOut(drag.source, *text, drag.allowed, [carried](DWORD effect) { carried->store(effect); }))
        return false;
    drag.carried = std::move(carried);
    return true;
}

// Points at a local of RunDragLoop and is null outside it, which also keeps a second drag from
// starting inside the first.
DragState* g_running = nullptr;

void ShowEffect(DROPEFFECT effect)
{
    int shape = kDragNoneCursor;
    // Move wins when several effects are set; link shares the copy shape.
    if (effect & DROPEFFECT_MOVE)
        shape = kDragMoveCursor;
    else if (effect & (DROPEFFECT_COPY | DROPEFFECT_LINK))
        shape = kDragCopyCursor;
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(shape)));
}

void LeaveTarget(DragState& drag)
{
    // Cleared before the sink is called, so a sink that revokes itself in DragLeave is not told to
    // leave twice.
    const HWND target = std::exchange(drag.target, nullptr);
    drag.effect = DROPEFFECT_NONE;
    if (DropSink* sink = DropSinkOf(target))
        sink->DragLeave(target);
}

// The pointer is at `screen`: the target there hears of it.
void Track(DragState& drag, POINT screen)
{
    // Kept for key changes, which track again at the same place, and for the drop.
    drag.point = screen;
    if (drag.carried)
        return;
    const HWND under = DropWindowAt(screen);
    if (!under && CarryOut(drag, screen)) {
        LeaveTarget(drag);
        return;
    }
    if (under != drag.target) {
        LeaveTarget(drag);
        if (DropSink* sink = DropSinkOf(under)) {
            // Set before DragEnter, so that a revoke made inside it finds the target and sends
            // DragLeave.
            drag.target = under;
            drag.effect = AllowedEffect(sink->DragEnter(under, drag.data, DragKeyState(), screen), drag.allowed);
        }
    } else if (DropSink* sink = DropSinkOf(under)) {
        drag.effect = AllowedEffect(sink->DragOver(under, DragKeyState(), screen), drag.allowed);
    }
    ShowEffect(drag.effect);
}

void Finish(DragState& drag, bool drop)
{
    if (drag.done)
        return;
    // Set before any sink runs: a Drop that pumps messages could otherwise finish the drag a
    // second time.
    drag.done = true;
    DropSink* sink = DropSinkOf(drag.target);
    if (drop && sink && drag.effect != DROPEFFECT_NONE) {
        // A dropped-on target gets no DragLeave, even if it revokes itself during Drop.
        const HWND target = std::exchange(drag.target, nullptr);
        drag.result = AllowedEffect(sink->Drop(target, drag.data, drag.effect, DragKeyState(), drag.point), drag.allowed);
    } else {
        LeaveTarget(drag);
    }
}

class DragGrab final : public InputGrab {
public:
    explicit DragGrab(DragState& drag) : m_drag(drag) { }

    void Follow(const InputEvent& raw) override
    {
        // While the screen carries the drag, only its answer ends it.
        if (m_drag.done || m_drag.carried)
            return;
        if (raw.kind == InputEvent::Kind::Move)
            Track(m_drag, raw.screen);
        else if (raw.kind == InputEvent::Kind::ButtonUp && raw.button == MouseButton::Left) {
            // The release may be at a new point, so the target and effect are brought up to date
            // before the drop.
            Track(m_drag, raw.screen);
            Finish(m_drag, true);
        } else if (raw.kind == InputEvent::Kind::ButtonDown && raw.button != MouseButton::Left)
            Finish(m_drag, false);
    }

    bool FollowKey(const InputEvent& raw) override
    {
        if (m_drag.done)
            return false;
        if (m_drag.carried)
            return true;
        if (raw.kind == InputEvent::Kind::KeyDown && raw.virtualKey == VK_ESCAPE)
            Finish(m_drag, false);
        else
            Track(m_drag, m_drag.point); // Ctrl, Shift and Alt change the effect where the pointer is.
        return true;
    }

    void Tick() override { }
    void Cancel() override
    {
        // Tells RunDragLoop not to end a grab that is no longer its own.
        m_drag.grabGone = true;
        Finish(m_drag, false);
    }

private:
    DragState& m_drag;
};

} // namespace

std::shared_ptr<DragPayload> MakeTextPayload(const std::wstring& text) { return std::make_shared<TextPayload>(text); }

BOOL RegisterDropSink(HWND hwnd, DropSink* sink)
{
    if (!IsWindow(hwnd) || !sink || Sinks().count(hwnd))
        return FALSE;
    Sinks()[hwnd] = sink;
    return TRUE;
}

BOOL RevokeDropSink(HWND hwnd)
{
    // Comes before the erase, because LeaveTarget looks the sink up in the table.
    if (g_running && g_running->target == hwnd)
        LeaveTarget(*g_running);
    return Sinks().erase(hwnd) ? TRUE : FALSE;
}

DropSink* DropSinkOf(HWND hwnd)
{
    auto it = hwnd ? Sinks().find(hwnd) : Sinks().end();
    return it == Sinks().end() || !IsWindow(hwnd) ? nullptr : it->second;
}

HWND DropWindowAt(POINT screen)
{
    for (HWND hwnd = WindowFromPoint(screen); hwnd; hwnd = GetParent(hwnd))
        if (DropSinkOf(hwnd))
            return hwnd;
    return nullptr;
}

DWORD DragKeyState()
{
    const std::pair<int, DWORD> keys[] = {
        { VK_LBUTTON, MK_LBUTTON }, { VK_RBUTTON, MK_RBUTTON }, { VK_MBUTTON, MK_MBUTTON },
        { VK_SHIFT, MK_SHIFT }, { VK_CONTROL, MK_CONTROL }, { VK_MENU, MK_ALT },
    };
    DWORD state = 0;
    for (const auto& [key, flag] : keys)
        if (GetKeyState(key) & 0x8000)
            state |= flag;
    return state;
}

DROPEFFECT AllowedEffect(DROPEFFECT answer, DROPEFFECT allowed)
{
    const DROPEFFECT effect = answer & ~DROPEFFECT_SCROLL;
    // The answer has to fit whole and is not narrowed: copy and link (5) against copy alone (1)
    // gives none, while move (2) against copy and move (3) stays move.
    return (effect & allowed) == effect ? effect : DROPEFFECT_NONE;
}

DROPEFFECT RunDragLoop(std::shared_ptr<DragPayload> data, DROPEFFECT allowed)
{
    HWND source = GetCapture();
    if (!source)
        source = GetFocus();
    if (!source || !data || g_running || !(GetKeyState(VK_LBUTTON) & 0x8000))
        return DROPEFFECT_NONE;

    DragState drag;
    drag.source = source;
    drag.data = std::move(data);
    drag.allowed = allowed;
    const HCURSOR before = GetCursor();
    g_running = &drag;
    BeginInputGrab(source, std::make_unique<DragGrab>(drag));
    POINT start {};
    GetCursorPos(&start);
    // Gives the window already under the pointer its DragEnter without waiting for a move.
    Track(drag, start);

    std::optional<WPARAM> quit;
    while (!drag.done) {
        MSG msg;
        bool served = false;
        while (!drag.done && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            served = true;
            if (msg.message == WM_QUIT) {
                // WM_QUIT is held back and posted again after the cleanup, so the outer message
                // loop ends too.
                quit = msg.wParam;
                Finish(drag, false);
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (drag.done)
            break;
        if (drag.carried) {
            // The result arrives without a message, so it is polled on each round.
            if (const long long effect = drag.carried->load(); effect >= 0) {
                drag.result = AllowedEffect(static_cast<DROPEFFECT>(effect), drag.allowed);
                drag.done = true;
                break;
            }
        } else if (!served && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
            // A release that never reached the loop (the capture went elsewhere) still drops.
            Finish(drag, true);
            break;
        }
        // Sleeps only after a round without messages, and briefly, since the button and the
        // carried result have to be polled.
        if (!served)
            MessageQueue::Current()->Wait(kIdleWaitMs);
    }
    g_running = nullptr;
    if (!drag.grabGone)
        EndInputGrab();
    SetCursor(before);
    if (quit)
        PostQuitMessage(static_cast<int>(*quit));
    return drag.result;
}

bool DragLoopActive() { return g_running != nullptr; }

namespace drag_drop {

void WindowDestroying(HWND hwnd)
{
    // Unlike a revoke, this calls no sink: the window is going away, so the drag just forgets it.
    if (g_running && g_running->target == hwnd) {
        g_running->target = nullptr;
        g_running->effect = DROPEFFECT_NONE;
    }
    Sinks().erase(hwnd);
}

void Reset()
{
    Sinks().clear();
}

} // namespace drag_drop

} // namespace morvel
