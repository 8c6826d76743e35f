// The recorder fed two 1920 x 1080 channels side by side (3840 x 1080) at 30 frames per second of
// presentation time, as fast as it takes them. Reported per codec at quality 6000 (row 1):
//   BM_Compose          composing the two channels' pictures into one BGR24 picture
//   BM_Encode/<code>    converting and compressing one composed picture into the file
//   BM_Record/<code>    the whole recorder, capture and writer threads: "fps" is frames written
//                       per second of wall time; 30 or more keeps up with real time.
// The channels hold a textured picture that moves a little every frame, so inter-frame codecs
// have motion to code.
#include "ColourTables.h"
#include "EngineInternal.h"
#include "FcapState.h"
#include "fcaprec.h"

#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// Size and rate of one channel. The joined picture is 2 * 1920 = 3840 wide and keeps the height of
// 1080.
constexpr int kWidth = 1920, kHeight = 1080, kRate = 30;

// Stands in for a playing channel: it publishes its own VideoState in g_video_states, where the
// composition can find it, and withdraws it on destruction. The registered pointer refers to a
// member, so the object must stay where it was built for as long as anything composes.
struct FakeChannel {
    VideoState state;
    int frame { 0 };

    explicit FakeChannel(int channel)
    {
        state.channel = channel;
        state.pictq_mutex = SDL_CreateMutex();
        state.pictq_cond = SDL_CreateCond();
        PictureSlot& slot = state.pictq[0];
        slot.width = slot.buffer_width = kWidth;
        slot.height = slot.buffer_height = kHeight;
        // The planes are laid out as 4:2:0 without row padding: 1920 * 1080 = 2,073,600 luma bytes
        // and 960 * 540 = 518,400 bytes for each chroma plane.
        slot.planes[0].resize(size_t(kWidth) * kHeight);
        slot.planes[1].resize(size_t(kWidth / 2) * (kHeight / 2));
        slot.planes[2].resize(size_t(kWidth / 2) * (kHeight / 2));
        g_video_states[channel] = &state;
    }
    ~FakeChannel()
    {
        // Unregistered before the mutex and condition go, so the table never points at a channel
        // whose lock has been destroyed.
        g_video_states[state.channel] = nullptr;
        SDL_DestroyMutex(state.pictq_mutex);
        SDL_DestroyCond(state.pictq_cond);
    }

    // The next picture: one of eight prepared ones (as a decoder would leave it), copied in.
    void Queue()
    {
        // The prepared pictures are built on the first call, so their cost falls into the first
        // picture queued and not into later ones.
        if (variants.empty())
            Prepare();
        // Slot 0 is refilled under the queue's lock. Resetting the read index to 0 and the size to
        // 1 makes it the one waiting picture, replacing any that was not taken.
        SdlLock lock(state.pictq_mutex);
        PictureSlot& slot = state.pictq[0];
        for (int plane = 0; plane < 3; ++plane)
            slot.planes[plane] = variants[size_t(frame % kVariants)][size_t(plane)];
        // The time keeps rising while the pictures repeat: frame 45 is shown at 1.5 s and uses
        // variant 45 % 8 = 5.
        slot.pts = double(frame) / kRate;
        state.pictq_rindex = 0;
        state.pictq_size = 1;
        ++frame;
    }

private:
    static constexpr int kVariants = 8;
    std::vector<std::array<std::vector<uint8_t>, 3>> variants;

    // Diagonal bands with fine texture, shifted two pixels per frame.
    void Prepare()
    {
        // Only the band term depends on k; the XORed low five bits depend on position alone and
        // stay put. For x = 10, y = 20 and k = 3 the band gives 36, the texture 330 & 31 = 10, and
        // the luma byte is 36 ^ 10 = 46.
        const size_t chroma = size_t(kWidth / 2) * (kHeight / 2);
        for (int k = 0; k < kVariants; ++k) {
            std::array<std::vector<uint8_t>, 3> planes { std::vector<uint8_t>(size_t(kWidth) * kHeight),
                std::vector<uint8_t>(chroma), std::vector<uint8_t>(chroma) };
            const int shift = 2 * k;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    planes[0][size_t(y) * kWidth + x] = uint8_t(((x + shift + y) & 0xFF) ^ ((x * 7 + y * 13) & 0x1F));
            for (int y = 0; y < kHeight / 2; ++y)
                for (int x = 0; x < kWidth / 2; ++x) {
                    // Chroma has half the luma resolution, so half the shift keeps it in step with
                    // the bands. Values stay within 96 to 159.
                    planes[1][size_t(y) * (kWidth / 2) + x] = uint8_t(96 + ((x + shift / 2) & 0x3F));
                    // This plane does not move; the offset of 40 per channel makes the two halves
                    // differ, starting at 96 for channel 0 and 136 for channel 1.
                    planes[2][size_t(y) * (kWidth / 2) + x] = uint8_t(96 + ((y + state.channel * 40) & 0x3F));
                }
            variants.push_back(std::move(planes));
        }
    }
};

// Two registered channels and the colour tables, ready to compose. The tables are built once here,
// outside every timed loop.
struct TwoChannels {
    FakeChannel front { 0 };
    FakeChannel rear { 1 };
    TwoChannels() { build_yuv_tables(); }
    std::optional<ComposedPicture> Compose(double* time)
    {
        // Both channels get a new picture before composing, so their frame counters and
        // presentation times advance together.
        front.Queue();
        rear.Queue();
        return compose_channel_pictures(time, 2, 1);
    }
};

std::filesystem::path OutputFile()
{
    return std::filesystem::temp_directory_path() / "morvel-recorder-benchmark.avi";
}

void BM_Compose(benchmark::State& state)
{
    TwoChannels channels;
    for (auto _ : state) {
        // Composing consumes the queued pictures, so each iteration needs new ones; copying
        // several megabytes into the slots is kept out of the measured time.
        state.PauseTiming();
        channels.front.Queue();
        channels.rear.Queue();
        state.ResumeTiming();
        double time = 0;
        // The result is otherwise unused; DoNotOptimize keeps the composition from being
        // discarded.
        benchmark::DoNotOptimize(compose_channel_pictures(&time, 2, 1));
    }
}

void BM_Encode(benchmark::State& state)
{
    const DWORD code = DWORD(state.range(0));
    // Opened only to find out whether the compressor exists, then closed again; the compressed
    // stream below names it by its code.
    HIC installed = ICOpen(ICTYPE_VIDEO, code, ICMODE_QUERY);
    if (!installed) {
        state.SkipWithError("encoder not installed");
        return;
    }
    ICClose(installed);
    TwoChannels channels;
    // Composed in advance so that the loop times only conversion, compression and writing. Each
    // picture takes 3840 * 1080 * 3 = 12,441,600 bytes, so the thirty hold about 373 MB.
    std::vector<ComposedPicture> pictures;
    for (int i = 0; i < 30; ++i) {
        double time = 0;
        pictures.push_back(*channels.Compose(&time));
    }
    PAVIFILE file = nullptr;
    AVIFileOpenW(&file, OutputFile().wstring().c_str(), OF_WRITE | OF_CREATE, nullptr);
    AVISTREAMINFOW info {};
    info.fccType = streamtypeVIDEO;
    // The stream rate is dwRate / dwScale, here 30 / 1 frames per second.
    info.dwScale = 1;
    info.dwRate = kRate;
    info.rcFrame = { 0, 0, 2 * kWidth, kHeight };
    PAVISTREAM video = nullptr, compressed = nullptr;
    AVIFileCreateStreamW(file, &video, &info);
    // A key frame at least every 3 * 30 = 90 frames, at quality 6000 of 10000.
    AVICOMPRESSOPTIONS options { streamtypeVIDEO, code, 3 * kRate, 6000, 0, AVICOMPRESSF_KEYFRAMES | AVICOMPRESSF_VALID,
        nullptr, 0, nullptr, 0, 0 };
    AVIMakeCompressedStream(&compressed, video, &options, nullptr);
    // The negative height declares rows stored top first, as the composed pictures have them. A
    // row of 3840 * 3 = 11,520 bytes is already a multiple of four, so the DIB layout needs no
    // padding.
    BITMAPINFOHEADER format { sizeof(BITMAPINFOHEADER), 2 * kWidth, -kHeight, 1, 24, BI_RGB, DWORD(2 * kWidth * kHeight * 3),
        0, 0, 0, 0 };
    AVIStreamSetFormat(compressed, 0, &format, sizeof format);
    LONG index = 0;
    for (auto _ : state) {
        ComposedPicture& picture = pictures[size_t(index % 30)];
        // The sample number keeps growing while the pictures repeat: sample 31 is written from
        // picture 1.
        AVIStreamWrite(compressed, index++, 1, picture.pixels.data(), LONG(picture.pixels.size()), 0, nullptr, nullptr);
    }
    // The streams are released before the file they belong to, and the file is removed only after
    // it has been closed.
    AVIStreamRelease(compressed);
    AVIStreamRelease(video);
    AVIFileRelease(file);
    std::filesystem::remove(OutputFile());
}

void BM_Record(benchmark::State& state)
{
    const DWORD code = DWORD(state.range(0));
    constexpr int kFrames = 150;
    fcap_init();
    fcap_settings settings {};
    fcap_get_settings(&settings);
    settings.codec = code;
    settings.width = 2 * kWidth;
    settings.height = kHeight;
    settings.frame_rate = kRate;
    // A row of the quality table, not a VfW quality: row 1 becomes 6000.
    settings.quality = 1;
    const std::wstring path = OutputFile().wstring();
    path.copy(settings.path, FCAP_MAX_PATH - 1);
    // wstring::copy writes no terminator, so it is added by hand.
    settings.path[path.size()] = 0;
    // A code that is not installed is still accepted and replaced by the first listed compressor.
    // Comparing the handler catches this, so no result is reported under the wrong codec.
    if (fcap_set_settings(&settings) != 0 || g_fcap->handler != code) {
        state.SkipWithError("encoder not installed");
        fcap_uninit();
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        TwoChannels channels;
        std::atomic<int> served { 0 };
        // The source hands out 150 pictures, five seconds of presentation time, then none. It
        // refers to locals of this iteration, so the recording has to end before they are
        // destroyed.
        fcap_set_picture_source([&](double* time) -> std::optional<ComposedPicture> {
            if (served >= kFrames)
                return std::nullopt;
            ++served;
            return channels.Compose(time);
        });
        fcap_start();
        // The capture thread's 200 ms start-up sleep is part of every recording; it is not
        // subtracted.
        while (g_fcap->frames_written < kFrames)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fcap_stop();
        frames += g_fcap->frames_written;
    }
    // kIsRate divides by the elapsed time: two iterations write 300 frames, so 10 s of wall time
    // would show as 30.
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    fcap_uninit();
    std::filesystem::remove(OutputFile());
}

// Packs the first character into the lowest byte, so "VP80" becomes 0x30385056. It is widened to
// the argument type of the benchmark library and narrowed back to a DWORD without loss.
constexpr int64_t Code(char a, char b, char c, char d) { return int64_t(mmioFOURCC(a, b, c, d)); }

BENCHMARK(BM_Compose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)
    ->Arg(Code('V', 'P', '8', '0'))
    ->Arg(Code('M', 'J', 'P', 'G'))
    ->Arg(Code('F', 'M', 'P', '4'))
    ->Arg(Code('X', 'V', 'I', 'D'))
    ->Arg(Code('H', '2', '6', '4'))
    ->Unit(benchmark::kMillisecond);
// The work happens on the recorder's threads, so wall time is measured instead of the calling
// thread's CPU time. The iteration count is fixed because each one is a whole recording.
BENCHMARK(BM_Record)
    ->Arg(Code('V', 'P', '8', '0'))
    ->Arg(Code('M', 'J', 'P', 'G'))
    ->Arg(Code('F', 'M', 'P', '4'))
    ->Arg(Code('X', 'V', 'I', 'D'))
    ->Arg(Code('H', '2', '6', '4'))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
