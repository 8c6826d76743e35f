// One thread's message queue. Other threads post into it or send through it; its own thread
// retrieves in the order: sent, posted, quit, input, paint, timers.
#pragma once

#include "user/InputEvent.h"
#include "user/WinUser.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace morvel {

DWORD CurrentThreadId();

// A message sent from another thread; the sender blocks until `done`.
struct SentMessage {
    MSG msg {};
    LRESULT result { 0 };
    bool done { false };
    std::shared_ptr<class MessageQueue> sender;
};

// A GetMessage/PeekMessage filter: a message range and a window, which admits the window and its
// child windows. The windows are gathered when the filter is made, under the window table's lock,
// so that matching under a queue's lock never takes the table's lock: whoever holds both takes the
// table's first (destroying a window drops its messages from its queue).
class MessageFilter {
public:
    MessageFilter(HWND hwnd, UINT first, UINT last);

    HWND Hwnd() const { return m_hwnd; }
    bool Matches(const MSG& msg) const;

private:
    HWND m_hwnd;
    UINT m_first;
    UINT m_last;
    std::vector<HWND> m_windows;  // the window and its descendants through child windows, sorted
};

class MessageQueue : public std::enable_shared_from_this<MessageQueue> {
public:
    explicit MessageQueue(DWORD threadId);
    ~MessageQueue();

    // The calling thread's queue, made on first use.
    static std::shared_ptr<MessageQueue> Current();
    static std::shared_ptr<MessageQueue> OfThread(DWORD threadId);

    DWORD threadId() const { return m_threadId; }

    // Any thread.
    void Post(const MSG& msg);
    void PostQuit(int exitCode);
    void PostInput(const InputEvent& event);
    // Ahead of the raw input not yet routed: what the system itself makes happen now.
    void PostInputFirst(const InputEvent& event);
    // Wakes the owning thread if it waits for messages.
    void Wake();
    // Blocks until the owning thread has run the message, serving messages sent to the caller meanwhile.
    LRESULT SendFromOtherThread(const MSG& msg);

    // Owning thread only.
    bool Peek(MSG& out, HWND filter, UINT first, UINT last, UINT flags);
    // Returns false for WM_QUIT.
    bool Get(MSG& out, HWND filter, UINT first, UINT last);
    // Blocks until something new arrives (or a timer falls due).
    void Wait(std::optional<uint64_t> timeoutMs = std::nullopt);
    // Runs the messages other threads sent here; true when any ran.
    bool ReceiveSent();
    // True while the calling thread runs a message that another thread sent.
    static bool InSentMessage();
    bool HasPendingWork();

    // Waits for the kernel objects or for something new in this queue, as MsgWaitForMultipleObjects.
    DWORD WaitWithObjects(DWORD count, const HANDLE* handles, DWORD milliseconds);

    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, bool system = false);
    bool KillTimer(HWND hwnd, UINT_PTR id, bool system = false);
    std::optional<uint64_t> NextTimerDue();
    // Drops the posted messages and timers of a destroyed window.
    void ForgetWindow(HWND hwnd);
    // Drops everything queued for the owning thread, timers included: a test starts from an empty queue.
    void Clear();
    // The owning thread has ended: senders waiting on it get 0 instead of waiting forever.
    void Retire();

private:
    struct Timer {
        HWND hwnd { nullptr };
        UINT_PTR id { 0 };
        UINT interval { 0 };
        uint64_t due { 0 };
        TIMERPROC proc { nullptr };
        bool system { false };
    };

    bool TakePosted(MSG& out, const MessageFilter& filter, bool remove);
    bool TakeInput(MSG& out, const MessageFilter& filter, bool remove);
    bool TakeTimer(MSG& out, const MessageFilter& filter, bool remove);
    void FireSystemTimers();
    void Notify();
    void FailPendingSends();

    const DWORD m_threadId;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    uint64_t m_wakeSerial { 0 };
    // Mirrors m_wakeSerial for waits that go through the kernel objects' lock instead of m_mutex.
    std::atomic<uint64_t> m_signalSerial { 0 };
    std::atomic<int> m_objectWaiters { 0 };
    std::deque<std::shared_ptr<SentMessage>> m_sent;
    std::deque<MSG> m_posted;
    std::deque<InputEvent> m_rawInput;
    std::deque<MSG> m_input;
    std::vector<Timer> m_timers;
    std::optional<int> m_quitCode;
    bool m_retired { false };
    UINT_PTR m_nextThreadTimerId { 1 };
};

} // namespace morvel
