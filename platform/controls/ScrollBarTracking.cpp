/*
 * Turns a held mouse button on a scroll bar into scroll messages. BeginScrollBarTracking hit-tests
 * the press, hands a ScrollBarTrack to the input grab and starts it; the grab then drives it
 * through Follow, Tick and Cancel. While a press runs, g_running points at it, and layout and
 * painting read it to learn where a dragged thumb sits and which part looks pressed. Range and
 * position are reread for every layout, so what the owner's handler sets on a scroll message shows
 * at the next repaint.
 */
#include "controls/ScrollBarTracking.h"

#include "controls/ScrollBarPainter.h"
#include "controls/ScrollBars.h"
#include "user/FrameMetrics.h"
#include "user/InputGrab.h"

#include <algorithm>
#include <memory>

namespace morvel {

namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }

bool IsVertical(ScrollBarRef ref)
{
    // A control has SB_CTL in either direction, so only its SBS_VERT style tells which way it
    // runs.
    return ref.bar == SB_CTL ? (StyleOf(ref.hwnd) & SBS_VERT) != 0 : ref.bar == SB_VERT;
}

ScrollModel ModelOf(ScrollBarRef ref)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0 };
    GetScrollInfo(ref.hwnd, ref.bar, &info);
    ScrollModel model;
    model.SetInfo(info);
    return model;
}

// The bar's rectangle in the coordinates it is painted in.
std::optional<RECT> BarRect(ScrollBarRef ref)
{
    if (!IsWindow(ref.hwnd))
        return std::nullopt;
    if (ref.bar == SB_CTL) {
        RECT client {};
        GetClientRect(ref.hwnd, &client);
        return client;
    }
    const DWORD style = StyleOf(ref.hwnd);
    const DWORD own = ref.bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (!(style & own))
        return std::nullopt;
    RECT window {};
    GetWindowRect(ref.hwnd, &window);
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    const RECT frame = FrameInsetsFor(style, static_cast<DWORD>(GetWindowLongPtrW(ref.hwnd, GWL_EXSTYLE)), false);
    const int corner = kScrollBar;
    RECT bar {};
    // Window coordinates, origin at the window's top-left corner. If a 200 by 100 window has
    // insets of 4 and kScrollBar is 16, the vertical bar is { 180, 4, 196, 96 }; with WS_HSCROLL
    // also set its bottom is 80, leaving the corner square free.
    if (ref.bar == SB_VERT)
        bar = { w - frame.right - kScrollBar, frame.top, w - frame.right, h - frame.bottom - ((style & WS_HSCROLL) ? corner : 0) };
    else
        bar = { frame.left, h - frame.bottom - kScrollBar, w - frame.right - ((style & WS_VSCROLL) ? corner : 0), h - frame.bottom };
    // A window smaller than its frame keeps what is left of the bar.
    bar.left = std::max(bar.left, static_cast<LONG>(frame.left));
    bar.top = std::max(bar.top, static_cast<LONG>(frame.top));
    if (bar.right <= bar.left || bar.bottom <= bar.top)
        return std::nullopt;
    return bar;
}

// A screen point in the coordinates of the bar's rectangle.
POINT ToBar(ScrollBarRef ref, POINT screen)
{
    if (ref.bar == SB_CTL) {
        ScreenToClient(ref.hwnd, &screen);
        return screen;
    }
    RECT window {};
    GetWindowRect(ref.hwnd, &window);
    return { screen.x - window.left, screen.y - window.top };
}

void Report(ScrollBarRef ref, UINT code, int pos = 0)
{
    const UINT message = IsVertical(ref) ? WM_VSCROLL : WM_HSCROLL;
    // Only the low 16 bits of the position fit: 70000 arrives as 4464. A handler that needs the
    // full value reads nTrackPos.
    const WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(pos));
    if (ref.bar == SB_CTL) {
        if (HWND parent = GetParent(ref.hwnd))
            SendMessageW(parent, message, wParam, reinterpret_cast<LPARAM>(ref.hwnd));
    } else {
        SendMessageW(ref.hwnd, message, wParam, 0);
    }
}

UINT CodeFor(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

class ScrollBarTrack;
// Does not own the track; the input grab does. Null when no press is running.
ScrollBarTrack* g_running = nullptr;

class ScrollBarTrack : public InputGrab {
public:
    ScrollBarTrack(ScrollBarRef ref, ScrollPart part) : m_ref(ref), m_part(part) { g_running = this; }
    ~ScrollBarTrack() override
    {
        // A new track sets g_running in its constructor, possibly before an older one is
        // destroyed; the older one must not clear it then.
        if (g_running == this)
            g_running = nullptr;
    }

    ScrollBarRef Ref() const { return m_ref; }
    // An offset from the start of the track, not a bar coordinate. Without a value the layout
    // places the thumb by the model's position.
    std::optional<int> ThumbStart() const { return m_part == ScrollPart::Thumb ? std::optional<int>(m_thumbStart) : std::nullopt; }
    ScrollPart Shown() const { return m_over ? m_part : ScrollPart::None; }

    // The first step of the press: arrows and pages scroll at once, the thumb takes hold.
    void Start(const ScrollBarLayout& layout, POINT point)
    {
        // Step hit-tests m_last through UpdateOver, so it must be set first.
        m_last = point;
        if (m_part == ScrollPart::Thumb) {
            // Where inside the thumb it was taken: a thumb starting at 50 and pressed at 57 gives
            // 7, and Drag keeps that distance so the thumb does not jump.
            m_grab = Along(point) - layout.ThumbStart();
            m_thumbStart = layout.ThumbStart() - layout.TrackStart();
            m_trackPos = ModelOf(m_ref).Position();
            SetTrackPosition(m_trackPos);
            RepaintScrollBar(m_ref);
            return;
        }
        Step();
        WakeInputGrabAfter(kScrollRepeatDelay);
    }

    void Follow(const InputEvent& raw) override
    {
        const POINT point = ToBar(m_ref, raw.screen);
        m_last = point;
        if (raw.kind == InputEvent::Kind::ButtonUp && raw.button == MouseButton::Left) {
            Finish();
            return;
        }
        if (raw.kind != InputEvent::Kind::Move)
            return;
        if (m_part == ScrollPart::Thumb) {
            Drag(point);
            return;
        }
        UpdateOver();
    }

    void Tick() override
    {
        // Scrolling may have moved the thumb under a resting pointer, so the last point is tested
        // again before each step.
        UpdateOver();
        if (m_over)
            Step();
        // Rearmed even when the pointer is off the part, so that scrolling resumes when it comes
        // back.
        WakeInputGrabAfter(kScrollRepeatInterval);
    }

    void Cancel() override
    {
        if (g_running == this)
            g_running = nullptr;
    }

private:
    int Along(POINT point) const { return IsVertical(m_ref) ? point.y : point.x; }

    void SetTrackPosition(int pos)
    {
        // Only the track position changes; nPos is left for the owner's handler to set.
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, pos };
        SetScrollInfo(m_ref.hwnd, m_ref.bar, &info, FALSE);
    }

    // An arrow holds while the pointer is over it; a page area while the pointer is over what
    // is left of it, so that paging stops when the thumb reaches the pointer.
    void UpdateOver()
    {
        auto layout = LayOutScrollBarOf(m_ref);
        const bool over = layout && layout->HitTest(m_last) == m_part;
        if (over != m_over) {
            m_over = over;
            RepaintScrollBar(m_ref);
        }
    }

    void Step()
    {
        // The owner's handler has run when this returns; it may have moved the position or
        // destroyed the window.
        Report(m_ref, CodeFor(m_part));
        if (IsWindow(m_ref.hwnd)) {
            UpdateOver();
            RepaintScrollBar(m_ref);
        }
    }

    void Drag(POINT point)
    {
        auto layout = LayOutScrollBarOf(m_ref);
        if (!layout || !layout->HasThumb())
            return;
        const int room = layout->TrackLength() - layout->ThumbLength();
        // With the track at 16, a grab of 7 and room 80, a pointer at 87 gives 64, and one at 150
        // gives 127, clamped to 80.
        m_thumbStart = std::clamp(Along(point) - m_grab - layout->TrackStart(), 0, std::max(room, 0));
        const int pos = layout->PositionForThumb(m_thumbStart);
        // The thumb moves by pixels even when the position stays the same, so it is repainted
        // before that check.
        RepaintScrollBar(m_ref);
        if (pos == m_trackPos)
            return;
        m_trackPos = pos;
        // Stored before the report, so that the handler already finds the new nTrackPos.
        SetTrackPosition(pos);
        Report(m_ref, SB_THUMBTRACK, pos);
    }

    void Finish()
    {
        // The grab goes with EndInputGrab: keep what the reports need first.
        const ScrollBarRef ref = m_ref;
        const bool thumb = m_part == ScrollPart::Thumb;
        const int trackPos = m_trackPos;
        // Cleared before the reports, so that layouts made by their handlers place the thumb by
        // the position again.
        g_running = nullptr;
        EndInputGrab();
        if (thumb)
            Report(ref, SB_THUMBPOSITION, trackPos);
        // Either report may destroy the window, hence a fresh check before each further use.
        if (IsWindow(ref.hwnd))
            Report(ref, SB_ENDSCROLL);
        if (IsWindow(ref.hwnd))
            RepaintScrollBar(ref);
    }

    ScrollBarRef m_ref;
    ScrollPart m_part;
    POINT m_last { 0, 0 };
    // True from the start because the press landed on the part.
    bool m_over { true };
    int m_grab { 0 };
    int m_thumbStart { 0 };
    int m_trackPos { 0 };
};

} // namespace

std::optional<ScrollBarLayout> LayOutScrollBarOf(ScrollBarRef ref)
{
    std::optional<RECT> bar = BarRect(ref);
    if (!bar)
        return std::nullopt;
    std::optional<int> thumbStart;
    if (g_running && g_running->Ref() == ref)
        thumbStart = g_running->ThumbStart();
    return LayOutScrollBar(*bar, IsVertical(ref), ModelOf(ref), thumbStart);
}

bool ScrollBarEnabled(ScrollBarRef ref)
{
    return IsWindowEnabled(ref.hwnd) != FALSE;
}

ScrollPart PressedScrollPart(ScrollBarRef ref)
{
    return g_running && g_running->Ref() == ref ? g_running->Shown() : ScrollPart::None;
}

void BeginScrollBarTracking(ScrollBarRef ref, POINT screen)
{
    if (!ScrollBarEnabled(ref))
        return;
    auto layout = LayOutScrollBarOf(ref);
    if (!layout || !layout->Scrollable())
        return;
    const POINT point = ToBar(ref, screen);
    const ScrollPart part = layout->HitTest(point);
    if (part == ScrollPart::None)
        return;
    auto track = std::make_unique<ScrollBarTrack>(ref, part);
    ScrollBarTrack* raw = track.get();
    BeginInputGrab(ref.hwnd, std::move(track));
    // The grab owns the track now and may already have dropped it; raw is only compared until it
    // proves to be the current grab.
    if (CurrentInputGrab() == raw)
        raw->Start(*layout, point);
}

void RepaintScrollBar(ScrollBarRef ref)
{
    if (!IsWindow(ref.hwnd) || !IsWindowVisible(ref.hwnd))
        return;
    if (ref.bar == SB_CTL) {
        InvalidateRect(ref.hwnd, nullptr, FALSE);
        // Forces WM_PAINT at once, so the control keeps up with the drag instead of waiting for
        // the queue to empty.
        UpdateWindow(ref.hwnd);
        return;
    }
    auto layout = LayOutScrollBarOf(ref);
    if (!layout)
        return;
    HDC hdc = GetWindowDC(ref.hwnd);
    if (!hdc)
        return;
    PaintScrollBar(hdc, *layout, PressedScrollPart(ref), ScrollBarEnabled(ref));
    ReleaseDC(ref.hwnd, hdc);
}

} // namespace morvel
