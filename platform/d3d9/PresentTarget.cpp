#include "d3d9/PresentTarget.h"

#include <atomic>

namespace morvel::d3d9 {

namespace {

// Until a window system target is connected, presents go nowhere.
class NoWindows final : public PresentTarget {
public:
    bool clientSize(HWND, SIZE&) override { return false; }
    void show(HWND, const uint32_t*, int, const RECT&) override { }
    SIZE desktopSize() override { return { 1920, 1080 }; }
};

NoWindows g_noWindows;
std::atomic<PresentTarget*> g_target { nullptr };

} // namespace

PresentTarget& CurrentPresentTarget()
{
    PresentTarget* target = g_target.load();
    return target ? *target : g_noWindows;
}

void SetPresentTarget(PresentTarget* target) { g_target.store(target); }

} // namespace morvel::d3d9
