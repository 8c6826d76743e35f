/*
 * Writes AVI files through the AVIFile calls and checks them twice, with the matching reader and
 * with an outside probe or decoder; further tests question the video and audio compression
 * managers. A file goes through a fixed order: open, create the stream, wrap it in a compressor if
 * wanted, set the format, write the samples. Tests that read their file back hold the writing
 * handles in an inner scope, because the file is finished by releasing them. The part size limit
 * is the one setting changed for the whole process, and its test puts it back.
 */
#include "vfw/Vfw.h"
#include "vfw/VideoCodecs.h"

#include "testing/MediaProbe.h"
#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

using morvel::testing::DecodeLast;
using morvel::testing::ProbeStream;
using morvel::testing::TempFile;

namespace {

// For a file being written this release matters beyond memory, as readers should open the file
// only after it.
struct FileCloser {
    void operator()(PAVIFILE file) const { AVIFileRelease(file); }
};
struct StreamCloser {
    void operator()(PAVISTREAM stream) const { AVIStreamRelease(stream); }
};
using FilePtr = std::unique_ptr<IAVIFile, FileCloser>;
using StreamPtr = std::unique_ptr<IAVIStream, StreamCloser>;

// `mode` decides between reading and creating. Null stands for any failure, such as a folder that
// doesn't exist.
FilePtr Open(const std::wstring& path, UINT mode)
{
    PAVIFILE file = nullptr;
    if (AVIFileOpenW(&file, path.c_str(), mode, nullptr) != AVIERR_OK)
        return nullptr;
    return FilePtr(file);
}

// With a scale of 1 the rate is simply pictures per second. The buffer size is for 24-bit
// pictures, so 64 by 48 gives 9216 bytes; the height must be positive here even when the DIB is
// top-down.
AVISTREAMINFOW VideoInfo(int width, int height, DWORD rate)
{
    AVISTREAMINFOW info {};
    info.fccType = streamtypeVIDEO;
    info.dwScale = 1;
    info.dwRate = rate;
    info.dwSuggestedBufferSize = DWORD(width * height * 3);
    info.rcFrame = { 0, 0, width, height };
    return info;
}

// Takes the info by value because the call wants a pointer it may write through, and the tests
// pass temporaries.
StreamPtr CreateStream(const FilePtr& file, AVISTREAMINFOW info)
{
    PAVISTREAM stream = nullptr;
    if (AVIFileCreateStreamW(file.get(), &stream, &info) != AVIERR_OK)
        return nullptr;
    return StreamPtr(stream);
}

// A negative height means top-down and is kept in the header, while the byte count uses its
// absolute value: 4 by 2 at 24 bits is 24 bytes. DIB rows are padded to four bytes and this sum
// has no padding, so use widths whose rows need none, such as 4 * 3 = 12.
BITMAPINFOHEADER Dib(int width, int height, WORD bits = 24)
{
    return BITMAPINFOHEADER { sizeof(BITMAPINFOHEADER), width, height, 1, bits, BI_RGB,
        DWORD(width * std::abs(height) * bits / 8), 0, 0, 0, 0 };
}

// Rows top first: red above, blue below, a green column at the left.
std::vector<uint8_t> TopFirstPicture(int width, int height)
{
    std::vector<uint8_t> bgr(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Bytes go blue, green, red. At 64 by 48 the green column is x 0 to 15 and red gives
            // way to blue at row 24, so a flipped or mirrored picture or swapped channels would
            // change the colours at the points compared later.
            uint8_t* p = &bgr[(size_t(y) * width + x) * 3];
            if (x < width / 4)
                p[0] = 0, p[1] = 200, p[2] = 0;
            else if (y < height / 2)
                p[0] = 0, p[1] = 0, p[2] = 220;
            else
                p[0] = 220, p[1] = 0, p[2] = 0;
        }
    return bgr;
}

// Works on its own copy and swaps row y with row height - 1 - y, stopping halfway, since going on
// would swap the rows back. A middle row stays where it is.
std::vector<uint8_t> FlipRows(std::vector<uint8_t> bgr, int width, int height)
{
    const size_t row = size_t(width) * 3;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(bgr.begin() + ptrdiff_t(y * row), bgr.begin() + ptrdiff_t((y + 1) * row),
            bgr.begin() + ptrdiff_t((height - 1 - y) * row));
    return bgr;
}

// Collects the first video stream's samples so that the vector's index is the sample's position,
// empty frames included. It stops at the first failed read, so callers compare the number of
// samples with `length` to notice a short result.
std::vector<std::vector<uint8_t>> ReadAll(const std::wstring& path, LONG* length = nullptr)
{
    std::vector<std::vector<uint8_t>> samples;
    const FilePtr file = Open(path, OF_READ);
    if (!file)
        return samples;
    PAVISTREAM raw = nullptr;
    if (AVIFileGetStream(file.get(), &raw, streamtypeVIDEO, 0) != AVIERR_OK)
        return samples;
    const StreamPtr stream(raw);
    const LONG count = AVIStreamLength(stream.get());
    // Set before any sample is read, so it holds the stream's own claim even if reading stops
    // early. It is left alone when the file or stream can't be opened.
    if (length)
        *length = count;
    for (LONG n = 0; n < count; ++n) {
        LONG bytes = 0;
        // The first call only asks for the size, the second fetches the data into a buffer of
        // exactly that size.
        if (AVIStreamRead(stream.get(), n, 1, nullptr, 0, &bytes, nullptr) != AVIERR_OK)
            break;
        std::vector<uint8_t> sample(static_cast<size_t>(bytes));
        // An empty frame skips the second call: an empty vector's data pointer may be null, which
        // would ask for the size again.
        if (bytes && AVIStreamRead(stream.get(), n, 1, sample.data(), bytes, &bytes, nullptr) != AVIERR_OK)
            break;
        samples.push_back(std::move(sample));
    }
    return samples;
}

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string.
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

TEST(AviWrite, RawFramesWithAGapReadBackInPlace)
{
    const TempFile out("raw.avi");
    {
        const FilePtr file = Open(out.wpath(), OF_WRITE | OF_CREATE);
        ASSERT_TRUE(file);
        const StreamPtr video = CreateStream(file, VideoInfo(4, 2, 25));
        ASSERT_TRUE(video);
        BITMAPINFOHEADER format = Dib(4, 2);
        std::vector<uint8_t> frame(24);
        // A sample before the format is refused, and position 0 stays free for the real write
        // below.
        EXPECT_EQ(AVIStreamWrite(video.get(), 0, 1, frame.data(), 24, AVIIF_KEYFRAME, nullptr, nullptr), AVIERR_BADFORMAT);
        ASSERT_EQ(AVIStreamSetFormat(video.get(), 0, &format, sizeof format), AVIERR_OK);
        // Leaves out position 2. Each frame is filled with 10 + index, so 10, 11 and 13 show which
        // one came back.
        for (const LONG index : { 0, 1, 3 }) {
            std::fill(frame.begin(), frame.end(), uint8_t(10 + index));
            LONG samples = 0, bytes = 0;
            ASSERT_EQ(AVIStreamWrite(video.get(), index, 1, frame.data(), 24, AVIIF_KEYFRAME, &samples, &bytes), AVIERR_OK);
            EXPECT_EQ(samples, 1);
            EXPECT_EQ(bytes, 24);
        }
        // Writing 3 has already settled position 2 as an empty frame, and a stream can't go back
        // to fill it.
        EXPECT_EQ(AVIStreamWrite(video.get(), 2, 1, frame.data(), 24, 0, nullptr, nullptr), AVIERR_UNSUPPORTED)
            << "a position already written";
        // The gap counts: the length is the last position plus one, not the three frames written.
        EXPECT_EQ(AVIStreamLength(video.get()), 4);
        AVISTREAMINFOW extra = VideoInfo(4, 2, 25);
        PAVISTREAM late = nullptr;
        EXPECT_EQ(AVIFileCreateStreamW(file.get(), &late, &extra), AVIERR_UNSUPPORTED) << "streams come before samples";
    }
    LONG length = 0;
    const auto samples = ReadAll(out.wpath(), &length);
    ASSERT_EQ(length, 4);
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0], std::vector<uint8_t>(24, 10));
    EXPECT_EQ(samples[1], std::vector<uint8_t>(24, 11));
    EXPECT_TRUE(samples[2].empty()) << "the skipped position is an empty frame";
    EXPECT_EQ(samples[3], std::vector<uint8_t>(24, 13));
    // An outside reader has to agree on the format, size and rate; "v:0" picks the first video
    // stream.
    const auto probe = ProbeStream(out.path(), "v:0");
    EXPECT_EQ(probe.at("codec_name"), "rawvideo");
    EXPECT_EQ(probe.at("width"), "4");
    EXPECT_EQ(probe.at("r_frame_rate"), "25/1");
}

TEST(AviWrite, OpeningAndCompressingRefuseWhatCantWork)
{
    EXPECT_FALSE(Open(L"/nonexistent-folder/out.avi", OF_WRITE | OF_CREATE));
    const TempFile out("refused.avi");
    const FilePtr file = Open(out.wpath(), OF_WRITE | OF_CREATE);
    ASSERT_TRUE(file);
    const StreamPtr video = CreateStream(file, VideoInfo(64, 48, 30));
    ASSERT_TRUE(video);

    AVICOMPRESSOPTIONS options {};
    options.fccType = streamtypeVIDEO;
    options.fccHandler = mmioFOURCC('N', 'O', 'N', 'E');
    PAVISTREAM compressed = nullptr;
    // An unknown code must leave the output pointer null, so that there is nothing to release.
    EXPECT_EQ(AVIMakeCompressedStream(&compressed, video.get(), &options, nullptr), AVIERR_NOCOMPRESSOR);
    EXPECT_EQ(compressed, nullptr);

    options.fccHandler = mmioFOURCC('M', 'J', 'P', 'G');
    ASSERT_EQ(AVIMakeCompressedStream(&compressed, video.get(), &options, nullptr), AVIERR_OK);
    // Declared after the stream it wraps and the file, so it is released before both of them.
    const StreamPtr mjpg(compressed);
    BITMAPINFOHEADER sixteen = Dib(64, 48, 16);
    // The compressor takes 24 or 32 bits in RGB, so 16 is refused. The refusal must not spoil the
    // stream, as the next call sets a proper format on it.
    EXPECT_EQ(AVIStreamSetFormat(mjpg.get(), 0, &sixteen, sizeof sixteen), AVIERR_BADFORMAT);
    BITMAPINFOHEADER format = Dib(64, 48);
    ASSERT_EQ(AVIStreamSetFormat(mjpg.get(), 0, &format, sizeof format), AVIERR_OK);
    std::vector<uint8_t> tooSmall(100);
    // A 64 by 48 picture at 24 bits holds 9216 bytes. With 100 the converter would read far past
    // the buffer, so the size is checked first.
    EXPECT_EQ(AVIStreamWrite(mjpg.get(), 0, 1, tooSmall.data(), 100, 0, nullptr, nullptr), AVIERR_BADSIZE);
}

// A code to write with and what the result has to be recognised as. Two codes can share a decoder:
// FMP4 and XVID are both MPEG-4.
struct CodecCase {
    DWORD fourcc;
    AVCodecID decoder;
    const char* probedName;
    int tolerance; // per colour channel, on flat areas away from edges
};

class CompressedStreams : public testing::TestWithParam<CodecCase> { };

// Both DIB orientations come out upright: a positive height is read bottom-up, a negative one
// top-down. Index 3 is skipped and becomes an empty frame.
TEST_P(CompressedStreams, WriteWhatFFmpegAndTheReaderRead)
{
    const CodecCase c = GetParam();
    // Which encoders exist depends on the FFmpeg build, so a missing one skips its case and
    // doesn't fail it.
    if (!morvel::vfw::FindInstalledVideoCodec(c.fourcc))
        GTEST_SKIP() << "encoder not installed";
    constexpr int kWidth = 64, kHeight = 48;
    const auto topFirst = TopFirstPicture(kWidth, kHeight);
    for (const bool bottomUp : { true, false }) {
        const TempFile out("compressed.avi");
        {
            const FilePtr file = Open(out.wpath(), OF_WRITE | OF_CREATE);
            ASSERT_TRUE(file);
            const StreamPtr video = CreateStream(file, VideoInfo(kWidth, kHeight, 30));
            // In field order: a key frame every 3 pictures, quality 9000, no data rate. The key
            // frame interval counts only because its flag is set.
            AVICOMPRESSOPTIONS options { streamtypeVIDEO, c.fourcc, 3, 9000, 0, AVICOMPRESSF_KEYFRAMES | AVICOMPRESSF_VALID,
                nullptr, 0, nullptr, 0, 0 };
            PAVISTREAM compressed = nullptr;
            ASSERT_EQ(AVIMakeCompressedStream(&compressed, video.get(), &options, nullptr), AVIERR_OK);
            const StreamPtr stream(compressed);
            BITMAPINFOHEADER format = Dib(kWidth, bottomUp ? kHeight : -kHeight);
            ASSERT_EQ(AVIStreamSetFormat(stream.get(), 0, &format, sizeof format), AVIERR_OK);
            // Rows are turned only for the bottom-up round, so both rounds describe the same
            // upright picture and can be compared with `topFirst`.
            auto picture = bottomUp ? FlipRows(topFirst, kWidth, kHeight) : topFirst;
            // Five pictures over positions 0 to 5. An encoder may still hold some of them after
            // the last write, so they are complete in the file only once this scope has released
            // the stream and file.
            for (const LONG index : { 0, 1, 2, 4, 5 })
                ASSERT_EQ(AVIStreamWrite(stream.get(), index, 1, picture.data(), LONG(picture.size()), 0, nullptr, nullptr),
                    AVIERR_OK);
        }
        const auto probe = ProbeStream(out.path(), "v:0");
        ASSERT_FALSE(probe.empty()) << "ffprobe can't read the file";
        EXPECT_EQ(probe.at("codec_name"), c.probedName);
        EXPECT_EQ(probe.at("width"), "64");
        EXPECT_EQ(probe.at("height"), "48");
        EXPECT_EQ(probe.at("r_frame_rate"), "30/1");
        // Six, not five: the empty frame takes up its place in time for outside readers too.
        EXPECT_EQ(probe.at("nb_frames"), "6");

        LONG length = 0;
        const auto samples = ReadAll(out.wpath(), &length);
        ASSERT_EQ(length, 6);
        ASSERT_EQ(samples.size(), 6u);
        EXPECT_TRUE(samples[3].empty());
        // All the samples are passed, as a later picture may be coded as changes to earlier ones.
        // The same picture was written each time, so the last one decoded can be checked against
        // it.
        const auto decoded = DecodeLast(c.decoder, samples);
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded->width, kWidth);
        ASSERT_EQ(decoded->height, kHeight);
        // One point in each area: x 4 in the green column, row 8 in the red and row 40 in the
        // blue. They lie away from the borders, where lossy coding blends colours.
        for (const auto& [x, y] : { std::pair { 4, 20 }, std::pair { 40, 8 }, std::pair { 40, 40 } }) {
            const uint8_t* want = &topFirst[(size_t(y) * kWidth + x) * 3];
            const uint8_t* got = decoded->At(x, y);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(got[i], want[i], c.tolerance) << "channel " << i << " at " << x << "," << y
                                                          << (bottomUp ? " bottom-up" : " top-down");
        }
    }
}

// Motion JPEG is held to 12 per channel and the other codecs to 30.
INSTANTIATE_TEST_SUITE_P(Codecs, CompressedStreams,
    testing::Values(CodecCase { mmioFOURCC('M', 'J', 'P', 'G'), AV_CODEC_ID_MJPEG, "mjpeg", 12 },
        CodecCase { mmioFOURCC('F', 'M', 'P', '4'), AV_CODEC_ID_MPEG4, "mpeg4", 30 },
        CodecCase { mmioFOURCC('X', 'V', 'I', 'D'), AV_CODEC_ID_MPEG4, "mpeg4", 30 },
        CodecCase { mmioFOURCC('H', '2', '6', '4'), AV_CODEC_ID_H264, "h264", 30 },
        CodecCase { mmioFOURCC('V', 'P', '8', '0'), AV_CODEC_ID_VP8, "vp8", 30 }),
    [](const testing::TestParamInfo<CodecCase>& info) {
        const DWORD code = info.param.fourcc;
        // The first letter of a code is its lowest byte, so shifting by 8 at a time spells the
        // test's name in reading order, as in "MJPG".
        return std::string({ char(code), char(code >> 8), char(code >> 16), char(code >> 24) });
    });

// A lowered part size makes a small file go on in "AVIX" parts, each with its own index.
TEST(AviWrite, LargeFilesGoOnInOpenDmlParts)
{
    // The limit holds for the whole process, so the old value is kept and restored. It has to stay
    // low until the scope below has closed the file.
    const uint64_t saved = morvel::vfw::RiffSizeLimit();
    morvel::vfw::SetRiffSizeLimit(64 * 1024);
    const TempFile out("large.avi");
    constexpr int kFrames = 30;
    {
        const FilePtr file = Open(out.wpath(), OF_WRITE | OF_CREATE);
        const StreamPtr video = CreateStream(file, VideoInfo(64, 48, 30));
        BITMAPINFOHEADER format = Dib(64, 48);
        ASSERT_EQ(AVIStreamSetFormat(video.get(), 0, &format, sizeof format), AVIERR_OK);
        // 9216 bytes a frame, so a part of 65536 bytes has room for at most 7, and 30 frames can't
        // fit in four parts.
        std::vector<uint8_t> frame(64 * 48 * 3);
        for (int n = 0; n < kFrames; ++n) {
            std::fill(frame.begin(), frame.end(), uint8_t(n));
            ASSERT_EQ(AVIStreamWrite(video.get(), n, 1, frame.data(), LONG(frame.size()), AVIIF_KEYFRAME, nullptr, nullptr),
                AVIERR_OK);
        }
    }
    morvel::vfw::SetRiffSizeLimit(saved);

    const std::string bytes = FileText(out.path());
    // Looks at the four bytes starting at each character. This works because the lambda takes a
    // reference into the string's continuous storage; with a copy the view would run off a lone
    // char. Stopping 4 before the end keeps the last view inside.
    EXPECT_GE(std::count_if(bytes.begin(), bytes.end() - 4, [&](const char& c) {
        return std::string_view(&c, 4) == "AVIX";
    }), 3);
    // "ix00" names an OpenDML index chunk for stream 0.
    EXPECT_NE(bytes.find("ix00"), std::string::npos);
    // This count comes from reading the frames, not from a header field, so it shows that an
    // outside reader follows the file into its later parts.
    EXPECT_EQ(ProbeStream(out.path(), "v:0").at("nb_read_frames"), std::to_string(kFrames));
    LONG length = 0;
    const auto samples = ReadAll(out.wpath(), &length);
    ASSERT_EQ(length, kFrames);
    ASSERT_EQ(samples.size(), size_t(kFrames));
    // Frame n is filled with n, which fits a byte for 30 frames. at(0) throws on an empty sample,
    // so a lost frame fails the test.
    for (int n = 0; n < kFrames; ++n)
        EXPECT_EQ(samples[size_t(n)].at(0), n);
}

TEST(AviWrite, AWriteErrorIsReportedAndSticks)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Linux's /dev/full opens normally and fails each write for want of space, so the error can
    // only show once samples are written.
    const FilePtr file = Open(L"/dev/full", OF_WRITE | OF_CREATE);
    ASSERT_TRUE(file);
    const StreamPtr video = CreateStream(file, VideoInfo(640, 480, 30));
    BITMAPINFOHEADER format = Dib(640, 480);
    ASSERT_EQ(AVIStreamSetFormat(video.get(), 0, &format, sizeof format), AVIERR_OK);
    std::vector<uint8_t> frame(640 * 480 * 3);
    HRESULT result = AVIERR_OK;
    // Buffering may delay the error past the first write, so up to four frames of 921600 bytes are
    // tried, and the loop ends at the first failure.
    for (LONG n = 0; n < 4 && result == AVIERR_OK; ++n)
        result = AVIStreamWrite(video.get(), n, 1, frame.data(), LONG(frame.size()), 0, nullptr, nullptr);
    EXPECT_EQ(result, AVIERR_FILEWRITE);
    // Position 10 is new, so it can't be refused as already written. The error has to be the
    // earlier one, remembered.
    EXPECT_EQ(AVIStreamWrite(video.get(), 10, 1, frame.data(), LONG(frame.size()), 0, nullptr, nullptr), AVIERR_FILEWRITE);
}

TEST(CompressionManager, ListsTheInstalledEncodersAndAnswersQueries)
{
    std::vector<DWORD> listed;
    ICINFO info {};
    // The second argument serves as a running number here; the call returns false after the last
    // encoder, which ends the loop.
    for (DWORD i = 0; ICInfo(ICTYPE_VIDEO, i, &info); ++i)
        listed.push_back(info.fccHandler);
    EXPECT_NE(std::find(listed.begin(), listed.end(), mmioFOURCC('M', 'J', 'P', 'G')), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), mmioFOURCC('F', 'M', 'P', '4')), listed.end());
    EXPECT_EQ(listed.size(), morvel::vfw::InstalledVideoCodecs().size());
    EXPECT_FALSE(ICInfo(mmioFOURCC('a', 'u', 'd', 'c'), 0, &info));

    HIC hic = ICOpen(ICTYPE_VIDEO, mmioFOURCC('m', 'j', 'p', 'g'), ICMODE_QUERY);
    ASSERT_NE(hic, nullptr) << "codes compare without case";
    ICINFO details {};
    // Success is the number of bytes copied, not a zero code.
    EXPECT_EQ(ICGetInfo(hic, &details, sizeof details), LRESULT(sizeof details));
    EXPECT_EQ(details.fccHandler, mmioFOURCC('M', 'J', 'P', 'G'));
    EXPECT_STREQ(details.szDescription, L"Motion JPEG");

    // The size given is right for 12 bits, 640 * 480 * 12 / 8 = 460800, so the bit count of 24 is
    // the only thing wrong with this header.
    const BITMAPINFOHEADER query { 40, 640, 480, 1, 24, mmioFOURCC('Y', 'V', '1', '2'), 460800, 0, 0, 0, 0 };
    EXPECT_EQ(ICCompressQuery(hic, &query, nullptr), ICERR_BADFORMAT) << "YV12 is 12 bits per pixel";
    const BITMAPINFOHEADER yv12 { 40, 640, 480, 1, 12, mmioFOURCC('Y', 'V', '1', '2'), 460800, 0, 0, 0, 0 };
    EXPECT_EQ(ICCompressQuery(hic, &yv12, nullptr), ICERR_OK);
    // A negative height is a valid top-down picture and must not be refused as a bad size; the
    // zero width below must.
    const BITMAPINFOHEADER rgb = Dib(3840, -1080);
    EXPECT_EQ(ICCompressQuery(hic, &rgb, nullptr), ICERR_OK);
    const BITMAPINFOHEADER empty = Dib(0, 480);
    EXPECT_EQ(ICCompressQuery(hic, &empty, nullptr), ICERR_BADFORMAT);
    EXPECT_EQ(ICSendMessage(hic, 0x4321, 0, 0), ICERR_UNSUPPORTED);
    EXPECT_EQ(ICClose(hic), ICERR_OK);
    EXPECT_EQ(ICOpen(ICTYPE_VIDEO, mmioFOURCC('N', 'O', 'N', 'E'), ICMODE_QUERY), nullptr);
}

TEST(CompressionManager, QualityFollowsTheDocumentedTable)
{
    // Returns a copy of the table entry. An unknown code falls back to the first entry, so a row
    // with a mistyped code would be tested against that codec.
    const auto codec = [](DWORD code) {
        for (const auto& each : morvel::vfw::VideoCodecTable())
            if (each.fourcc == code)
                return each;
        return morvel::vfw::VideoCodecTable().front();
    };
    struct Row {
        DWORD code;
        DWORD quality;
        int setting;
    };
    // The scale is turned round: a higher quality gives a lower encoder setting, for MJPG 2 at
    // 10000 and 31 at 0. Quality 8000, halfway between 6000 (setting 5) and 10000 (setting 2),
    // gives 3. DWORD(-1) asks for the default and gives the same 5 as 6000.
    const Row rows[] = {
        { mmioFOURCC('M', 'J', 'P', 'G'), 10000, 2 }, { mmioFOURCC('M', 'J', 'P', 'G'), 6000, 5 },
        { mmioFOURCC('M', 'J', 'P', 'G'), 2000, 12 }, { mmioFOURCC('M', 'J', 'P', 'G'), 0, 31 },
        { mmioFOURCC('M', 'J', 'P', 'G'), 8000, 3 }, { mmioFOURCC('M', 'J', 'P', 'G'), DWORD(-1), 5 },
        { mmioFOURCC('H', '2', '6', '4'), 6000, 23 }, { mmioFOURCC('H', '2', '6', '4'), 10000, 16 },
        { mmioFOURCC('V', 'P', '8', '0'), 6000, 16 }, { mmioFOURCC('V', 'P', '8', '0'), 0, 63 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(morvel::vfw::EncoderSettingForQuality(codec(row.code), row.quality), row.setting)
            << "quality " << row.quality;
}

// The instance value carries the address of the caller's vector, which must outlive the
// enumeration. Returning TRUE asks for the next driver.
BOOL CollectDriver(HACMDRIVERID id, DWORD_PTR instance, DWORD)
{
    reinterpret_cast<std::vector<HACMDRIVERID>*>(instance)->push_back(id);
    return TRUE;
}

// Keeps only the tag from the details, so nothing in the vector points into them after the
// callback returns.
BOOL CollectTag(HACMDRIVERID, ACMFORMATTAGDETAILSW* details, DWORD_PTR instance, DWORD)
{
    reinterpret_cast<std::vector<DWORD>*>(instance)->push_back(details->dwFormatTag);
    return TRUE;
}

TEST(AudioCompressionManager, DriversSuggestTargetsForPcm)
{
    std::vector<HACMDRIVERID> drivers;
    // The flag has disabled drivers listed too, so the result doesn't depend on which ones are
    // switched on.
    ASSERT_EQ(acmDriverEnum(CollectDriver, DWORD_PTR(&drivers), ACM_DRIVERENUMF_DISABLED), MMSYSERR_NOERROR);
    ASSERT_GE(drivers.size(), 2u);
    std::vector<DWORD> tags;
    for (HACMDRIVERID id : drivers) {
        HACMDRIVER driver = nullptr;
        ASSERT_EQ(acmDriverOpen(&driver, id, 0), MMSYSERR_NOERROR);
        ACMFORMATTAGDETAILSW details {};
        // The size must be filled in before the call, which uses it to tell which version of the
        // structure it was given.
        details.cbStruct = sizeof details;
        EXPECT_EQ(acmFormatTagEnumW(driver, &details, CollectTag, DWORD_PTR(&tags), 0), MMSYSERR_NOERROR);
        acmDriverClose(driver, 0);
    }
    EXPECT_NE(std::find(tags.begin(), tags.end(), WAVE_FORMAT_ADPCM), tags.end());
    EXPECT_NE(std::find(tags.begin(), tags.end(), WAVE_FORMAT_IMA_ADPCM), tags.end());

    DWORD largest = 0;
    // The largest format is the 18-byte WAVEFORMATEX plus those 32 bytes; the buffer below has
    // just this size.
    ASSERT_EQ(acmMetrics(nullptr, ACM_METRIC_MAX_SIZE_FORMAT, &largest), MMSYSERR_NOERROR);
    EXPECT_EQ(largest, 50u) << "Microsoft ADPCM's 32 bytes of coefficients";

    // Mono, 16 bits: 2 bytes a block, and 11025 * 2 = 22050 bytes a second.
    WAVEFORMATEX source { WAVE_FORMAT_PCM, 1, 11025, 22050, 2, 16, 0 };
    // A format can go on past WAVEFORMATEX, so raw bytes hold it, aligned for the cast below.
    alignas(4) uint8_t buffer[50] = {};
    auto* target = reinterpret_cast<WAVEFORMATEX*>(buffer);
    target->wFormatTag = WAVE_FORMAT_IMA_ADPCM;
    // The flag makes the tag the only field taken from `target`; the rest is filled in. The rate
    // is kept from the source, and the 2 extra bytes counted in cbSize follow the structure.
    ASSERT_EQ(acmFormatSuggest(nullptr, &source, target, sizeof buffer, ACM_FORMATSUGGESTF_WFORMATTAG), MMSYSERR_NOERROR);
    EXPECT_EQ(target->wFormatTag, WAVE_FORMAT_IMA_ADPCM);
    EXPECT_EQ(target->nSamplesPerSec, 11025u);
    EXPECT_EQ(target->nBlockAlign, 256);
    EXPECT_EQ(target->cbSize, 2);

    target->wFormatTag = WAVE_FORMAT_ADPCM;
    // 18 bytes hold the plain WAVEFORMATEX alone. The size has to be checked before the suggestion
    // is written, or it would run past the caller's buffer.
    EXPECT_EQ(acmFormatSuggest(nullptr, &source, target, 18, ACM_FORMATSUGGESTF_WFORMATTAG), MMSYSERR_INVALPARAM)
        << "no room for the coefficients";
    target->wFormatTag = WAVE_FORMAT_GSM610;
    EXPECT_EQ(acmFormatSuggest(nullptr, &source, target, sizeof buffer, ACM_FORMATSUGGESTF_WFORMATTAG), ACMERR_NOTPOSSIBLE)
        << "GSM takes 8 kHz only";
    target->wFormatTag = 0x7777;
    EXPECT_EQ(acmFormatSuggest(nullptr, &source, target, sizeof buffer, ACM_FORMATSUGGESTF_WFORMATTAG), ACMERR_NOTPOSSIBLE);
    // Only the tag differs from the valid source, so the refusal comes from going the other way,
    // from ADPCM to PCM.
    WAVEFORMATEX notPcm = source;
    notPcm.wFormatTag = WAVE_FORMAT_ADPCM;
    target->wFormatTag = WAVE_FORMAT_PCM;
    EXPECT_EQ(acmFormatSuggest(nullptr, &notPcm, target, sizeof buffer, ACM_FORMATSUGGESTF_WFORMATTAG), ACMERR_NOTPOSSIBLE);
}

TEST(VideoForWindows, VersionIsAboveOnePointNine)
{
    // The upper 16 bits hold the major and minor number. 0x0109FFFF is the highest value under
    // 1.9, so 0x010A0000 is the lowest one that passes.
    EXPECT_GT(VideoForWindowsVersion(), 0x0109FFFFu);
}

} // namespace
