// Plays one or two recordings on the engine at x1.0 into headless channel windows and prints the
// CPU seconds the process spent, for tools/engine_benchmark.sh to compare with a plain decode.
//
//   ffplay_engine_playback [--no-display] [--window WIDTHxHEIGHT] FRONT [REAR]
//
// --no-display keeps the channels inactive: pictures are decoded and uploaded but not shown, which
// tells the engine's own share from the renderer's. --window sizes the front channel's window
// (960x540 by default). The screen is MORVEL_BACKEND's: headless, or a real one on X.
#include "EngineInternal.h"
#include "backends/gtk/BackendChoice.h"
#include "start/PlatformStart.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace {

HWND make_window(const wchar_t* title, int width, int height)
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"BenchmarkWindow";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"BenchmarkWindow", title, WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
        nullptr, nullptr);
}

double cpu_seconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const char* program = argv[0];
    bool display = true;
    int frontWidth = 960, frontHeight = 540;
    for (; argc > 1 && argv[1][0] == '-' && argv[1][1] == '-'; --argc, ++argv) {
        const std::string option = argv[1];
        if (option == "--no-display") {
            display = false;
        } else if (option == "--window" && argc > 2 && std::sscanf(argv[2], "%dx%d", &frontWidth, &frontHeight) == 2
            && frontWidth > 0 && frontHeight > 0) {
            --argc;
            ++argv;
        } else {
            argc = 0;
            break;
        }
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--no-display] [--window WIDTHxHEIGHT] FRONT [REAR]\n", program);
        return 2;
    }
    morvel::StartPlatform();
    if (const std::string problem = morvel::InstallBackendFromEnvironment(); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
        return 1;
    }
    HWND main = make_window(kMainWindowTitle, 400, 300);
    HWND channels[kChannels] = { make_window(L"", frontWidth, frontHeight), make_window(L"", 960, 540),
        make_window(L"", 320, 180), make_window(L"", 320, 180) };
    g_screen_cx = 1920;
    g_screen_cy = 1080;
    if (!FFMPInit(channels[0], channels[1], channels[2], channels[3]))
        return 1;
    VideoState* front = FFMPOpen(argv[1], L"", 0, 0, 0, 0);
    VideoState* rear = argc > 2 ? FFMPOpen(argv[2], L"", 0, 0, 1, 1) : nullptr;
    if (!front || (argc > 2 && !rear)) {
        std::fprintf(stderr, "%s: cannot play %s\n", argv[0], !front ? argv[1] : argv[2]);
        return 1;
    }
    FFMPSetActive(front, display);
    FFMPSetActive(rear, display);

    // The UI thread's part: flushing what the renderers present; the end shows as WM_USER_PLAY_NEXT.
    bool ended = false;
    while (!ended) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == main && msg.message == WM_USER_PLAY_NEXT)
                ended = FFMPIsChannelEnded(0) && (!rear || FFMPIsChannelEnded(1));
            else
                DispatchMessageW(&msg);
        }
        ended = ended || (FFMPIsChannelEnded(0) && (!rear || FFMPIsChannelEnded(1)));
        SDL_Delay(5);
    }
    const double shownFront = front->video_current_pts, shownRear = rear ? rear->video_current_pts.load() : 0.0;
    FFMPClose(rear);
    FFMPClose(front);
    FFMPUninit();
    std::printf("cpu_seconds %.3f\nshown_front %.2f\nshown_rear %.2f\n", cpu_seconds(), shownFront, shownRear);
    return 0;
}
