/*
 * Keeps a per-thread count of open wait-cursor requests, together with the cursor that was showing
 * before the first. The CCmdTarget methods all reduce to one function taking +1, -1 or 0. Each
 * Begin therefore needs its End on the same thread before the old cursor returns.
 */
#include "afx/AfxWaitCursor.h"

#include "afx/CCmdTarget.h"
#include "user/SystemMetrics.h"

namespace {

struct WaitCursorState {
    int count { 0 };
    HCURSOR before { nullptr };
};

thread_local WaitCursorState t_wait;

} // namespace

void AfxWaitCursor(int change)
{
    HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
    if (change > 0) {
        // Begin, Begin, End, End moves the count 0, 1, 2, 1, 0. The cursor is saved only on
        // leaving 0, so an inner Begin cannot replace it with the hourglass.
        if (t_wait.count++ == 0)
            t_wait.before = ::GetCursor();
        ::SetCursor(wait);
    } else if (change < 0) {
        // An End without a Begin changes nothing.
        if (t_wait.count > 0 && --t_wait.count == 0)
            ::SetCursor(t_wait.before);
    } else if (t_wait.count > 0) {
        ::SetCursor(wait);
    }
}

bool AfxWaitCursorShown() { return t_wait.count > 0; }

void CCmdTarget::BeginWaitCursor() { AfxWaitCursor(1); }

void CCmdTarget::EndWaitCursor() { AfxWaitCursor(-1); }

void CCmdTarget::RestoreWaitCursor() { AfxWaitCursor(0); }
