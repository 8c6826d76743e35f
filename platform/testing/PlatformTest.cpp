/*
 * Gives each test fresh process-wide state (backend, clock, input router, message queue,
 * clipboard) and puts it back afterwards. The input helpers build InputEvents and hand them to
 * DeliverInput without pumping, so a test calls PumpUntilIdle or AdvanceClock to have queued
 * messages dispatched. PixelAt reads the backing store directly and doesn't pump either.
 */
#include "testing/PlatformTest.h"

#include "core/Clock.h"
#include "core/Trace.h"
#include "shell/Clipboard.h"
#include "shell/ShellHost.h"
#include "start/PlatformStart.h"
#include "user/BackingStore.h"
#include "user/InputRouter.h"
#include "user/MessageQueue.h"

namespace morvel {

void PlatformTest::SetUp()
{
    StartPlatform();
    auto backend = std::make_unique<HeadlessBackend>();
    // The raw pointer is taken before ownership moves to Backend; it stays good until TearDown
    // installs another backend.
    m_backend = backend.get();
    Backend::Install(std::move(backend));
    Clock::SetVirtual(true);
    InputRouter::Reset();
    MessageQueue::Current()->Clear();
    // Every test starts with an empty clipboard of its own.
    clipboard::Reset();
    // Only a scripted host has a foreign clipboard text to clear; with another host the cast gives
    // null and the step is skipped.
    if (auto* scripted = dynamic_cast<ScriptedShellHost*>(&ShellHost::Current()))
        scripted->SetForeignClipboardText(std::nullopt);
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // Starts last, so that traceText() leaves out what the steps above traced.
    m_trace = std::make_unique<TraceCapture>();
}

void PlatformTest::TearDown()
{
    // Windows left over by the test go, so that the next one starts from an empty desktop.
    std::vector<HWND> leftovers;
    // The handles are collected first because destroying windows during the enumeration would
    // change the list being walked.
    EnumWindows([](HWND hwnd, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&leftovers));
    for (HWND hwnd : leftovers)
        DestroyWindow(hwnd);
    // Comes after the windows are destroyed, so that messages posted by their destruction don't
    // reach the next test.
    MessageQueue::Current()->Clear();
    m_trace.reset();
    Clock::SetVirtual(false);
    InputRouter::Reset();
    // Puts the screenless backend in place. The returned headless one is dropped and destroyed
    // right here, which is why m_backend is nulled next.
    Backend::Install(nullptr);
    m_backend = nullptr;
}

int PlatformTest::PumpUntilIdle(int limit)
{
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // With a limit of 100, a hundred messages are dispatched; the 101st is taken from the
        // queue but not dispatched, and 101 is returned.
        if (++count > limit) {
            ADD_FAILURE() << "the message queue never ran dry; last message 0x" << std::hex << msg.message;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return count;
}

void PlatformTest::AdvanceClock(uint64_t milliseconds)
{
    // From 1000, an advance of 100 sets the target to 1100. With timers due at 1030 and 1060 the
    // clock stops at 1030, pumps, stops at 1060, pumps, and then goes on to 1100.
    const uint64_t target = Clock::Now() + milliseconds;
    // Messages already queued run at the old time, so timers they set count from there.
    PumpUntilIdle();
    for (;;) {
        const auto due = MessageQueue::Current()->NextTimerDue();
        // The due time is asked for again in each round, since a handler may set or kill timers.
        // One due exactly at the target still fires.
        if (!due || *due > target)
            break;
        // An overdue timer is pumped without moving the clock, as the difference would fall below
        // zero.
        if (*due > Clock::Now())
            Clock::Advance(*due - Clock::Now());
        PumpUntilIdle();
    }
    // A pumped handler may have moved the clock past the target itself; the unsigned difference
    // would then wrap.
    if (target > Clock::Now())
        Clock::Advance(target - Clock::Now());
    PumpUntilIdle();
}

void PlatformTest::SetMonitors(std::vector<MonitorDesc> monitors)
{
    m_backend->SetMonitors(std::move(monitors));
}

void PlatformTest::MouseMove(POINT screen)
{
    DeliverInput(InputEvent { InputEvent::Kind::Move, screen });
}

void PlatformTest::MouseDown(POINT screen, MouseButton button)
{
    DeliverInput(InputEvent { InputEvent::Kind::ButtonDown, screen, button });
}

void PlatformTest::MouseUp(POINT screen, MouseButton button)
{
    DeliverInput(InputEvent { InputEvent::Kind::ButtonUp, screen, button });
}

void PlatformTest::Click(POINT screen, MouseButton button)
{
    MouseDown(screen, button);
    MouseUp(screen, button);
}

void PlatformTest::Wheel(POINT screen, int notches)
{
    InputEvent event { InputEvent::Kind::Wheel, screen };
    // WHEEL_DELTA is 120, so 2 notches give 240 and -1 gives -120.
    event.wheelDelta = notches * WHEEL_DELTA;
    DeliverInput(event);
}

POINT PlatformTest::ClientToScreenPoint(HWND hwnd, int x, int y)
{
    POINT point { x, y };
    ClientToScreen(hwnd, &point);
    return point;
}

void PlatformTest::KeyDown(int virtualKey)
{
    InputEvent event { InputEvent::Kind::KeyDown };
    event.virtualKey = virtualKey;
    DeliverInput(event);
}

void PlatformTest::KeyUp(int virtualKey)
{
    InputEvent event { InputEvent::Kind::KeyUp };
    event.virtualKey = virtualKey;
    DeliverInput(event);
}

void PlatformTest::PressKey(int virtualKey)
{
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void PlatformTest::TypeText(const std::wstring& text)
{
    // Sends Char events alone, with no KeyDown or KeyUp around them.
    for (wchar_t ch : text) {
        InputEvent event { InputEvent::Kind::Char };
        event.character = ch;
        DeliverInput(event);
    }
}

uint32_t PlatformTest::PixelAt(HWND hwnd, int x, int y)
{
    BackingStore* store = BackingStoreOf(hwnd);
    if (!store)
        return 0;
    const POINT origin = WindowOriginInStore(hwnd);
    const int sx = origin.x + x;
    const int sy = origin.y + y;
    // Held over both the bounds check and the read, because resize() changes the size and the
    // pixels under this mutex.
    std::lock_guard<std::mutex> guard(store->mutex());
    if (sx < 0 || sy < 0 || sx >= store->width() || sy >= store->height())
        return 0;
    return store->pixel(sx, sy);
}

bool PlatformTest::SavePng(HWND hwnd, const std::string& path)
{
    return SaveWindowPng(hwnd, path);
}

} // namespace morvel
