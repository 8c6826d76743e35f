/*
 * Delivers files dropped on the screen to a window as WM_DROPFILES and answers the receiver's
 * questions about them. DropFiles finds a window that accepts files, records the drop as live and
 * posts its address as the handle. The query functions look the handle up under the shared mutex
 * before reading it, and DragFinish ends its life.
 */
#include "shell/Shell.h"
#include "shell/ShellHost.h"

#include "user/User.h"

#include <cwchar>
#include <mutex>
#include <set>

namespace morvel {

namespace {

struct DropData {
    std::vector<std::wstring> paths;
    POINT client { 0, 0 };
};

// Live drops: a stale or made-up handle is refused instead of read.
struct Drops {
    std::mutex mutex;
    std::set<DropData*> live;
};

Drops& AllDrops()
{
    static Drops drops;
    return drops;
}

} // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, accept ? (style | WS_EX_ACCEPTFILES) : (style & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES)));
}

bool DropFiles(POINT screen, std::vector<std::wstring> paths)
{
    if (paths.empty())
        return false;
    // The nearest accepting window upward gets the drop, so one on a plain child control reaches
    // its parent.
    HWND target = WindowFromPoint(screen);
    while (target && !(GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        target = GetParent(target);
    if (!target)
        return false;
    auto* drop = new DropData { std::move(paths), screen };
    // Relative to the window that receives the message, which may be an ancestor of the one under
    // the pointer.
    ScreenToClient(target, &drop->client);
    {
        // Registered before posting, because the receiver may query the handle as soon as the
        // message is queued.
        std::lock_guard<std::mutex> guard(AllDrops().mutex);
        AllDrops().live.insert(drop);
    }
    // From here the receiver owns the drop and releases it with DragFinish; after a failed post
    // nobody else would.
    if (PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0))
        return true;
    DragFinish(reinterpret_cast<HDROP>(drop));
    return false;
}

UINT DragQueryFileW(HDROP handle, UINT index, LPWSTR buffer, UINT size)
{
    auto* drop = reinterpret_cast<DropData*>(handle);
    // Held through the copy, so that DragFinish on another thread cannot delete the paths
    // meanwhile.
    std::lock_guard<std::mutex> guard(AllDrops().mutex);
    if (!AllDrops().live.count(drop))
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(drop->paths.size());
    if (index >= drop->paths.size())
        return 0;
    const std::wstring& path = drop->paths[index];
    // The length leaves out the terminating 0: the caller's buffer needs one more.
    if (!buffer)
        return static_cast<UINT>(path.size());
    if (size == 0)
        return 0;
    // A long path is cut: with size 5, four characters and the 0 are written. Size 0 has returned
    // above, as size - 1 would wrap.
    const size_t copied = std::min<size_t>(path.size(), size - 1);
    std::wmemcpy(buffer, path.c_str(), copied);
    buffer[copied] = L'\0';
    return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP handle, POINT* client)
{
    auto* drop = reinterpret_cast<DropData*>(handle);
    std::lock_guard<std::mutex> guard(AllDrops().mutex);
    if (!client || !AllDrops().live.count(drop))
        return FALSE;
    *client = drop->client;
    return TRUE;
}

void DragFinish(HDROP handle)
{
    auto* drop = reinterpret_cast<DropData*>(handle);
    {
        std::lock_guard<std::mutex> guard(AllDrops().mutex);
        // Whoever erases the entry deletes the drop, so a second call with the same handle does
        // nothing.
        if (!AllDrops().live.erase(drop))
            return;
    }
    delete drop;
}

} // namespace morvel
