// The getters read only what the engine keeps beside the demuxer (the duration, the clocks, the
// decoded size), never the format context, which the read thread frees when the channel ends.
#include "FFMPControl.h"

#include "EngineInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One id for the zoom frame on every channel: removing it before adding a new one keeps a single
// frame on the picture.
constexpr short kZoomOverlayId = 1;

// An input opened on the UI thread for a look at its header, closed on scope exit.
struct HeaderInput {
    explicit HeaderInput(const char* filename)
    {
        // Only the header is opened and no packets are read to find more streams, so the callers
        // see just what is known at this point. On failure they find a null context, which the
        // destructor's close accepts.
        if (int error = avformat_open_input(&context, filename, nullptr, nullptr); error < 0) {
            char text[AV_ERROR_MAX_STRING_SIZE] {};
            av_strerror(error, text, sizeof text);
            TRACE("[%d] %hs\r\n", error, text);
            context = nullptr;
        }
    }
    ~HeaderInput() { avformat_close_input(&context); }
    // A copy would close the same context a second time.
    HeaderInput(const HeaderInput&) = delete;
    HeaderInput& operator=(const HeaderInput&) = delete;

    AVFormatContext* context { nullptr };
};

// Odd values go up by one: 7 becomes 8, and -3 becomes -2.
int even(int value) { return value % 2 ? value + 1 : value; }

} // namespace

double ClampSeekTarget(double seconds, long long durationSeconds)
{
    if (durationSeconds <= 0 || std::isnan(seconds))
        return seconds;
    // Infinity has to be handled before the subtraction below, which would turn it into NaN. Minus
    // infinity is below any end and stays.
    if (std::isinf(seconds))
        return seconds > 0 ? double(durationSeconds - 1) : seconds;
    const double whole = std::trunc(seconds);
    if (whole < double(durationSeconds))
        return seconds;
    // Keeps the fraction: 75.4 in a file of 60 seconds gives 75.4 - (75 - 60 + 1) = 59.4, and
    // exactly 60 gives 59. Negative targets have already been returned unchanged.
    return seconds - (whole - double(durationSeconds) + 1.0);
}

RECT MapZoomRect(int left, int top, int right, int bottom, SIZE client, SIZE surface)
{
    const auto scale = [](int value, LONG from, LONG to) {
        // Multiplies in 64 bits before dividing, so that large coordinates don't overflow. 101 in
        // a client 640 wide on a surface 1920 wide gives 303, made 304. An empty client area gives
        // 0 instead of a division by zero.
        return from > 0 ? even(int(int64_t(value) * to / from)) : 0;
    };
    const int x1 = scale(left, client.cx, surface.cx);
    const int y1 = scale(top, client.cy, surface.cy);
    const int x2 = scale(right, client.cx, surface.cx);
    const int y2 = scale(bottom, client.cy, surface.cy);
    // The corners may come in any order, as when a rectangle is dragged up or to the left; the
    // result always runs from the smaller to the larger.
    const int x = std::min(x1, x2);
    const int y = std::min(y1, y2);
    return { x, y, x + std::abs(x2 - x1), y + std::abs(y2 - y1) };
}

double FFMPGetDuration(VideoState* is)
{
    if (!is || is->duration <= 0 || is->duration == AV_NOPTS_VALUE)
        return 0;
    // The division is done in integers, so the fraction is dropped: 12,900,000 microseconds give
    // 12.
    return double(is->duration / 1000000);
}

double FFMPGetPosition(VideoState* is)
{
    if (!is || is->ended || g_channel_ended[is->channel])
        return -1;
    if (is->duration <= 0 || is->duration == AV_NOPTS_VALUE)
        return 0;
    // The clock is in seconds and the duration in microseconds: 30 s of 120,000,000 gives 0.25.
    return is->video_clock * 1000000.0 / double(is->duration);
}

void FFMPGetVideoSize(VideoState* is, int* width, int* height)
{
    if (!width || !height)
        return;
    *width = 0;
    if (!is || is->decoder_width <= 0)
        return;
    *width = is->decoder_width;
    *height = is->decoder_height;
}

int FFMPCountVideoStreams(const char* filename)
{
    if (!filename)
        return 0;
    HeaderInput input(filename);
    if (!input.context)
        return 0;
    return int(std::count_if(input.context->streams, input.context->streams + input.context->nb_streams,
        [](const AVStream* stream) { return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO; }));
}

bool FFMPProbeVideoSize(const char* filename, int n, int* width, int* height)
{
    if (!filename)
        return false;
    HeaderInput input(filename);
    if (!input.context)
        return false;
    const AVStream* chosen = nullptr;
    int seen = 0;
    for (unsigned i = 0; i < input.context->nb_streams; ++i) {
        const AVStream* stream = input.context->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        // Set before the count is compared, so that the last video stream remains when there are
        // fewer than n + 1. n counts from 0 and skips streams of other kinds.
        chosen = stream;
        if (seen++ == n)
            break;
    }
    // The outputs are written only on success; after false they hold what the caller put there.
    if (!chosen || chosen->codecpar->width <= 0)
        return false;
    *width = chosen->codecpar->width;
    *height = chosen->codecpar->height;
    return true;
}

int FFMPIsActive(VideoState* is) { return is && is->active ? 1 : 0; }

void FFMPSetShow(VideoState* is, int show, int, int, int, int)
{
    if (!is || !is->active)
        return;
    is->show = show == 1 ? 1 : 0;
    // Showing only acknowledges the suspension; hiding also drops the zoom frame and draws again.
    // A value other than 1 counts as hiding.
    if (show == 1) {
        acknowledge_suspension(is->channel);
        return;
    }
    with_renderer(is->channel, [](D3D9RenderImpl& renderer) { renderer.RemoveOverlay(kZoomOverlayId); });
    FFMPRedisplay(is);
}

void FFMPSetZoomRect(VideoState* is, int left, int top, int right, int bottom)
{
    if (!is || !is->active)
        return;
    // The old frame goes first, since the new one is added under the same id.
    with_renderer(is->channel, [](D3D9RenderImpl& renderer) { renderer.RemoveOverlay(kZoomOverlayId); });
    RECT client {};
    ::GetClientRect(g_channel_hwnds[is->channel], &client);
    const RECT rect = MapZoomRect(left, top, right, bottom, { client.right - client.left, client.bottom - client.top },
        { g_surface_width, g_surface_height });
    // rect is captured by reference, so this relies on with_renderer running the callback before
    // it returns.
    with_renderer(is->channel,
        [&rect](D3D9RenderImpl& renderer) { renderer.AddRectangle(kZoomOverlayId, rect, 6.0f, 0xFFFFFFFF, 255); });
    FFMPRedisplay(is);
}

void FFMPRedrawAll()
{
    // Under each channel's renderer lock, so that a reset cannot free a renderer being cleared.
    for (int channel = 0; channel < kChannels; ++channel) {
        std::lock_guard lock(renderer_lock(channel));
        if (g_renderers[channel])
            g_renderers[channel]->ClearSurfaces();
    }
}

void FFMPSetFullScreenChannel(VideoState* is, HWND, int flag)
{
    if (!is)
        return;
    with_renderer(is->channel, [](D3D9RenderImpl& renderer) { renderer.RemoveOverlay(kZoomOverlayId); });
    // The flag sits in the low 16 bits and the channel above it: flag 1 on channel 2 is 0x20001.
    // The flag must fit in 16 bits, or it would alter the channel that FFMPGetFullScreenChannel
    // reads back.
    g_fullscreen_channel = flag ? (flag | (is->channel << 16)) : kNoFullScreenChannel;
    FFMPRedisplay(is);
}

// Shifted as unsigned, so that a set top bit gives 0xFFFF and not -1.
int FFMPGetFullScreenChannel() { return int(unsigned(g_fullscreen_channel.load()) >> 16); }

void FFMPCaptureFrame(VideoState* is, BYTE* buffer, int width, int height, int* stride)
{
    if (!is || !buffer)
        return;
    // width and height are this function's own copies, so a size the renderer writes there doesn't
    // reach the caller. The two captures below hand on the caller's pointers instead.
    with_renderer(is->channel, [&](D3D9RenderImpl& renderer) { renderer.CaptureVideoFrame(buffer, &width, &height, stride); });
}

void FFMPCaptureRect(VideoState* is, BYTE* buffer, int x, int y, int* width, int* height, int* stride)
{
    if (!is || !buffer)
        return;
    with_renderer(is->channel, [&](D3D9RenderImpl& renderer) { renderer.CaptureRect(buffer, x, y, width, height, stride); });
}

void FFMPCaptureRGB(VideoState* is, BYTE* buffer, int* width, int* height, int* stride)
{
    if (!is || !buffer)
        return;
    with_renderer(is->channel, [&](D3D9RenderImpl& renderer) { renderer.CaptureRGB24(buffer, width, height, stride); });
}
