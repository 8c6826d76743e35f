// The recorder's file: opened with its streams and compressor before the threads start, written
// by the writer thread, finished when the thread releases it.
#include "FcapState.h"

#include "core/Format.h"
#include "core/Trace.h"

#include <chrono>
#include <cstring>
#include <span>
#include <vector>

namespace {

// Clearing the pointer lets fcap_close_writer run on a partly opened file and run again later.
template <typename T>
void Release(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// The first character sits in the lowest byte, so the code is read from the low end up.
std::wstring FourCCText(DWORD code)
{
    std::wstring text;
    for (int shift = 0; shift < 32; shift += 8)
        text.push_back(wchar_t(code >> shift & 0xFF));
    return text;
}

// Records the error, closes whatever is open so far and returns -1, so that each failing step of
// fcap_open_writer can leave in one statement.
int Fail(fcap_state& state, HRESULT error, const std::wstring& reason)
{
    fcap_set_error(state, error, reason);
    fcap_close_writer(state);
    return -1;
}

// Takes the oldest frame out of the ring, or nothing after `wait` without one.
std::optional<fcap_frame> TakeFrame(fcap_state& state, std::chrono::milliseconds wait)
{
    std::unique_lock lock(state.ring_lock);
    if (!state.count)
        state.frame_ready.wait_for(lock, wait, [&] { return state.count > 0; });
    // The wait can also end by its time limit, so the count is tested again.
    if (!state.count)
        return std::nullopt;
    fcap_frame frame = std::move(state.ring[size_t(state.read_index)]);
    // Resetting the slot keeps no picture memory in the ring once the frame has left.
    state.ring[size_t(state.read_index)] = {};
    state.read_index = (state.read_index + 1) % FCAP_RING_SLOTS;
    --state.count;
    // Unlocking before the signal lets the woken capture thread take the lock at once.
    lock.unlock();
    state.slot_freed.notify_all();
    return frame;
}

// Rows of a device-independent bitmap start on 4-byte boundaries; composed pictures are packed.
size_t DibStride(int width)
{
    // A width of 638 gives 1914 bytes, rounded up to 1916; 640 gives 1920, which stays as it is.
    return (size_t(width) * 3 + 3) & ~size_t(3);
}

// The picture as the compressor takes it: its rows copied into `dib` at the DIB's stride when
// they are not already there. Empty when the picture is smaller than its size says.
std::span<const uint8_t> DibPicture(const ComposedPicture& picture, std::vector<uint8_t>& dib)
{
    const size_t row = size_t(picture.width) * 3;
    const size_t stride = DibStride(picture.width);
    const size_t height = size_t(picture.height);
    if (picture.pixels.size() < row * height)
        return {};
    // No copy is needed here, so the result points into the picture itself and is valid only as
    // long as the picture.
    if (stride == row)
        return { picture.pixels.data(), row * height };
    // The buffer is kept from frame to frame, so the next padded picture overwrites this result.
    // The padding bytes stay the zeros that resize put there.
    dib.resize(stride * height);
    for (size_t y = 0; y < height; ++y)
        std::memcpy(dib.data() + y * stride, picture.pixels.data() + y * row, row);
    return dib;
}

bool CaptureEnded(fcap_state& state)
{
    std::lock_guard lock(state.done_lock);
    return state.capture_done;
}

} // namespace

int fcap_open_writer(fcap_state& state)
{
    if (state.width <= 0 || state.height <= 0)
        return Fail(state, AVIERR_BADFORMAT, L"no picture size");
    // The list is filled by fcap_enum_codecs, which therefore has to run before the writer is
    // opened.
    if (state.codecs.empty())
        return Fail(state, AVIERR_NOCOMPRESSOR, L"no compressor installed");
    if (VideoForWindowsVersion() <= 0x0109FFFF)
        return Fail(state, AVIERR_UNSUPPORTED, L"Video for Windows too old");

    AVIFileInit();
    HRESULT result = AVIFileOpenW(&state.file, state.path.c_str(), OF_WRITE | OF_CREATE, nullptr);
    if (result != AVIERR_OK)
        return Fail(state, result, L"can't create " + state.path);

    AVISTREAMINFOW info {};
    info.fccType = streamtypeVIDEO;
    // Rate over scale is frames per second, so one stream position is one frame.
    info.dwScale = 1;
    info.dwRate = DWORD(state.frame_rate);
    info.dwSuggestedBufferSize = DWORD(DibStride(state.width) * size_t(state.height));
    info.rcFrame = { 0, 0, state.width, state.height };
    if ((result = AVIFileCreateStreamW(state.file, &state.video, &info)) != AVIERR_OK)
        return Fail(state, result, L"can't create the video stream");

    AVICOMPRESSOPTIONS options {};
    options.fccType = streamtypeVIDEO;
    options.fccHandler = state.handler;
    options.dwKeyFrameEvery = DWORD(state.key_frame_interval);
    options.dwQuality = state.quality;
    options.dwFlags = AVICOMPRESSF_KEYFRAMES | AVICOMPRESSF_VALID;
    AVICOMPRESSOPTIONS* optionList[] = { &options };
    // The compressed stream wraps the plain one: pictures are written to `compressed`, and the
    // results land in `video`.
    result = AVIMakeCompressedStream(&state.compressed, state.video, &options, nullptr);
    // Called before the result is tested, so the options are released on failure too.
    AVISaveOptionsFree(1, optionList);
    if (result != AVIERR_OK)
        return Fail(state, result, L"no compressor for " + FourCCText(state.handler));

    // Composed rows run top first: a negative height says so.
    BITMAPINFOHEADER format {};
    format.biSize = sizeof format;
    format.biWidth = state.width;
    format.biHeight = -state.height;
    format.biPlanes = 1;
    format.biBitCount = 24;
    format.biCompression = BI_RGB;
    format.biSizeImage = DWORD(DibStride(state.width) * size_t(state.height));
    // The format must be set before the first picture is written, and it is here that the
    // compressor can turn down the picture size.
    if ((result = AVIStreamSetFormat(state.compressed, 0, &format, sizeof format)) != AVIERR_OK)
        return Fail(state, result,
            morvel::FormatString(L"the compressor %s refuses pictures of %d x %d", FourCCText(state.handler).c_str(), state.width,
                state.height));

    if (state.audio_on) {
        state.audio_buffers = 0;
        WAVEFORMATEX source;
        std::memcpy(&source, state.source_format.data(), sizeof source);
        AVISTREAMINFOW audio {};
        audio.fccType = streamtypeAUDIO;
        // Rate over scale gives blocks per second: 22050 / 2 = 11025 for 16-bit mono at 11025 Hz.
        audio.dwScale = source.nBlockAlign;
        audio.dwRate = source.nAvgBytesPerSec;
        audio.dwSampleSize = source.nBlockAlign;
        std::wcsncpy(audio.szName, L"Audio Stream", std::size(audio.szName) - 1);
        if ((result = AVIFileCreateStreamW(state.file, &state.audio, &audio)) != AVIERR_OK
            || (result = AVIStreamSetFormat(state.audio, 0, &source, sizeof source)) != AVIERR_OK)
            return Fail(state, result, L"can't create the audio stream");
    }
    return 0;
}

// Releases the streams before the file they belong to, and the compressed stream before the one it
// writes into. Streams that were never opened are null and skipped.
void fcap_close_writer(fcap_state& state)
{
    Release(state.audio);
    Release(state.compressed);
    Release(state.video);
    Release(state.file);
    AVIFileExit();
}

void fcap_writer_thread(fcap_state& state)
{
    std::vector<uint8_t> dib;
    bool failed = false;
    // After the recording ends the ring is drained: every captured frame reaches the file.
    for (;;) {
        std::optional<fcap_frame> frame = TakeFrame(state, std::chrono::milliseconds(20));
        if (!frame) {
            // An empty ring is not enough to stop, nor is a cleared `recording`: the capture
            // thread may still be busy with its last picture.
            if (!state.recording && CaptureEnded(state))
                break;
            continue;
        }
        // After a failure frames are still taken out, and dropped, so the capture thread doesn't
        // wait on a full ring.
        if (failed)
            continue;
        LONG written = 0;
        const std::span<const uint8_t> picture = DibPicture(frame->picture, dib);
        // The frame index is the stream position, so indices skipped by the capture thread stay
        // gaps in the stream. The cast is there because AVIStreamWrite takes a pointer to
        // non-const data.
        const HRESULT result = picture.empty() ? AVIERR_BADSIZE
                                               : AVIStreamWrite(state.compressed, LONG(frame->index), 1,
                                                     const_cast<uint8_t*>(picture.data()), LONG(picture.size()), 0, nullptr, &written);
        if (result != AVIERR_OK) {
            fcap_set_error(state, result, morvel::FormatString(L"writing frame %lld failed", static_cast<long long>(frame->index)));
            failed = true;
            // Ends the capture loop as well; this loop then leaves by its usual exit and closes
            // the file.
            state.recording = false;
            continue;
        }
        state.bytes_written += written;
        const int frames = ++state.frames_written;
        state.last_index = frame->index;
        const double time = frame->time;
        // The first frame has time 0 and would divide by zero. At 2 seconds, index 60 with 50
        // frames written gives 30 by index and 25 written.
        if (time > 0) {
            state.fps_by_index = double(frame->index) / time;
            state.fps_written = frames / time;
        }
        // Runs on the writer thread, so a slow callback delays writing while the ring's three
        // slots fill up.
        if (state.callback)
            state.callback(frames, state.bytes_written, state.fps_written, time, state.user);
    }
    fcap_check_audio_buffers();
    // The file is closed before writer_done is set, so whoever waits for that flag finds the file
    // finished.
    fcap_close_writer(state);
    {
        std::lock_guard lock(state.done_lock);
        state.writer_done = true;
    }
    state.done.notify_all();
}
