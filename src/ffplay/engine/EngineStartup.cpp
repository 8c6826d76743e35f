// Engine start-up and shut-down, and the renderer reset after a lost device.
#include "EngineInternal.h"
#include "ColourTables.h"
#include "EventLoop.h"

#include "controls/MessageBox.h"
#include "gdi/GdiFunctions.h"

extern "C" {
#include <libavutil/log.h>
}
#include <SDL/SDL.h>

#include <cstdlib>
#include <thread>

namespace {

std::thread g_event_thread;

// A program that leaves without FFMPUninit: its channels are closed and the engine's threads
// joined instead of running into the teardown. Nothing is drawn any more: what the windows present
// through may already be gone.
void stop_engine_at_exit()
{
    if (!g_event_thread.joinable())
        return;
    for (auto& suspended : g_render_suspended)
        suspended = 1;
    for (int channel = 0; channel < kChannels; ++channel)
        if (VideoState* is = g_video_states[channel])
            FFMPClose(is);
    FFMPUninit();
}

// FFmpeg's diagnostics join the engine's trace output.
void forward_ffmpeg_log(void* context, int level, const char* format, va_list args)
{
    if (level > av_log_get_level())
        return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(context, level, format, args, line, sizeof line, &printPrefix);
    TRACE("%s", line);
}

int measure_desktop_depth()
{
    HDC screen = GetDC(nullptr);
    int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 0;
    int planes = screen ? GetDeviceCaps(screen, PLANES) : 1;
    if (screen)
        ReleaseDC(nullptr, screen);
    if (planes > 1)
        bits = 1 << planes;
    return bits > 0 ? bits : 16;
}

int round_up(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

void choose_output_format()
{
    if (g_rgb_mode == 1) {
        g_desktop_depth = measure_desktop_depth();
        const bool bgra = g_desktop_depth == 32;
        g_rgb_pixel_format = bgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGB565LE;
        g_surface_format = bgra ? D3DFMT_A8R8G8B8 : D3DFMT_R5G6B5;
        g_surface_width = round_up(g_screen_cx, bgra ? 32 : g_desktop_depth);
    } else {
        g_surface_format = static_cast<D3DFORMAT>(MAKEFOURCC('Y', 'V', '1', '2'));
        g_surface_width = g_screen_cx;
    }
    g_surface_height = g_screen_cy;
}

void delete_renderers()
{
    for (int channel = 0; channel < kChannels; ++channel) {
        std::lock_guard lock(renderer_lock(channel));
        if (D3D9RenderImpl* renderer = g_renderers[channel]) {
            renderer->RemoveAllOverlays();
            delete renderer;
            g_renderers[channel] = nullptr;
        }
    }
}

// Creates the channel's renderer on its window with the engine's surfaces; the renderer is kept even
// when a step fails, as start-up expects of channels 1 to 3.
HRESULT create_renderer(int channel, HRESULT* initResult)
{
    std::lock_guard lock(renderer_lock(channel));
    auto* renderer = new D3D9RenderImpl;
    g_renderers[channel] = renderer;
    *initResult = renderer->Initialize(g_channel_hwnds[channel], 1);
    if (FAILED(*initResult))
        return *initResult;
    return renderer->CreateVideoSurface(g_surface_width, g_surface_height, g_surface_format);
}

} // namespace

int FFMPInit(HWND channel0, HWND channel1, HWND channel2, HWND channel3)
{
    av_log_set_level(AV_LOG_DEBUG);
    av_log_set_flags(AV_LOG_SKIP_REPEATED);
    av_log_set_callback(forward_ffmpeg_log);

    g_main_hwnd = FindWindowW(nullptr, kMainWindowTitle);
    if (!g_main_hwnd.load())
        TRACE("FFMPInit :: main window \"%ls\" not found\n", kMainWindowTitle);

    // The engine shows nothing through SDL and has an event queue of its own: SDL brings the sound.
    if (SDL_Init(SDL_INIT_TIMER) < 0)
        return 0;
    // Without a sound device the channels play silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        TRACE("FFMPInit :: no audio: %hs\n", SDL_GetError());

    choose_output_format();

    if (g_event_thread.joinable())
        return 0; // already started
    // Handlers run in the reverse order: the engine stops before SDL quits.
    static const bool stopsAtExit = std::atexit(SDL_Quit) == 0 && std::atexit(stop_engine_at_exit) == 0;
    (void)stopsAtExit;
    g_event_thread = std::thread(event_loop_thread);

    alloc_lut_buffers();
    const HWND windows[kChannels] = { channel0, channel1, channel2, channel3 };
    for (int channel = 0; channel < kChannels; ++channel)
        g_channel_hwnds[channel] = windows[channel];

    HRESULT init = S_OK;
    HRESULT hr = create_renderer(0, &init);
    if (FAILED(init)) {
        // Application modal: no owner, so the user-interface thread's windows stay usable.
        MessageBoxW(nullptr, L"The DirectX renderer does not support this SYSTEM!", nullptr, MB_OK | MB_APPLMODAL);
        FFMPUninit();
        return 0;
    }
    printf("[1] hr = 0x%08X\n", static_cast<unsigned>(hr));
    if (FAILED(hr)) {
        // 'YV12' surfaces refused: RGB surfaces for good.
        g_rgb_mode = 1;
        choose_output_format();
        hr = g_renderers[0]->CreateVideoSurface(g_surface_width, g_surface_height, g_surface_format);
        TRACE("[2] hr = 0x%08X\n", static_cast<unsigned>(hr));
        if (FAILED(hr)) {
            FFMPUninit();
            return 0;
        }
    }
    g_renderers[0]->SetFillWindow(1);
    g_render_skipped[0] = 1;

    for (int channel = 1; channel < kChannels; ++channel) {
        hr = create_renderer(channel, &init);
        TRACE("[5] hr = 0x%08X\n", static_cast<unsigned>(init));
        TRACE("[6] hr = 0x%08X\n", static_cast<unsigned>(hr));
        g_renderers[channel]->SetFillWindow(1);
        g_render_skipped[channel] = 1;
    }
    return 1;
}

int FFMPUninit()
{
    // The loop finishes the event it holds; only then is what it uses freed.
    if (g_event_thread.joinable()) {
        push_engine_event(FFMP_EVENT_QUIT, nullptr);
        g_event_thread.join();
        drain_engine_events();
    }
    free_lut_buffers();
    delete_renderers();
    return 0;
}

void FFMPResetRenderers()
{
    for (auto& suspended : g_render_suspended)
        suspended = 1;
    SDL_Delay(200);
    for (int attempt = 0; attempt < 400; ++attempt) {
        SDL_Delay(20);
        bool allIdle = true;
        for (auto& skipped : g_render_skipped)
            allIdle = allIdle && skipped == 1;
        if (allIdle)
            break;
    }
    delete_renderers();

    bool failed = false;
    for (int channel = 0; channel < kChannels && !failed; ++channel) {
        HRESULT init = S_OK;
        HRESULT hr = create_renderer(channel, &init);
        TRACE("[*1] hr = 0x%08X\n", static_cast<unsigned>(init));
        TRACE("[*2] hr = 0x%08X\n", static_cast<unsigned>(hr));
        failed = FAILED(init) || FAILED(hr);
        if (!failed) {
            hr = g_renderers[channel]->SetFillWindow(1);
            TRACE("[*4] hr = 0x%08X\n", static_cast<unsigned>(hr));
            g_render_suspended[channel] = 0;
        }
    }
    if (!failed) {
        g_reset_countdown = 0;
        return;
    }
    delete_renderers();
    for (auto& suspended : g_render_suspended)
        suspended = 1;
    g_reset_countdown = 2000;
}
