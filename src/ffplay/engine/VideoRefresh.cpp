// Showing the pictures of a channel in time: the refresh thread's ticks, the refresh on the event
// loop with its multi-channel wait and drops, the clocks and the pictures-per-second count.
#include "EngineInternal.h"

extern "C" {
#include <libavutil/time.h>
}
#include <SDL/SDL.h>

#include <cmath>

namespace {

constexpr int kQueueLowBytes = 1024;
constexpr int kMultiChannelWaitFrom = 90; // evaluations before the channels are held in step
constexpr int kStartDropLimit = 4;
constexpr double kStartPictureTime = 0.3;
constexpr double kEvaluationTick = 0.002;
constexpr double kNever = 1e300;
// A channel waiting for another looks again when that one shows a picture, or after this long.
constexpr double kWaitingRecheck = 0.1;

// Channel 0's clock against channel 1's (or the other way round): true when this channel is ahead by
// more than the cap and must hold its picture.
bool waits_for_other_channel(VideoState* is)
{
    const int channel = is->channel;
    const double cap = g_playback_delay_cap;
    if (channel == 0) {
        g_channel_clock[0] = is->frame_last_pts;
        VideoState* rear = g_video_states[1];
        return rear && !g_channel_ended[1] && is->videoq.byte_size > kQueueLowBytes
            && cap + g_channel_clock[1] < g_channel_clock[0];
    }
    g_channel_clock[channel] = is->frame_last_pts + g_time_offset;
    VideoState* front = g_video_states[0];
    if (front && !g_channel_ended[0] && cap + g_channel_clock[0] < g_channel_clock[channel]) {
        if (channel == 2)
            TRACE("wait.... 3ch\n");
        if (channel == 3)
            TRACE("wait.... 4ch\n");
        return true;
    }
    return false;
}

// The slot of the first queued picture, or -1 when none is queued. A recording's capture thread
// takes pictures from the queue too, so the count and the index are read together.
int first_queued_slot(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    return is->pictq_size > 0 ? is->pictq_rindex : -1;
}

// The evaluation counter runs in ticks of 2 ms, at least one per evaluation, so that the multi-channel
// wait starts after the same stretch of playing however seldom the refresh comes. Returns the count
// before this evaluation.
int count_evaluation(VideoState* is, double now)
{
    const int before = is->frame_count;
    int ticks = 1;
    if (before > 0 && now > is->last_evaluation_time)
        ticks = std::max(1, int((now - is->last_evaluation_time) / kEvaluationTick));
    is->last_evaluation_time = now;
    is->frame_count = before + std::min(ticks, kMultiChannelWaitFrom + 1);
    return before;
}

// With the picture queue's mutex held.
void take_last_dropped_time_locked(VideoState* is)
{
    if (is->frame_last_dropped_pts != kNoTime && is->frame_last_dropped_pts > is->frame_last_pts) {
        const double pts = is->frame_last_dropped_pts;
        is->video_current_pts = pts;
        is->video_current_pos = is->frame_last_dropped_pos;
        is->video_current_pts_drift = pts - relative_now();
        is->frame_last_pts = pts;
        is->frame_last_dropped_pts = kNoTime;
    }
}

// The queue ran empty without a picture shown: the clock takes the time of the last dropped picture.
void catch_up_with_dropped(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    // The decoder's next picture asks for a refresh; one queued meanwhile is looked at at once.
    is->next_refresh_time = is->pictq_size > 0 ? 0 : kNever;
    take_last_dropped_time_locked(is);
}

// Pictures per second of channels 0 and 1, on the event loop only.
struct FpsCounter {
    int64_t last_tick_ms { av_gettime_relative() / 1000 };
    int count { 0 };
    float elapsed { 0 };
    float rate { 0 };
};
FpsCounter g_fps[2];

} // namespace

double relative_now() { return double(av_gettime_relative()) / 1000000.0; }

void take_last_dropped_time(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    take_last_dropped_time_locked(is);
}

double audio_clock_time(VideoState* is)
{
    return is->paused ? is->audio_current_pts.load() : is->audio_current_pts_drift + relative_now();
}

double video_clock_time(VideoState* is)
{
    return is->paused ? is->video_current_pts.load() : is->video_current_pts_drift + relative_now();
}

// Sound leads only while it plays: at other rates it is silent and the pictures keep the wall clock.
int master_sync_source(VideoState* is) { return is->has_audio && is->rate == 1.0 ? 0 : 2; }

double master_clock_time(VideoState* is)
{
    return master_sync_source(is) == 0 ? audio_clock_time(is) : relative_now();
}

double round_to_decimals(double x, int n)
{
    const double scale = std::pow(10.0, n);
    return std::floor(x * scale + 0.5) / scale;
}

void count_display_fps(int channel)
{
    if (channel != 0 && channel != 1)
        return;
    FpsCounter& fps = g_fps[channel];
    const int64_t now = av_gettime_relative() / 1000;
    fps.elapsed += float(now - fps.last_tick_ms) * 0.001f;
    fps.count += 1;
    fps.last_tick_ms = now;
    if (fps.elapsed < 1.0f)
        return;
    fps.rate = float(round_to_decimals(fps.count / fps.elapsed, 1));
    fps.elapsed = 0;
    fps.count = 0;
    if (channel == 0 && fps.rate > 0 && g_fps[1].rate == 0)
        post_to_main_window(WM_USER_FPS, WPARAM(fps.rate), 0);
    if (channel == 1 && g_fps[0].rate > 0 && fps.rate > 0)
        post_to_main_window(WM_USER_FPS, WPARAM(g_fps[0].rate), LPARAM(fps.rate));
}

void request_refresh(VideoState* is)
{
    is->next_refresh_time = 0;
    is->wake().Notify();
}

void release_waiting_channels(int channel)
{
    for (int other = 0; other < kChannels; ++other) {
        int waiting = 1;
        if (other != channel && g_channel_waiting[other].compare_exchange_strong(waiting, 2))
            channel_wakeup(other).Notify();
    }
}

// Asks the event loop for a refresh when the first queued picture is due, and sleeps otherwise: while
// paused, while a refresh is pending, and until the refresh's own next time or a notification.
int refresh_timer_thread(void* arg)
{
    auto* is = static_cast<VideoState*>(arg);
    while (!is->abort_request) {
        const uint64_t seen = is->wake().Seen();
        if (is->paused || is->refresh_pending) {
            is->wake().Wait(seen);
            continue;
        }
        const bool released = g_channel_waiting[is->channel] == 2;
        const double wait = released ? 0 : is->next_refresh_time - relative_now();
        if (wait > 0) {
            is->wake().WaitFor(seen, wait);
            continue;
        }
        {
            // Decided under the lock Pause takes: once Pause has returned, no refresh it did not
            // see coming shows another picture.
            SdlLock lock(is->pictq_mutex);
            if (is->paused)
                continue;
            is->refresh_pending = 1;
        }
        push_engine_event(FFMP_EVENT_REFRESH, is);
    }
    is->ended = 1;
    return 0;
}

double video_sync_delay(VideoState* is, double delay)
{
    if (is->rate == 1.0)
        av_log(nullptr, AV_LOG_DEBUG, "video: delay=%0.3f A-V=%f\n", delay, master_clock_time(is) - video_clock_time(is));
    return delay;
}

void set_video_clock(VideoState* is, double pts, int64_t pos)
{
    is->video_current_pts = pts;
    is->video_current_pos = pos;
    is->video_current_pts_drift = pts - relative_now();
    is->frame_last_pts = pts;
}

int toggle_paused_locked(VideoState* is)
{
    const double now = relative_now();
    if (is->paused) {
        is->frame_timer += now + is->video_current_pts_drift - is->video_current_pts;
        if (is->read_pause_return != AVERROR(ENOSYS))
            is->video_current_pts = is->video_current_pts_drift + now;
        is->video_current_pts_drift = is->video_current_pts - now;
    }
    is->paused = !is->paused;
    is->wake().Notify();
    return is->paused;
}

void display_picture(VideoState* is)
{
    int index = 0;
    bool hasBuffers = false;
    {
        SdlLock lock(is->pictq_mutex);
        index = is->pictq_rindex;
        hasBuffers = is->pictq[index].HasBuffers();
    }
    if (hasBuffers && is->active) {
        // The slot the renderer shows afterwards stays out of the decoder's reach: the picture
        // itself, or the one before when the window had no room to show it.
        int shown = -1;
        const bool displayed = with_renderer(is->channel, [&](D3D9RenderImpl& renderer) {
            renderer.DisplaySurface(index);
            shown = renderer.CurrentSurface();
        });
        if (displayed) {
            SdlLock lock(is->pictq_mutex);
            is->pictq_shown = shown;
        }
    }
    count_display_fps(is->channel);
}

void video_display_current(VideoState* is)
{
    if (g_render_suspended[is->channel])
        g_render_skipped[is->channel] = 1;
    else
        g_render_skipped[is->channel] = 0;
    if (is->has_video)
        display_picture(is);
}

int video_refresh(VideoState* is)
{
    if (!is->has_video) {
        is->next_refresh_time = kNever;
        return 0;
    }
    for (int first; (first = first_queued_slot(is)) >= 0;) {
        // Slot and timing fields are the event loop's while the picture is queued; the decode thread
        // only reads the timing under the mutex.
        PictureSlot& slot = is->pictq[first];
        if (slot.skip) {
            picture_queue_advance(is);
            continue;
        }
        const double pts = std::max(slot.pts, 0.0);
        double delay = 0;
        double frameTimer = 0;
        {
            SdlLock lock(is->pictq_mutex);
            if (is->frame_last_pts == kNoTime) {
                TRACE("set frame_last_pts=%f\n", pts);
                is->frame_last_pts = pts;
            }
            const double step = pts - is->frame_last_pts;
            if (step > 0 && step < 1)
                is->frame_last_duration = step;
            delay = is->frame_last_duration / is->rate;
            frameTimer = is->frame_timer;
        }
        delay = video_sync_delay(is, delay);
        const double now = relative_now();
        const int evaluated = count_evaluation(is, now);

        g_channel_waiting[is->channel] = 0;
        if (evaluated > kMultiChannelWaitFrom && waits_for_other_channel(is)) {
            g_channel_waiting[is->channel] = 1;
            is->next_refresh_time = now + kWaitingRecheck;
            return 0;
        }

        if (!is->no_wait && now < frameTimer + delay) {
            // An early picture waits; only a file without a duration ends here, when its queue has
            // drained. (A queue running low is no reason to show pictures early: it also runs low
            // when reading is slow.)
            if (is->videoq.byte_size > kQueueLowBytes || is->duration != 0) {
                is->next_refresh_time = frameTimer + delay;
                return 0;
            }
            if (!is->ended) {
                end_channel(is);
                if (is->channel == 0) {
                    post_to_main_window(WM_USER_PLAY_NEXT);
                    SDL_Delay(10);
                    return -1;
                }
            }
        }

        int queued = 0;
        double nextPts = 0;
        bool stepping = false;
        {
            SdlLock lock(is->pictq_mutex);
            if (delay > 0)
                is->frame_timer += delay * std::max(1.0, std::floor((now - is->frame_timer) / delay));
            set_video_clock(is, pts, slot.pos);
            frameTimer = is->frame_timer;
            queued = is->pictq_size;
            nextPts = is->pictq[is->pictq_next].pts;
            // Read with the picture chosen: a step asked for while an earlier picture was on its way
            // to the screen waits for the next one.
            stepping = is->step && !is->paused;
        }

        if (is->frame_drops_late <= kStartDropLimit && pts <= kStartPictureTime) {
            is->frame_drops_late += 1;
            picture_queue_advance(is);
            continue;
        }
        const double duration = queued == 2 ? nextPts - pts : slot.duration;
        if (master_sync_source(is) == 0 && queued == 2 && frameTimer + duration < now) {
            is->frame_drops_late += 1;
            picture_queue_advance(is);
            continue;
        }
        is->video_shown_pts = pts;
        video_display_current(is);
        picture_queue_advance(is);
        release_waiting_channels(is->channel);
        // A step ends when its picture is shown, not when the decoder has queued one: a decoder
        // that paused first left the step with nothing to show.
        if (stepping) {
            SdlLock lock(is->pictq_mutex);
            if (!is->paused)
                toggle_paused_locked(is);
        }
        is->next_refresh_time = 0; // the next picture's time is looked at at once
        return 0;
    }
    catch_up_with_dropped(is);
    return 0;
}
