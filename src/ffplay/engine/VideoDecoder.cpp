// A channel's video decode thread: packets from the video queue through the decoder into the
// picture queue, dropping pictures that come too late for the channel's sound.
#include "EngineInternal.h"
#include "SeiScan.h"

#include <SDL/SDL.h>

#include <cmath>

namespace {

constexpr int kNeedMoreInput = -11; // AVERROR(EAGAIN)

// After a seek: nothing queued before it may be shown, and the timing starts again.
void handle_flush(VideoState* is)
{
    avcodec_flush_buffers(is->video_ctx);
    is->video_drained = 0;
    SdlLock lock(is->pictq_mutex);
    for (PictureSlot& slot : is->pictq)
        slot.skip = 1;
    request_refresh(is); // the refresh passes over the skipped pictures
    while (is->pictq_size > 0 && !is->videoq.abort)
        SDL_CondWait(is->pictq_cond, is->pictq_mutex);
    is->seek_pending = 0;
    is->frame_last_pts = kNoTime;
    is->frame_last_dropped_pts = kNoTime;
    is->video_current_pos = -1;
    is->frame_last_duration = 0;
    is->frame_timer = relative_now();
}

// A picture that would be shown after the sound has moved past it is dropped (channels with sound).
bool is_late(VideoState* is, int64_t pts, int64_t pos)
{
    if (master_sync_source(is) != 0 || pts == 0)
        return false;
    SdlLock lock(is->pictq_mutex);
    if (is->frame_last_pts == kNoTime)
        return false;
    const double clockDiff = video_clock_time(is) - audio_clock_time(is);
    const double pictureTime = double(pts) * av_q2d(is->video_st->time_base);
    const double step = pictureTime - is->frame_last_pts;
    if (std::fabs(clockDiff) < 10 && step > 0 && step < 10 && clockDiff + step - is->frame_last_filter_delay < 0) {
        is->frame_last_dropped_pos = pos;
        is->frame_last_dropped_pts = pictureTime;
        is->frame_drops_early += 1;
        return true;
    }
    return false;
}

} // namespace

int get_video_frame(VideoState* is, AVFrame* frame, int64_t* pts, AVPacket* packet)
{
    AVCodecContext* ctx = is->video_ctx;
    // A decoder may hold several pictures (frame threads, the end of the stream): those come first.
    int result = avcodec_receive_frame(ctx, frame);
    if (result == AVERROR_EOF && !is->video_drained.exchange(1))
        is->wake().Notify(); // the read thread's end-of-file pass waits for this
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
        if (packet_fifo_get(1, &is->videoq, packet) < 0)
            return -1;
        if (is_flush_packet(packet)) {
            handle_flush(is);
            return 0;
        }
        result = avcodec_send_packet(ctx, packet);
        if (result != AVERROR(ENOMEM) && result != AVERROR(EINVAL))
            result = avcodec_receive_frame(ctx, frame);
        if (packet->data)
            scan_sei_user_data(packet->data, size_t(packet->size));
    }
    if (result < 0)
        return result == AVERROR(EAGAIN) ? kNeedMoreInput : 0;

    if (is->hw_decoding)
        frame->pict_type = frame->key_frame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_P;
    *pts = frame->best_effort_timestamp;
    if (*pts == AV_NOPTS_VALUE) {
        TRACE("*pts=0 on AV_NOPTS_VALUE\n");
        *pts = 0;
    }
    if (is_late(is, *pts, frame->pkt_pos)) {
        av_frame_unref(frame);
        return 0;
    }
    SdlLock lock(is->pictq_mutex);
    is->frame_last_returned_time = relative_now();
    return 1;
}

int video_decode_thread(void* arg)
{
    auto* is = static_cast<VideoState*>(arg);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    for (;;) {
        for (;;) {
            const uint64_t seen = is->wake().Seen();
            if (!is->paused || is->videoq.abort || is->decode_while_paused != 0)
                break;
            is->wake().Wait(seen);
        }
        int64_t pts = 0;
        const int result = get_video_frame(is, frame, &pts, packet);
        if (result > 0 && is->decode_while_paused == 2)
            is->decode_while_paused = 1;
        else if (result != 0 && is->decode_while_paused == 1)
            is->decode_while_paused = 0;
        av_packet_unref(packet);
        if (result == kNeedMoreInput)
            continue; // the next pass waits for a packet
        if (result < 0) {
            TRACE("[%d] goto the_end\n", is->channel);
            break;
        }
        {
            SdlLock lock(is->pictq_mutex);
            is->frame_last_filter_delay = relative_now() - is->frame_last_returned_time;
            if (std::fabs(is->frame_last_filter_delay) > 1)
                is->frame_last_filter_delay = 0;
        }
        if (result == 1) {
            const double time = double(pts) * av_q2d(is->video_st->time_base);
            const int stored = store_picture(is, frame, time, frame->pkt_pos);
            av_frame_unref(frame);
            if (stored < 0)
                break;
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    return 0;
}
