// Drag and drop between windows: drop targets registered per window, and the drag loop that
// follows the pointer from the press that started a drag to the release that drops (or Esc,
// which cancels). The loop blocks its caller while the thread keeps serving its messages, and
// works the same headless and on screen. Targets see the keys (MK_*) with every move: the
// target's answer is the effect (DROPEFFECT_*), which the pointer's shape shows. UI thread.
#pragma once

#include "core/WinTypes.h"
#include "user/Messages.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// Key state of a drag besides MK_LBUTTON and friends: Alt.
constexpr DWORD MK_ALT = 0x20;

namespace morvel {

// The pointer shapes of a drag's effects (system cursor ids of this platform).
constexpr int kDragNoneCursor = 32760;
constexpr int kDragCopyCursor = 32761;
constexpr int kDragMoveCursor = 32762;

// What a drag carries: blocks of bytes by clipboard format.
class DragPayload {
public:
    virtual ~DragPayload() = default;
    virtual bool HasFormat(UINT format) const = 0;
    // The format's bytes as a clipboard block would hold them; none without the format.
    virtual std::optional<std::string> Bytes(UINT format) const = 0;
};

// A text payload in CF_UNICODETEXT and CF_TEXT, as drags from other programs bring it.
std::shared_ptr<DragPayload> MakeTextPayload(const std::wstring& text);

// The target side of a window. Points are on the screen.
class DropSink {
public:
    virtual ~DropSink() = default;
    virtual DROPEFFECT DragEnter(HWND hwnd, const std::shared_ptr<DragPayload>& data, DWORD keys, POINT screen) = 0;
    virtual DROPEFFECT DragOver(HWND hwnd, DWORD keys, POINT screen) = 0;
    virtual void DragLeave(HWND hwnd) = 0;
    // The effect the drop had; DROPEFFECT_NONE when it took nothing.
    virtual DROPEFFECT Drop(HWND hwnd, const std::shared_ptr<DragPayload>& data, DROPEFFECT effect, DWORD keys, POINT screen) = 0;
};

// One sink per window; the sink must outlive its registration. FALSE for a dead window or
// one already registered.
BOOL RegisterDropSink(HWND hwnd, DropSink* sink);
BOOL RevokeDropSink(HWND hwnd);
// The registered window at a screen point: the window there or its nearest registered ancestor.
HWND DropWindowAt(POINT screen);
DropSink* DropSinkOf(HWND hwnd);

// The keys of a drag as targets see them (MK_LBUTTON, MK_SHIFT, MK_CONTROL, MK_ALT, ...).
DWORD DragKeyState();
// What a target's answer allows: the answer when `allowed` holds it, else none.
DROPEFFECT AllowedEffect(DROPEFFECT answer, DROPEFFECT allowed);

// Runs a drag of the payload while the left button is held: the window with the capture (or
// the focus) follows the pointer until the button comes up over a target that takes the
// drop. Answers the drop's effect; DROPEFFECT_NONE when cancelled (Esc, the capture lost, the
// button already up) or dropped where nothing took it.
DROPEFFECT RunDragLoop(std::shared_ptr<DragPayload> data, DROPEFFECT allowed);
bool DragLoopActive();

// Drags of other programs over our windows, as the screen backend reports them from its own
// thread. Each report reaches the UI thread through a message to `window` (a top-level window
// of ours) and is answered there with the effect the target chose; `answer` takes it back.
struct ForeignDragReport {
    enum class Step { Over, Leave, Drop };
    Step step { Step::Over };
    HWND window { nullptr };
    POINT screen { 0, 0 };
    std::wstring text;
    DROPEFFECT allowed { DROPEFFECT_COPY };
    DWORD keys { MK_LBUTTON };
    std::function<void(DROPEFFECT)> answer;
};
void ReportForeignDrag(ForeignDragReport report);
// The private message that carries the reports; the default window procedure serves it.
constexpr UINT WM_FOREIGNDRAG = 0x03FD;

namespace drag_drop {
// For the window manager: a window that goes away drops its registration.
void WindowDestroying(HWND hwnd);
void Reset();
// For the default window procedure: answers the foreign reports that wait.
void ServeForeignReports();
} // namespace drag_drop

} // namespace morvel
