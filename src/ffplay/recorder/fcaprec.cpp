/*
 * Controls the recorder's life cycle and settings around the single state in g_fcap, which
 * fcap_init creates and fcap_uninit frees. Starting opens the writer, resets the ring and counters
 * and launches the capture and writer threads; stopping lowers the recording flag, wakes both and
 * joins them once their done flags are up. Settings can change only between recordings, after both
 * threads have ended. The lists handed out point into the state or into constant tables, so those
 * from the state do not outlive fcap_uninit. Audio buffers are kept in a separate list with a
 * counter in the state.
 */
#include "fcaprec.h"

#include "FcapState.h"
#include "fcapAudioBuffer.h"

#include "core/Trace.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>

std::unique_ptr<fcap_state> g_fcap;

namespace {

constexpr fcap_sample_format kSampleFormats[] = {
    { 1, 8, 1, 11025, L"11.025 kHz, mono, 8-bit" },
    { 4, 16, 1, 11025, L"11.025 kHz, mono, 16-bit" },
    { 2, 8, 2, 11025, L"11.025 kHz, stereo, 8-bit" },
    { 8, 16, 2, 11025, L"11.025 kHz, stereo, 16-bit" },
    { 16, 8, 1, 22050, L"22.05 kHz, mono, 8-bit" },
    { 64, 16, 1, 22050, L"22.05 kHz, mono, 16-bit" },
    { 32, 8, 2, 22050, L"22.05 kHz, stereo, 8-bit" },
    { 128, 16, 2, 22050, L"22.05 kHz, stereo, 16-bit" },
    { 256, 8, 1, 44100, L"44.1 kHz, mono, 8-bit" },
    { 1024, 16, 1, 44100, L"44.1 kHz, mono, 16-bit" },
    { 512, 8, 2, 44100, L"44.1 kHz, stereo, 8-bit" },
    { 2048, 16, 2, 44100, L"44.1 kHz, stereo, 16-bit" },
};

// The row order is part of the interface: QualityRow and fcap_set_settings translate between these
// rows and the VfW values and must change with them.
constexpr fcap_quality kQualities[] = { { 10000, L"High" }, { 6000, L"Mid" }, { 2000, L"Low" } };

// Kept outside the state, so fcap_uninit has to clear it separately.
std::vector<std::unique_ptr<fcapAudioBuffer>> g_audio_buffers;

bool ThreadsRunning(fcap_state& state)
{
    // Both flags are read under one lock. They, not the recording flag, tell whether threads are
    // still at work, since a lowered recording flag only asks them to end.
    std::lock_guard lock(state.done_lock);
    return !state.capture_done || !state.writer_done;
}

// Joins threads that have ended; false while one still runs.
bool ReapThreads(fcap_state& state)
{
    if (ThreadsRunning(state))
        return false;
    // A thread that was never started or has already been joined is not joinable, so calling this
    // repeatedly does no harm.
    if (state.capture_thread.joinable())
        state.capture_thread.join();
    if (state.writer_thread.joinable())
        state.writer_thread.join();
    return true;
}

bool WaitFor(fcap_state& state, bool fcap_state::*flag, std::chrono::milliseconds limit)
{
    std::unique_lock lock(state.done_lock);
    // The flag is tested before the first wait, so a thread that finished earlier is noticed at
    // once. On a timeout the result is the flag's value at that moment.
    return state.done.wait_for(lock, limit, [&] { return state.*flag; });
}

int QualityRow(DWORD quality)
{
    return quality == 10000 ? 0 : quality == 6000 ? 1 : 2;
}

} // namespace

// Code and text change under one lock, so fcap_get_last_error reads a matching pair even while a
// recording is under way.
void fcap_set_error(fcap_state& state, HRESULT error, const std::wstring& reason)
{
    TRACE_ERR_AT("fcap", L"%s (0x%08X)\n", reason.c_str(), unsigned(error));
    std::lock_guard lock(state.error_lock);
    state.last_error = error;
    state.last_error_text = reason;
}

int fcap_init()
{
    if (g_fcap)
        return 0;
    // The state is published only after both setup calls, so g_fcap never refers to a half-filled
    // one.
    auto state = std::make_unique<fcap_state>();
    fcap_enum_codecs(*state);
    fcap_setup_audio_format(*state);
    g_fcap = std::move(state);
    return 0;
}

int fcap_uninit()
{
    if (!g_fcap)
        return 0;
    // Answers -1 even when the stop succeeds, and keeps the state; a further call frees it.
    if (g_fcap->recording) {
        fcap_stop();
        return -1;
    }
    if (!ReapThreads(*g_fcap))
        return -1;
    g_audio_buffers.clear();
    g_fcap.reset();
    return 0;
}

int fcap_start()
{
    if (!g_fcap)
        return -1;
    fcap_state& state = *g_fcap;
    // A recording ended by fcap_request_stop may have left finished threads unjoined. They are
    // joined here because assigning to a joinable std::thread would terminate the program.
    if (!ReapThreads(state) || state.recording)
        return -1;
    fcap_set_error(state, AVIERR_OK, L"");
    // Done on the caller's thread before either thread exists, so a failure leaves nothing to
    // stop.
    if (fcap_open_writer(state) != 0)
        return -1;

    {
        // Drops pictures left from the previous recording, which would otherwise still count as
        // waiting.
        std::lock_guard lock(state.ring_lock);
        for (fcap_frame& frame : state.ring)
            frame = {};
        state.read_index = state.count = 0;
    }
    state.frames_written = 0;
    state.bytes_written = 0;
    state.last_index = -1;
    state.fps_by_index = state.fps_written = 0;
    {
        std::lock_guard lock(state.done_lock);
        // Lowered before the threads start. Set afterwards, this could overwrite the flag of a
        // thread that had already ended, and fcap_stop would then never see it finish.
        state.capture_done = state.writer_done = false;
    }
    // Raised before the threads start, so neither can find the false left by the last stop.
    state.recording = true;
    state.capture_thread = std::thread(fcap_capture_thread, std::ref(state));
    state.writer_thread = std::thread(fcap_writer_thread, std::ref(state));
    return 0;
}

int fcap_stop()
{
    if (!g_fcap)
        return -1;
    fcap_state& state = *g_fcap;
    state.recording = false;
    // The flag alone does not wake a thread blocked on a condition, so both conditions are
    // notified.
    state.frame_ready.notify_all();
    state.slot_freed.notify_all();
    // The waits follow each other, so this can take about two seconds. If either thread is still
    // running afterwards, neither is joined and a later call tries again.
    WaitFor(state, &fcap_state::writer_done, std::chrono::milliseconds(1000));
    WaitFor(state, &fcap_state::capture_done, std::chrono::milliseconds(1000));
    return ReapThreads(state) ? 0 : -1;
}

// Returns without waiting; the threads stay unjoined until fcap_stop, fcap_start or fcap_uninit
// reaps them.
int fcap_request_stop()
{
    if (!g_fcap)
        return -1;
    g_fcap->recording = false;
    g_fcap->frame_ready.notify_all();
    return 0;
}

int fcap_is_recording()
{
    return g_fcap && g_fcap->recording ? 1 : 0;
}

int fcap_get_settings(fcap_settings* settings)
{
    if (!g_fcap || !settings)
        return -1;
    const fcap_state& state = *g_fcap;
    *settings = {};
    settings->codec = state.codec;
    settings->audio_format_tag = state.audio_format_tag;
    settings->sample_format = state.sample_format;
    settings->width = state.width;
    settings->height = state.height;
    settings->quality = QualityRow(state.quality);
    settings->frame_rate = state.frame_rate;
    // Copies at most 259 characters; the zeroed structure supplies the terminator when the path is
    // cut.
    std::wcsncpy(settings->path, state.path.c_str(), FCAP_MAX_PATH - 1);
    return 0;
}

int fcap_set_settings(const fcap_settings* settings)
{
    if (!g_fcap || !settings)
        return -1;
    fcap_state& state = *g_fcap;
    const auto refuse = [](const wchar_t* why) {
        TRACE_ERR_AT("fcap_set_settings", L"%s\n", why);
        return -1;
    };
    // Also refuses after a stop request while a thread is still finishing.
    if (state.recording || ThreadsRunning(state))
        return refuse(L"recording");
    if (settings->frame_rate < FCAP_MIN_FRAME_RATE || settings->frame_rate > FCAP_MAX_FRAME_RATE)
        return refuse(L"frame rate out of range");
    const fcap_sample_format* format = fcap_find_sample_format(settings->sample_format);
    if (!format)
        return refuse(L"unknown sample format");
    if (state.codecs.empty())
        return refuse(L"no compressor installed");
    // The search is bounded by the array, so a length of 260 means that no terminator was found.
    // The longest accepted path has 259 characters.
    const size_t pathLength = size_t(std::find(settings->path, settings->path + FCAP_MAX_PATH, L'\0') - settings->path);
    if (pathLength == FCAP_MAX_PATH)
        return refuse(L"path too long");

    // codec keeps the requested code, while handler gets the listed one or, when it is not listed,
    // the first entry. The earlier check for an empty list makes front() valid.
    state.codec = settings->codec;
    const auto match = std::find_if(state.codecs.begin(), state.codecs.end(),
        [&](const fcap_codec_name& entry) { return entry.handler == settings->codec; });
    state.handler = match != state.codecs.end() ? match->handler : state.codecs.front().handler;
    state.frame_rate = settings->frame_rate;
    state.key_frame_interval = 3 * settings->frame_rate;
    // Whole milliseconds, rounded down: 30 frames per second give 33 ms, with a key frame every 90
    // frames. The accepted range rules out a division by zero and keeps the period at 1 ms or
    // more.
    state.frame_period = 1000 / settings->frame_rate;
    state.quality = settings->quality == 0 ? 10000 : settings->quality == 1 ? 6000 : 2000;
    state.audio_format_tag = settings->audio_format_tag;
    state.sample_format = format->key;
    state.bits = format->bits;
    state.channels = format->channels;
    state.sample_rate = format->rate;
    state.width = settings->width;
    state.height = settings->height;
    state.path.assign(settings->path, pathLength);
    fcap_setup_audio_format(state);
    return 0;
}

void fcap_set_callback(fcap_progress_callback callback, void* user)
{
    if (!g_fcap)
        return;
    g_fcap->callback = callback;
    g_fcap->user = user;
}

void fcap_set_composition(int channels, int two_channel_layout)
{
    if (!g_fcap)
        return;
    g_fcap->compose_channels = channels;
    g_fcap->two_channel_layout = two_channel_layout;
}

void fcap_set_picture_source(fcap_picture_source source)
{
    if (g_fcap)
        g_fcap->source = std::move(source);
}

HRESULT fcap_get_last_error(WCHAR* reason, int capacity)
{
    if (!g_fcap)
        return AVIERR_ERROR;
    std::lock_guard lock(g_fcap->error_lock);
    if (reason && capacity > 0) {
        // wcsncpy leaves a cut text unterminated, so the last element is set explicitly. With a
        // capacity of 1 the caller gets an empty string.
        std::wcsncpy(reason, g_fcap->last_error_text.c_str(), size_t(capacity) - 1);
        reason[capacity - 1] = 0;
    }
    return g_fcap->last_error;
}

int fcap_get_codec_list(const fcap_codec_name** entries)
{
    if (!g_fcap)
        return 0;
    if (entries)
        *entries = g_fcap->codecs.data();
    return int(g_fcap->codecs.size());
}

int fcap_get_audio_list(const fcap_audio_name** entries)
{
    if (!g_fcap)
        return 0;
    if (entries)
        *entries = g_fcap->audio_formats.data();
    return int(g_fcap->audio_formats.size());
}

int fcap_get_sample_formats(const fcap_sample_format** entries)
{
    if (entries)
        *entries = kSampleFormats;
    return int(std::size(kSampleFormats));
}

int fcap_get_quality_list(const fcap_quality** entries)
{
    if (entries)
        *entries = kQualities;
    return int(std::size(kQualities));
}

const fcap_sample_format* fcap_find_sample_format(DWORD key)
{
    for (const fcap_sample_format& format : kSampleFormats)
        if (format.key == key)
            return &format;
    return nullptr;
}

int fcap_find_audio_tag(WORD tag)
{
    if (!g_fcap)
        return -1;
    const auto& list = g_fcap->audio_formats;
    const auto found = std::find_if(list.begin(), list.end(), [&](const fcap_audio_name& entry) { return entry.tag == tag; });
    return found == list.end() ? -1 : int(found - list.begin());
}

int fcap_add_audio_buffer()
{
    // Needs a complete source format; after fcap_free_audio_formats has emptied it, no buffer can
    // be added.
    if (!g_fcap || g_fcap->source_format.size() < sizeof(WAVEFORMATEX))
        return -1;
    WAVEFORMATEX source;
    std::memcpy(&source, g_fcap->source_format.data(), sizeof source);
    // A block align of 4, as in 16-bit stereo, gives 4000 bytes.
    auto buffer = std::make_unique<fcapAudioBuffer>(size_t(source.nBlockAlign) * 1000);
    if (!buffer->GetBuffer())
        return -1;
    g_audio_buffers.push_back(std::move(buffer));
    ++g_fcap->audio_buffers;
    return 0;
}

int fcap_reset_audio_buffers()
{
    if (g_fcap)
        g_fcap->audio_buffers = 0;
    // The list is emptied even without a recorder, and the answer is 1 in both cases.
    g_audio_buffers.clear();
    return 1;
}

void fcap_check_audio_buffers()
{
    if (g_fcap && g_fcap->audio_buffers != 0)
        TRACE(L"Still %d buffers in waveIn queue!", g_fcap->audio_buffers.load());
}

void fcap_free_audio_formats()
{
    if (!g_fcap)
        return;
    g_fcap->source_format.clear();
    g_fcap->target_format.clear();
}

void fcap_enum_audio_formats()
{
    if (g_fcap && !g_fcap->recording)
        fcap_enum_audio(*g_fcap);
}
