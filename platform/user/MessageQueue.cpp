/*
 * Keeps a queue per thread and decides which message that thread gets next. Other threads add
 * sends, posts and raw input under m_mutex, and Notify bumps a serial that ends the owner's wait.
 * Peek serves sends, then looks for posted messages, input, paint and timers in that order; Get
 * repeats Peek and Wait until something matches. A cross-thread send parks the sender on its own
 * queue until the message is marked done. Window procedures and the input router run with m_mutex
 * released, because they may come back into the queue.
 */
#include "user/MessageQueue.h"

#include "core/Clock.h"
#include "core/KernelObject.h"
#include "core/Synch.h"
#include "core/Thread.h"
#include "user/InputRouter.h"
#include "user/UpdateRegions.h"
#include "user/WindowProcedure.h"
#include "user/WindowTable.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

namespace morvel {

DWORD CurrentThreadId()
{
    return ::GetCurrentThreadId();
}

namespace {

struct QueueRegistry {
    std::mutex mutex;
    std::unordered_map<DWORD, std::weak_ptr<MessageQueue>> queues;
};

QueueRegistry& Registry()
{
    static QueueRegistry registry;
    return registry;
}

// Owns the thread's queue; leaving the thread releases whoever still waits on it.
struct ThreadQueueHolder {
    std::shared_ptr<MessageQueue> queue;
    ~ThreadQueueHolder()
    {
        if (!queue)
            return;
        {
            std::lock_guard<std::mutex> guard(Registry().mutex);
            Registry().queues.erase(queue->threadId());
        }
        // Runs after the registry lock is released, since it locks the senders' queues. Others may
        // still hold the queue, so leaving this to the destructor could keep senders blocked.
        queue->Retire();
    }
};

// 0 and 0 stand for no limit. Otherwise both ends are included, so 0x100 to 0x108 accepts 0x108,
// and a first above last accepts nothing.
bool InRange(UINT message, UINT first, UINT last)
{
    if (first == 0 && last == 0)
        return true;
    return message >= first && message <= last;
}

} // namespace

// Takes a snapshot of the window and its child windows at any depth, sorted for the binary search
// in Matches. The walk stays under the user lock because it follows raw Window pointers. An entry
// that is not a child window is skipped along with everything below it.
MessageFilter::MessageFilter(HWND hwnd, UINT first, UINT last)
    : m_hwnd(hwnd)
    , m_first(first)
    , m_last(last)
{
    if (!hwnd || hwnd == reinterpret_cast<HWND>(-1))
        return;
    m_windows.push_back(hwnd);
    UserGuard guard(UserLock());
    std::vector<const Window*> pending;
    if (const Window* window = WindowTable::Find(hwnd))
        pending.push_back(window);
    while (!pending.empty()) {
        const Window* window = pending.back();
        pending.pop_back();
        for (const Window* child : window->children) {
            if (!child->IsChild())
                continue;
            m_windows.push_back(child->handle);
            pending.push_back(child);
        }
    }
    std::ranges::sort(m_windows);
}

bool MessageFilter::Matches(const MSG& msg) const
{
    if (!InRange(msg.message, m_first, m_last))
        return false;
    if (!m_hwnd)
        return true;
    if (m_hwnd == reinterpret_cast<HWND>(-1))
        return msg.hwnd == nullptr;
    return std::ranges::binary_search(m_windows, msg.hwnd);
}

MessageQueue::MessageQueue(DWORD threadId)
    : m_threadId(threadId)
{
}

MessageQueue::~MessageQueue()
{
    FailPendingSends();
}

std::shared_ptr<MessageQueue> MessageQueue::Current()
{
    thread_local ThreadQueueHolder holder;
    if (!holder.queue) {
        holder.queue = std::make_shared<MessageQueue>(CurrentThreadId());
        std::lock_guard<std::mutex> guard(Registry().mutex);
        Registry().queues[holder.queue->threadId()] = holder.queue;
    }
    return holder.queue;
}

std::shared_ptr<MessageQueue> MessageQueue::OfThread(DWORD threadId)
{
    std::lock_guard<std::mutex> guard(Registry().mutex);
    auto it = Registry().queues.find(threadId);
    return it == Registry().queues.end() ? nullptr : it->second.lock();
}

// The caller must hold m_mutex. Waiters remember m_wakeSerial and compare it later, so a change
// between their check and their sleep is not lost. During WaitWithObjects the serial is also
// copied to m_signalSerial, which turns its QueueWaitable signalled.
void MessageQueue::Notify()
{
    ++m_wakeSerial;
    m_wake.notify_all();
    // Lock order: m_mutex, then the kernel objects' lock; never the other way round.
    if (m_objectWaiters > 0) {
        std::lock_guard<std::mutex> guard(WaitLock());
        m_signalSerial = m_wakeSerial;
        SignalChangedLocked();
    }
}

namespace {

// The queue as one more object to wait on: signalled once anything new arrives in it.
class QueueWaitable final : public KernelObject {
public:
    QueueWaitable(const std::atomic<uint64_t>& serial, uint64_t since)
        : m_serial(serial)
        , m_since(since)
    {
    }
    bool isWaitable() const override { return true; }
    bool isSignalled() const override { return m_serial.load() != m_since; }

private:
    const std::atomic<uint64_t>& m_serial;
    const uint64_t m_since;
};

} // namespace

// Returns the index of a signalled object, or count when the queue has work: with two handles, 2
// means messages. Queue work is checked first, so it wins over objects already signalled. One
// invalid handle fails the whole call before any waiting.
DWORD MessageQueue::WaitWithObjects(DWORD count, const HANDLE* handles, DWORD milliseconds)
{
    std::vector<std::shared_ptr<KernelObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = LookupHandle(handles[i]);
        if (!object || !object->isWaitable())
            return WAIT_FAILED;
        objects.push_back(std::move(object));
    }
    if (HasPendingWork())
        return WAIT_OBJECT_0 + count;

    // A due timer counts as a message: the wait ends no later than the next one.
    const uint64_t now = Clock::Now();
    DWORD timeout = milliseconds;
    if (const auto due = NextTimerDue()) {
        const uint64_t untilDue = *due > now ? *due - now : 0;
        // The objects are polled once and then the clock jumps. With a timer due in 30 ms, a limit
        // of 20 advances 20 and times out, while a limit of 50 advances 30 and reports a message.
        if (Clock::IsVirtual()) {
            const DWORD ready = WaitForObjects(objects, false, 0);
            if (ready != WAIT_TIMEOUT)
                return ready;
            if (milliseconds != INFINITE && milliseconds < untilDue) {
                Clock::Advance(milliseconds);
                return WAIT_TIMEOUT;
            }
            Clock::Advance(untilDue);
            return WAIT_OBJECT_0 + count;
        }
        if (timeout == INFINITE || untilDue < timeout)
            timeout = static_cast<DWORD>(untilDue);
    }

    uint64_t since = 0;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        ++m_objectWaiters;
        since = m_wakeSerial;
        m_signalSerial = since;
    }
    // Placed last so that its index equals count, the value that stands for a message.
    objects.push_back(std::make_shared<QueueWaitable>(m_signalSerial, since));
    // Whatever arrived before the waiter was registered would not wake it: look once more.
    DWORD result = HasPendingWork() ? WAIT_OBJECT_0 + count : WaitForObjects(objects, false, timeout);
    --m_objectWaiters;
    // The timeout may have been cut short to a timer's due time, so running out can mean that the
    // timer is ready.
    if (result == WAIT_TIMEOUT && HasPendingWork())
        result = WAIT_OBJECT_0 + count;
    return result;
}

void MessageQueue::Wake()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    Notify();
}

void MessageQueue::Post(const MSG& msg)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_posted.push_back(msg);
    Notify();
}

// The code is kept apart from the posted messages, and TakePosted hands it out once none are left.
// A second call before that replaces the first code.
void MessageQueue::PostQuit(int exitCode)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_quitCode = exitCode;
    Notify();
}

// Only the last entry is replaced, so the order around clicks survives: move A, move B, press,
// move C leaves B, press, C.
void MessageQueue::PostInput(const InputEvent& event)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Moves that nobody has looked at yet collapse into the latest one, as pointer motion does.
    if (event.kind == InputEvent::Kind::Move && !m_rawInput.empty() && m_rawInput.back().kind == InputEvent::Kind::Move)
        m_rawInput.back() = event;
    else
        m_rawInput.push_back(event);
    Notify();
}

void MessageQueue::PostInputFirst(const InputEvent& event)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_rawInput.push_front(event);
    Notify();
}

LRESULT MessageQueue::SendFromOtherThread(const MSG& msg)
{
    auto sent = std::make_shared<SentMessage>();
    sent->msg = msg;
    sent->sender = Current();
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Checked under the same lock as the push: a send either gets in before Retire, to be
        // served or failed, or is refused here. Otherwise it could wait forever on a thread that
        // is gone.
        if (m_retired)
            return 0;
        m_sent.push_back(sent);
        Notify();
    }
    MessageQueue& self = *sent->sender;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(self.m_mutex);
            self.m_wake.wait(lock, [&] { return sent->done || !self.m_sent.empty(); });
            if (sent->done)
                return sent->result;
        }
        // Whoever we wait for may be sending to us: serve it, or both threads would wait forever.
        self.ReceiveSent();
    }
}

namespace {

// A depth, not a flag: a procedure that sends to another thread may serve further sends meanwhile,
// and going from 2 back to 1 must still count as inside.
thread_local int t_sentDepth = 0;

} // namespace

bool MessageQueue::InSentMessage()
{
    return t_sentDepth > 0;
}

// Takes one message at a time and unlocks before the call, since the procedure may post, send or
// come back here. The answer is stored under the sender's mutex, because the sender tests done
// under it.
bool MessageQueue::ReceiveSent()
{
    bool any = false;
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_sent.empty())
                return any;
            sent = m_sent.front();
            m_sent.pop_front();
        }
        any = true;
        ++t_sentDepth;
        const LRESULT result = CallWindowProcedure(sent->msg.hwnd, sent->msg.message, sent->msg.wParam, sent->msg.lParam);
        --t_sentDepth;
        MessageQueue& sender = *sent->sender;
        std::lock_guard<std::mutex> guard(sender.m_mutex);
        sent->result = result;
        sent->done = true;
        sender.Notify();
    }
}

void MessageQueue::Retire()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_retired = true;
    }
    FailPendingSends();
}

// Releases the waiting senders without an answer: done is set and result is left as it was. The
// list is swapped out first so that no sender's mutex is taken while this queue's is held.
void MessageQueue::FailPendingSends()
{
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        pending.swap(m_sent);
    }
    for (auto& sent : pending) {
        std::lock_guard<std::mutex> guard(sent->sender->m_mutex);
        sent->done = true;
        sent->sender->Notify();
    }
}

bool MessageQueue::TakePosted(MSG& out, const MessageFilter& filter, bool remove)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = std::find_if(m_posted.begin(), m_posted.end(), [&](const MSG& msg) { return filter.Matches(msg); });
    if (it != m_posted.end()) {
        out = *it;
        if (remove)
            m_posted.erase(it);
        return true;
    }
    // The quit request comes once the posted messages are gone, whatever the filter.
    if (m_quitCode && m_posted.empty()) {
        out = MSG { nullptr, WM_QUIT, static_cast<WPARAM>(*m_quitCode), 0, static_cast<DWORD>(Clock::Now()), {} };
        if (remove)
            m_quitCode.reset();
        return true;
    }
    return false;
}

// Input passes through two lists: raw events, and the messages Route made from them. Even without
// remove, a raw event is routed just once and its messages stay in m_input for later calls. An
// event that yields no match lets the loop take the next one.
bool MessageQueue::TakeInput(MSG& out, const MessageFilter& filter, bool remove)
{
    for (;;) {
        InputEvent raw;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            auto it = std::find_if(m_input.begin(), m_input.end(), [&](const MSG& msg) { return filter.Matches(msg); });
            if (it != m_input.end()) {
                out = *it;
                if (remove)
                    m_input.erase(it);
                return true;
            }
            if (m_rawInput.empty())
                return false;
            raw = m_rawInput.front();
            m_rawInput.pop_front();
        }
        // Routing happens at retrieval, so that capture and focus set by earlier messages apply.
        std::vector<MSG> cooked = InputRouter::Route(raw);
        std::lock_guard<std::mutex> guard(m_mutex);
        m_input.insert(m_input.end(), cooked.begin(), cooked.end());
    }
}

// Copies and erases the due timers against the same now, then calls the router unlocked, since it
// may post to this queue.
void MessageQueue::FireSystemTimers()
{
    std::vector<Timer> due;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (std::none_of(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.system; }))
            return;
        const uint64_t now = Clock::Now();
        for (const Timer& timer : m_timers)
            if (timer.system && timer.due <= now)
                due.push_back(timer);
        // System timers are one-shot.
        std::erase_if(m_timers, [&](const Timer& timer) { return timer.system && timer.due <= now; });
    }
    for (const Timer& timer : due)
        InputRouter::OnSystemTimer(timer.hwnd, timer.id);
}

// WM_TIMER is made up here and not queued, so missed ticks do not pile up: a 100 ms timer due at
// 1000 but taken at 1350 gives one message and is next due at 1450. Without remove the due time
// stays and the timer is found again.
bool MessageQueue::TakeTimer(MSG& out, const MessageFilter& filter, bool remove)
{
    const uint64_t now = Clock::Now();
    std::lock_guard<std::mutex> guard(m_mutex);
    Timer* best = nullptr;
    for (Timer& timer : m_timers) {
        if (timer.system || timer.due > now)
            continue;
        const MSG msg { timer.hwnd, WM_TIMER, timer.id, 0, 0, {} };
        // The earliest due first; equal ones in the order they were set.
        if (filter.Matches(msg) && (!best || timer.due < best->due))
            best = &timer;
    }
    if (!best)
        return false;
    out = MSG { best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now), {} };
    if (remove)
        best->due = now + best->interval;
    return true;
}

bool MessageQueue::Peek(MSG& out, HWND filter, UINT first, UINT last, UINT flags)
{
    const bool remove = (flags & PM_REMOVE) != 0;
    ReceiveSent();
    // System timers (mouse hover) post ordinary messages, so they go first.
    FireSystemTimers();
    const MessageFilter match(filter, first, last);
    if (TakePosted(out, match, remove))
        return true;
    if (TakeInput(out, match, remove))
        return true;
    // Routing input may have posted (WM_MOUSELEAVE); posted messages still come before paint.
    if (TakePosted(out, match, remove))
        return true;
    // WM_PAINT comes from the update state, not from a list, so PM_REMOVE changes nothing: it
    // returns as long as WindowNeedingPaint names a window. Timers wait behind it.
    if (InRange(WM_PAINT, first, last)) {
        if (HWND hwnd = UpdateRegions::WindowNeedingPaint(m_threadId, filter)) {
            UpdateRegions::SendPendingFramePaint(hwnd);
            out = MSG { hwnd, WM_PAINT, 0, 0, static_cast<DWORD>(Clock::Now()), {} };
            return true;
        }
    }
    return TakeTimer(out, match, remove);
}

bool MessageQueue::Get(MSG& out, HWND filter, UINT first, UINT last)
{
    while (!Peek(out, filter, first, last, PM_REMOVE))
        Wait();
    return out.message != WM_QUIT;
}

bool MessageQueue::HasPendingWork()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (!m_sent.empty() || !m_posted.empty() || !m_rawInput.empty() || !m_input.empty() || m_quitCode)
            return true;
    }
    if (UpdateRegions::WindowNeedingPaint(m_threadId, nullptr))
        return true;
    const auto due = NextTimerDue();
    return due && *due <= Clock::Now();
}

// May return with nothing to retrieve, so callers look again, as Get does. The deadline is the
// earlier of the timeout and the next timer: at 1000, a timeout of 50 and a timer due at 1030 give
// a 30 ms wait.
void MessageQueue::Wait(std::optional<uint64_t> timeoutMs)
{
    uint64_t serial = 0;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (!m_sent.empty() || !m_posted.empty() || !m_rawInput.empty() || !m_input.empty() || m_quitCode)
            return;
        serial = m_wakeSerial;
    }
    if (UpdateRegions::WindowNeedingPaint(m_threadId, nullptr))
        return;
    const uint64_t now = Clock::Now();
    std::optional<uint64_t> deadline;
    if (timeoutMs)
        deadline = now + *timeoutMs;
    if (const auto due = NextTimerDue(); due && (!deadline || *due < *deadline))
        deadline = *due;
    if (deadline && *deadline <= now)
        return;
    if (deadline && Clock::IsVirtual()) {
        // Virtual time does not pass by itself: an idle thread skips straight to its next deadline.
        std::lock_guard<std::mutex> guard(m_mutex);
        // An unchanged serial shows that nothing arrived since the check; otherwise the clock
        // would skip ahead of a fresh message. Holding m_mutex keeps posts out during the jump.
        if (serial == m_wakeSerial)
            Clock::Advance(*deadline - now);
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    auto woken = [&] { return serial != m_wakeSerial; };
    if (deadline)
        m_wake.wait_for(lock, std::chrono::milliseconds(*deadline - now), woken);
    else
        m_wake.wait(lock, woken);
}

// Window, id and system flag together identify a timer; setting it again restarts its interval and
// drops a tick already due. Ordinary timers are raised to USER_TIMER_MINIMUM, so 0 cannot keep one
// permanently due, while system timers may be due at once.
UINT_PTR MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, bool system)
{
    elapse = std::clamp(elapse, system ? 0u : USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!hwnd && !system) {
        // Thread timers get a fresh id unless an existing one is being reset.
        const bool exists = std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; });
        if (!exists)
            id = m_nextThreadTimerId++;
    }
    const uint64_t due = Clock::Now() + elapse;
    for (Timer& timer : m_timers) {
        if (timer.hwnd == hwnd && timer.id == id && timer.system == system) {
            timer.interval = elapse;
            timer.due = due;
            timer.proc = proc;
            Notify();
            return id;
        }
    }
    m_timers.push_back(Timer { hwnd, id, elapse, due, proc, system });
    Notify();
    return hwnd ? (id ? id : 1) : id;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id, bool system)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto removed = std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.system == system; });
    // A WM_TIMER already taken from the queue but not yet dispatched is not recalled, as on the real system.
    return removed > 0;
}

// System timers count too, so a hover timer also ends a wait on time.
std::optional<uint64_t> MessageQueue::NextTimerDue()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    std::optional<uint64_t> next;
    for (const Timer& timer : m_timers)
        if (!next || timer.due < *next)
            next = timer.due;
    return next;
}

// Leaves m_sent alone: its senders are blocked until their messages are marked done, so dropping
// entries would strand them.
void MessageQueue::Clear()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_posted.clear();
    m_rawInput.clear();
    m_input.clear();
    m_timers.clear();
    m_quitCode.reset();
}

// Raw events stay, as Route picks their window at retrieval. Sends stay too: once the window is no
// longer found, CallWindowProcedure answers 0, which still releases the sender.
void MessageQueue::ForgetWindow(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    std::erase_if(m_posted, [&](const MSG& msg) { return msg.hwnd == hwnd; });
    std::erase_if(m_input, [&](const MSG& msg) { return msg.hwnd == hwnd; });
    std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

} // namespace morvel
