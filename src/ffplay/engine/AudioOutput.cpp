// The sound of a channel: the SDL device, its callback, and decoding and resampling the audio queue
// into signed 16-bit samples at the engine volume. The sound is the channel's master clock.
#include "AudioOutput.h"
#include "EngineInternal.h"

extern "C" {
#include <libavutil/time.h>
}
#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSamplesPerBuffer = 512;
constexpr int kMaxVolume = 128;

bool same_layout(const AVChannelLayout& a, const AVChannelLayout& b) { return av_channel_layout_compare(&a, &b) == 0; }

// The frame's layout when it is valid for its channel count, else the default for the count.
AVChannelLayout frame_layout(const AVFrame* frame)
{
    AVChannelLayout layout {};
    if (av_channel_layout_check(&frame->ch_layout) && frame->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&layout, &frame->ch_layout);
    else
        av_channel_layout_default(&layout, std::max(frame->ch_layout.nb_channels, 1));
    return layout;
}

// Makes the resampler for frames like `frame`; false (and the packet's rest dropped) on failure.
bool prepare_resampler(VideoState* is, const AVFrame* frame)
{
    AVChannelLayout layout = frame_layout(frame);
    const auto format = AVSampleFormat(frame->format);
    const bool changed = format != is->audio_src_fmt || !same_layout(layout, is->audio_src_layout)
        || frame->sample_rate != is->audio_src_freq;
    if (!changed) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    swr_free(&is->swr_ctx);
    swr_alloc_set_opts2(&is->swr_ctx, &is->audio_tgt_layout, is->audio_tgt_fmt, is->audio_tgt_freq, &layout, format,
        frame->sample_rate, 0, nullptr);
    if (!is->swr_ctx || swr_init(is->swr_ctx) < 0) {
        TRACE("Cannot create sample rate converter for conversion of %d Hz %hs %d channels to %d Hz %hs %d channels!\n",
            frame->sample_rate, av_get_sample_fmt_name(format), layout.nb_channels, is->audio_tgt_freq,
            av_get_sample_fmt_name(is->audio_tgt_fmt), is->audio_tgt_layout.nb_channels);
        swr_free(&is->swr_ctx);
        av_channel_layout_uninit(&layout);
        return false;
    }
    is->audio_src_fmt = format;
    av_channel_layout_uninit(&is->audio_src_layout);
    is->audio_src_layout = layout;
    is->audio_src_freq = frame->sample_rate;
    return true;
}

// The decoded frame as device samples in the channel's buffer; the byte count, or -1 to drop it.
int convert_frame(VideoState* is, AVFrame* frame)
{
    const int channels = is->audio_tgt_layout.nb_channels;
    const int wanted = adjust_audio_samples(is, frame->nb_samples);
    if (!prepare_resampler(is, frame))
        return -1;
    if (!is->swr_ctx) {
        // Already in the device's format: played from the frame itself.
        is->audio_buf = frame->data[0];
        return av_samples_get_buffer_size(nullptr, channels, frame->nb_samples, is->audio_tgt_fmt, 1);
    }
    // Room for everything the resampler can give for this frame, so nothing is cut off.
    const int room = swr_get_out_samples(is->swr_ctx, wanted) + 256;
    is->audio_buf_out.resize(size_t(room) * size_t(channels) * 2);
    uint8_t* out = is->audio_buf_out.data();
    const int samples = swr_convert(is->swr_ctx, &out, room, const_cast<const uint8_t**>(frame->extended_data),
        frame->nb_samples);
    if (samples < 0) {
        TRACE("audio_resample() failed\n");
        return -1;
    }
    is->audio_buf = out;
    return samples * channels * 2;
}

// Adds `bytes` of signed 16-bit samples into the device buffer at `volume` (0 to 128), saturating.
void mix_s16(uint8_t* destination, const uint8_t* source, int bytes, int volume)
{
    auto* out = reinterpret_cast<int16_t*>(destination);
    const auto* in = reinterpret_cast<const int16_t*>(source);
    for (int i = 0; i < bytes / 2; ++i) {
        const int mixed = out[i] + in[i] * volume / kMaxVolume;
        out[i] = int16_t(std::clamp(mixed, -32768, 32767));
    }
}

} // namespace

AVChannelLayout playable_layout(const AVChannelLayout& source)
{
    AVChannelLayout layout {};
    if (source.order == AV_CHANNEL_ORDER_NATIVE && av_channel_layout_check(&source))
        av_channel_layout_copy(&layout, &source);
    else
        av_channel_layout_default(&layout, source.nb_channels);
    if (layout.order == AV_CHANNEL_ORDER_NATIVE) {
        // The stereo-downmix channels are not played.
        const uint64_t mask = layout.u.mask & ~(AV_CH_STEREO_LEFT | AV_CH_STEREO_RIGHT);
        if (mask != layout.u.mask) {
            av_channel_layout_uninit(&layout);
            av_channel_layout_from_mask(&layout, mask);
        }
    }
    int channels = layout.nb_channels;
    while (channels == 3 || channels == 5 || channels > 6)
        --channels;
    if (channels != layout.nb_channels) {
        av_channel_layout_uninit(&layout);
        av_channel_layout_default(&layout, channels);
    }
    return layout;
}

void audio_prepare_output(VideoState* is, int rate, int channels, int deviceBufferBytes)
{
    is->audio_hw_buf_size = deviceBufferBytes;
    av_channel_layout_uninit(&is->audio_tgt_layout);
    av_channel_layout_default(&is->audio_tgt_layout, channels);
    is->audio_tgt_fmt = AV_SAMPLE_FMT_S16;
    is->audio_tgt_freq = rate;
    av_channel_layout_uninit(&is->audio_src_layout);
    av_channel_layout_copy(&is->audio_src_layout, &is->audio_tgt_layout);
    is->audio_src_fmt = AV_SAMPLE_FMT_S16;
    is->audio_src_freq = rate;
    is->audio_buf_size = 0;
    is->audio_buf_index = 0;
    is->audio_flush_complete = 0;
    if (!is->audio_pkt)
        is->audio_pkt = av_packet_alloc();
}

int audio_open(VideoState* is, AVCodecContext* ctx)
{
    AVChannelLayout layout {};
    const char* forced = std::getenv("SDL_AUDIO_CHANNELS");
    if (forced && std::atoi(forced) > 0)
        av_channel_layout_default(&layout, std::atoi(forced));
    else
        layout = playable_layout(ctx->ch_layout);

    SDL_AudioSpec wanted {};
    SDL_AudioSpec obtained {};
    wanted.freq = ctx->sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(layout.nb_channels);
    wanted.silence = 0;
    wanted.samples = kSamplesPerBuffer;
    wanted.callback = audio_output_callback;
    wanted.userdata = is;
    av_channel_layout_uninit(&layout);
    if (SDL_OpenAudio(&wanted, &obtained) < 0) {
        TRACE("SDL_OpenAudio: %hs\n", SDL_GetError());
        return -1;
    }
    if (obtained.format != AUDIO_S16SYS) {
        TRACE("SDL advised audio format %d is not supported!\n", int(obtained.format));
        SDL_CloseAudio();
        return -1;
    }
    if (obtained.channels != wanted.channels)
        TRACE("SDL advised channel count %d is not supported!\n", int(obtained.channels));
    // The device's thread exists from here on: what its callback reads is written under its lock.
    SDL_LockAudio();
    audio_prepare_output(is, obtained.freq, obtained.channels, int(obtained.size));
    SDL_UnlockAudio();
    is->audio_device_open = 1;
    return 0;
}

void audio_start(VideoState* is)
{
    if (is->audio_device_open)
        SDL_PauseAudio(0);
}

void audio_close(VideoState* is)
{
    if (is->audio_device_open)
        SDL_CloseAudio();
    is->audio_device_open = 0;
    swr_free(&is->swr_ctx);
    av_packet_free(&is->audio_pkt);
    av_frame_free(&is->audio_frame);
    av_channel_layout_uninit(&is->audio_src_layout);
    av_channel_layout_uninit(&is->audio_tgt_layout);
}

int adjust_audio_samples(VideoState*, int samples) { return samples; }

int decode_audio_chunk(VideoState* is, double* pts)
{
    AVCodecContext* ctx = is->audio_ctx;
    for (;;) {
        if (!is->audio_frame && !(is->audio_frame = av_frame_alloc()))
            return -12;
        if (!is->audio_flush_complete) {
            const int received = avcodec_receive_frame(ctx, is->audio_frame);
            if (received >= 0) {
                const int size = convert_frame(is, is->audio_frame);
                if (size < 0)
                    continue;
                *pts = is->audio_clock;
                is->audio_clock = is->audio_clock + double(is->audio_frame->nb_samples) / is->audio_frame->sample_rate;
                return size;
            }
            if (received == AVERROR_EOF)
                is->audio_flush_complete = 1;
        }
        if (is->paused || is->audioq.abort)
            return -1;
        AVPacket* packet = is->audio_pkt;
        if (packet_fifo_get(1, &is->audioq, packet) < 0)
            return -1;
        if (is_flush_packet(packet)) {
            avcodec_flush_buffers(ctx);
            is->audio_flush_complete = 0;
            is->audio_device_followed = false;
            av_packet_unref(packet);
            continue;
        }
        if (packet->pts != AV_NOPTS_VALUE)
            is->audio_clock = double(packet->pts) * av_q2d(is->audio_st->time_base);
        // An empty packet is the end of the stream: the decoder gives up what it holds back.
        avcodec_send_packet(ctx, packet->data ? packet : nullptr);
        av_packet_unref(packet);
    }
}

void audio_output_callback(void* opaque, Uint8* stream, int len)
{
    auto* is = static_cast<VideoState*>(opaque);
    if (len <= 0)
        return;
    std::memset(stream, 0, size_t(len));
    const int frameSize = is->audio_tgt_layout.nb_channels * 2;
    is->audio_callback_time = av_gettime_relative();
    if (is->rate != 1.0 || frameSize <= 0)
        return;

    const int volume = g_volume;
    while (len > 0) {
        if (is->audio_buf_index >= is->audio_buf_size) {
            double pts = 0;
            const int size = decode_audio_chunk(is, &pts);
            if (size < 0) {
                is->audio_buf = is->audio_silence;
                is->audio_buf_size = int(sizeof is->audio_silence) / frameSize * frameSize;
            } else {
                is->audio_buf_size = size;
            }
            is->audio_buf_index = 0;
        }
        const int n = std::min(is->audio_buf_size - is->audio_buf_index, len);
        mix_s16(stream, is->audio_buf + is->audio_buf_index, n, volume);
        len -= n;
        stream += n;
        is->audio_buf_index += n;
    }
    // The sound now leaving the device was decoded two device buffers and the unplayed rest ago.
    const double bytesPerSecond = 2.0 * is->audio_tgt_freq * is->audio_tgt_layout.nb_channels;
    const double unplayed = 2.0 * is->audio_hw_buf_size + (is->audio_buf_size - is->audio_buf_index);
    follow_device_clock(is, is->audio_clock - unplayed / bytesPerSecond, double(is->audio_callback_time) / 1000000.0);
}

// A device that takes its buffers faster than it plays them (the dummy device pulls 10.67 ms every
// 10 ms; a real one's crystal drifts) must not hurry the sound clock and make pictures late. Between
// jumps of the stream (its start, a seek) the clock never runs ahead of real time: its drift only
// falls, to follow a device that plays slower.
void follow_device_clock(VideoState* is, double pts, double now)
{
    constexpr double kJump = 10.0;
    const double drift = pts - now;
    double followed = drift;
    if (is->audio_device_followed && std::fabs(drift - is->audio_device_drift) < kJump)
        followed = std::min(drift, is->audio_current_pts_drift.load());
    is->audio_device_drift = drift;
    is->audio_device_followed = true;
    is->audio_current_pts_drift = followed;
    is->audio_current_pts = followed + now;
}

void FFMPSetVolume(int volume) { g_volume = std::clamp(volume, 0, kMaxVolume); }
