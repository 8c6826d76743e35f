// Playback control of an open channel from the user-interface thread: the engine's threads act on
// the flags on their next pass.
#include "EngineInternal.h"

#include <SDL/SDL.h>

#include <cmath>

// A channel number out of range reads as ended instead of indexing the array.
int FFMPIsChannelEnded(int channel) { return channel >= 0 && channel < kChannels ? g_channel_ended[channel].load() : 1; }

void FFMPPause(VideoState* is)
{
    if (!is)
        return;
    SdlLock lock(is->pictq_mutex);
    is->paused = 1;
    is->no_wait = 0;
}

void FFMPResume(VideoState* is)
{
    if (!is)
        return;
    // paused is not changed here; the request goes out as an event.
    is->rate = 1.0;
    is->step = 0;
    is->no_wait = 0;
    push_engine_event(FFMP_EVENT_RESUME, is);
    acknowledge_suspension(is->channel);
}

void FFMPStep(VideoState* is)
{
    if (!is)
        return;
    {
        // The inner scope frees the lock before the refresh is requested, while
        // toggle_paused_locked runs with it held.
        SdlLock lock(is->pictq_mutex);
        is->rate = 1.0;
        is->no_wait = 1;
        if (is->paused)
            toggle_paused_locked(is);
        is->step = 1;
    }
    request_refresh(is);
}

void FFMPSeek(VideoState* is, double seconds)
{
    if (!is)
        return;
    const int64_t duration = is->duration > 0 ? is->duration / 1000000 : 0;
    double target = seconds;
    // Whole seconds are taken off until the target lies before the end, keeping its fraction: 12.5
    // in a 10.4 s file (duration 10) becomes 9.5. An unknown duration sets no limit.
    while (duration > 0 && std::trunc(target) >= double(duration))
        target -= 1.0;
    // While an earlier seek is pending, the new target is dropped. seek_req is raised last, once
    // the position and flags are in place.
    if (!is->seek_req) {
        is->seek_flags &= ~AVSEEK_FLAG_BYTE;
        is->seek_pos = int64_t(target * 1000000.0);
        is->seek_rel = 0;
        is->frame_count = 0;
        skip_pictures_before_seek(is);
        is->seek_req = 1;
    }
    request_refresh(is); // also wakes a read thread waiting for room in its queues
    if (is->has_audio)
        SDL_PauseAudio(0); // sound paused near the end plays again
}

void FFMPSetSpeed(VideoState* is, double rate)
{
    if (!is)
        return;
    // At other speeds the audio callback plays silence and takes nothing from its queue, so a
    // return to normal speed seeks to the current time.
    if (is->rate != 1.0 && rate == 1.0)
        FFMPSeek(is, FFMPGetCurrentTime(is));
    is->rate = rate;
    is->no_wait = 0;
    acknowledge_suspension(is->channel);
    request_refresh(is);
}

VideoState* FFMPSetActive(VideoState* is, int active)
{
    if (is)
        is->active = active == 1 ? 1 : 0;
    return is;
}

void FFMPRedisplay(VideoState* is)
{
    if (!is)
        return;
    with_renderer(is->channel, [](D3D9RenderImpl& renderer) { renderer.Redisplay(); });
}

bool FFMPHasPicture(VideoState* is)
{
    // Stays false for a null channel or when the lambda is not run.
    bool picture = false;
    if (is)
        with_renderer(is->channel, [&picture](D3D9RenderImpl& renderer) { picture = renderer.CurrentSurface() >= 0; });
    return picture;
}

void FFMPSetTimeOffset(double seconds) { g_time_offset = seconds; }

double FFMPGetCurrentTime(VideoState* is)
{
    if (!is)
        return 0;
    // An ended channel reports its whole seconds plus 0.1, so 12.7 s gives 12.1.
    if (g_channel_ended[is->channel] && is->duration > 0)
        return double(is->duration / 1000000) + 0.1;
    return is->video_shown_pts;
}
