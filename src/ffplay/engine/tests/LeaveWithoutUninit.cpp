// Plays a recording on the engine for a moment and returns from main without FFMPUninit, as a
// program that forgets it would; the engine's tests expect it to end with status 0.
//
//   ffplay_engine_leave_without_uninit FILE
#include "EngineInternal.h"
#include "backends/headless/HeadlessBackend.h"

#include <SDL/SDL.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"ProbeWindow";
    RegisterClassW(&windowClass);
    HWND channels[kChannels] {};
    for (HWND& channel : channels)
        channel = CreateWindowExW(0, L"ProbeWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr, nullptr,
            nullptr, nullptr);
    g_screen_cx = 320;
    g_screen_cy = 240;
    if (!FFMPInit(channels[0], channels[1], channels[2], channels[3]))
        return 1;
    VideoState* is = FFMPOpen(argv[1], L"", 0, 0, 0, 0);
    if (!is)
        return 1;
    for (int wait = 0; wait < 1000 && is->video_current_pts < 0.5; ++wait)
        SDL_Delay(10);
    return 0;
}
