#include "shell/ModalWait.h"

#include "user/MessageQueue.h"
#include "user/User.h"


namespace morvel {

namespace {

constexpr uint64_t kPollMs = 10;

} // namespace

void ServeModallyUntil(HWND owner, const std::function<bool(uint64_t waitMs)>& ready)
{
    const bool disable = owner && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    std::optional<WPARAM> quit;
    // The answer comes from another thread, which cannot wake this one's queue: poll between waits.
    while (!ready(0)) {
        MSG msg;
        while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = msg.wParam;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (ready(quit ? kPollMs : 0))
            break;
        if (!quit)
            MessageQueue::Current()->Wait(kPollMs);
    }
    if (disable)
        EnableWindow(owner, TRUE);
    // The loop that ran before the chooser ends as asked once the chooser is gone.
    if (quit)
        PostQuitMessage(static_cast<int>(*quit));
}

} // namespace morvel
