// The AVI recorder: records what the player shows into an AVI file. A capture thread takes the
// channels' current pictures joined into one 24-bit picture about every frame period (which
// consumes them: they are never displayed), and a writer thread compresses them with a compressor
// of the video compression manager into the file's video stream; an audio stream can be declared
// beside it, which nothing fills.
//
// One recorder per process. Every operation but the progress callback runs on the caller's thread;
// the callback runs on the writer thread. Operations answer 0 on success and -1 otherwise.
#pragma once

#include "ChannelComposer.h"

#include "core/WinTypes.h"

#include <functional>
#include <optional>

constexpr int FCAP_MAX_PATH = 260;
constexpr int FCAP_MAX_LIST = 50;
constexpr int FCAP_MIN_FRAME_RATE = 1;
constexpr int FCAP_MAX_FRAME_RATE = 1000;

// The settings exchanged with the caller.
struct fcap_settings {
    DWORD codec;            // four-character code of the compressor
    WORD audio_format_tag;  // target format tag of the audio stream
    DWORD sample_format;    // key into the sample-format table
    int width;              // of the composed picture
    int height;
    int quality;            // row of the quality table: 0 high, 1 middle, 2 (or any other) low
    int frame_rate;         // 1 to 1000 frames per second
    WCHAR path[FCAP_MAX_PATH]; // zero-terminated
};

struct fcap_codec_name {
    DWORD handler;
    WCHAR name[128];
};

struct fcap_audio_name {
    WORD tag;
    WCHAR name[100];
};

struct fcap_sample_format {
    DWORD key; // the waveIn format capability bit
    int bits;
    int channels;
    int rate;
    const wchar_t* name;
};

struct fcap_quality {
    int quality; // VfW quality, 0 to 10000
    const wchar_t* name;
};

// Called after every written frame with the frames and bytes written so far, the frames written
// per second of recorded time and the frame's time in seconds.
using fcap_progress_callback = void (*)(int frames, int64_t bytes, double fps, double time, void* user);

// Where pictures come from: by default the channels' composition; tests and benchmarks feed
// their own. `time` receives the picture's presentation time in seconds.
using fcap_picture_source = std::function<std::optional<ComposedPicture>(double* time)>;

int fcap_init();
// -1 while recording (the recording is stopped first) or while a thread still runs.
int fcap_uninit();
// Opens the file and the compressor, then starts the capture and writer threads; -1 with nothing
// left running when any of it fails (fcap_get_last_error tells why).
int fcap_start();
// Ends the recording and waits up to a second for each thread; -1 when one still runs (call again).
int fcap_stop();
int fcap_request_stop();
int fcap_is_recording();

int fcap_get_settings(fcap_settings* settings);
// -1, with nothing changed, for a rate outside 1 to 1000, an unknown sample-format key, an empty
// compressor list, a path without its terminator or a recording under way.
int fcap_set_settings(const fcap_settings* settings);
void fcap_set_callback(fcap_progress_callback callback, void* user);
// How many channels are composed (1, 2 or 4) and how two lie (1 side by side, 0 one above the
// other); the engine's composition settings until set.
void fcap_set_composition(int channels, int two_channel_layout);
void fcap_set_picture_source(fcap_picture_source source);

// The result of the last failed start or write (AVIERR_OK when none) and its reason.
HRESULT fcap_get_last_error(WCHAR* reason, int capacity);

int fcap_get_codec_list(const fcap_codec_name** entries);
int fcap_get_audio_list(const fcap_audio_name** entries);
int fcap_get_sample_formats(const fcap_sample_format** entries);
int fcap_get_quality_list(const fcap_quality** entries);
// The description of the compressor (128 characters with the terminator); -1 when it can't be opened.
int fcap_get_codec_name(WCHAR* destination, DWORD handler);
const fcap_sample_format* fcap_find_sample_format(DWORD key);
int fcap_find_audio_tag(WORD tag);

// Audio buffers, which nothing fills: each holds the source format's block align x 1000 bytes.
int fcap_add_audio_buffer();
int fcap_reset_audio_buffers();
void fcap_check_audio_buffers();
// Frees the two audio formats (size 0 afterwards) and lists the audio formats again.
void fcap_free_audio_formats();
void fcap_enum_audio_formats();
