// The engine's functions shared between its units: each thread body, the stream open/close pair,
// the picture queue and the clocks.
#pragma once

#include "EngineGlobals.h"
#include "VideoState.h"

// Event loop.
void push_engine_event(int type, VideoState* is);
// Takes back one queued event of `type` whose payload is `is`; true when one was there.
bool take_back_engine_event(int type, VideoState* is);
// Takes back every queued event of `is`.
void take_back_all_engine_events(VideoState* is);

// Read thread and channels.
VideoState* open_video_state(const char* filename, const wchar_t* folder, int audio_disable, int channel);
int read_thread(void* arg);
int decode_interrupt(void* arg);
void free_video_state(VideoState* is);
void end_channel(VideoState* is);

// Streams.
int stream_component_open(VideoState* is, int stream_index);
void stream_component_close(VideoState* is, int stream_index);
// 1 when the engine plays the codec, else 0.
int codec_is_played(AVCodecID id);
const AVCodec* find_hwaccel(AVCodecID id);

// Video decoding.
int video_decode_thread(void* arg);
int get_video_frame(VideoState* is, AVFrame* frame, int64_t* pts, AVPacket* packet);

// Picture queue and refresh.
int refresh_timer_thread(void* arg);
int store_picture(VideoState* is, AVFrame* frame, double pts, int64_t pos);
// From a seek's request until the decoder meets its flush, no picture from before it is shown: not
// the queued ones, nor those the decoder stores meanwhile (a step right after a seek shows a picture
// from after it).
void skip_pictures_before_seek(VideoState* is);
void end_skipping_pictures(VideoState* is);
void allocate_picture_buffers(VideoState* is);
int update_display_geometry(VideoState* is);
int video_refresh(VideoState* is);
double video_sync_delay(VideoState* is, double delay);
void video_display_current(VideoState* is);
void display_picture(VideoState* is);
void picture_queue_advance(VideoState* is);
void set_video_clock(VideoState* is, double pts, int64_t pos);
// The video clock takes the time of the last picture dropped for being late, if none was shown since.
void take_last_dropped_time(VideoState* is);
int toggle_paused_locked(VideoState* is);
// Wakes the channel's refresh thread to look at the picture queue at once.
void request_refresh(VideoState* is);
// Lets the channels that hold a picture for another channel look again: `channel`'s clock moved.
void release_waiting_channels(int channel);
void count_display_fps(int channel);
double round_to_decimals(double x, int n);

// Audio.
int audio_open(VideoState* is, AVCodecContext* ctx);
void audio_close(VideoState* is);
void audio_output_callback(void* opaque, Uint8* stream, int len);
// The sound clock from the device's reading `pts` at `now` (seconds on the relative clock).
void follow_device_clock(VideoState* is, double pts, double now);
int decode_audio_chunk(VideoState* is, double* pts);
int adjust_audio_samples(VideoState* is, int samples);
// The layout sound of `channels` channels plays as (5 -> 4, 3 -> 2, 7 and 8 -> 6).
AVChannelLayout playable_layout(const AVChannelLayout& source);

