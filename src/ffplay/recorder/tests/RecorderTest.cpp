// The recorder's settings, lists and lifecycle, and recordings of generated pictures checked by
// ffprobe, by the platform's AVI reader and by decoding them again.
#include "RecorderFixture.h"

#include "testing/MediaProbe.h"

#include "core/Trace.h"

#include <fstream>
#include <iterator>

namespace morvel::testing {
namespace {

constexpr DWORD kMJPG = mmioFOURCC('M', 'J', 'P', 'G');

// Returns one entry per position of the first video stream, so an index into the result is a frame
// number. A position without data gives an empty entry instead of being left out. A file that does
// not open, or has no video stream, gives an empty vector, which the callers catch by checking the
// size.
std::vector<std::vector<uint8_t>> ReadVideoSamples(const std::filesystem::path& path)
{
    std::vector<std::vector<uint8_t>> samples;
    PAVIFILE file = nullptr;
    if (AVIFileOpenW(&file, path.wstring().c_str(), OF_READ, nullptr) != AVIERR_OK)
        return samples;
    PAVISTREAM stream = nullptr;
    if (AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) == AVIERR_OK) {
        const LONG length = AVIStreamLength(stream);
        for (LONG n = 0; n < length; ++n) {
            // With a null buffer the first read only reports the sample's size; the second one
            // fetches the bytes into a vector of exactly that size.
            LONG bytes = 0;
            AVIStreamRead(stream, n, 1, nullptr, 0, &bytes, nullptr);
            std::vector<uint8_t> sample(static_cast<size_t>(bytes));
            // An empty vector may have a null data pointer, which would turn this read into
            // another size query. The empty sample is still stored below, since dropping it would
            // shift every later frame number.
            if (bytes)
                AVIStreamRead(stream, n, 1, sample.data(), bytes, nullptr, nullptr);
            samples.push_back(std::move(sample));
        }
        AVIStreamRelease(stream);
    }
    AVIFileRelease(file);
    return samples;
}

// The derived values follow from the defaults: 25 frames per second give a period of 1000 / 25 =
// 40 ms and a key frame every 3 x 25 = 75 frames. The quality of 1 is a row of the quality list,
// not the compressor's own value.
TEST_F(RecorderTest, StartsWithTheDefaults)
{
    fcap_settings settings {};
    ASSERT_EQ(fcap_get_settings(&settings), 0);
    EXPECT_EQ(settings.codec, mmioFOURCC('V', 'P', '8', '0'));
    EXPECT_EQ(settings.frame_rate, 25);
    EXPECT_EQ(settings.quality, 1);
    EXPECT_EQ(settings.sample_format, 4u);
    EXPECT_EQ(settings.audio_format_tag, WAVE_FORMAT_PCM);
    EXPECT_STREQ(settings.path, L"c:\\unzip\\a.avi");
    EXPECT_EQ(g_fcap->frame_period, 40);
    EXPECT_EQ(g_fcap->key_frame_interval, 75);
    EXPECT_FALSE(g_fcap->audio_on);
    EXPECT_EQ(g_fcap->source_format.size(), 50u) << "the largest format the audio compression manager knows";
}

// Checks what fcap_set_settings derives and what fcap_get_settings gives back. The period is 1000
// / rate rounded down, so 30 gives 33 and 7 gives 142; the key frame interval is three times the
// rate, so 7 gives 21.
TEST_F(RecorderTest, SettingsRoundTrip)
{
    struct Case {
        int rate;
        int qualityRow;
        DWORD sampleFormat;
        // Expected results start here; the three fields above are the input.
        int period, keyInterval;
        DWORD quality;
        // Differs from qualityRow where the input lies outside the list's rows 0 to 2: both 5 and
        // -1 come back as 2, the row with quality 2000.
        int rowBack;
        int bits, channels, sampleRate;
    };
    // The rates 1 and 1000 are the ends of the accepted range, with periods of 1000 ms and 1 ms.
    // RefusedSettingsChangeNothing tries the values just outside it, 0 and 1001.
    const Case cases[] = {
        { 30, 0, 64, 33, 90, 10000, 0, 16, 1, 22050 },
        { 25, 1, 2048, 40, 75, 6000, 1, 16, 2, 44100 },
        { 7, 2, 1, 142, 21, 2000, 2, 8, 1, 11025 },
        { 1000, 5, 512, 1, 3000, 2000, 2, 8, 2, 44100 },
        { 1, -1, 32, 1000, 3, 2000, 2, 8, 2, 22050 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        fcap_settings in = Settings(kMJPG, 320, 240, File("x.avi"));
        in.frame_rate = c.rate;
        in.quality = c.qualityRow;
        in.sample_format = c.sampleFormat;
        ASSERT_EQ(fcap_set_settings(&in), 0);
        EXPECT_EQ(g_fcap->frame_period, c.period);
        EXPECT_EQ(g_fcap->key_frame_interval, c.keyInterval);
        EXPECT_EQ(g_fcap->quality, c.quality);
        EXPECT_EQ(g_fcap->bits, c.bits);
        EXPECT_EQ(g_fcap->channels, c.channels);
        EXPECT_EQ(g_fcap->sample_rate, c.sampleRate);
        fcap_settings out {};
        fcap_get_settings(&out);
        EXPECT_EQ(out.quality, c.rowBack);
        EXPECT_EQ(out.frame_rate, c.rate);
        EXPECT_EQ(out.width, 320);
        EXPECT_EQ(out.height, 240);
        EXPECT_EQ(std::wstring(out.path), File("x.avi").wstring());
    }
}

// An unknown codec is not an error: fcap_set_settings returns 0 and stores the handler of the
// list's first entry. The second half shows that the fallback does not stick once a listed codec
// is asked for.
TEST_F(RecorderTest, ACodecWithoutAnEntryFallsBackToTheFirstCompressor)
{
    const fcap_codec_name* codecs = nullptr;
    // The list must not be empty, because codecs[0] is read below.
    ASSERT_GT(fcap_get_codec_list(&codecs), 0);
    fcap_settings settings = Settings(mmioFOURCC('N', 'O', 'N', 'E'), 64, 48, File("x.avi"));
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    EXPECT_EQ(g_fcap->handler, codecs[0].handler);
    settings.codec = kMJPG;
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    EXPECT_EQ(g_fcap->handler, kMJPG);
}

// Each case starts from settings that differ from the accepted ones in size and path and spoils a
// single field. If the recorder stored anything before it had checked everything, the width would
// read 640 or the path bad.avi afterwards.
TEST_F(RecorderTest, RefusedSettingsChangeNothing)
{
    fcap_settings good = Settings(kMJPG, 64, 48, File("good.avi"));
    ASSERT_EQ(fcap_set_settings(&good), 0);
    struct Case {
        const char* what;
        std::function<void(fcap_settings&)> spoil;
    };
    // The last case fills the whole path array, so no terminating zero is left in it. The value 3
    // has two bits set, while the sample formats accepted in these tests have one each.
    const Case cases[] = {
        { "rate 0", [](fcap_settings& s) { s.frame_rate = 0; } },
        { "negative rate", [](fcap_settings& s) { s.frame_rate = -30; } },
        { "rate above 1000", [](fcap_settings& s) { s.frame_rate = 1001; } },
        { "unknown sample format", [](fcap_settings& s) { s.sample_format = 3; } },
        { "path of 260 characters", [](fcap_settings& s) { std::fill(std::begin(s.path), std::end(s.path), L'a'); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fcap_settings bad = Settings(kMJPG, 640, 480, File("bad.avi"));
        c.spoil(bad);
        // The refusal must leave the width of 64, the path good.avi and the period of 33 ms from
        // the settings accepted before the loop.
        EXPECT_EQ(fcap_set_settings(&bad), -1);
        fcap_settings now {};
        fcap_get_settings(&now);
        EXPECT_EQ(now.width, 64);
        EXPECT_EQ(std::wstring(now.path), File("good.avi").wstring());
        EXPECT_EQ(g_fcap->frame_period, 33);
    }
    // Without a compressor there is no first entry to fall back on.
    auto codecs = std::move(g_fcap->codecs);
    // The very settings that were accepted at the top of the test fail now, so the empty list is
    // the cause. Starting fails for the same reason, although valid settings are still stored.
    EXPECT_EQ(fcap_set_settings(&good), -1);
    EXPECT_EQ(fcap_start(), -1);
    // The list is moved back, because moving it out left g_fcap without any compressor.
    g_fcap->codecs = std::move(codecs);
}

// The lookups differ in how they report a miss: the codec name and the audio tag give -1, the
// sample format gives a null pointer. The list functions return the count and point the caller at
// the entries.
TEST_F(RecorderTest, ListsAndLookups)
{
    const fcap_codec_name* codecs = nullptr;
    const int codecCount = fcap_get_codec_list(&codecs);
    std::vector<DWORD> handlers;
    for (int i = 0; i < codecCount; ++i)
        handlers.push_back(codecs[i].handler);
    EXPECT_NE(std::find(handlers.begin(), handlers.end(), kMJPG), handlers.end());
    EXPECT_NE(std::find(handlers.begin(), handlers.end(), mmioFOURCC('F', 'M', 'P', '4')), handlers.end());

    WCHAR name[128] = {};
    EXPECT_EQ(fcap_get_codec_name(name, kMJPG), 0);
    EXPECT_STREQ(name, L"Motion JPEG");
    EXPECT_EQ(fcap_get_codec_name(name, mmioFOURCC('N', 'O', 'N', 'E')), -1);

    const fcap_audio_name* audio = nullptr;
    const int audioCount = fcap_get_audio_list(&audio);
    ASSERT_GE(audioCount, 2);
    EXPECT_EQ(audio[0].tag, WAVE_FORMAT_PCM);
    // The result is an index into the audio list, so 0 is a hit and the test has to be for at
    // least 0.
    EXPECT_GE(fcap_find_audio_tag(WAVE_FORMAT_ADPCM), 0);
    EXPECT_EQ(fcap_find_audio_tag(WAVE_FORMAT_GSM610), -1) << "GSM takes 8 kHz only, the source is 11.025 kHz";
    EXPECT_EQ(fcap_find_audio_tag(0x7777), -1);

    const fcap_sample_format* formats = nullptr;
    EXPECT_EQ(fcap_get_sample_formats(&formats), 12);
    const fcap_sample_format* stereo = fcap_find_sample_format(2048);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->rate, 44100);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_STREQ(stereo->name, L"44.1 kHz, stereo, 16-bit");
    EXPECT_EQ(fcap_find_sample_format(3), nullptr);

    const fcap_quality* qualities = nullptr;
    ASSERT_EQ(fcap_get_quality_list(&qualities), 3);
    // Row 2 holds the 2000 that SettingsRoundTrip expects for rows outside the list.
    EXPECT_EQ(qualities[2].quality, 2000);
    EXPECT_STREQ(qualities[0].name, L"High");
}

// One encoder under test: what to ask the recorder for, which decoder reads the result back, and
// how far the decoded colours may be off.
struct CodecCase {
    DWORD fourcc;
    AVCodecID decoder;
    // The codec name that ffprobe reports. It does not identify the encoder: XVID and FMP4 both
    // come out as mpeg4.
    const char* probed;
    // Largest accepted difference per colour byte, on a scale of 0 to 255, since the encoders lose
    // detail.
    int tolerance;
    bool oddWidths; // whether the encoder takes pictures of an odd width
};

class RecorderCodecs : public RecorderTest, public ::testing::WithParamInterface<CodecCase> { };

// Two channels side by side, recorded for a second of presentation time.
TEST_P(RecorderCodecs, RecordsWhatFFmpegAndTheReaderRead)
{
    const CodecCase c = GetParam();
    // A query handle is enough to learn whether the encoder exists. A missing one skips the case
    // instead of failing it, and a handle that did open has to be closed again.
    HIC installed = ICOpen(ICTYPE_VIDEO, c.fourcc, ICMODE_QUERY);
    if (!installed)
        GTEST_SKIP() << "encoder not installed";
    ICClose(installed);
    constexpr int kWidth = 128, kHeight = 48, kPictures = 31; // 0 s to 1 s
    fcap_settings settings = Settings(c.fourcc, kWidth, kHeight, File("rec.avi"));
    // Row 0 is the highest quality, 10000, which keeps the decoded colours within the tolerance.
    settings.quality = 0;
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    // Without this check an unlisted codec would go unnoticed here, because fcap_set_settings
    // replaces it with the first compressor of the list and still returns 0.
    ASSERT_EQ(g_fcap->handler, c.fourcc);
    FeedPictures(kWidth, kHeight, kPictures);
    std::vector<int> progress;
    // The callback is a plain function pointer, so the lambda captures nothing and reaches the
    // vector through the user pointer. The vector must therefore live as long as the recording
    // does.
    fcap_set_callback([](int frames, int64_t, double, double, void* user) { static_cast<std::vector<int>*>(user)->push_back(frames); },
        &progress);
    ASSERT_EQ(fcap_start(), 0);
    // Waits until all pictures have been taken, not until they are written. The frames still on
    // their way are written by the time fcap_stop returns, which the count below relies on.
    ASSERT_TRUE(WaitUntil([&] { return m_served == kPictures; }));
    ASSERT_EQ(fcap_stop(), 0);

    EXPECT_EQ(Written(), kPictures);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), kPictures);
    // Indices start at 0, so the last of 31 pictures has index 30.
    EXPECT_EQ(g_fcap->last_index.load(), 30);

    const auto probe = ProbeStream(File("rec.avi"), "v:0");
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(probe.at("codec_name"), c.probed);
    EXPECT_EQ(probe.at("width"), std::to_string(kWidth));
    EXPECT_EQ(probe.at("height"), std::to_string(kHeight));
    EXPECT_EQ(probe.at("r_frame_rate"), "30/1");
    EXPECT_EQ(probe.at("nb_frames"), "31") << "a second at 30 frames per second, from index 0 to 30";
    EXPECT_TRUE(ProbeStream(File("rec.avi"), "a:0").empty()) << "PCM target: no audio stream";

    const auto samples = ReadVideoSamples(File("rec.avi"));
    ASSERT_EQ(samples.size(), 31u);
    // Counting the samples that hold data shows that each of the 31 positions got a picture and
    // none was left as a gap.
    EXPECT_EQ(std::count_if(samples.begin(), samples.end(), [](const auto& s) { return !s.empty(); }), kPictures);
    // All samples are handed over, not just the last one, because with VP8, MPEG-4 and H.264 a
    // picture can depend on those before it.
    const auto decoded = DecodeLast(c.decoder, samples);
    ASSERT_TRUE(decoded);
    const ComposedPicture want = TestPicture(kWidth, kHeight);
    // The wanted picture is packed with three bytes per pixel, so the point 8, 24 is found at byte
    // (24 x 128 + 8) x 3 = 9240.
    for (const auto& [x, y] : { std::pair { 8, 24 }, std::pair { 80, 8 }, std::pair { 80, 40 } }) {
        const uint8_t* expected = &want.pixels[(size_t(y) * kWidth + x) * 3];
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(decoded->At(x, y)[i], expected[i], c.tolerance) << "channel " << i << " at " << x << "," << y;
    }
}

// Composed rows are packed, a DIB's start on 4-byte boundaries: every width records, and one that
// the encoder refuses is refused by fcap_start with the reason, before any thread runs.
TEST_P(RecorderCodecs, RecordsEveryWidthOrRefusesItAtStart)
{
    const CodecCase c = GetParam();
    HIC installed = ICOpen(ICTYPE_VIDEO, c.fourcc, ICMODE_QUERY);
    if (!installed)
        GTEST_SKIP() << "encoder not installed";
    ICClose(installed);
    constexpr int kHeight = 32, kPictures = 3;
    // Widths 1 to 4 go through every possible row padding. At three bytes per pixel their packed
    // rows take 3, 6, 9 and 12 bytes and a DIB's rows 4, 8, 12 and 12. Width 174 needs 2 bytes of
    // padding, 175 needs 3 and 1920 none.
    for (const int width : { 1, 2, 3, 4, 5, 6, 7, 8, 9, 174, 175, 1920 }) {
        SCOPED_TRACE(width);
        const std::filesystem::path path = File(std::to_string(width).append(".avi"));
        fcap_settings settings = Settings(c.fourcc, width, kHeight, path);
        settings.quality = 0;
        ASSERT_EQ(fcap_set_settings(&settings), 0);
        FeedPictures(width, kHeight, kPictures);
        // The settings themselves were accepted above; an odd width is refused only when
        // fcap_start asks the encoder. The message has to name the size so that a user can tell
        // what to change.
        if (width % 2 && !c.oddWidths) {
            EXPECT_EQ(fcap_start(), -1);
            WCHAR reason[128] = {};
            EXPECT_EQ(fcap_get_last_error(reason, 128), AVIERR_COMPRESSOR);
            EXPECT_NE(std::wstring(reason).find(std::wstring(L"refuses pictures of ").append(std::to_wstring(width)).append(L" x 32")),
                std::wstring::npos)
                << reason;
            // FeedPictures starts the count from 0 again for each width, so anything else here
            // would come from this attempt.
            EXPECT_EQ(m_served, 0) << "no capture thread took a picture";
            continue;
        }
        ASSERT_EQ(fcap_start(), 0);
        // The second condition ends the wait when the recording stops by itself. The checks below
        // then show the recorder's error instead of a mere timeout.
        ASSERT_TRUE(WaitUntil([&] { return Written() == kPictures || !fcap_is_recording(); }));
        ASSERT_EQ(fcap_stop(), 0);
        EXPECT_EQ(fcap_get_last_error(nullptr, 0), AVIERR_OK);
        EXPECT_EQ(Written(), kPictures);

        const auto probe = ProbeStream(path, "v:0");
        ASSERT_FALSE(probe.empty());
        EXPECT_EQ(probe.at("width"), std::to_string(width));
        // The first count is the one the file declares, the second is the number of frames ffprobe
        // really read. Both must match what was fed.
        EXPECT_EQ(probe.at("nb_frames"), std::to_string(kPictures));
        EXPECT_EQ(probe.at("nb_read_frames"), std::to_string(kPictures));

        const auto samples = ReadVideoSamples(path);
        ASSERT_EQ(samples.size(), size_t(kPictures));
        const auto decoded = DecodeLast(c.decoder, samples);
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded->width, width);
        ASSERT_EQ(decoded->height, kHeight);
        const ComposedPicture want = TestPicture(width, kHeight);
        // The last column shows a wrong row step most clearly, since missing padding shifts each
        // row further than the one before. Rows 4 and 27 lie equally far from the top and the
        // bottom of the 32 rows.
        std::vector<std::pair<int, int>> points { { width - 1, 4 }, { width - 1, kHeight - 5 }, { width / 2, 4 } };
        if (width >= 16)
            points.push_back({ 0, 20 }); // the green column, wide enough to survive chroma subsampling
        for (const auto& [x, y] : points) {
            const uint8_t* expected = &want.pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(decoded->At(x, y)[i], expected[i], c.tolerance) << "channel " << i << " at " << x << "," << y;
        }
    }
}

// The values are in field order, ending with the tolerance and whether odd widths are taken.
// Motion JPEG is held to a difference of 8, the others to 24.
INSTANTIATE_TEST_SUITE_P(Codecs, RecorderCodecs,
    ::testing::Values(CodecCase { kMJPG, AV_CODEC_ID_MJPEG, "mjpeg", 8, true },
        CodecCase { mmioFOURCC('V', 'P', '8', '0'), AV_CODEC_ID_VP8, "vp8", 24, true },
        CodecCase { mmioFOURCC('X', 'V', 'I', 'D'), AV_CODEC_ID_MPEG4, "mpeg4", 24, false },
        CodecCase { mmioFOURCC('F', 'M', 'P', '4'), AV_CODEC_ID_MPEG4, "mpeg4", 24, true },
        CodecCase { mmioFOURCC('H', '2', '6', '4'), AV_CODEC_ID_H264, "h264", 24, false }),
    [](const ::testing::TestParamInfo<CodecCase>& info) {
        // mmioFOURCC puts the first character into the lowest byte, so taking the bytes from low
        // to high spells the name in reading order, for example MJPG. Test names must consist of
        // letters and digits, which all five codes do.
        const DWORD code = info.param.fourcc;
        return std::string({ char(code), char(code >> 8), char(code >> 16), char(code >> 24) });
    });

// Presentation times in, file positions out: equal indices are dropped, skipped ones stay empty,
// pictures of another size are skipped; indices count from the first picture.
TEST_F(RecorderTest, FrameIndicesFollowThePeriod)
{
    struct Picture {
        double time;
        int width;
    };
    // The times start at 5 s to show that only the distance from the first picture counts. The
    // picture at 5.2 s would get index 200 / 33 = 6, but its width of 32 keeps it out, so position
    // 6 stays empty.
    const std::vector<Picture> pictures = { { 5.0, 64 }, { 5.02, 64 }, { 5.0 + 1 / 30.0, 64 }, { 5.1, 64 },
        { 5.11, 64 }, { 5.2, 32 }, { 6.0, 64 } };
    fcap_settings settings = Settings(kMJPG, 64, 48, File("indices.avi"));
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    // Each call serves the next entry and then reports that there is no picture. The count also
    // includes pictures the recorder drops, so the wait below ends after all seven.
    fcap_set_picture_source([&](double* time) -> std::optional<ComposedPicture> {
        const int k = m_served;
        if (k >= int(pictures.size()))
            return std::nullopt;
        ++m_served;
        *time = pictures[size_t(k)].time;
        return TestPicture(pictures[size_t(k)].width, 48);
    });
    // Must exist before the recording starts, or the message about the odd-sized picture would be
    // missed.
    TraceCapture trace;
    ASSERT_EQ(fcap_start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m_served == int(pictures.size()); }));
    ASSERT_EQ(fcap_stop(), 0);
    EXPECT_NE(trace.text().find(L"picture 32x48 is not the recorded 64x48"), std::wstring::npos);

    const auto samples = ReadVideoSamples(File("indices.avi"));
    // Collects the positions that hold data; the index in the vector is the file position.
    std::vector<int> written;
    for (size_t n = 0; n < samples.size(); ++n)
        if (!samples[n].empty())
            written.push_back(int(n));
    // At 30 fps the period is 33 ms: 20 ms in is index 0 again, 33 ms index 1, 100 ms index 3,
    // 110 ms index 3 again, a second index 30.
    EXPECT_EQ(written, (std::vector<int> { 0, 1, 3, 30 }));
    // The file reaches from index 0 to 30, so the 27 positions without a picture count as well.
    EXPECT_EQ(samples.size(), 31u);
}

// Walks through the states in order, so the steps depend on one another: stopped without settings,
// recording, stopped by fcap_uninit, recording again, stopped on request, uninitialised and
// initialised again.
TEST_F(RecorderTest, StartStopAndUninitStates)
{
    EXPECT_EQ(fcap_stop(), 0) << "nothing running";
    EXPECT_EQ(fcap_start(), -1) << "no picture size yet";
    EXPECT_EQ(fcap_get_last_error(nullptr, 0), AVIERR_BADFORMAT);

    fcap_settings settings = Settings(kMJPG, 64, 48, File("first.avi"));
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    FeedPictures(64, 48, 10);
    ASSERT_EQ(fcap_start(), 0);
    EXPECT_EQ(fcap_is_recording(), 1);
    EXPECT_EQ(fcap_start(), -1) << "already recording";
    EXPECT_EQ(fcap_set_settings(&settings), -1) << "settings stay while recording";
    ASSERT_TRUE(WaitUntil([&] { return Written() == 10; }));
    // The return value of -1 does not mean that nothing happened. This call ended the recording
    // and completed the file, but the recorder stays initialised, as the next start shows; the
    // later call, with nothing running, returns 0.
    EXPECT_EQ(fcap_uninit(), -1) << "stops the recording first";
    EXPECT_EQ(fcap_is_recording(), 0);
    EXPECT_EQ(ProbeStream(File("first.avi"), "v:0").at("nb_frames"), "10");

    // Start after stop: a new file.
    settings = Settings(kMJPG, 64, 48, File("second.avi"));
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    FeedPictures(64, 48, 4);
    ASSERT_EQ(fcap_start(), 0);
    // Only the taking of the pictures is awaited here. Some may not be written yet when the stop
    // is requested, which is what the check of Written() is about.
    ASSERT_TRUE(WaitUntil([&] { return m_served == 4; }));
    EXPECT_EQ(fcap_request_stop(), 0);
    EXPECT_EQ(fcap_stop(), 0);
    EXPECT_EQ(Written(), 4) << "every captured frame is written before the file closes";
    EXPECT_EQ(fcap_uninit(), 0);
    EXPECT_EQ(fcap_start(), -1) << "not initialised";
    // Brings the recorder up again, because the uninit above succeeded.
    ASSERT_EQ(fcap_init(), 0);
}

// Holds the capture thread inside the picture source to see what happens when it does not end in
// time. Until that thread is gone, stop, uninit and start must all refuse; a start would otherwise
// run a second capture beside the first.
TEST_F(RecorderTest, StopGivesUpOnABusyThreadAndUninitWaitsForIt)
{
    fcap_settings settings = Settings(kMJPG, 64, 48, File("busy.avi"));
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    // Both flags are shared between the test and the capture thread, hence atomic.
    std::atomic<bool> release { false };
    std::atomic<bool> entered { false };
    fcap_set_picture_source([&](double*) -> std::optional<ComposedPicture> {
        entered = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::nullopt;
    });
    ASSERT_EQ(fcap_start(), 0);
    // Stopping before the thread has entered the source could succeed at once, and the case would
    // not be tested.
    ASSERT_TRUE(WaitUntil([&] { return entered.load(); }));
    EXPECT_EQ(fcap_stop(), -1) << "the capture thread still runs";
    EXPECT_EQ(fcap_uninit(), -1);
    EXPECT_EQ(fcap_start(), -1);
    release = true;
    // A stop that gave up can be repeated: with the source returning again, this one finds the
    // threads finished.
    EXPECT_EQ(fcap_stop(), 0);
    EXPECT_EQ(fcap_start(), 0) << "both threads ended: the recorder starts again";
}

// Both failures come up in fcap_start, not in fcap_set_settings, which accepts the path without
// opening it. Afterwards the recorder must be idle, with an error code and a text, and stop and
// uninit must succeed.
TEST_F(RecorderTest, SetUpFailuresLeaveNothingRunning)
{
    struct Case {
        const char* what;
        std::filesystem::path path;
        DWORD handler;
        HRESULT error;
    };
    const Case cases[] = {
        { "unwritable path", "/nonexistent-folder/rec.avi", kMJPG, AVIERR_FILEOPEN },
        { "missing encoder", File("missing.avi"), mmioFOURCC('N', 'O', 'N', 'E'), AVIERR_NOCOMPRESSOR },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fcap_settings settings = Settings(kMJPG, 64, 48, c.path);
        ASSERT_EQ(fcap_set_settings(&settings), 0);
        // Written straight into the state, because fcap_set_settings would replace the unknown
        // handler by the first compressor and the missing encoder would never be met.
        g_fcap->handler = c.handler;
        FeedPictures(64, 48, 5);
        EXPECT_EQ(fcap_start(), -1);
        EXPECT_EQ(fcap_is_recording(), 0);
        EXPECT_EQ(m_served, 0) << "no capture thread took a picture";
        WCHAR reason[128] = {};
        EXPECT_EQ(fcap_get_last_error(reason, 128), c.error);
        EXPECT_NE(reason[0], 0);
        EXPECT_EQ(fcap_stop(), 0);
    }
    EXPECT_EQ(fcap_uninit(), 0);
    ASSERT_EQ(fcap_init(), 0);
}

// A full disk: the recording ends by itself, the reason stays readable and a new one can start.
TEST_F(RecorderTest, AWriteErrorEndsTheRecordingAndLetsANewOneStart)
{
    // Writes to this Linux device fail as if the disk were full. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    constexpr int kWidth = 640, kHeight = 480;
    fcap_settings settings = Settings(kMJPG, kWidth, kHeight, "/dev/full");
    settings.quality = 0;
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    // Noise compresses badly, so the file's buffer fills within a few frames.
    ComposedPicture noise { std::vector<uint8_t>(size_t(kWidth) * kHeight * 3), kWidth, kHeight };
    // A linear congruential generator modulo 2^32 with a fixed seed, so each run records the same
    // noise. The top byte is taken because the low bits of such a generator repeat quickly. The
    // first step gives 1015568748, whose top byte is 60.
    uint32_t seed = 1;
    for (uint8_t& byte : noise.pixels)
        byte = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
    // This source never runs dry, so nothing but the write error can end the recording.
    fcap_set_picture_source([&](double* time) -> std::optional<ComposedPicture> {
        *time = m_served++ / 30.0;
        return noise;
    });
    TraceCapture trace;
    ASSERT_EQ(fcap_start(), 0);
    // fcap_stop is deliberately not called yet: the recording has to end without it.
    ASSERT_TRUE(WaitUntil([] { return fcap_is_recording() == 0; }));
    EXPECT_EQ(fcap_stop(), 0);
    WCHAR reason[128] = {};
    // The reason survives the stop and can be read afterwards, both as a code and as a text naming
    // the failed step.
    EXPECT_EQ(fcap_get_last_error(reason, 128), AVIERR_FILEWRITE);
    EXPECT_NE(std::wstring(reason).find(L"writing frame"), std::wstring::npos);
    EXPECT_NE(trace.text().find(L"*ERR*"), std::wstring::npos);

    settings = Settings(kMJPG, 64, 48, File("after.avi"));
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    FeedPictures(64, 48, 3);
    ASSERT_EQ(fcap_start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m_served == 3; }));
    EXPECT_EQ(fcap_stop(), 0);
    // The successful recording has replaced the earlier write error; a stale code would show here.
    EXPECT_EQ(fcap_get_last_error(nullptr, 0), AVIERR_OK);
    EXPECT_EQ(ProbeStream(File("after.avi"), "v:0").at("codec_name"), "mjpeg");
}

// A listed tag other than PCM turns audio on, and the file then declares a second stream. Its
// format is that of the PCM source, not the ADPCM asked for. With a PCM target there is no audio
// stream, as the codec tests check.
TEST_F(RecorderTest, AudioOnDeclaresAnAudioStream)
{
    fcap_settings settings = Settings(kMJPG, 64, 48, File("audio.avi"));
    settings.audio_format_tag = WAVE_FORMAT_ADPCM;
    settings.sample_format = 8; // 11.025 kHz stereo 16-bit
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    EXPECT_TRUE(g_fcap->audio_on);
    FeedPictures(64, 48, 5);
    ASSERT_EQ(fcap_start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m_served == 5; }));
    EXPECT_EQ(fcap_stop(), 0);
    const auto audio = ProbeStream(File("audio.avi"), "a:0");
    EXPECT_EQ(audio.at("codec_type"), "audio");
    EXPECT_EQ(audio.at("codec_name"), "pcm_s16le") << "the declared stream carries the PCM source format";
    EXPECT_EQ(ProbeStream(File("audio.avi"), "v:0").at("codec_name"), "mjpeg");

    // Like an unknown codec, an unknown tag is accepted, and audio is off afterwards.
    settings.audio_format_tag = 0x7777;
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    EXPECT_FALSE(g_fcap->audio_on) << "an unlisted tag falls back to PCM";
}

// Lowers the size at which a new RIFF part begins, so that a short recording needs several. With
// 8192 bytes per part, 61 frames exceed one as soon as they average more than 134 bytes.
TEST_F(RecorderTest, LongRecordingsGoOnInOpenDmlParts)
{
    const uint64_t saved = morvel::vfw::RiffSizeLimit();
    morvel::vfw::SetRiffSizeLimit(8 * 1024);
    fcap_settings settings = Settings(kMJPG, 320, 240, File("long.avi"));
    settings.quality = 0;
    ASSERT_EQ(fcap_set_settings(&settings), 0);
    FeedPictures(320, 240, 61);
    ASSERT_EQ(fcap_start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m_served == 61; }));
    EXPECT_EQ(fcap_stop(), 0);
    // The limit is shared by the whole process, so it is put back for the other tests, and only
    // after the stop, when the file is finished.
    morvel::vfw::SetRiffSizeLimit(saved);

    std::ifstream in(File("long.avi"), std::ios::binary);
    const std::string bytes { std::istreambuf_iterator<char>(in), {} };
    // AVIX is the form type of every RIFF part after the first, so finding it proves that the file
    // was continued.
    EXPECT_NE(bytes.find("AVIX"), std::string::npos);
    const auto probe = ProbeStream(File("long.avi"), "v:0");
    EXPECT_EQ(probe.at("nb_frames"), "61");
    EXPECT_EQ(probe.at("nb_read_frames"), std::to_string(Written()));
    // Reading through the AVI functions has to carry on across the parts and reach all 61 frames.
    EXPECT_EQ(ReadVideoSamples(File("long.avi")).size(), 61u);
}

// A buffer made from a size allocates and owns its memory; one made from a pointer merely refers
// to it. Here that memory is on the stack, so the wrapper must not free it.
TEST(RecorderAudioBuffer, OwnsOnlyWhatItAllocates)
{
    fcapAudioBuffer allocated(2000);
    ASSERT_NE(allocated.GetBuffer(), nullptr);
    EXPECT_EQ(allocated.GetSize(), 2000u);
    EXPECT_TRUE(allocated.OwnsBuffer());
    allocated.Zero();
    // The last byte is checked, so clearing one byte too few would show.
    EXPECT_EQ(allocated.GetBuffer()[1999], 0);

    uint8_t memory[16] = { 1 };
    const fcapAudioBuffer wrapped(memory, sizeof memory);
    EXPECT_EQ(wrapped.GetBuffer(), memory);
    EXPECT_FALSE(wrapped.OwnsBuffer());
    // A null pointer gives a size of 0 whatever length was passed with it.
    EXPECT_EQ(fcapAudioBuffer(nullptr, 16).GetSize(), 0u);
}

// The count goes up with each buffer added, is reported while it is above zero, and falls back to
// zero on reset.
TEST_F(RecorderTest, AudioBuffersAreCountedAndReported)
{
    EXPECT_EQ(fcap_add_audio_buffer(), 0);
    EXPECT_EQ(fcap_add_audio_buffer(), 0);
    TraceCapture trace;
    fcap_check_audio_buffers();
    EXPECT_NE(trace.text().find(L"Still 2 buffers in waveIn queue!"), std::wstring::npos);
    EXPECT_EQ(fcap_reset_audio_buffers(), 1);
    trace.clear();
    fcap_check_audio_buffers();
    EXPECT_TRUE(trace.text().empty());
    // The source format is what a buffer is made for, so without it adding one has to fail.
    fcap_free_audio_formats();
    EXPECT_TRUE(g_fcap->source_format.empty());
    EXPECT_EQ(fcap_add_audio_buffer(), -1) << "no source format";
}

} // namespace
} // namespace morvel::testing
