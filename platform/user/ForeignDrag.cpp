// Drags of other programs: the screen backend's reports wait in a queue until a message to one
// of our windows lets the UI thread take them; there they drive our drop targets as a drag of
// our own would, with the other program's text as the data.
#include "user/DragDrop.h"

#include "user/User.h"

#include <deque>
#include <mutex>
#include <utility>

namespace morvel {

namespace {

struct Pending {
    std::mutex mutex;
    std::deque<ForeignDragReport> reports;
};

Pending& Queue()
{
    static Pending pending;
    return pending;
}

// The foreign drag over our windows now: UI thread only.
struct ForeignTarget {
    HWND hwnd { nullptr };
    std::wstring text;
    std::shared_ptr<DragPayload> data;
    DROPEFFECT effect { DROPEFFECT_NONE };
};

ForeignTarget& Current()
{
    static ForeignTarget target;
    return target;
}

void Leave(ForeignTarget& target)
{
    const HWND hwnd = std::exchange(target.hwnd, nullptr);
    target.effect = DROPEFFECT_NONE;
    if (DropSink* sink = DropSinkOf(hwnd))
        sink->DragLeave(hwnd);
}

void Track(ForeignTarget& target, const ForeignDragReport& report)
{
    if (!target.data || target.text != report.text) {
        Leave(target);
        target.text = report.text;
        target.data = MakeTextPayload(report.text);
    }
    const HWND under = DropWindowAt(report.screen);
    if (under != target.hwnd) {
        Leave(target);
        if (DropSink* sink = DropSinkOf(under)) {
            target.hwnd = under;
            target.effect = AllowedEffect(sink->DragEnter(under, target.data, report.keys, report.screen), report.allowed);
        }
    } else if (DropSink* sink = DropSinkOf(under)) {
        target.effect = AllowedEffect(sink->DragOver(under, report.keys, report.screen), report.allowed);
    }
}

DROPEFFECT Serve(const ForeignDragReport& report)
{
    ForeignTarget& target = Current();
    switch (report.step) {
    case ForeignDragReport::Step::Over:
        Track(target, report);
        return target.effect;
    case ForeignDragReport::Step::Leave:
        Leave(target);
        return DROPEFFECT_NONE;
    case ForeignDragReport::Step::Drop: {
        Track(target, report);
        DROPEFFECT result = DROPEFFECT_NONE;
        DropSink* sink = DropSinkOf(target.hwnd);
        if (sink && target.effect != DROPEFFECT_NONE) {
            const HWND hwnd = std::exchange(target.hwnd, nullptr);
            result = AllowedEffect(sink->Drop(hwnd, target.data, target.effect, report.keys, report.screen), report.allowed);
        } else {
            Leave(target);
        }
        target = ForeignTarget {};
        return result;
    }
    }
    return DROPEFFECT_NONE;
}

} // namespace

void ReportForeignDrag(ForeignDragReport report)
{
    const HWND window = report.window;
    {
        std::lock_guard<std::mutex> guard(Queue().mutex);
        Queue().reports.push_back(std::move(report));
    }
    if (!PostMessageW(window, WM_FOREIGNDRAG, 0, 0))
        drag_drop::ServeForeignReports();
}

namespace drag_drop {

void ServeForeignReports()
{
    for (;;) {
        ForeignDragReport report;
        {
            std::lock_guard<std::mutex> guard(Queue().mutex);
            if (Queue().reports.empty())
                return;
            report = std::move(Queue().reports.front());
            Queue().reports.pop_front();
        }
        const DROPEFFECT effect = Serve(report);
        if (report.answer)
            report.answer(effect);
    }
}

} // namespace drag_drop

} // namespace morvel
