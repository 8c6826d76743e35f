// Process-wide state of the media engine: the channel tables, the output format and the settings.
// Values that several threads share are atomics.
#pragma once

#include "D3D9RenderImpl.h"
#include "FFMpegPlayer.h"
#include "MainWindowServices.h"
#include "ScreenSize.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <array>
#include <atomic>
#include <mutex>

inline constexpr int kChannels = 4;
inline constexpr int kNoFullScreenChannel = -0x10000;

// Engine events (SDL user events; the payload is the channel's VideoState).
inline constexpr int FFMP_EVENT_ALLOC = 24;
inline constexpr int FFMP_EVENT_REFRESH = 25;
inline constexpr int FFMP_EVENT_QUIT = 26;
inline constexpr int FFMP_EVENT_RESUME = 27;

template <typename T>
using PerChannel = std::array<std::atomic<T>, kChannels>;

extern PerChannel<VideoState*> g_video_states;
extern std::array<D3D9RenderImpl*, kChannels> g_renderers;
extern std::array<HWND, kChannels> g_channel_hwnds;
extern PerChannel<int> g_render_suspended;
extern PerChannel<int> g_render_skipped;
extern PerChannel<int> g_channel_ended;
extern PerChannel<double> g_channel_clock;
// A channel holding its picture for another channel's clock: 0 no, 1 waiting, 2 released by a picture
// or the end of another channel.
extern PerChannel<int> g_channel_waiting;
extern std::atomic<double> g_playback_delay_cap;
extern std::atomic<double> g_time_offset;
extern int g_fullscreen_cx;
extern int g_fullscreen_cy;
extern int g_surface_width;
extern int g_surface_height;
extern int g_rgb_mode;
extern int g_desktop_depth;
extern AVPixelFormat g_rgb_pixel_format;
extern D3DFORMAT g_surface_format;
extern int g_sws_flags;
extern std::atomic<int> g_fullscreen_channel;
extern std::atomic<int> g_volume;
extern std::atomic<int> g_reset_countdown;

// Fixed tuning of the engine.
inline constexpr int kDecoderWorkarounds = 1;
inline constexpr int kDecoderErrorConcealment = 3;

// Runs `call` on the channel's renderer unless the channel is suspended, and reports through
// g_render_skipped whether the channel is outside renderer calls. The channel's renderer lock keeps
// the renderer alive during the call: a reset replaces renderers only under it.
std::mutex& renderer_lock(int channel);

template <typename Call>
bool with_renderer(int channel, Call&& call)
{
    if (g_render_suspended[channel]) {
        g_render_skipped[channel] = 1;
        return false;
    }
    std::lock_guard lock(renderer_lock(channel));
    if (g_render_suspended[channel] || !g_renderers[channel]) {
        g_render_skipped[channel] = 1;
        return false;
    }
    g_render_skipped[channel] = 0;
    call(*g_renderers[channel]);
    return true;
}

// Marks the channel idle for a pending reset when it is suspended (no renderer call is made).
inline void acknowledge_suspension(int channel) { g_render_skipped[channel] = g_render_suspended[channel] ? 1 : 0; }

// Posts to the main window; messages to a missing window are dropped.
void post_to_main_window(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
