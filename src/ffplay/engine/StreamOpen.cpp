// Opening and closing a channel's streams: the codec gate, the decoder (with the hardware HEVC
// probe) and the consumer of each stream.
#include "EngineInternal.h"
#include "AudioOutput.h"
#include "HevcTestFrame.h"

#include <SDL/SDL.h>

#include <cstring>

namespace {

// Codecs the engine plays, by family: H.264 and HEVC video, the PCM and ADPCM audio codecs (every id
// below the first AMR id) and the subtitle and data ids; compressed audio such as AAC is refused.
struct CodecRange {
    int first;
    int last;
};
constexpr CodecRange kPlayedCodecs[] = {
    { AV_CODEC_ID_H264, AV_CODEC_ID_H264 },
    { AV_CODEC_ID_HEVC, AV_CODEC_ID_HEVC },
    { AV_CODEC_ID_FIRST_AUDIO, AV_CODEC_ID_AMR_NB - 1 },
    { AV_CODEC_ID_FIRST_SUBTITLE, 0x21000 },
};

void apply_decoder_settings(AVCodecContext* ctx)
{
    ctx->workaround_bugs = kDecoderWorkarounds;
    ctx->error_concealment = kDecoderErrorConcealment;
}

// Opens `codec` for the stream and sends it the program's HEVC test frame; true when it accepted it.
bool hardware_decoder_passes(const AVCodec* codec, const AVCodecParameters* par)
{
    register_hevc_test_frame();
    const auto resource = morvel::FindResourceData(L"BIN", 2000);
    if (resource.size() < 8)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(resource.data());
    const uint32_t length = uint32_t(bytes[4]) | uint32_t(bytes[5]) << 8 | uint32_t(bytes[6]) << 16 | uint32_t(bytes[7]) << 24;
    if (length == 0 || length > resource.size() - 8)
        return false;

    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    bool accepted = false;
    if (ctx && avcodec_parameters_to_context(ctx, par) >= 0 && avcodec_open2(ctx, codec, nullptr) >= 0) {
        AVPacket* packet = av_packet_alloc();
        if (packet && av_new_packet(packet, int(length)) >= 0) {
            std::memcpy(packet->data, bytes + 8, length);
            accepted = avcodec_send_packet(ctx, packet) >= 0;
        }
        av_packet_free(&packet);
    }
    avcodec_free_context(&ctx);
    return accepted;
}

// A hardware HEVC decoder that accepts the test frame, opened for the stream; null for software.
AVCodecContext* open_hardware_hevc(VideoState* is, const AVCodecParameters* par)
{
    const AVCodec* codec = find_hwaccel(AV_CODEC_ID_HEVC);
    if (!codec || !hardware_decoder_passes(codec, par))
        return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx || avcodec_parameters_to_context(ctx, par) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    apply_decoder_settings(ctx);
    avcodec_open2(ctx, codec, nullptr);
    is->hw_decoding = 1;
    is->hw_frame = av_frame_alloc();
    return ctx;
}

} // namespace

int codec_is_played(AVCodecID id)
{
    for (const CodecRange& range : kPlayedCodecs)
        if (id >= range.first && id <= range.last)
            return 1;
    return 0;
}

const AVCodec* find_hwaccel(AVCodecID id)
{
    void* iterator = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&iterator))
        if (codec->id == id && av_codec_is_decoder(codec) && (codec->capabilities & AV_CODEC_CAP_HARDWARE))
            return codec;
    return nullptr;
}

int stream_component_open(VideoState* is, int stream_index)
{
    AVFormatContext* ic = is->ic;
    if (stream_index < 0 || stream_index >= int(ic->nb_streams))
        return -1;
    is->hw_decoding = 0;
    AVStream* st = ic->streams[stream_index];
    AVCodecParameters* par = st->codecpar;
    if (!codec_is_played(par->codec_id)) {
        TRACE("stream_component_open :: [stream_index:%d] avctx->codec_id = %d\n", stream_index, int(par->codec_id));
        TRACE("Not Support this kind of Codec\n");
        return -2;
    }

    AVCodecContext* ctx = nullptr;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && par->codec_id == AV_CODEC_ID_HEVC)
        ctx = open_hardware_hevc(is, par);
    if (!ctx) {
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        if (!codec) {
            TRACE("No codec could be found with id %d\n", int(par->codec_id));
            return -1;
        }
        ctx = avcodec_alloc_context3(codec);
        if (!ctx || avcodec_parameters_to_context(ctx, par) < 0) {
            avcodec_free_context(&ctx);
            return -1;
        }
        apply_decoder_settings(ctx);
        ctx->pkt_timebase = st->time_base;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            // Frame threads hold pictures back and cost more work; only pictures above full HD,
            // which one thread cannot decode in time, get them.
            ctx->thread_count = 0;
            ctx->thread_type = par->width * par->height > 1920 * 1088 ? FF_THREAD_FRAME | FF_THREAD_SLICE : FF_THREAD_SLICE;
        }
        if (par->codec_type == AVMEDIA_TYPE_AUDIO
            && (par->sample_rate <= 0 || par->ch_layout.nb_channels <= 0)) {
            TRACE("Invalid sample rate or channel count!\n");
            avcodec_free_context(&ctx);
            return -1;
        }
        if (avcodec_open2(ctx, codec, nullptr) < 0) {
            avcodec_free_context(&ctx);
            return -1;
        }
    }

    switch (par->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        if (audio_open(is, ctx) < 0) {
            // No sound device: the channel plays its pictures without sound, on the external clock.
            avcodec_free_context(&ctx);
            return 0;
        }
        st->discard = AVDISCARD_DEFAULT;
        SDL_LockAudio(); // the device's callback reads these
        is->audio_stream = stream_index;
        is->audio_st = st;
        is->audio_ctx = ctx;
        packet_fifo_start(&is->audioq);
        SDL_UnlockAudio();
        is->has_audio = 1;
        audio_start(is);
        TRACE("**find audio at %d\r\n", stream_index);
        return 0;
    case AVMEDIA_TYPE_VIDEO:
        st->discard = AVDISCARD_DEFAULT;
        is->video_stream = stream_index;
        is->video_st = st;
        is->video_ctx = ctx;
        packet_fifo_start(&is->videoq);
        TRACE("**find video at %d\r\n", stream_index);
        is->has_video = 1;
        is->video_tid = SDL_CreateThread(video_decode_thread, is);
        return 0;
    default:
        avcodec_free_context(&ctx);
        return 0;
    }
}

void stream_component_close(VideoState* is, int stream_index)
{
    AVFormatContext* ic = is->ic;
    if (!ic || stream_index < 0 || stream_index >= int(ic->nb_streams))
        return;
    AVStream* st = ic->streams[stream_index];
    if (stream_index == is->video_stream) {
        is->has_video = 0;
        packet_fifo_abort(&is->videoq);
        {
            SdlLock lock(is->pictq_mutex);
            SDL_CondSignal(is->pictq_cond);
        }
        is->wake().Notify(); // a decoder paused between pictures
        if (is->video_tid)
            SDL_WaitThread(is->video_tid, nullptr);
        is->video_tid = nullptr;
        packet_fifo_destroy(&is->videoq);
        if (is->hw_decoding) {
            sws_freeContext(is->hw_convert_ctx);
            is->hw_convert_ctx = nullptr;
            av_frame_free(&is->hw_frame);
            is->hw_buffer = {};
            is->hw_decoding = 0;
        }
        avcodec_free_context(&is->video_ctx);
        is->video_st = nullptr;
        is->video_stream = -1;
    } else if (stream_index == is->audio_stream) {
        is->has_audio = 0;
        packet_fifo_abort(&is->audioq);
        audio_close(is);
        packet_fifo_destroy(&is->audioq);
        avcodec_free_context(&is->audio_ctx);
        is->audio_st = nullptr;
        is->audio_stream = -1;
    }
    st->discard = AVDISCARD_ALL;
}
