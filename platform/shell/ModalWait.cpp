#include "shell/ModalWait.h"

#include "user/MessageQueue.h"
#include "user/User.h"

#include <chrono>

namespace morvel {

namespace {

constexpr uint64_t kPollMs = 10;

} // namespace

std::optional<std::wstring> WaitModally(HWND owner, std::future<std::optional<std::wstring>> answer)
{
    const bool disable = owner && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    std::optional<WPARAM> quit;
    // The answer comes from another thread, which cannot wake this one's queue: poll between waits.
    while (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        MSG msg;
        while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = msg.wParam;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (answer.wait_for(std::chrono::milliseconds(quit ? kPollMs : 0)) == std::future_status::ready)
            break;
        if (!quit)
            MessageQueue::Current()->Wait(kPollMs);
    }
    if (disable)
        EnableWindow(owner, TRUE);
    // The loop that ran before the chooser ends as asked once the chooser is gone.
    if (quit)
        PostQuitMessage(static_cast<int>(*quit));
    return answer.get();
}

} // namespace morvel
