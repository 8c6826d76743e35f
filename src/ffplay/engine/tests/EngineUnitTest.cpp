// The engine's tables and its packet queue, without threads.
#include "ChannelComposer.h"
#include "ColourTables.h"
#include "EngineInternal.h"
#include "HevcTestFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace morvel::testing {
namespace {

// The gate is a list of its own, not a question of what can be decoded: AAC and MP3 are refused
// although FFmpeg has decoders for them.
TEST(CodecGate, PlaysOnlyTheRecordingsCodecs)
{
    const std::pair<AVCodecID, int> cases[] = {
        { AV_CODEC_ID_H264, 1 }, { AV_CODEC_ID_HEVC, 1 }, { AV_CODEC_ID_PCM_S16LE, 1 }, { AV_CODEC_ID_PCM_ALAW, 1 },
        { AV_CODEC_ID_ADPCM_IMA_WAV, 1 }, { AV_CODEC_ID_SUBRIP, 1 }, { AV_CODEC_ID_BIN_DATA, 1 },
        { AV_CODEC_ID_AAC, 0 }, { AV_CODEC_ID_MP3, 0 }, { AV_CODEC_ID_AMR_NB, 0 }, { AV_CODEC_ID_MPEG4, 0 },
        { AV_CODEC_ID_MJPEG, 0 }, { AV_CODEC_ID_NONE, 0 },
    };
    for (auto [id, played] : cases)
        EXPECT_EQ(codec_is_played(id), played) << avcodec_get_name(id);
}

class PacketQueue : public ::testing::Test {
protected:
    void SetUp() override { packet_fifo_start(&q); }
    void TearDown() override
    {
        av_packet_free(&out);
        packet_fifo_destroy(&q);
    }
    // The size doubles as the timestamp. The caller's packet is freed straight after the put, so
    // the queue must keep its own hold on the data.
    void Put(int size)
    {
        AVPacket* packet = av_packet_alloc();
        av_new_packet(packet, size);
        packet->pts = size;
        EXPECT_EQ(packet_fifo_put(packet, &q), 0);
        av_packet_free(&packet);
    }
    PacketFifo q;
    // One packet receives the result of each get in a test and is freed in TearDown.
    AVPacket* out = av_packet_alloc();
};

TEST_F(PacketQueue, StartsWithTheFlushMarkerAndKeepsOrderAndSize)
{
    EXPECT_EQ(q.packet_count, 1);
    // An entry counts as 80 bytes plus its data. The marker has no data and counts 80; packets of
    // 100 and 7 bytes count 180 and 87.
    EXPECT_EQ(q.byte_size, 80);
    Put(100);
    Put(7);
    EXPECT_EQ(q.byte_size, 80 + 180 + 87);
    // With 0 as first argument the get does not wait: it answers 1 with a packet and 0 when the
    // queue is empty.
    ASSERT_EQ(packet_fifo_get(0, &q, out), 1);
    EXPECT_TRUE(is_flush_packet(out));
    ASSERT_EQ(packet_fifo_get(0, &q, out), 1);
    EXPECT_EQ(out->size, 100);
    ASSERT_EQ(packet_fifo_get(0, &q, out), 1);
    EXPECT_EQ(out->size, 7);
    EXPECT_FALSE(is_flush_packet(out));
    EXPECT_EQ(packet_fifo_get(0, &q, out), 0);
    EXPECT_EQ(q.byte_size, 0);
}

TEST_F(PacketQueue, FlushEmptiesAndAbortReleasesReaders)
{
    Put(10);
    // The flush removes the marker queued at the start as well, hence a count of 0 and not 1.
    packet_fifo_flush(&q);
    EXPECT_EQ(q.packet_count, 0);
    EXPECT_EQ(q.byte_size, 0);
    Put(10);
    packet_fifo_abort(&q);
    // This get may wait, and a packet is still queued, but the abort comes before both: it returns
    // -1 at once.
    EXPECT_EQ(packet_fifo_get(1, &q, out), -1);
}

TEST(ColourTables, NeutralSettingsLeaveColoursAlone)
{
    alloc_lut_buffers();
    for (int y = 0; y < 256; ++y)
        EXPECT_EQ(g_luma_lut[y], y);
    EXPECT_EQ(chroma_a(0, 0), 128);
    EXPECT_EQ(chroma_a(10, -20), 138); // saturation 1, hue 0: A follows the row, B the column
    EXPECT_EQ(chroma_b(10, -20), 108);
    free_lut_buffers();
}

TEST(ColourTables, YuvToBgrOfGreyRedAndAnOddSize)
{
    build_yuv_tables();
    struct Case {
        // The third case is red in BT.601 limited range: 1.164 * (81 - 16) + 1.596 * (240 - 128)
        // is about 254, while green and blue fall just below 0 and are clamped.
        uint8_t y, u, v;
        uint8_t b, g, r;
    } cases[] = { { 16, 128, 128, 0, 0, 0 }, { 235, 128, 128, 255, 255, 255 }, { 81, 90, 240, 0, 0, 255 } };
    for (const Case& c : cases) {
        const uint8_t y[9] = { c.y, c.y, c.y, c.y, c.y, c.y, c.y, c.y, c.y };
        // Chroma is halved rounding up, so a 3 by 3 picture needs 2 by 2 samples.
        const uint8_t u[4] = { c.u, c.u, c.u, c.u }, v[4] = { c.v, c.v, c.v, c.v };
        uint8_t out[3 * 3 * 3 + 1];
        out[27] = 0xAB;
        yuv420_to_bgr24(out, 9, y, u, v, 3, 2, 3, 3);
        // Byte 24 starts the last pixel, (2 * 3 + 2) * 3, whose row and column have no partner to
        // share their chroma sample with.
        EXPECT_NEAR(out[24], c.b, 2);
        EXPECT_NEAR(out[25], c.g, 2);
        EXPECT_NEAR(out[26], c.r, 2);
        EXPECT_EQ(out[27], 0xAB); // an odd size writes only its own pixels
    }
}

} // namespace
} // namespace morvel::testing

namespace morvel::testing {
namespace {

// A channel whose current picture is one colour, held in its read slot.
struct FakeChannel {
    // Registered by address in g_video_states, so a FakeChannel must stay where it was built, and
    // two of them must not share a channel number at the same time.
    VideoState state;
    FakeChannel(int channel, int width, int height, uint8_t y)
    {
        state.channel = channel;
        state.pictq_mutex = SDL_CreateMutex();
        state.pictq_cond = SDL_CreateCond();
        PictureSlot& slot = state.pictq[0];
        slot.width = slot.buffer_width = width;
        slot.height = slot.buffer_height = height;
        // Channel 0 gets 1.5 and channel 1 gets 2.5, so a composed time tells which channel it
        // came from.
        slot.pts = 1.5 + channel;
        slot.planes[0].assign(size_t(width) * size_t(height), y);
        slot.planes[1].assign(size_t((width + 1) / 2) * size_t((height + 1) / 2), 128);
        slot.planes[2] = slot.planes[1];
        // A width of 0 makes a channel that is registered but has no picture queued.
        state.pictq_size = width > 0 ? 1 : 0;
        g_video_states[channel] = &state;
    }
    ~FakeChannel()
    {
        // Unregistered before its mutex and condition are destroyed, so the table never points to
        // a channel without them.
        g_video_states[state.channel] = nullptr;
        SDL_DestroyMutex(state.pictq_mutex);
        SDL_DestroyCond(state.pictq_cond);
    }
};

TEST(ChannelComposer, TwoChannelsSideBySideOnBlack)
{
    build_yuv_tables();
    // Widths add up and the greater height counts: 4 by 2 beside 2 by 4 gives 6 by 4, with two
    // empty rows under the front picture.
    FakeChannel front(0, 4, 2, 235), rear(1, 2, 4, 16);
    double time = 0;
    const auto picture = compose_channel_pictures(&time, 2, 1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 6);
    EXPECT_EQ(picture->height, 4);
    EXPECT_EQ(time, 1.5);
    // Reads the first of a pixel's three bytes, which is enough for greys. Pixel (5, 3) is at (3 *
    // 6 + 5) * 3 = 69.
    const auto pixel = [&](int x, int y) { return picture->pixels[(size_t(y) * 6 + x) * 3]; };
    EXPECT_NEAR(pixel(0, 0), 255, 1); // front, white
    EXPECT_EQ(pixel(0, 3), 0);   // below the front: black fill
    EXPECT_EQ(pixel(5, 3), 0);   // rear, black
    EXPECT_EQ(front.state.pictq_size, 0); // consumed
    EXPECT_EQ(rear.state.pictq_size, 0);
}

// Rows are converted in bands side by side: every row of a tall, odd-sized picture lands in its
// place, as one conversion of the whole picture would put it.
TEST(ChannelComposer, EveryRowOfATallPictureInItsPlace)
{
    build_yuv_tables();
    constexpr int W = 33, H = 101;
    FakeChannel front(0, W, H, 0), rear(1, 8, 8, 128);
    PictureSlot& slot = front.state.pictq[0];
    // Luma rises by 2 a row, from 16 to 216 in row 100, so it fits a byte and no two rows are
    // alike.
    for (int row = 0; row < H; ++row)
        std::fill_n(slot.planes[0].begin() + ptrdiff_t(row) * W, W, uint8_t(16 + row * 2));
    // Only plane 2 varies while plane 1 stays at 128, so swapped chroma planes would change the
    // colours.
    for (size_t i = 0; i < slot.planes[2].size(); ++i)
        slot.planes[2][i] = uint8_t(64 + i % 128);
    std::vector<uint8_t> whole(size_t(W) * H * 3);
    // Plane 2 is passed as u and plane 1 as v: the slot holds its chroma planes in the opposite
    // order to the converter's arguments.
    yuv420_to_bgr24(whole.data(), W * 3, slot.planes[0].data(), slot.planes[2].data(), slot.planes[1].data(), W,
        (W + 1) / 2, W, H);
    const auto picture = compose_channel_pictures(nullptr, 2, 1);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, W + 8);
    ASSERT_EQ(picture->height, H);
    // The rows have different strides, 33 * 3 = 99 bytes in the reference and 41 * 3 = 123 in the
    // composed picture, so they are compared one at a time.
    for (int row = 0; row < H; ++row)
        ASSERT_TRUE(std::equal(whole.begin() + ptrdiff_t(row) * W * 3, whole.begin() + ptrdiff_t(row + 1) * W * 3,
            picture->pixels.begin() + ptrdiff_t(row) * (W + 8) * 3))
            << "row " << row;
    EXPECT_EQ(picture->pixels[(size_t(H - 1) * (W + 8) + W) * 3], 0) << "below the rear picture: black";
}

TEST(ChannelComposer, NothingWithoutAPictureOrChannelZero)
{
    {
        // The inner scope unregisters channel 0 before the second case, where the rear channel has
        // a picture but channel 0 does not exist.
        FakeChannel empty(0, 0, 0, 128);
        EXPECT_FALSE(compose_channel_pictures(nullptr, 1, 1));
    }
    FakeChannel rear(1, 4, 4, 128);
    EXPECT_FALSE(compose_channel_pictures(nullptr, 2, 1));
}

} // namespace
} // namespace morvel::testing

namespace morvel::testing {
namespace {

TEST(HevcTestFrame, IsAChunkThatDecodesToOneKeyPicture)
{
    register_hevc_test_frame();
    const auto resource = FindResourceData(L"BIN", 2000);
    ASSERT_GT(resource.size(), 8u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(resource.data());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "00dc");
    // The chunk length is little-endian and does not count the 8 bytes of tag and length before
    // the data.
    const uint32_t length = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24;
    ASSERT_LE(length, resource.size() - 8);
    // Bytes 8 to 11 are the start code, and byte 12 holds the unit type in bits 1 to 6: 0x40 gives
    // 32.
    EXPECT_EQ((bytes[12] >> 1) & 0x3F, 32) << "a video parameter set after the start code";

    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_HEVC);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ASSERT_GE(avcodec_open2(ctx, codec, nullptr), 0);
    AVPacket* packet = av_packet_alloc();
    // av_new_packet adds the zeroed padding that FFmpeg's decoders need after the data, which the
    // resource itself need not have.
    av_new_packet(packet, int(length));
    std::memcpy(packet->data, bytes + 8, length);
    EXPECT_GE(avcodec_send_packet(ctx, packet), 0);
    // The null packet starts draining. Without it the decoder may hold back its single picture
    // while waiting for more input.
    avcodec_send_packet(ctx, nullptr);
    AVFrame* frame = av_frame_alloc();
    EXPECT_GE(avcodec_receive_frame(ctx, frame), 0);
    EXPECT_EQ(frame->key_frame, 1);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
}

} // namespace
} // namespace morvel::testing
