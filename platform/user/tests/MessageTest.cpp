/*
 * Checks how messages are ordered, queued, filtered and timed, and how sends and posts cross
 * threads. Most tests create logging windows, cause some messages, pump the queue and then compare
 * the shared log with what they expect; the tests of peeking and blocking calls read the queue
 * themselves. Timers run on a virtual clock, so a test moves time forward instead of sleeping. The
 * tests with threads join them before they judge the results.
 */
#include "LoggingWindowTest.h"
#include "core/Clock.h"
#include "core/KernelObject.h"
#include "core/Synch.h"
#include "testing/PlatformTest.h"
#include "user/InputRouter.h"

#include <atomic>
#include <map>
#include <thread>

namespace morvel {
namespace {

using MessageTest = LoggingWindowTest;

using Sequence = std::vector<std::pair<HWND, UINT>>;

// Runs a table of scenarios through one loop. Each action returns its expected sequence itself,
// because the window handles in it exist only after the action has created them. Only messages
// named in `watched` are compared, so others may come in between without failing the case.
TEST_F(MessageTest, MessageOrderCases)
{
    struct Case {
        const char* name;
        std::initializer_list<UINT> watched;
        // Runs the action and returns the sequence expected of it.
        std::function<Sequence()> run;
    };
    // An initializer_list does not own its elements, and copying it into a Case copies no
    // elements: these named lists must live as long as the table.
    const std::initializer_list<UINT> lifetime { WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY };
    const std::initializer_list<UINT> geometry { WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE };
    const std::initializer_list<UINT> retrieval { WM_USER, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER };
    const Case cases[] = {
        { "creation", lifetime, [] {
             HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 50, 50);
             return Sequence { { w, WM_NCCREATE }, { w, WM_CREATE }, { w, WM_SIZE }, { w, WM_MOVE } };
         } },
        { "visible creation shows last", lifetime, [] {
             HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
             return Sequence { { w, WM_NCCREATE }, { w, WM_CREATE }, { w, WM_SIZE }, { w, WM_MOVE }, { w, WM_SHOWWINDOW } };
         } },
        { "destruction: WM_DESTROY parent first, WM_NCDESTROY children first", { WM_DESTROY, WM_NCDESTROY }, [] {
             HWND parent = LoggingWindow::Create(WS_POPUP, 0, 0, 100, 100);
             HWND child = LoggingWindow::Create(WS_CHILD, 0, 0, 10, 10, parent, 1);
             HWND grandchild = LoggingWindow::Create(WS_CHILD, 0, 0, 5, 5, child, 2);
             DestroyWindow(parent);
             return Sequence { { parent, WM_DESTROY }, { child, WM_DESTROY }, { grandchild, WM_DESTROY },
                               { grandchild, WM_NCDESTROY }, { child, WM_NCDESTROY }, { parent, WM_NCDESTROY } };
         } },
        { "a child destroyed from its parent's WM_DESTROY goes at once, once", { WM_DESTROY, WM_NCDESTROY }, [] {
             HWND parent = LoggingWindow::Create(WS_POPUP, 0, 0, 100, 100);
             HWND child = LoggingWindow::Create(WS_CHILD, 0, 0, 10, 10, parent, 1);
             HWND other = LoggingWindow::Create(WS_CHILD, 0, 0, 10, 10, parent, 2);
             // Captures by value, since the handler is stored outside this lambda. It destroys one
             // child in the middle of the parent's destruction, so the walk that follows must find
             // only `other`: `child` gets its two messages at once and none later.
             LoggingWindow::SetHandler([=](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                 if (hwnd == parent && message == WM_DESTROY) {
                     DestroyWindow(child);
                     EXPECT_FALSE(IsWindow(child));
                 }
                 return std::nullopt;
             });
             DestroyWindow(parent);
             LoggingWindow::SetHandler(nullptr);
             return Sequence { { parent, WM_DESTROY }, { child, WM_DESTROY }, { child, WM_NCDESTROY }, { other, WM_DESTROY },
                               { other, WM_NCDESTROY }, { parent, WM_NCDESTROY } };
         } },
        { "owned pop-ups go before their owner", { WM_DESTROY }, [] {
             HWND owner = LoggingWindow::Create(WS_POPUP, 0, 0, 100, 100);
             HWND popup = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10, owner);
             DestroyWindow(owner);
             return Sequence { { popup, WM_DESTROY }, { owner, WM_DESTROY } };
         } },
        { "MoveWindow", geometry, [] {
             HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 50, 50);
             // Creation sends WM_SIZE and WM_MOVE too; clearing here leaves only what the move
             // itself causes.
             LoggingWindow::Log().clear();
             MoveWindow(w, 10, 10, 60, 60, TRUE);
             return Sequence { { w, WM_WINDOWPOSCHANGING }, { w, WM_WINDOWPOSCHANGED }, { w, WM_MOVE }, { w, WM_SIZE } };
         } },
        { "SetWindowPos without moving sends no WM_MOVE", geometry, [] {
             HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 50, 50);
             LoggingWindow::Log().clear();
             // SWP_NOMOVE makes the call ignore the 0, 0 position, and the new 80 by 80 size still
             // brings WM_SIZE.
             SetWindowPos(w, nullptr, 0, 0, 80, 80, SWP_NOMOVE | SWP_NOZORDER);
             return Sequence { { w, WM_WINDOWPOSCHANGING }, { w, WM_WINDOWPOSCHANGED }, { w, WM_SIZE } };
         } },
        { "retrieval: sent, posted, input, paint, timers", retrieval, [] {
             HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
             // Being created visible leaves the window with an area to paint. Validating it makes
             // the WM_PAINT below come from InvalidateRect alone.
             ValidateRect(w, nullptr);
             LoggingWindow::Log().clear();
             // The sources are set off in about the reverse of the order in which they must
             // arrive: the timer is due first and the send comes last. The sequence therefore
             // shows the priority of each kind of message, not the order of these calls.
             SetTimer(w, 1, 10, nullptr);
             Clock::Advance(10);
             InvalidateRect(w, nullptr, TRUE);
             DeliverInput(InputEvent { InputEvent::Kind::ButtonDown, POINT { 5, 5 } });
             DeliverInput(InputEvent { InputEvent::Kind::ButtonUp, POINT { 5, 5 } });
             PostMessageW(w, WM_USER, 0, 0);
             // Runs the window procedure before it returns, so this WM_USER is logged ahead of the
             // one posted on the line above, which waits for the pump.
             SendMessageW(w, WM_USER, 1, 0);
             return Sequence { { w, WM_USER }, { w, WM_USER }, { w, WM_LBUTTONDOWN }, { w, WM_PAINT }, { w, WM_TIMER } };
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggingWindow::Reset();
        const Sequence expected = c.run();
        // Posted messages, input, paints and timers reach the log only here; sent ones are already
        // in it.
        PumpUntilIdle();
        EXPECT_EQ(LoggingWindow::Filtered(c.watched), expected);
        // Gives the next case a fresh fixture, with no windows or handler left from this one. The
        // SetUp() after the last case pairs with the TearDown() that the test framework runs at
        // the end.
        TearDown();
        SetUp();
    }
}

// A -1 from WM_CREATE makes creation return null, yet the half-made window is still taken down in
// the usual way. Its handle can be had only from the log, as the caller never receives it.
TEST_F(MessageTest, CreateFailsWhenWmCreateSaysSo)
{
    LoggingWindow::SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            return -1;
        return std::nullopt;
    });
    EXPECT_EQ(LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10), nullptr);
    const auto order = LoggingWindow::Filtered({ WM_CREATE, WM_DESTROY, WM_NCDESTROY });
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2].second, static_cast<UINT>(WM_NCDESTROY));
    EXPECT_FALSE(IsWindow(order[0].first));
}

// Fixes the moment at which a handle dies: the child is still a window inside its own WM_NCDESTROY
// and no longer one when DestroyWindow on the parent returns.
TEST_F(MessageTest, HandlesAreInvalidOnceDestroyed)
{
    HWND parent = LoggingWindow::Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = LoggingWindow::Create(WS_CHILD, 0, 0, 10, 10, parent, 7);
    bool validDuringNcDestroy = false;
    LoggingWindow::SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCDESTROY && hwnd == child)
            validDuringNcDestroy = IsWindow(child) != FALSE;
        return std::nullopt;
    });
    // Queued while the child is alive and not yet pumped, so the destruction has a waiting message
    // to drop.
    PostMessageW(child, WM_USER, 0, 0);
    ASSERT_TRUE(DestroyWindow(parent));
    EXPECT_TRUE(validDuringNcDestroy);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(PostMessageW(child, WM_USER, 0, 0));
    // A send to a dead handle returns 0 and does not block.
    EXPECT_EQ(SendMessageW(child, WM_USER, 0, 0), 0);
    LoggingWindow::Log().clear();
    PumpUntilIdle();
    EXPECT_TRUE(LoggingWindow::Of(WM_USER).empty()) << "posts to a destroyed window are dropped";
}

// Each post carries its thread in wParam and a running number in lParam. Posts of different
// threads may mix freely, but within one thread the numbers must count up from 0 to 499.
TEST_F(MessageTest, PostsFromSeveralThreadsArriveInOrderPerThread)
{
    HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([w, t] {
            for (int i = 0; i < kPosts; ++i)
                PostMessageW(w, WM_USER, static_cast<WPARAM>(t), i);
        });
    // The pump starts after all threads have ended, so the queue has to hold all 2000 posts at
    // once.
    for (auto& thread : threads)
        thread.join();
    PumpUntilIdle();
    std::map<WPARAM, LPARAM> next;
    for (const LoggedMessage& m : LoggingWindow::Of(WM_USER)) {
        // A thread's first lookup inserts 0, which is also the first number it posts.
        EXPECT_EQ(m.lParam, next[m.wParam]) << "thread " << m.wParam;
        // Goes on from the number received, so one gap gives one failure: if 7 is lost, 8 is
        // compared with 7 and fails, then 9 is expected and matches.
        next[m.wParam] = m.lParam + 1;
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[static_cast<WPARAM>(t)], kPosts);
}

// Traces one nested round trip: the worker sends 4, the UI handler sends it back to the worker's
// window, which answers 40, and the UI handler adds 1, so the worker gets 41.
TEST_F(MessageTest, CrossThreadSendReturnsTheHandlersResultWithoutDeadlock)
{
    HWND ui = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    std::atomic<HWND> workerWindow { nullptr };
    std::atomic<bool> done { false };
    LRESULT answer = 0;

    // The UI handler sends back to a window of the waiting worker: the worker must serve it
    // while it waits, or both threads would wait for ever.
    LoggingWindow::SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == ui && message == WM_USER)
            return SendMessageW(workerWindow.load(), WM_USER + 1, wParam, 0) + 1;
        if (message == WM_USER + 1)
            return static_cast<LRESULT>(wParam * 10);
        return std::nullopt;
    });
    std::thread worker([&] {
        // Stored before the send, because the UI handler loads this handle while it serves that
        // send. The same thread must also destroy the window, as a thread cannot destroy a window
        // that another one created.
        workerWindow = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
        answer = SendMessageW(ui, WM_USER, 4, 0);
        DestroyWindow(workerWindow.load());
        done = true;
    });
    while (!done) {
        // The worker's send is served only while this thread retrieves messages, so joining the
        // worker without pumping would block both threads.
        PumpUntilIdle();
        std::this_thread::yield();
    }
    worker.join();
    // `answer` needs no atomic: the worker writes it before it ends, and the join comes before
    // this read.
    EXPECT_EQ(answer, 41);
}

// A thread peeks with a filter on its child of another thread's window while that thread
// destroys the parent, which drops the child's messages from the first thread's queue: matching
// the filter must not wait for the window table while the queue is held, or each thread would wait
// for the other's lock.
TEST_F(MessageTest, WindowFiltersAndCrossThreadDestructionTakeTheLocksInOneOrder)
{
    // A plain class with the default procedure, so neither thread touches the shared log or
    // handler here.
    static const wchar_t kPlain[] = L"MessageTestPlain";
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kPlain;
    RegisterClassExW(&wc);
    auto create = [](DWORD style, HWND parent) {
        return CreateWindowExW(0, kPlain, L"", style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    };

    constexpr int kRounds = 40;
    // The two handles form a handshake. The main thread publishes a parent, the worker answers
    // with a child, the main thread withdraws the parent and destroys it, and the worker clears
    // the dead child. A new round starts only after that last step.
    std::atomic<HWND> parent { nullptr };
    std::atomic<HWND> child { nullptr };
    std::atomic<bool> stop { false };
    std::thread worker([&] {
        // A message for another window stays queued, so that every peek tests it against the filter.
        HWND other = create(WS_POPUP, nullptr);
        PostMessageW(other, WM_USER, 0, 0);
        while (!stop) {
            if (HWND p = parent.load(); p && !child.load())
                child = create(WS_CHILD, p);
            HWND c = child.load();
            MSG msg {};
            // PM_NOREMOVE keeps the queued message in place even when `c` is null and the peek
            // accepts messages of any window.
            PeekMessageW(&msg, c, 0, 0, PM_NOREMOVE);
            // Waiting for `parent` to be withdrawn as well keeps the next pass from creating a
            // child under a window that is already destroyed.
            if (c && !IsWindow(c) && !parent.load())
                child = nullptr;
        }
        DestroyWindow(other);
    });
    // Waits for the worker while still retrieving messages: a send from the worker to this
    // thread's window is served only then, so a bare spin could hold the worker up.
    auto pumpUntil = [&](auto condition) {
        while (!condition()) {
            MSG msg {};
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
            std::this_thread::yield();
        }
    };
    for (int round = 0; round < kRounds; ++round) {
        HWND p = create(WS_POPUP, nullptr);
        parent = p;
        pumpUntil([&] { return child.load() != nullptr; });
        HWND c = child.load();
        parent = nullptr;
        // Destroys the worker's child along with the parent while the worker is peeking on it,
        // which is the collision this test repeats 40 times.
        DestroyWindow(p);
        EXPECT_FALSE(IsWindow(c));
        pumpUntil([&] { return child.load() == nullptr; });
    }
    stop = true;
    // The worker destroys its other window before it ends; a class cannot be unregistered while
    // one of its windows exists.
    worker.join();
    UnregisterClassW(kPlain, nullptr);
}

// The clock passes ten periods of 100, but the handler kills the timer on the first, so just one
// WM_TIMER is logged. The final KillTimer fails because no such timer is left.
TEST_F(MessageTest, TimerKilledInItsOwnHandlerFiresOnce)
{
    HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    LoggingWindow::SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER)
            KillTimer(hwnd, wParam);
        return std::nullopt;
    });
    ASSERT_NE(SetTimer(w, 7, 100, nullptr), 0u);
    AdvanceClock(1000);
    ASSERT_EQ(LoggingWindow::Of(WM_TIMER).size(), 1u);
    EXPECT_EQ(LoggingWindow::Of(WM_TIMER)[0].wParam, 7u);
    EXPECT_FALSE(KillTimer(w, 7));
}

TEST_F(MessageTest, TimersFireInOrderUnderVirtualTime)
{
    HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 1, 100, nullptr);
    SetTimer(w, 2, 250, nullptr);
    AdvanceClock(99);
    EXPECT_TRUE(LoggingWindow::Of(WM_TIMER).empty());
    AdvanceClock(401);
    std::vector<WPARAM> ids;
    for (const LoggedMessage& m : LoggingWindow::Of(WM_TIMER))
        ids.push_back(m.wParam);
    // At 500 in total, timer 1 has fired at 100, 200, 300, 400 and 500, and timer 2 at 250 and
    // 500. At 500 both are due, and timer 1 comes first.
    EXPECT_EQ(ids, (std::vector<WPARAM> { 1, 1, 2, 1, 1, 1, 2 }));
}

TEST_F(MessageTest, ResettingATimerRestartsItsPeriod)
{
    HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 1, 100, nullptr);
    AdvanceClock(80);
    // Setting the same id again moves the due time from 100 to 180. At 160 nothing has fired; the
    // last 20 reach 180.
    SetTimer(w, 1, 100, nullptr);
    AdvanceClock(80);
    EXPECT_TRUE(LoggingWindow::Of(WM_TIMER).empty());
    AdvanceClock(20);
    EXPECT_EQ(LoggingWindow::Of(WM_TIMER).size(), 1u);
}

TEST_F(MessageTest, PeekFiltersAndNoRemove)
{
    HWND a = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    HWND b = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    PostMessageW(a, WM_USER + 1, 0, 0);
    PostMessageW(b, WM_USER + 2, 0, 0);
    MSG msg {};
    // The window filter passes over the older message for `a`. PM_NOREMOVE leaves the match
    // queued, so the next peek can find it again by message number.
    ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    // Both posts have been removed by now, so even a range that covers them finds nothing.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

// The quit request is held back until the posted messages are gone, even one posted after it.
// GetMessageW then returns 0 but still fills in the message, with the exit code 3 in wParam.
TEST_F(MessageTest, QuitComesAfterThePostedMessages)
{
    HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    PostQuitMessage(3);
    PostMessageW(w, WM_USER, 0, 0);
    MSG msg {};
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

// With nothing queued, the blocking call moves the virtual clock to the timer's due time: exactly
// 1000 passes on the clock.
TEST_F(MessageTest, BlockingGetMessageSkipsVirtualTimeToTheNextTimer)
{
    HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 5, 1000, nullptr);
    const uint64_t before = Clock::Now();
    MSG msg {};
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(Clock::Now() - before, 1000u);
}

TEST_F(MessageTest, MsgWaitEndsOnAnObjectOrAMessage)
{
    HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    // An auto-reset event that starts unsignalled: the wait that it ends also resets it, so it
    // cannot end the later waits.
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);

    std::thread setter([event] { SetEvent(event); });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    setter.join();

    std::thread poster([w] { PostMessageW(w, WM_USER, 0, 0); });
    // A result equal to the number of handles, here 1, means that a message ended the wait and not
    // an object.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    poster.join();
    // Takes the WM_USER out of the queue, so that the last wait is left to the timer.
    PumpUntilIdle();

    SetTimer(w, 1, 500, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0 + 1) << "a timer falling due is a message";
    CloseHandle(event);
}

} // namespace
} // namespace morvel
