// The recorder's process-wide state record, shared by its units; callers use fcaprec.h.
#pragma once

#include "fcaprec.h"

#include "vfw/Vfw.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One composed picture on its way from the capture thread to the writer thread.
struct fcap_frame {
    ComposedPicture picture;
    int64_t index { 0 };
    float time { 0 };
    double pts { 0 };
};

constexpr int FCAP_RING_SLOTS = 3;

struct fcap_state {
    // Settings (fcap_set_settings); read by the threads only while they run, when they can't change.
    DWORD codec { mmioFOURCC('V', 'P', '8', '0') };
    DWORD handler { 0 };
    int frame_rate { 25 };
    int frame_period { 40 };
    int key_frame_interval { 75 };
    DWORD quality { 6000 };
    std::wstring path { L"c:\\unzip\\a.avi" };
    WORD audio_format_tag { WAVE_FORMAT_PCM };
    DWORD sample_format { 4 };
    int bits { 16 };
    int channels { 1 };
    int sample_rate { 11025 };
    int width { 0 };
    int height { 0 };
    int compose_channels { kComposedChannels };
    int two_channel_layout { kTwoChannelLayout };
    fcap_picture_source source;

    // Audio formats: buffers of the audio compression manager's largest format.
    bool audio_on { false };
    std::vector<uint8_t> source_format;
    std::vector<uint8_t> target_format;
    std::atomic<int> audio_buffers { 0 };

    std::vector<fcap_codec_name> codecs;
    std::vector<fcap_audio_name> audio_formats;

    // The ring: the capture thread fills, the writer empties, both under ring_lock.
    std::mutex ring_lock;
    std::condition_variable frame_ready; // a frame was put into the ring
    std::condition_variable slot_freed;  // a frame was taken out
    std::array<fcap_frame, FCAP_RING_SLOTS> ring;
    int read_index { 0 };
    int count { 0 };

    std::atomic<int> frames_written { 0 };
    std::atomic<int64_t> bytes_written { 0 };
    std::atomic<int64_t> last_index { -1 };
    std::atomic<double> fps_by_index { 0 };
    std::atomic<double> fps_written { 0 };
    fcap_progress_callback callback { nullptr };
    void* user { nullptr };

    std::atomic<bool> recording { false };
    std::atomic<bool> first_frame { false };
    int64_t last_stored { -1 }; // index of the last frame put into the ring; capture thread only

    // Threads and what they report when they end.
    std::thread capture_thread;
    std::thread writer_thread;
    std::mutex done_lock;
    std::condition_variable done;
    bool capture_done { true };
    bool writer_done { true };

    // The open file, from fcap_start until the writer thread ends.
    PAVIFILE file { nullptr };
    PAVISTREAM video { nullptr };
    PAVISTREAM compressed { nullptr };
    PAVISTREAM audio { nullptr };

    std::mutex error_lock;
    HRESULT last_error { AVIERR_OK };
    std::wstring last_error_text;
};

extern std::unique_ptr<fcap_state> g_fcap;

// Units of the recorder.
void fcap_enum_codecs(fcap_state& state);
void fcap_enum_audio(fcap_state& state);
void fcap_setup_audio_format(fcap_state& state);
int fcap_open_writer(fcap_state& state);
void fcap_close_writer(fcap_state& state);
void fcap_capture_thread(fcap_state& state);
void fcap_writer_thread(fcap_state& state);
void fcap_set_error(fcap_state& state, HRESULT error, const std::wstring& reason);
