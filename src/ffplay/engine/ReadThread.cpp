// Opening and closing a channel, and its read thread: demultiplexing into the packet queues,
// seeking, and the end of the file.
#include "EngineInternal.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxQueueBytes = 0xF00000;
constexpr int kAudioQueueFullBytes = 0x50000;
constexpr int kVideoQueueFullPackets = 25;
// A reader waiting for room reads on once a queue is down to these.
constexpr int kAudioQueueRefillBytes = kAudioQueueFullBytes * 3 / 4;
constexpr int kVideoQueueRefillPackets = kVideoQueueFullPackets - 5;
// At the end of the file the sound stops this long before the file's duration.
constexpr int64_t kSoundStopBeforeEnd = 200000; // microseconds
// The longest sleep of the end-of-file pass: what it watches wakes it; this is only a safety net.
constexpr double kEndOfFileLongestWait = 0.1;

void trace_ffmpeg_error(int line, int error)
{
    char text[1024];
    av_strerror(error, text, sizeof text);
    TRACE("[%d] %hs\r\n", line, text);
}

// The file name with the folder in front when it is relative; the process's directory stays put.
std::string full_path(const char* filename, const wchar_t* folder)
{
    std::wstring name = morvel::Utf8ToWide(filename);
    if (folder && *folder && !morvel::IsAbsolutePath(name))
        name = morvel::JoinPath(folder, name);
    return morvel::NativePath(name);
}

bool queues_full(const VideoState* is)
{
    if (is->audioq.byte_size + is->videoq.byte_size > kMaxQueueBytes)
        return true;
    const bool audioFull = is->audio_stream < 0 || is->audioq.byte_size > kAudioQueueFullBytes;
    const bool videoFull = is->video_stream < 0 || is->videoq.packet_count > kVideoQueueFullPackets;
    return audioFull && videoFull;
}

// With both queues full the thread sleeps until a decoder makes room, or a seek, pause or abort comes;
// true when it slept.
bool wait_for_room(VideoState* is)
{
    const uint64_t seen = is->wake().Seen();
    is->videoq.room_wanted = true;
    is->audioq.room_wanted = true;
    if (!queues_full(is) || is->seek_req || is->abort_request || is->paused != is->last_paused)
        return false;
    is->wake().Wait(seen);
    return true;
}

void perform_seek(VideoState* is)
{
    AVFormatContext* ic = is->ic;
    int64_t position = is->seek_pos;
    if (ic->duration > 0)
        position = std::min(position, ic->duration);
    int64_t target = position;
    if (is->video_st)
        target = av_rescale_q(position, AV_TIME_BASE_Q, is->video_st->time_base);
    const int64_t low = target <= 2 ? 0 : target - 2;
    int result = avformat_seek_file(ic, is->video_stream, low, target, target + 2, is->seek_flags);
    TRACE("avformat_seek_file - %d, ret = %d, seek_target = %I64d\n", is->channel, result, target);
    if (result < 0) {
        TRACE("%hs: error while seeking\n", ic->url);
        end_skipping_pictures(is); // no flush follows
    } else {
        if (is->audio_stream >= 0) {
            packet_fifo_flush(&is->audioq);
            packet_fifo_put(g_flush_packet, &is->audioq);
        }
        if (is->video_stream >= 0) {
            packet_fifo_flush(&is->videoq);
            packet_fifo_put(g_flush_packet, &is->videoq);
        }
    }
    is->seek_req = 0;
    is->eof = 0;
    is->decode_while_paused = 2;
    is->wake().Notify();
    is->mark_next_video_packet = 1;
    av_read_play(ic);
}

int pictures_queued(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    return is->pictq_size;
}

bool sound_playing_to_end(const VideoState* is)
{
    return is->audio_stream > 0 && is->audio_device_open;
}

// How long the end-of-file pass may sleep: until the sound reaches its stop, at most the net.
// Everything else it watches notifies the channel's wake-up: a decoder taking a packet (the queues
// ask for that below), the video decoder drained, a picture shown, a seek, pause or abort.
double end_of_file_wait(const VideoState* is)
{
    if (!sound_playing_to_end(is))
        return kEndOfFileLongestWait;
    const double untilStop = double(is->ic->duration - kSoundStopBeforeEnd) / 1000000.0 - is->audio_clock;
    if (untilStop < 0)
        return kEndOfFileLongestWait;
    return std::clamp(untilStop / std::max(is->rate.load(), 0.1), 0.001, kEndOfFileLongestWait);
}

// One pass over the end of the file; true when the channel has ended, else it has slept until
// something changed.
bool handle_end_of_file(VideoState* is, bool& markersPut)
{
    const uint64_t seen = is->wake().Seen();
    is->videoq.room_wanted = true;
    is->audioq.room_wanted = true;
    if (!markersPut) {
        // One end marker per stream lets the decoders give up the pictures they hold back.
        if (is->video_stream >= 0)
            packet_fifo_put_empty(&is->videoq, is->video_stream);
        if (is->audio_stream >= 0 && (is->audio_ctx->codec->capabilities & AV_CODEC_CAP_DELAY))
            packet_fifo_put_empty(&is->audioq, is->audio_stream);
        markersPut = true;
    }
    if (sound_playing_to_end(is)) {
        if (is->audio_clock * 1000000.0 > double(is->ic->duration - kSoundStopBeforeEnd))
            SDL_PauseAudio(1);
        if (is->audioq.packet_count == 0) {
            SDL_PauseAudio(1);
            stream_component_close(is, is->audio_stream);
        }
    }
    // The channel ends once its last picture has left the decoder and been shown.
    if (is->videoq.byte_size != 0 || (is->has_video && !(is->video_drained && pictures_queued(is) == 0))) {
        is->wake().WaitFor(seen, end_of_file_wait(is));
        return false;
    }
    // The last pictures may have come too late for the sound and been dropped: the channel still
    // ends at its last picture.
    take_last_dropped_time(is);
    end_channel(is);
    if (is->audio_stream > 0)
        stream_component_close(is, is->audio_stream);
    if (is->video_stream > 0)
        stream_component_close(is, is->video_stream);
    if (g_channel_ended[0]) {
        post_to_main_window(WM_USER_PLAY_NEXT);
        TRACE("[%d] read_thread3 :: [ch:%d] EOF detected\n", __LINE__, is->channel);
    }
    return true;
}

int open_streams(VideoState* is)
{
    AVFormatContext* ic = is->ic;
    int wantedAudio = -1;
    int wantedVideo = -1;
    int videoSeen = 0;
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        AVStream* st = ic->streams[i];
        st->discard = AVDISCARD_ALL;
        if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && wantedAudio < 0)
            wantedAudio = int(i);
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && videoSeen++ == is->channel)
            wantedVideo = int(i);
    }
    const int videoIndex = av_find_best_stream(ic, AVMEDIA_TYPE_VIDEO, wantedVideo, -1, nullptr, 0);
    int audioIndex = -1;
    if (!is->audio_disable)
        audioIndex = av_find_best_stream(ic, AVMEDIA_TYPE_AUDIO, wantedAudio, videoIndex, nullptr, 0);
    if (audioIndex >= 0)
        if (int result = stream_component_open(is, audioIndex); result < 0)
            return result;
    if (videoIndex >= 0)
        if (int result = stream_component_open(is, videoIndex); result < 0)
            return result;
    return 0;
}

void queue_packet(VideoState* is, AVPacket* packet)
{
    if (packet->stream_index == is->audio_stream && is->rate == 1.0) {
        packet_fifo_put(packet, &is->audioq);
    } else if (packet->stream_index == is->video_stream) {
        if (is->mark_next_video_packet) {
            TRACE("==> stream = %d, video stream pkt %I64d\n", packet->stream_index, packet->dts);
            is->mark_next_video_packet = 0;
        }
        packet_fifo_put(packet, &is->videoq);
    } else {
        av_packet_unref(packet);
    }
}

} // namespace

int decode_interrupt(void* arg) { return static_cast<VideoState*>(arg)->abort_request; }

VideoState* open_video_state(const char* filename, const wchar_t* folder, int audio_disable, int channel)
{
    auto* is = new VideoState;
    is->channel = channel;
    std::strncpy(is->filename, filename, sizeof is->filename - 1);
    is->audio_disable = audio_disable;
    is->pictq_mutex = SDL_CreateMutex();
    is->pictq_cond = SDL_CreateCond();

    is->ic = avformat_alloc_context();
    is->ic->interrupt_callback = { decode_interrupt, is };
    const std::string path = full_path(filename, folder);
    if (int error = avformat_open_input(&is->ic, path.c_str(), nullptr, nullptr); error < 0) {
        trace_ffmpeg_error(__LINE__, error);
        free_video_state(is);
        return nullptr;
    }
    if (avformat_find_stream_info(is->ic, nullptr) < 0) {
        free_video_state(is);
        return nullptr;
    }
    is->duration = is->ic->duration;
    // Marked playing before the read thread starts, so that an early failure of it stays marked.
    g_channel_clock[channel] = 0;
    g_channel_ended[channel] = 0;
    is->read_tid = SDL_CreateThread(read_thread, is);
    if (!is->read_tid) {
        g_channel_ended[channel] = 1;
        free_video_state(is);
        return nullptr;
    }
    return is;
}

VideoState* FFMPOpen(const char* filename, const wchar_t* folder, int, int, int audioDisable, int channel)
{
    if (!filename || channel < 0 || channel >= kChannels)
        return nullptr;
    VideoState* is = open_video_state(filename, folder, audioDisable, channel);
    if (!is) {
        TRACE("[%d] FFMPOpen[%d] :: Failed to initialize VideoState : %hs\n", __LINE__, channel, filename);
        return nullptr;
    }
    g_video_states[channel] = is;
    g_playback_delay_cap = channel == 0 ? 0.1 : 0.9;
    TRACE(channel == 0 ? "FFMPOpen1 :: g_playback_delay_cap=%f, nID=%d\n" : "FFMPOpen2 :: g_playback_delay_cap=%f, nID=%d\n",
        g_playback_delay_cap.load(), channel);
    return is;
}

void end_channel(VideoState* is)
{
    is->abort_request = 1;
    g_channel_ended[is->channel] = 1;
    g_render_skipped[is->channel] = 1;
    is->ended = 1;
    is->wake().Notify();
    release_waiting_channels(is->channel);
}

int read_thread(void* arg)
{
    auto* is = static_cast<VideoState*>(arg);
    AVFormatContext* ic = is->ic;
    AVPacket* packet = av_packet_alloc();
    bool markersPut = false;
    is->eof = 0;
    is->audioq.room = &is->wake();
    is->audioq.refill_bytes = kAudioQueueRefillBytes;
    is->videoq.room = &is->wake();
    is->videoq.refill_packets = kVideoQueueRefillPackets;

    int result = open_streams(is);
    if (result >= 0) {
        is->refresh_tid = SDL_CreateThread(refresh_timer_thread, is);
        if (is->video_stream < 0 && is->audio_stream < 0) {
            TRACE("%hs: could not open codecs\n", is->filename);
            result = -1;
        }
    }

    bool ioError = false;
    while (result >= 0 && !is->abort_request) {
        if (is->seek_req) {
            perform_seek(is);
            markersPut = false;
        } else if (is->paused != is->last_paused) {
            is->last_paused = is->paused;
            if (is->last_paused)
                is->read_pause_return = av_read_pause(ic);
            else
                av_read_play(ic);
        }
        if (!avio_feof(ic->pb) && wait_for_room(is))
            continue;
        if (is->eof) {
            if (handle_end_of_file(is, markersPut))
                break;
            continue;
        }
        int error = av_read_frame(ic, packet);
        if (error < 0) {
            if (error == AVERROR_EOF || avio_feof(ic->pb))
                is->eof = 1;
            if (ic->pb && ic->pb->error) {
                ioError = true;
                break;
            }
            if (!is->eof)
                SDL_Delay(100);
            continue;
        }
        queue_packet(is, packet);
    }
    // After an I/O error the channel plays out what is queued and waits to be closed.
    for (;;) {
        const uint64_t seen = is->wake().Seen();
        if (!ioError || is->abort_request)
            break;
        is->wake().Wait(seen);
    }

    av_packet_free(&packet);
    if (is->audio_stream >= 0)
        stream_component_close(is, is->audio_stream);
    if (is->video_stream >= 0)
        stream_component_close(is, is->video_stream);
    avformat_close_input(&is->ic);
    if (result < 0) {
        // Only this channel stops; the engine's event loop serves the others and later files.
        end_channel(is);
        if (result == -2)
            post_to_main_window(WM_USER_FILE_CLOSE);
    }
    return result;
}

void free_video_state(VideoState* is)
{
    is->abort_request = 1;
    is->wake().Notify();
    if (is->read_tid)
        SDL_WaitThread(is->read_tid, nullptr);
    else if (is->ic)
        avformat_close_input(&is->ic);
    if (is->refresh_tid)
        SDL_WaitThread(is->refresh_tid, nullptr);
    // Events of the channel still queued are taken back; the one the loop may hold is finished first.
    take_back_all_engine_events(is);
    for (int wait = 0; is->events_in_flight > 0 && wait < 502; ++wait)
        SDL_Delay(10);
    if (is->events_in_flight > 0)
        TRACE("free_video_state :: [ch:%d] the event loop did not finish\n", is->channel);
    SDL_DestroyMutex(is->pictq_mutex);
    SDL_DestroyCond(is->pictq_cond);
    sws_freeContext(is->img_convert_ctx);
    delete is;
}

int FFMPClose(VideoState* is)
{
    if (!is)
        return 0;
    const int channel = is->channel;
    if (g_video_states[channel] == is)
        g_video_states[channel] = nullptr;
    release_waiting_channels(channel);
    with_renderer(channel, [](D3D9RenderImpl& renderer) {
        renderer.RemoveOverlay(1);
        renderer.Redisplay();
    });
    g_render_skipped[channel] = 1;
    g_channel_ended[channel] = 1;
    free_video_state(is);
    return 0;
}
