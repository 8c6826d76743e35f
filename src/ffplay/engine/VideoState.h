// The state record of one open channel: its threads, demuxer, streams, queues, picture slots and
// clocks. Fields that several threads touch without the picture mutex are atomics; the picture
// timing fields are guarded by the picture mutex.
#pragma once

#include "PacketQueue.h"
#include "SdlLock.h"
#include "Wakeup.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}
#include <SDL/SDL_thread.h>

#include <atomic>
#include <cstdint>
#include <vector>

// "No time": the last shown and last dropped picture times after a flush.
inline constexpr double kNoTime = -9223372036854775808.0;

// One of the two decoded pictures a channel keeps; its index is the renderer surface it went to.
inline constexpr int kQueuedPictures = 2;
inline constexpr int kPictureSlots = kQueuedPictures + 1;

struct PictureSlot {
    double pts { 0 };
    double duration { 0 };
    int64_t pos { 0 };
    int skip { 0 };
    std::vector<uint8_t> planes[3];
    int width { 0 };
    int height { 0 };
    int buffer_width { 0 };     // the size the plane buffers hold
    int buffer_height { 0 };
    int allocated { 0 };
    int reallocate { 0 };
    AVPixelFormat pix_fmt { AV_PIX_FMT_NONE };

    bool HasBuffers() const { return !planes[0].empty(); }
};

struct VideoState {
    // identity
    int channel { 0 };
    char filename[1024] {};
    int audio_disable { 0 };

    // control: written by the UI thread, read by the engine threads
    std::atomic<int> show { 0 };
    std::atomic<int> active { 1 };
    std::atomic<int> abort_request { 0 };
    std::atomic<int> paused { 0 };
    int last_paused { 0 };
    std::atomic<int> seek_req { 0 };
    int seek_flags { 0 };
    std::atomic<int64_t> seek_pos { 0 };
    int64_t seek_rel { 0 };
    std::atomic<int> decode_while_paused { 0 };
    std::atomic<int> step { 0 };
    std::atomic<int> no_wait { 0 };
    std::atomic<int> refresh_pending { 0 };
    std::atomic<int> ended { 0 };
    std::atomic<double> rate { 1.0 };
    // Engine events of this channel queued or being handled; the state outlives them all.
    std::atomic<int> events_in_flight { 0 };
    // The channel's threads sleep on its wake-up between pieces of work; whoever changes what they
    // wait for (the flags above, the queues, the pictures) notifies it.
    Wakeup& wake() const { return channel_wakeup(channel); }
    // When the refresh should look at the picture queue again (relative clock, seconds): set by the
    // refresh itself from the first picture's time, 0 for "now".
    std::atomic<double> next_refresh_time { 0 };

    // threads
    SDL_Thread* read_tid { nullptr };
    SDL_Thread* video_tid { nullptr };
    SDL_Thread* refresh_tid { nullptr };

    // demuxer
    AVFormatContext* ic { nullptr };
    int64_t duration { AV_NOPTS_VALUE }; // microseconds, kept for the event loop after the input closes
    int eof { 0 };
    std::atomic<int> read_pause_return { 0 };
    int mark_next_video_packet { 0 };

    // audio (only the channel opened with sound)
    std::atomic<int> has_audio { 0 };
    int audio_stream { -1 };
    AVStream* audio_st { nullptr };
    AVCodecContext* audio_ctx { nullptr };
    PacketFifo audioq;
    AVPacket* audio_pkt { nullptr };
    int audio_flush_complete { 0 };
    AVFrame* audio_frame { nullptr };
    std::vector<uint8_t> audio_buf_out; // resampler output, sized from the frames
    uint8_t audio_silence[512] {};
    const uint8_t* audio_buf { nullptr };
    int audio_buf_size { 0 };
    int audio_buf_index { 0 };
    int audio_hw_buf_size { 0 };
    int audio_device_open { 0 };
    AVSampleFormat audio_src_fmt { AV_SAMPLE_FMT_S16 };
    AVChannelLayout audio_src_layout {};
    int audio_src_freq { 0 };
    AVSampleFormat audio_tgt_fmt { AV_SAMPLE_FMT_S16 };
    AVChannelLayout audio_tgt_layout {};
    int audio_tgt_freq { 0 };
    SwrContext* swr_ctx { nullptr };
    std::atomic<double> audio_clock { 0 };
    std::atomic<double> audio_current_pts { 0 };
    std::atomic<double> audio_current_pts_drift { 0 };
    std::atomic<int64_t> audio_callback_time { 0 };
    double audio_device_drift { 0 };    // the device's own reading of the clock, on the sound thread
    bool audio_device_followed { false };  // false until the first reading and after a flush

    // video
    std::atomic<int> has_video { 0 };
    int video_stream { -1 };
    AVStream* video_st { nullptr };
    AVCodecContext* video_ctx { nullptr };
    PacketFifo videoq;
    std::atomic<int> video_drained { 0 }; // the decoder gave its last picture after the end marker
    std::atomic<int> decoder_width { 0 };
    std::atomic<int> decoder_height { 0 };

    // picture queue: slots, indices and timing below are guarded by pictq_mutex. Up to two pictures
    // wait in the queue; the picture on screen keeps a slot of its own, so that the decoder never
    // writes the surface being shown before another picture has replaced it on screen.
    PictureSlot pictq[kPictureSlots];
    int pictq_size { 0 };     // pictures queued: 0 to kQueuedPictures
    int pictq_rindex { 0 };   // slot of the first queued picture
    int pictq_next { 0 };     // slot of the second, when two are queued
    int pictq_windex { 0 };   // slot the decode thread fills
    int pictq_shown { -1 };   // slot whose surface the renderer shows; -1 none
    int seek_pending { 0 };   // a seek was asked for and the decoder has not met its flush yet
    SDL_mutex* pictq_mutex { nullptr };
    SDL_cond* pictq_cond { nullptr };
    SwsContext* img_convert_ctx { nullptr };

    // timing
    double frame_timer { 0 };
    double frame_last_pts { kNoTime };
    double frame_last_duration { 0 };
    double frame_last_dropped_pts { kNoTime };
    int64_t frame_last_dropped_pos { 0 };
    double frame_last_returned_time { 0 };
    double frame_last_filter_delay { 0 };
    std::atomic<double> video_clock { 0 };       // queued video clock
    std::atomic<double> video_current_pts { 0 };
    std::atomic<double> video_shown_pts { 0 };  // time of the last picture shown, never of a dropped one
    std::atomic<double> video_current_pts_drift { 0 };
    int64_t video_current_pos { -1 };
    std::atomic<int> frame_count { 0 };       // refresh evaluations, in 2 ms ticks
    double last_evaluation_time { 0 };        // event loop only
    int frame_drops_early { 0 };
    int frame_drops_late { 0 };

    std::atomic<int> display_width { 0 };
    std::atomic<int> display_height { 0 };

    // hardware decoding
    int hw_decoding { 0 };
    std::vector<uint8_t> hw_buffer;
    AVFrame* hw_frame { nullptr };
    SwsContext* hw_convert_ctx { nullptr };
};

// Seconds of the relative clock.
double relative_now();

// Clocks of a channel (seconds).
double audio_clock_time(VideoState* is);
double video_clock_time(VideoState* is);
double master_clock_time(VideoState* is);
// 0 when the channel's sound is its master clock, 2 (external) otherwise.
int master_sync_source(VideoState* is);
