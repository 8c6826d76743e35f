// The sound callback fed from a real PCM stream, its output read straight from the device buffer.
#include "AudioOutput.h"
#include "EngineFixtures.h"
#include "EngineInternal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace morvel::testing {
namespace {

// Bytes asked of the callback at a time: 2048 samples of 16 bits, or about 21.3 ms at 48000 Hz in
// two channels.
constexpr int kChunk = 4096;

// Takes the place of the device and the read thread: SetUp queues the whole stream beforehand and
// Play calls the callback on the test's own thread, so sound is pulled exactly when a test asks. A
// failed ASSERT in SetUp skips the test body, but TearDown still runs.
class AudioCallback : public ::testing::Test {
protected:
    void SetUp() override
    {
        is = std::make_unique<VideoState>();
        ASSERT_GE(avformat_open_input(&is->ic, Fixtures().pcmWave.c_str(), nullptr, nullptr), 0);
        ASSERT_GE(avformat_find_stream_info(is->ic, nullptr), 0);
        is->audio_stream = 0;
        is->audio_st = is->ic->streams[0];
        const AVCodec* codec = avcodec_find_decoder(is->audio_st->codecpar->codec_id);
        is->audio_ctx = avcodec_alloc_context3(codec);
        // The PCM decoder takes its channel count from these parameters, so they must be set
        // before avcodec_open2.
        avcodec_parameters_to_context(is->audio_ctx, is->audio_st->codecpar);
        ASSERT_GE(avcodec_open2(is->audio_ctx, codec, nullptr), 0);
        is->has_audio = 1;
        // Starting the queue puts a flush marker in it, so the callback meets that marker ahead of
        // the first sound packet.
        packet_fifo_start(&is->audioq);
        audio_prepare_output(is.get(), 48000, 2, 2048);

        // Every packet queued; the stream's own samples kept to compare with.
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(is->ic, packet) >= 0) {
            // PCM packets carry the samples themselves, so their joined bytes are the expected
            // output. They are copied before the packet goes to the queue.
            source.insert(source.end(), packet->data, packet->data + packet->size);
            packet_fifo_put(packet, &is->audioq);
        }
        av_packet_free(&packet);
        ASSERT_GT(source.size(), size_t(2 * kChunk));
    }

    void TearDown() override
    {
        // The volume is a global that outlives the fixture, and the volume test ends with it at 0.
        g_volume = 125;
        // The queue is aborted first so that no reader stays waiting in it, and destroyed after
        // the audio is closed. The stream belongs to the format context, which therefore goes
        // last.
        packet_fifo_abort(&is->audioq);
        audio_close(is.get());
        packet_fifo_destroy(&is->audioq);
        avcodec_free_context(&is->audio_ctx);
        avformat_close_input(&is->ic);
    }

    std::vector<int16_t> Play(int bytes)
    {
        // The filler is neither silence nor likely sound, so samples the callback failed to write
        // show up in the comparisons.
        std::vector<int16_t> out(size_t(bytes) / 2, 0x5555);
        audio_output_callback(is.get(), reinterpret_cast<Uint8*>(out.data()), bytes);
        return out;
    }
    // The index counts samples, not bytes: sample 2048 is read from bytes 4096 and 4097. There is
    // no bounds check.
    int16_t Sample(size_t i) const
    {
        int16_t s;
        std::memcpy(&s, source.data() + 2 * i, 2);
        return s;
    }

    std::unique_ptr<VideoState> is;
    std::vector<uint8_t> source;
};

TEST_F(AudioCallback, PlaysTheStreamAtTheEngineVolume)
{
    for (int volume : { 128, 64, 0 }) {
        SCOPED_TRACE(volume);
        FFMPSetVolume(volume);
        // Each pass plays the chunk after the previous one, so the passes start at samples 0, 2048
        // and 4096.
        const size_t offset = size_t(volume == 128 ? 0 : volume == 64 ? 1 : 2) * kChunk / 2;
        const std::vector<int16_t> out = Play(kChunk);
        int differences = 0;
        // Integer division truncates toward zero: a sample of -3 at volume 64 is expected as -192
        // / 128 = -1.
        for (size_t i = 0; i < out.size(); ++i)
            differences += out[i] != Sample(offset + i) * volume / 128;
        EXPECT_EQ(differences, 0);
    }
    EXPECT_GT(is->audio_clock.load(), 0.0);
}

TEST_F(AudioCallback, IsSilentAndTakesNothingAtOtherRates)
{
    const int queued = is->audioq.packet_count;
    for (double rate : { 0.5, 2.0 }) {
        is->rate = rate;
        const std::vector<int16_t> out = Play(kChunk);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; })) << rate;
    }
    EXPECT_EQ(is->audioq.packet_count, queued);
    // Back at normal rate the same queue gives sound, which shows that the silence came from the
    // rate and not from a lack of packets.
    is->rate = 1.0;
    const std::vector<int16_t> out = Play(kChunk);
    EXPECT_FALSE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(AudioCallback, ADeviceThatPullsFasterThanItPlaysDoesNotHurryTheClock)
{
    // Eight buffers (170 ms of sound) taken at once, as a device whose rate runs away would.
    Play(kChunk);
    const double start = relative_now();
    const double clock = audio_clock_time(is.get());
    for (int pull = 0; pull < 8; ++pull)
        Play(kChunk);
    const double elapsed = relative_now() - start;
    // Followed blindly, the clock would gain some 170 ms here. The 5 ms covers the time between
    // reading the elapsed time and reading the clock.
    EXPECT_LE(audio_clock_time(is.get()) - clock, elapsed + 0.005);
}

TEST(SoundClock, FollowsASlowerDeviceAtOnceAndJumpsWithTheStream)
{
    VideoState is;
    follow_device_clock(&is, 1.0, 100.0);
    EXPECT_NEAR(is.audio_current_pts, 1.0, 1e-9);
    // Ahead of real time: held back.
    follow_device_clock(&is, 1.2, 100.1);
    // 0.1 s has passed since the clock stood at 1.0, so it may reach 1.1 and not the 1.2 offered.
    EXPECT_NEAR(is.audio_current_pts, 1.1, 1e-9);
    // Behind it: followed.
    follow_device_clock(&is, 1.15, 100.2);
    // Real time would allow 1.2, but the stream offers less and the lower value wins.
    EXPECT_NEAR(is.audio_current_pts, 1.15, 1e-9);
    // A jump of the stream is taken whole.
    follow_device_clock(&is, 60.0, 100.3);
    EXPECT_NEAR(is.audio_current_pts, 60.0, 1e-9);
}

TEST_F(AudioCallback, PlaysSilenceWhenTheQueueIsClosed)
{
    // The packets are still queued, so the callback has to prefer silence to the sound it could
    // still take.
    packet_fifo_abort(&is->audioq);
    const std::vector<int16_t> out = Play(kChunk);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
}

TEST(AudioLayout, ChannelCountsPlayAsTheDeviceTakesThem)
{
    // The result is the largest of 1, 2, 4 and 6 channels that does not exceed the source, so 5
    // becomes 4 and 8 becomes 6.
    const std::pair<int, int> cases[] = { { 1, 1 }, { 2, 2 }, { 3, 2 }, { 4, 4 }, { 5, 4 }, { 6, 6 }, { 7, 6 }, { 8, 6 } };
    for (auto [channels, played] : cases) {
        AVChannelLayout source {};
        av_channel_layout_default(&source, channels);
        AVChannelLayout layout = playable_layout(source);
        EXPECT_EQ(layout.nb_channels, played) << channels;
        av_channel_layout_uninit(&layout);
    }
    AVChannelLayout downmix {};
    // This mask names four channels, yet plain stereo is expected: the channel count alone does
    // not decide the layout.
    av_channel_layout_from_mask(&downmix, AV_CH_LAYOUT_STEREO_DOWNMIX | AV_CH_LAYOUT_STEREO);
    AVChannelLayout layout = playable_layout(downmix);
    EXPECT_EQ(layout.u.mask, uint64_t(AV_CH_LAYOUT_STEREO));
}

} // namespace
} // namespace morvel::testing
