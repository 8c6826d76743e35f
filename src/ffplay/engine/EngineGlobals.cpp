/*
 * Defines the state the engine's threads and the user interface share: arrays indexed by channel,
 * process-wide settings and one mutex per renderer slot. g_renderers holds plain pointers, and
 * renderer_lock hands out the mutex for a slot.
 */
#include "EngineGlobals.h"

namespace {

std::array<std::mutex, kChannels> g_renderer_locks;

} // namespace

PerChannel<VideoState*> g_video_states { nullptr, nullptr, nullptr, nullptr };
std::array<D3D9RenderImpl*, kChannels> g_renderers {};
std::array<HWND, kChannels> g_channel_hwnds {};
PerChannel<int> g_render_suspended { 0, 0, 0, 0 };
PerChannel<int> g_render_skipped { 0, 0, 0, 0 };
// Channels begin as ended, so one that was never opened reports that too.
PerChannel<int> g_channel_ended { 1, 1, 1, 1 };
PerChannel<double> g_channel_clock { 0.0, 0.0, 0.0, 0.0 };
PerChannel<int> g_channel_waiting { 0, 0, 0, 0 };
std::atomic<double> g_playback_delay_cap { 0.1 };
std::atomic<double> g_time_offset { 0 };
int g_fullscreen_cx = 0;
int g_fullscreen_cy = 0;
int g_surface_width = 0;
int g_surface_height = 0;
int g_rgb_mode = 0;
// Depth, pixel format and surface format all describe 16-bit 5-6-5 pixels and must agree.
int g_desktop_depth = 16;
AVPixelFormat g_rgb_pixel_format = AV_PIX_FMT_RGB565LE;
D3DFORMAT g_surface_format = D3DFMT_R5G6B5;
int g_sws_flags = 1; // SWS_FAST_BILINEAR
std::atomic<int> g_fullscreen_channel { kNoFullScreenChannel };
std::atomic<int> g_volume { 125 };
std::atomic<int> g_reset_countdown { 0 };

std::mutex& renderer_lock(int channel) { return g_renderer_locks[channel]; }

void post_to_main_window(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle is loaded once, so the value tested is the value used; without a window the
    // message is dropped.
    if (HWND window = g_main_hwnd.load())
        PostMessageW(window, message, wParam, lParam);
}
