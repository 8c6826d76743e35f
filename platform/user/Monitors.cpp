// Monitors, system metrics and the few system parameters the program reads or sets.
#include "user/Monitors.h"

#include "user/FrameMetrics.h"
#include "user/WinUser.h"
#include "user/WindowTable.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <optional>

namespace morvel {

// The list is never empty: when the backend reports nothing, one default MonitorDesc stands in, so
// callers may use front() and index 0 without a check. The backend is asked anew on each call, so
// code that compares monitors or pairs an index with a rectangle should work from one snapshot.
std::vector<MonitorDesc> CurrentMonitors()
{
    std::vector<MonitorDesc> monitors = Backend::Current().Monitors();
    if (monitors.empty())
        monitors.push_back(MonitorDesc {});
    return monitors;
}

// The box grows from the first monitor's rectangle, so its left and top go negative when a monitor
// lies left of or above the origin: {0,0,1920,1080} and {-1280,0,0,1024} give {-1280,0,1920,1080}.
RECT VirtualScreenRect()
{
    const auto monitors = CurrentMonitors();
    RECT box = monitors.front().rect;
    for (const MonitorDesc& m : monitors)
        UnionRect(&box, &box, &m.rect);
    return box;
}

// The first entry counts as the primary monitor. Fallback and GetMonitorInfoW rely on the same
// order, through index 0 and handle 1.
RECT PrimaryMonitorRect()
{
    return CurrentMonitors().front().rect;
}

} // namespace morvel

using namespace morvel;

namespace {

// Monitor handles are the 1-based index into the current layout.
HMONITOR HandleOfIndex(size_t index)
{
    // Adding 1 keeps the first monitor's handle from being null, which stands for "no monitor".
    return reinterpret_cast<HMONITOR>(index + 1);
}

// The handle is resolved against the layout at the time of the call, so one kept across a layout
// change can name another monitor. Null, or an index past the end, gives nullopt.
std::optional<MonitorDesc> MonitorOf(HMONITOR monitor)
{
    const auto monitors = CurrentMonitors();
    const auto index = reinterpret_cast<uintptr_t>(monitor);
    if (index == 0 || index > monitors.size())
        return std::nullopt;
    return monitors[index - 1];
}

// Squared distance from the point to the nearest pixel of the rectangle, 0 inside it. Right and
// bottom are exclusive, hence the + 1: with left 0 and right 100, x = 99 gives 0 and x = 100 gives
// 1. The squares are formed in long long because they can exceed 32 bits.
long long DistanceSquared(const RECT& rect, POINT p)
{
    const long long dx = p.x < rect.left ? rect.left - p.x : p.x >= rect.right ? p.x - rect.right + 1 : 0;
    const long long dy = p.y < rect.top ? rect.top - p.y : p.y >= rect.bottom ? p.y - rect.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// Answers for a point or rectangle that touches no monitor. A flag other than the primary and
// nearest ones gives null. The nearest monitor is measured from the rectangle's centre, and the
// strict comparison keeps the earlier monitor on a tie.
HMONITOR Fallback(DWORD flags, const RECT& rect)
{
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return HandleOfIndex(0);
    if (flags != MONITOR_DEFAULTTONEAREST)
        return nullptr;
    const auto monitors = CurrentMonitors();
    const POINT centre { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    size_t best = 0;
    for (size_t i = 1; i < monitors.size(); ++i)
        if (DistanceSquared(monitors[i].rect, centre) < DistanceSquared(monitors[best].rect, centre))
            best = i;
    return HandleOfIndex(best);
}

// Settings shared by all threads and written through SystemParametersInfoW; they are atomic
// because no lock covers them. SystemDrag::Begin reads this one as each drag starts.
std::atomic<bool> g_dragFullWindows { true };
std::atomic<UINT> g_wheelScrollLines { 3 };

LOGFONTW MetricsFont(LONG weight)
{
    LOGFONTW font {};
    // In a LOGFONT a negative height asks for the character height, without the internal leading
    // that a positive cell height includes.
    font.lfHeight = -12;
    font.lfWeight = weight;
    font.lfCharSet = 1; // DEFAULT_CHARSET
    // The copy takes the whole array, so the terminating null goes along with the name.
    const wchar_t face[] = L"MS Shell Dlg";
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    return font;
}

// The layout of the newer systems or the older one without the padded border; any other size
// is refused, as the system does.
BOOL GetNonClientMetrics(NONCLIENTMETRICSW* metrics)
{
    if (!metrics || (metrics->cbSize != kNonClientMetricsSize && metrics->cbSize != kNonClientMetricsOldSize))
        return FALSE;
    // Both values are saved before the whole record is overwritten below. A caller using the older
    // size gets its own iPaddedBorderWidth back unchanged, since that layout has no such field;
    // with the newer size it becomes 0.
    const UINT cbSize = metrics->cbSize;
    const int paddedBorder = metrics->iPaddedBorderWidth;
    NONCLIENTMETRICSW filled {};
    filled.cbSize = cbSize;
    filled.iBorderWidth = 1;
    filled.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    filled.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    filled.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    filled.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
    filled.lfCaptionFont = MetricsFont(700);
    filled.iSmCaptionWidth = filled.iCaptionWidth;
    filled.iSmCaptionHeight = filled.iCaptionHeight;
    filled.lfSmCaptionFont = MetricsFont(700);
    filled.iMenuWidth = GetSystemMetrics(SM_CYMENU);
    filled.iMenuHeight = GetSystemMetrics(SM_CYMENU);
    filled.lfMenuFont = MetricsFont(400);
    filled.lfStatusFont = MetricsFont(400);
    filled.lfMessageFont = MetricsFont(400);
    filled.iPaddedBorderWidth = cbSize == kNonClientMetricsSize ? 0 : paddedBorder;
    *metrics = filled;
    return TRUE;
}

} // namespace

BOOL EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC proc, LPARAM data)
{
    if (!proc)
        return FALSE;
    // One snapshot serves the whole enumeration, so the handles passed to the callback match the
    // rectangles even if the layout changes meanwhile.
    const auto monitors = CurrentMonitors();
    for (size_t i = 0; i < monitors.size(); ++i) {
        // A copy, because IntersectRect narrows it: the callback gets only the part inside the
        // clip. Monitor {0,0,1920,1080} with clip {1800,0,2000,100} is reported as
        // {1800,0,1920,100}, and a monitor outside the clip is skipped.
        RECT rect = monitors[i].rect;
        if (clip && !IntersectRect(&rect, &rect, clip))
            continue;
        if (!proc(HandleOfIndex(i), nullptr, &rect, data))
            break;
    }
    return TRUE;
}

// The monitor with the largest overlap wins, the earlier one on a tie. With two monitors meeting
// at x = 1920, {1900,0,2000,100} covers 2000 pixels of the left one and 8000 of the right one, so
// the right one is returned. An empty rectangle overlaps nothing and goes to Fallback.
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags)
{
    if (!rect)
        return nullptr;
    const auto monitors = CurrentMonitors();
    long long bestArea = 0;
    std::optional<size_t> best;
    for (size_t i = 0; i < monitors.size(); ++i) {
        RECT overlap {};
        if (!IntersectRect(&overlap, rect, &monitors[i].rect))
            continue;
        // Widened before the multiplication, so that a large overlap cannot overflow 32 bits.
        const long long area = static_cast<long long>(overlap.right - overlap.left) * (overlap.bottom - overlap.top);
        if (!best || area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (best)
        return HandleOfIndex(*best);
    return Fallback(flags, *rect);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    const auto monitors = CurrentMonitors();
    for (size_t i = 0; i < monitors.size(); ++i)
        if (PtInRect(&monitors[i].rect, point))
            return HandleOfIndex(i);
    // One pixel, as Fallback wants a rectangle: for x = 10 its centre is (10 + 11) / 2 = 10, the
    // point itself.
    const RECT dot { point.x, point.y, point.x + 1, point.y + 1 };
    return Fallback(flags, dot);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT rect {};
    // Without a rectangle there is no position to measure from, so even MONITOR_DEFAULTTONEAREST
    // gets the primary monitor.
    if (!GetWindowRect(hwnd, &rect))
        return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOfIndex(0);
    // A minimised window belongs to the monitor it goes back to.
    if (IsIconic(hwnd)) {
        WINDOWPLACEMENT placement { sizeof(WINDOWPLACEMENT), 0, 0, {}, {}, {} };
        GetWindowPlacement(hwnd, &placement);
        rect = placement.rcNormalPosition;
    }
    // An empty rectangle would overlap no monitor. Widened to one pixel, a window without size is
    // still found on the monitor that holds its top left corner.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        rect = { rect.left, rect.top, rect.left + 1, rect.top + 1 };
    return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info)
{
    // A record at least as long as the basic one is accepted; its size alone tells below whether
    // the caller has room for the device name.
    if (!info || info->cbSize < sizeof(MONITORINFO))
        return FALSE;
    const auto desc = MonitorOf(monitor);
    if (!desc)
        return FALSE;
    info->rcMonitor = desc->rect;
    info->rcWork = desc->work;
    info->dwFlags = reinterpret_cast<uintptr_t>(monitor) == 1 ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize >= sizeof(MONITORINFOEXW)) {
        auto* ex = static_cast<MONITORINFOEXW*>(info);
        // Cut to 31 characters, so that the terminator always fits in the 32 of szDevice.
        const size_t count = std::min(desc->name.size(), static_cast<size_t>(CCHDEVICENAME - 1));
        std::wmemcpy(ex->szDevice, desc->name.data(), count);
        ex->szDevice[count] = 0;
    }
    return TRUE;
}

// The monitor layout is read on every call, whichever index is asked for, so the screen sizes
// follow a layout change at once. An index that is not listed gives 0, which a caller cannot tell
// from a real 0.
int GetSystemMetrics(int index)
{
    const RECT primary = PrimaryMonitorRect();
    const RECT virtualScreen = VirtualScreenRect();
    const auto monitors = CurrentMonitors();
    const RECT work = monitors.front().work;
    switch (index) {
    case SM_CXSCREEN: return primary.right - primary.left;
    case SM_CYSCREEN: return primary.bottom - primary.top;
    case SM_XVIRTUALSCREEN: return virtualScreen.left;
    case SM_YVIRTUALSCREEN: return virtualScreen.top;
    case SM_CXVIRTUALSCREEN: return virtualScreen.right - virtualScreen.left;
    case SM_CYVIRTUALSCREEN: return virtualScreen.bottom - virtualScreen.top;
    case SM_CMONITORS: return static_cast<int>(monitors.size());
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CXFULLSCREEN: return work.right - work.left;
    case SM_CYFULLSCREEN: return work.bottom - work.top - kCaption;
    // A maximised window hangs its sizing frame over both edges of the work area: 1920 wide with a
    // frame of 4 would give 1928.
    case SM_CXMAXIMIZED: return work.right - work.left + 2 * kSizingFrame;
    case SM_CYMAXIMIZED: return work.bottom - work.top + 2 * kSizingFrame;
    case SM_CXMAXTRACK: return virtualScreen.right - virtualScreen.left + 2 * kSizingFrame;
    case SM_CYMAXTRACK: return virtualScreen.bottom - virtualScreen.top + 2 * kSizingFrame;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: return kScrollBar;
    case SM_CYCAPTION: return kCaption;
    case SM_CYSMCAPTION: return kSmallCaption;
    case SM_CYMENU: return kMenuBar;
    case SM_CXBORDER: case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return kFixedFrame;
    case SM_CXFRAME: case SM_CYFRAME: return kSizingFrame;
    case SM_CXEDGE: case SM_CYEDGE: return kEdge;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXSIZE: case SM_CYSIZE: return kCaption - 2;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return 1;
    default: return 0;
    }
}

// The last parameter, which holds the SPIF_ flags, is ignored: a set value lives in this process
// and is neither saved nor announced. Getters write through pvParam and refuse null, while setters
// take their value from uiParam.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID pvParam, UINT)
{
    switch (action) {
    case SPI_GETWORKAREA:
        if (!pvParam)
            return FALSE;
        *static_cast<RECT*>(pvParam) = CurrentMonitors().front().work;
        return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
        if (!pvParam)
            return FALSE;
        *static_cast<BOOL*>(pvParam) = g_dragFullWindows ? TRUE : FALSE;
        return TRUE;
    case SPI_SETDRAGFULLWINDOWS:
        g_dragFullWindows = uiParam != 0;
        return TRUE;
    case SPI_GETMOUSEHOVERTIME:
        if (!pvParam)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 400;
        return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
        if (!pvParam)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 4;
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
        if (!pvParam)
            return FALSE;
        *static_cast<UINT*>(pvParam) = g_wheelScrollLines;
        return TRUE;
    case SPI_SETWHEELSCROLLLINES:
        // Stored as it comes, so WHEEL_PAGESCROLL reads back unchanged.
        g_wheelScrollLines = uiParam;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS:
        return GetNonClientMetrics(static_cast<NONCLIENTMETRICSW*>(pvParam));
    default:
        return FALSE;
    }
}
