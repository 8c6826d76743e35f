// Sending, posting, retrieving and dispatching messages; timers.
#include "core/Clock.h"
#include "core/Synch.h"
#include "user/InputRouter.h"
#include "user/MessageQueue.h"
#include "user/UpdateRegions.h"
#include "user/WindowProcedure.h"
#include "user/WindowTable.h"

#include <map>
#include <string>

namespace morvel {

namespace {

// Filled by Remember at retrieval and read by GetMessageTime and GetMessagePos; both give zeros
// until a thread has retrieved its first message.
struct LastMessage {
    DWORD time { 0 };
    POINT pt { 0, 0 };
};

LastMessage& Last()
{
    thread_local LastMessage last;
    return last;
}

// Copies the shared_ptr under the user lock, so the queue stays alive for the caller even if the
// window is destroyed right after. Null for an unknown window.
std::shared_ptr<MessageQueue> QueueOf(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    return window ? window->queue : nullptr;
}

} // namespace

// The lock covers the lookup but not the call, since a procedure may run for long or wait on
// another thread that needs the lock. An unknown window and the desktop answer 0; a window without
// a procedure falls back to DefWindowProcW.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc = nullptr;
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window || window == &WindowTable::Desktop())
            return 0;
        proc = window->proc;
    }
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace morvel

using namespace morvel;

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// A window of the calling thread gets a direct call that bypasses the queue, so it overtakes
// posted messages. For another thread's window the caller blocks until that thread has served the
// message or retired.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto queue = QueueOf(hwnd);
    if (!queue)
        return 0;
    if (queue->threadId() == CurrentThreadId())
        return CallWindowProcedure(hwnd, message, wParam, lParam);
    return queue->SendFromOtherThread(MSG { hwnd, message, wParam, lParam, static_cast<DWORD>(Clock::Now()), {} });
}

BOOL InSendMessage()
{
    return MessageQueue::InSentMessage() ? TRUE : FALSE;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd)
        return PostThreadMessageW(CurrentThreadId(), message, wParam, lParam);
    auto queue = QueueOf(hwnd);
    if (!queue)
        return FALSE;
    POINT pt {};
    GetCursorPos(&pt);
    queue->Post(MSG { hwnd, message, wParam, lParam, static_cast<DWORD>(Clock::Now()), pt });
    return TRUE;
}

// The calling thread gets its queue created on demand, but another thread must already have one,
// or the post fails.
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto queue = threadId == CurrentThreadId() ? MessageQueue::Current() : MessageQueue::OfThread(threadId);
    if (!queue)
        return FALSE;
    POINT pt {};
    GetCursorPos(&pt);
    queue->Post(MSG { nullptr, message, wParam, lParam, static_cast<DWORD>(Clock::Now()), pt });
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    MessageQueue::Current()->PostQuit(exitCode);
}

static bool ValidFilter(HWND hwnd)
{
    return !hwnd || hwnd == reinterpret_cast<HWND>(-1) || IsWindow(hwnd);
}

static void Remember(const MSG& msg)
{
    Last().time = msg.time;
    Last().pt = msg.pt;
}

// Returns -1 for a bad pointer or window, which a plain while loop on the result takes as true;
// FALSE is kept for WM_QUIT.
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg || !ValidFilter(hwnd))
        return -1;
    const bool more = MessageQueue::Current()->Get(*msg, hwnd, filterMin, filterMax);
    Remember(*msg);
    return more ? TRUE : FALSE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg || !ValidFilter(hwnd))
        return FALSE;
    if (!MessageQueue::Current()->Peek(*msg, hwnd, filterMin, filterMax, removeFlags))
        return FALSE;
    // Reached without PM_REMOVE too, so a mere look also changes what GetMessageTime reports.
    Remember(*msg);
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    return msg && InputRouter::Translate(*msg) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    // TakeTimer puts the callback in lParam. This must precede the null window check, because a
    // thread timer has no window. The callback gets the time of dispatch, not of retrieval.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(Clock::Now()));
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage()
{
    auto queue = MessageQueue::Current();
    queue->ReceiveSent();
    queue->Wait();
    return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD)
{
    // Waiting for every object and a message at once is not offered: nothing here needs it.
    if (waitAll || (count && !handles))
        return WAIT_FAILED;
    return MessageQueue::Current()->WaitWithObjects(count, handles, milliseconds);
}

DWORD GetQueueStatus(UINT)
{
    return MessageQueue::Current()->HasPendingWork() ? (QS_POSTMESSAGE << 16) | QS_POSTMESSAGE : 0;
}

DWORD GetMessageTime()
{
    return Last().time;
}

DWORD GetMessagePos()
{
    // x goes to the low word and y to the high one, 16 bits each: x = 3, y = 2 gives 0x00020003.
    return static_cast<DWORD>(MAKELONG(Last().pt.x, Last().pt.y));
}

UINT RegisterWindowMessageW(LPCWSTR name)
{
    static std::mutex mutex;
    static std::map<std::wstring, UINT> registered;
    if (!name || !*name)
        return 0;
    std::lock_guard<std::mutex> guard(mutex);
    // The size is read before the insertion, so the first name gets 0xC000 and the second 0xC001.
    // A known name inserts nothing and gets its old number back.
    auto [it, added] = registered.emplace(name, 0xC000 + static_cast<UINT>(registered.size()));
    return it->second;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    // A thread timer may come back under another id than the one asked for, so the caller needs
    // the returned id for KillTimer.
    if (!hwnd)
        return MessageQueue::Current()->SetTimer(nullptr, id, elapse, proc);
    auto queue = QueueOf(hwnd);
    // Like the real system, a window's timers belong to its own thread.
    if (!queue || queue->threadId() != CurrentThreadId())
        return 0;
    return queue->SetTimer(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto queue = hwnd ? QueueOf(hwnd) : MessageQueue::Current();
    return queue && queue->KillTimer(hwnd, id) ? TRUE : FALSE;
}
