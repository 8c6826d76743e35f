// The other copy of the hand-over tests: shows a window titled argv[1], minimised when argv[2]
// is "minimised", serves it, says "ready" and waits (at most ten seconds) until the window is
// restored and in the foreground. Exits 0 then, 1 on timeout, 2 when it cannot serve.
#include "Win32.h"
#include "shell/WindowHandOver.h"
#include "start/PlatformStart.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    morvel::StartPlatform();
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"HandOverPeer";
    RegisterClassW(&windowClass);
    const std::wstring title = morvel::Utf8ToWide(argv[1]);
    HWND hwnd = CreateWindowExW(0, L"HandOverPeer", title.c_str(), WS_POPUP | WS_VISIBLE, 50, 50, 200, 100, nullptr, nullptr, nullptr, nullptr);
    if (argc > 2 && std::string(argv[2]) == "minimised")
        ShowWindow(hwnd, SW_MINIMIZE);
    // A window of its own last, so that the foreground has to move.
    CreateWindowExW(0, L"HandOverPeer", L"other", WS_POPUP | WS_VISIBLE, 300, 50, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const auto handOver = morvel::WindowHandOver::Start();
    if (!handOver)
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (!IsIconic(hwnd) && GetForegroundWindow() == hwnd)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 1;
}
