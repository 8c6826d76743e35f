/*
 * Keeps one process-wide, unowned pointer to the installed present target; while it is null, the
 * window system's target is used.
 */
#include "d3d9/PresentTarget.h"

#include <atomic>

namespace morvel::d3d9 {

PresentTarget& WindowSystemTarget();

namespace {

std::atomic<PresentTarget*> g_target { nullptr };

} // namespace

PresentTarget& CurrentPresentTarget()
{
    // Loaded once, so a concurrent change cannot turn it null between the test and the
    // dereference.
    PresentTarget* target = g_target.load();
    return target ? *target : WindowSystemTarget();
}

void SetPresentTarget(PresentTarget* target) { g_target.store(target); }

} // namespace morvel::d3d9
