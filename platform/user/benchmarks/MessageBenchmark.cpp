// Throughput of the message queue: posting and dispatching on one thread, and the round trip
// of a SendMessage from another thread.
#include "user/User.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        return static_cast<LRESULT>(wParam + 1);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeWindow()
{
    // The benchmark library may call a benchmark function more than once, and a class name can be
    // registered only once, so the static runs this a single time.
    static const bool registered = [] {
        WNDCLASSW wc {};
        wc.lpfnWndProc = CountingProc;
        wc.lpszClassName = L"BenchmarkWindow";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowExW(0, L"BenchmarkWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

void PostAndDispatch(benchmark::State& state)
{
    HWND hwnd = MakeWindow();
    MSG msg;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i)
            PostMessageW(hwnd, WM_USER, static_cast<WPARAM>(i), 0);
        // Drains the whole batch, so that no iteration starts with posts left over from the one
        // before.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    state.SetItemsProcessed(state.iterations() * 64);
    DestroyWindow(hwnd);
}
BENCHMARK(PostAndDispatch);

void CrossThreadSend(benchmark::State& state)
{
    HWND hwnd = MakeWindow();
    std::atomic<bool> stop { false };
    // The window's thread serves sends while it waits for messages.
    std::thread sender;
    MSG msg;
    for (auto _ : state) {
        std::atomic<bool> done { false };
        sender = std::thread([&] {
            for (int i = 0; i < 256; ++i)
                benchmark::DoNotOptimize(SendMessageW(hwnd, WM_USER, static_cast<WPARAM>(i), 0));
            done = true;
            // Wakes GetMessageW, which could otherwise wait on after the last send. `done` is set
            // first, so the loop sees it on waking and ends.
            PostMessageW(hwnd, WM_NULL, 0, 0);
        });
        while (!done)
            if (GetMessageW(&msg, nullptr, 0, 0))
                DispatchMessageW(&msg);
        // Assigning to a thread that is still joinable would terminate the program, so each sender
        // is joined before the next iteration.
        sender.join();
    }
    stop = true;
    state.SetItemsProcessed(state.iterations() * 256);
    DestroyWindow(hwnd);
}
// Much of a round trip is spent waiting for the other thread, which this thread's CPU time would
// miss.
BENCHMARK(CrossThreadSend)->UseRealTime();

} // namespace
