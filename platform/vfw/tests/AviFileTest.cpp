/*
 * Builds small AVI files in memory, damages or extends some of them, saves each to a temporary
 * file and reads it back through the AVIFile calls. The usual path is AviBuilder to Build,
 * TempFile, OpenAvi, GetStream and then ReadSample or AVIStreamRead, with the bytes compared to
 * those put in. Handles sit in unique_ptrs whose deleters release them, and each test declares its
 * file before its streams, so the streams go first. The tests share no data. SpoiledIndex patches
 * index entries in the finished bytes, so it depends on where the builder places the index.
 */
#include "vfw/Vfw.h"

#include "testing/AviBuilder.h"
#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

using morvel::testing::AviBuilder;
using morvel::testing::Bytes;
using morvel::testing::TempFile;

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed open releases nothing.
struct FileCloser {
    void operator()(PAVIFILE file) const { AVIFileRelease(file); }
};
// Gives back only the stream's own reference; the file keeps its own, held by FilePtr.
struct StreamCloser {
    void operator()(PAVISTREAM stream) const { AVIStreamRelease(stream); }
};
using FilePtr = std::unique_ptr<IAVIFile, FileCloser>;
using StreamPtr = std::unique_ptr<IAVIStream, StreamCloser>;

// Turns any error code into null, so a test can assert on the pointer alone. Tests that need the
// code itself call AVIFileOpenW directly.
FilePtr OpenAvi(const TempFile& file)
{
    PAVIFILE opened = nullptr;
    if (AVIFileOpenW(&opened, file.wpath().c_str(), OF_SHARE_DENY_WRITE, nullptr) != AVIERR_OK)
        return nullptr;
    return FilePtr(opened);
}

// `nth` counts from zero among the streams of `type`, not among all streams. A type of 0 asks for
// any type. Null means no such stream.
StreamPtr GetStream(const FilePtr& file, DWORD type, LONG nth = 0)
{
    PAVISTREAM stream = nullptr;
    if (AVIFileGetStream(file.get(), &stream, type, nth) != AVIERR_OK)
        return nullptr;
    return StreamPtr(stream);
}

// Reads one sample into a fixed 1024-byte buffer and trims it to the bytes delivered. A failed
// read gives an empty result, just as a sample without data does, so a sample over 1024 bytes
// looks empty here and has to be read with a larger buffer.
Bytes ReadSample(const StreamPtr& stream, LONG n)
{
    Bytes buffer(1024);
    LONG bytes = 0;
    if (AVIStreamRead(stream.get(), n, 1, buffer.data(), LONG(buffer.size()), &bytes, nullptr) != AVIERR_OK)
        return {};
    buffer.resize(size_t(bytes));
    return buffer;
}

// Takes the characters without a terminating zero, so Text("one") is 3 bytes.
Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Video, then text, then "dats" chunks interleaved as a camera writes them.
AviBuilder ThreeStreamRecording()
{
    AviBuilder avi;
    const int video = avi.AddStream({ .type = "vids" });
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx", .name = "gps" });
    const int dats = avi.AddStream({ .type = "dats", .twoCC = "db" });
    for (int i = 0; i < 3; ++i) {
        // Sample i is 101 + i bytes of value i, so both its length and its content tell which one
        // was read. 101 and 103 are odd, as are the 5-byte texts, and RIFF pads odd chunks to an
        // even length, which a reader has to step over to find the next chunk.
        avi.Chunk(video, Bytes(101 + size_t(i), uint8_t(i)));
        avi.Chunk(text, Text("text" + std::to_string(i)));
        avi.Chunk(dats, Text("dats" + std::to_string(i)));
    }
    return avi;
}

} // namespace

// The first parameter says what kind of index the file has, the second whether its chunks are
// grouped in record lists.
class AviLayouts : public testing::TestWithParam<std::pair<AviBuilder::Index, bool>> { };

// The expectations are the same for each layout: how samples are located must not show in what the
// caller reads.
TEST_P(AviLayouts, StreamsAreFoundByTypeAndReadBySample)
{
    AviBuilder avi = ThreeStreamRecording();
    // Both settings have to be made before Build, which lays out the file.
    avi.index = GetParam().first;
    avi.recLists = GetParam().second;
    const TempFile file(avi.Build());

    AVIFileInit();
    const FilePtr opened = OpenAvi(file);
    ASSERT_TRUE(opened);
    const StreamPtr text = GetStream(opened, streamtypeTEXT);
    const StreamPtr dats = GetStream(opened, mmioFOURCC('d', 'a', 't', 's'));
    const StreamPtr video = GetStream(opened, streamtypeVIDEO);
    ASSERT_TRUE(text && dats && video);
    // A type the file lacks and a second text stream where there is one both end in null, not in
    // some other stream.
    EXPECT_FALSE(GetStream(opened, streamtypeAUDIO));
    EXPECT_FALSE(GetStream(opened, streamtypeTEXT, 1));

    AVISTREAMINFOW info { };
    ASSERT_EQ(AVIStreamInfoW(text.get(), &info, sizeof info), AVIERR_OK);
    EXPECT_EQ(info.fccType, streamtypeTEXT);
    EXPECT_EQ(info.dwLength, 3u);
    EXPECT_STREQ(info.szName, L"gps");
    EXPECT_EQ(AVIStreamStart(text.get()), 0);
    EXPECT_EQ(AVIStreamLength(text.get()), 3);

    EXPECT_EQ(ReadSample(text, 2), Text("text2"));
    EXPECT_EQ(ReadSample(dats, 0), Text("dats0"));
    // Video sample 1 is 101 + 1 = 102 bytes, each of value 1.
    EXPECT_EQ(ReadSample(video, 1), Bytes(102, 1));
    AVIFileExit();
}

// Index offsets may count from "movi" or from the start of the file, and the reader has to tell
// which. With no index it must find the samples by walking the chunks, so that case runs both with
// and without record lists to descend into.
INSTANTIATE_TEST_SUITE_P(Indexes, AviLayouts,
    testing::Values(std::pair { AviBuilder::Index::RelativeToMovi, false }, std::pair { AviBuilder::Index::Absolute, false },
        std::pair { AviBuilder::Index::None, false }, std::pair { AviBuilder::Index::None, true },
        std::pair { AviBuilder::Index::RelativeToMovi, true }));

TEST(AviFile, ReadAsksForTheSizeAndRefusesSmallBuffers)
{
    const TempFile file(ThreeStreamRecording().Build());
    const FilePtr opened = OpenAvi(file);
    ASSERT_TRUE(opened);
    const StreamPtr video = GetStream(opened, streamtypeVIDEO);

    LONG bytes = 0;
    LONG samples = 0;
    // A null buffer turns the read into a question: it succeeds, copies nothing and reports what
    // sample 2 needs, 101 + 2 = 103 bytes.
    EXPECT_EQ(AVIStreamRead(video.get(), 2, 1, nullptr, 0, &bytes, &samples), AVIERR_OK);
    EXPECT_EQ(bytes, 103);
    EXPECT_EQ(samples, 1);

    Bytes small(50);
    // 50 bytes can't hold the 103 of this sample, and the call reports that instead of handing
    // over a part.
    EXPECT_EQ(AVIStreamRead(video.get(), 2, 1, small.data(), LONG(small.size()), &bytes, nullptr), AVIERR_BUFFERTOOSMALL);
    // Valid positions are 0 to 2, so 3 is the first one past the end and -1 the last one before
    // the start.
    EXPECT_EQ(AVIStreamRead(video.get(), 3, 1, small.data(), LONG(small.size()), &bytes, nullptr), AVIERR_BADPARAM);
    EXPECT_EQ(AVIStreamRead(video.get(), -1, 1, small.data(), LONG(small.size()), &bytes, nullptr), AVIERR_BADPARAM);
}

TEST(AviFile, LengthCountsTheSamplesPresentNotTheHeaderClaim)
{
    AviBuilder avi;
    // The header claims about two thousand million samples where one chunk exists. A length taken
    // from the header would send callers looping over positions that hold nothing.
    const int text = avi.AddStream({ .type = "txts", .claimedLength = 0x7FFFFFF0 });
    avi.Chunk(text, Text("only one"));
    const TempFile file(avi.Build());

    const FilePtr opened = OpenAvi(file);
    ASSERT_TRUE(opened);
    EXPECT_EQ(AVIStreamLength(GetStream(opened, streamtypeTEXT).get()), 1);
}

TEST(AviFile, StreamStartOffsetsSamplePositions)
{
    AviBuilder avi;
    // With a start of 5 the two chunks sit at positions 5 and 6. Position 0 lies before the
    // stream, so its read fails and ReadSample returns nothing.
    const int text = avi.AddStream({ .type = "txts", .start = 5 });
    avi.Chunk(text, Text("first")).Chunk(text, Text("second"));
    const TempFile file(avi.Build());

    const FilePtr opened = OpenAvi(file);
    const StreamPtr stream = GetStream(opened, streamtypeTEXT);
    EXPECT_EQ(AVIStreamStart(stream.get()), 5);
    EXPECT_EQ(ReadSample(stream, 5), Text("first"));
    EXPECT_EQ(ReadSample(stream, 6), Text("second"));
    EXPECT_TRUE(ReadSample(stream, 0).empty());
}

// With a sample size set, the chunks form one run of bytes and their borders mean nothing. Here 6
// + 0 + 10 = 16 bytes make 4 samples of 4 bytes. Sample 1 is bytes 4 to 7: the last two of the
// first chunk and the first two of the third, across an empty chunk.
TEST(AviFile, FixedSizeSamplesRunAcrossChunks)
{
    AviBuilder avi;
    const int audio = avi.AddStream({ .type = "auds", .twoCC = "wb", .sampleSize = 4 });
    avi.Chunk(audio, Text("aaaabb")).Chunk(audio, Bytes {}).Chunk(audio, Text("bbccccdddd"));
    const TempFile file(avi.Build());

    const FilePtr opened = OpenAvi(file);
    const StreamPtr stream = GetStream(opened, streamtypeAUDIO);
    EXPECT_EQ(AVIStreamLength(stream.get()), 4);
    EXPECT_EQ(ReadSample(stream, 1), Text("bbbb"));

    Bytes buffer(12);
    LONG bytes = 0;
    LONG samples = 0;
    // Ten samples are asked for from position 1, but only 3 remain and 12 bytes hold just 3. Such
    // a short read still succeeds, so callers must look at the count returned.
    ASSERT_EQ(AVIStreamRead(stream.get(), 1, 10, buffer.data(), 12, &bytes, &samples), AVIERR_OK);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(buffer, Text("bbbbccccdddd"));
}

TEST(AviFile, SecondRiffPartAddsItsMoviSamples)
{
    AviBuilder avi;
    avi.index = AviBuilder::Index::RelativeToMovi;
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    avi.Chunk(text, Text("part one"));
    // The first part is complete here, index included, so that index can't list the sample
    // appended below. The reader has to find it in the second part itself.
    Bytes bytes = avi.Build();

    Bytes movi;
    morvel::testing::PutFourCC(movi, "movi");
    // "00tx" is stream number 00 followed by the stream's two-letter code; the number is what ties
    // the chunk to the text stream.
    AviBuilder::AppendChunk(movi, "00tx", Text("part two"));
    Bytes part;
    morvel::testing::PutFourCC(part, "AVIX");
    // A list's data begins with its type, which is why "movi" and "AVIX" are put into their
    // buffers before any chunk.
    AviBuilder::AppendChunk(part, "LIST", movi);
    AviBuilder::AppendChunk(bytes, "RIFF", part);
    const TempFile file(bytes);

    const FilePtr opened = OpenAvi(file);
    const StreamPtr stream = GetStream(opened, streamtypeTEXT);
    ASSERT_EQ(AVIStreamLength(stream.get()), 2);
    EXPECT_EQ(ReadSample(stream, 1), Text("part two"));
}

TEST(AviFile, TruncatedAndPreallocatedFilesKeepTheirWholeSamples)
{
    AviBuilder avi;
    // Without an index the last chunk ends the file, so cutting bytes from the end hits that chunk
    // and not an index.
    avi.index = AviBuilder::Index::None;
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    avi.Chunk(text, Text("one")).Chunk(text, Text("two")).Chunk(text, Bytes(500, 'x'));
    const Bytes whole = avi.Build();

    // Power lost mid-chunk: the last chunk is cut short.
    const TempFile cut { std::span(whole).first(whole.size() - 100) };
    const FilePtr cutOpened = OpenAvi(cut);
    ASSERT_TRUE(cutOpened);
    // The cut leaves 400 of the last chunk's 500 bytes. A sample that is not whole doesn't count,
    // so two remain.
    EXPECT_EQ(AVIStreamLength(GetStream(cutOpened, streamtypeTEXT).get()), 2);

    // A preallocated file: zeros after the last chunk written, inside a "movi" that claims them.
    Bytes preallocated(whole.begin(), whole.end() - 508);
    // The 508 bytes taken off are the whole last chunk, 8 of id and size and 500 of data. The
    // zeros in their place would parse as chunks with id 0 and size 0, and must not be counted as
    // samples.
    preallocated.resize(preallocated.size() + 4096, 0);
    const TempFile zeros(preallocated);
    const FilePtr zerosOpened = OpenAvi(zeros);
    ASSERT_TRUE(zerosOpened);
    const StreamPtr stream = GetStream(zerosOpened, streamtypeTEXT);
    EXPECT_EQ(AVIStreamLength(stream.get()), 2);
    EXPECT_EQ(ReadSample(stream, 1), Text("two"));
}

TEST(AviFile, WhatIsNoAviDoesNotOpen)
{
    const Bytes riffSizes = [] {
        Bytes b;
        morvel::testing::PutFourCC(b, "RIFF");
        morvel::testing::PutLE32(b, 0xFFFFFFFF);
        morvel::testing::PutFourCC(b, "AVI ");
        morvel::testing::PutFourCC(b, "LIST");
        // The list's data starts at byte 20, and 20 + 0xFFFFFFF0 wraps round to 4 in 32 bits.
        // Bounds worked out in 32 bits would therefore accept this size in a file of 24 bytes.
        morvel::testing::PutLE32(b, 0xFFFFFFF0);
        morvel::testing::PutFourCC(b, "hdrl");
        return b;
    }();
    const TempFile hostile(riffSizes);
    const FilePtr opened = OpenAvi(hostile);
    ASSERT_TRUE(opened);    // an AVI with no streams
    EXPECT_FALSE(GetStream(opened, 0));

    const TempFile mp4(Bytes { 0, 0, 0, 8, 'f', 't', 'y', 'p' });
    const TempFile empty(Bytes {});
    // Shared by the four failing opens, so the last check shows that none of them left a pointer
    // behind.
    PAVIFILE file = nullptr;
    EXPECT_NE(AVIFileOpenW(&file, mp4.wpath().c_str(), OF_SHARE_DENY_WRITE, nullptr), AVIERR_OK);
    EXPECT_NE(AVIFileOpenW(&file, empty.wpath().c_str(), OF_SHARE_DENY_WRITE, nullptr), AVIERR_OK);
    EXPECT_NE(AVIFileOpenW(&file, L"/nonexistent/recording.avi", OF_SHARE_DENY_WRITE, nullptr), AVIERR_OK);
    EXPECT_NE(AVIFileOpenW(&file, empty.folder().wstring().c_str(), OF_SHARE_DENY_WRITE, nullptr), AVIERR_OK);
    EXPECT_EQ(file, nullptr);
}

TEST(AviFile, PipeIsRefusedWithoutBlocking)
{
    const TempFile folder;
    // mkfifo fails on a name that exists, so the assertion also shows the path was still free.
    ASSERT_EQ(::mkfifo(folder.path().c_str(), 0600), 0);
    PAVIFILE file = nullptr;
    // Opening a pipe for reading normally waits for a writer, and here none comes. If the refusal
    // broke, this test would hang, not fail.
    EXPECT_NE(AVIFileOpenW(&file, folder.wpath().c_str(), OF_SHARE_DENY_WRITE, nullptr), AVIERR_OK);
}

namespace {

// Five frames of video and text, interleaved; the index lists V0, T0, V1, T1, ...
struct SpoiledIndexCase {
    // Also becomes the last part of the test's name, where GoogleTest takes only letters, digits
    // and underscores.
    const char* name;
    // Changes text sample 2's index entry; `file` is the whole file, `entry` where the entry starts.
    void (*spoil)(Bytes& file, size_t entry, size_t firstEntry);
    // When false, the index is still used and only text sample 2 is lost: it reads as empty but
    // keeps its position.
    bool walksMovi;  // the index is set aside, so every sample reads from its chunk
};

// Least significant byte first, as RIFF stores numbers. Each byte is widened before its shift,
// since a byte of 0x80 or more shifted by 24 would overflow an int. The caller must keep at + 3
// inside the buffer.
uint32_t GetLE32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The reverse of GetLE32: overwrites four bytes in place, so no later offset in the file moves.
void SetLE32(Bytes& b, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// GoogleTest finds this by argument type, so it has to stay in the struct's namespace; without it
// a failure would print the raw bytes.
void PrintTo(const SpoiledIndexCase& c, std::ostream* out)
{
    *out << c.name;
}

class SpoiledIndex : public testing::TestWithParam<SpoiledIndexCase> { };

} // namespace

TEST_P(SpoiledIndex, EverySampleKeepsItsPlace)
{
    constexpr int kFrames = 5;
    AviBuilder avi;
    const int video = avi.AddStream({ .type = "vids" });
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    for (int i = 0; i < kFrames; ++i)
        avi.Chunk(video, Bytes(40, uint8_t('a' + i))).Chunk(text, Text("text" + std::to_string(i)));
    Bytes bytes = avi.Build();
    // The index is the last thing in the file, with 16 bytes for each of the 2 * 5 chunks, so it
    // starts 160 bytes before the end. Anything written after it would break this sum.
    const size_t firstEntry = bytes.size() - 16 * 2 * kFrames;
    // Text sample 2 is entry 2 * 2 + 1 = 5, 80 bytes into the index. The entry 16 bytes before it
    // is video sample 2, which some of the cases borrow from.
    GetParam().spoil(bytes, firstEntry + 16 * (2 * 2 + 1), firstEntry);
    const TempFile file(bytes);

    const FilePtr opened = OpenAvi(file);
    ASSERT_TRUE(opened);
    const StreamPtr stream = GetStream(opened, streamtypeTEXT);
    EXPECT_EQ(AVIStreamLength(stream.get()), kFrames);
    for (int i = 0; i < kFrames; ++i) {
        // One bad entry costs its own sample only. Dropping the entry would move samples 3 and 4
        // down by one, which the reads after this one would show.
        if (i == 2 && !GetParam().walksMovi)
            EXPECT_TRUE(ReadSample(stream, i).empty());
        else
            EXPECT_EQ(ReadSample(stream, i), Text("text" + std::to_string(i))) << "sample " << i;
    }
    // The other stream has to come through whole in each case; its sample 4 is 40 times 'a' + 4 =
    // 'e'.
    const StreamPtr pictures = GetStream(opened, streamtypeVIDEO);
    ASSERT_EQ(AVIStreamLength(pictures.get()), kFrames);
    EXPECT_EQ(ReadSample(pictures, 4), Bytes(40, 'e'));
}

// An index entry holds the chunk's id, flags, offset and size, four bytes each, so the cases write
// at +8 for the offset and +12 for the size. IntoAChunk adds 12 to pass the 8-byte chunk header
// and 4 bytes of data. WrongSize says 3 where "text2" has 5.
INSTANTIATE_TEST_SUITE_P(Entries, SpoiledIndex,
    testing::Values(
        SpoiledIndexCase { "PastTheFile", [](Bytes& b, size_t e, size_t) { SetLE32(b, e + 8, 0x7FFFFF00); }, false },
        // Into the middle of video chunk 2's data.
        SpoiledIndexCase { "IntoAChunk", [](Bytes& b, size_t e, size_t) { SetLE32(b, e + 8, GetLE32(b, e - 16 + 8) + 12); }, false },
        // At video chunk 2's header, which carries another stream's id.
        SpoiledIndexCase { "WrongId", [](Bytes& b, size_t e, size_t) { SetLE32(b, e + 8, GetLE32(b, e - 16 + 8)); }, false },
        SpoiledIndexCase { "WrongSize", [](Bytes& b, size_t e, size_t) { SetLE32(b, e + 12, 3); }, false },
        SpoiledIndexCase { "LengthPastTheFile", [](Bytes& b, size_t e, size_t) { SetLE32(b, e + 12, 0x7FFFFFF0); }, false },
        // Every entry four bytes off: the index as a whole names no chunk.
        SpoiledIndexCase { "EveryEntryShifted",
            [](Bytes& b, size_t, size_t first) {
                // The index runs to the end of the file, so the buffer's size ends the loop. Each
                // offset now names a chunk's size field in place of its id.
                for (size_t at = first; at < b.size(); at += 16)
                    SetLE32(b, at + 8, GetLE32(b, at + 8) + 4);
            },
            true },
        // Most entries outside the file.
        SpoiledIndexCase { "MostEntriesPastTheFile",
            [](Bytes& b, size_t, size_t first) {
                // Begins at the second entry, so one of the ten still points at a real chunk and
                // the index must be set aside in spite of that one match.
                for (size_t at = first + 16; at < b.size(); at += 16)
                    SetLE32(b, at + 8, 0x7FFFFF00);
            },
            true }),
    [](const testing::TestParamInfo<SpoiledIndexCase>& info) { return std::string(info.param.name); });

// Small chunks are read ahead with their neighbours: whatever the order of reads, and wherever a
// gap, a window's end or a chunk too large to read ahead falls, each sample reads as written.
TEST(AviFile, SamplesReadInAnyOrderMatchWhatWasWritten)
{
    AviBuilder avi;
    const int video = avi.AddStream({ .type = "vids" });
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    constexpr int kSamples = 600;
    // Lengths vary with i % 7 and the filler letter with i % 26: sample 8 is "sample 8" and 50
    // times 'i'. The longest is 310 bytes, well within ReadSample's buffer.
    auto sample = [](int i) { return Text("sample " + std::to_string(i) + std::string(size_t(i % 7) * 50, char('a' + i % 26))); };
    for (int i = 0; i < kSamples; ++i) {
        // Mostly small video chunks; now and then one wider than the read-ahead gap.
        avi.Chunk(video, Bytes(i % 100 == 50 ? 40000 : 700, uint8_t(i)));
        avi.Chunk(text, sample(i));
    }
    const TempFile file(avi.Build());
    const FilePtr opened = OpenAvi(file);
    ASSERT_TRUE(opened);
    const StreamPtr texts = GetStream(opened, streamtypeTEXT);
    const StreamPtr videos = GetStream(opened, streamtypeVIDEO);
    ASSERT_TRUE(texts && videos);

    for (int i = 0; i < kSamples; ++i)
        ASSERT_EQ(ReadSample(texts, i), sample(i)) << "forwards, sample " << i;
    // Steps of 3 going down from 599 to 2, so each read lies before the last one and skips two
    // samples.
    for (int i = kSamples - 1; i >= 0; i -= 3)
        ASSERT_EQ(ReadSample(texts, i), sample(i)) << "backwards, sample " << i;
    // Both ends, then neighbours around 300 read out of order.
    for (int i : { 0, 599, 1, 300, 299, 301 })
        ASSERT_EQ(ReadSample(texts, i), sample(i)) << "jumping, sample " << i;
    // A video chunk too large to read ahead, between ones that are not.
    Bytes large(40000);
    LONG bytes = 0;
    // 150 % 100 is 50, so this is one of the 40000-byte chunks. ReadSample's buffer is too small
    // for it, hence the direct call.
    ASSERT_EQ(AVIStreamRead(videos.get(), 150, 1, large.data(), LONG(large.size()), &bytes, nullptr), AVIERR_OK);
    EXPECT_EQ(bytes, 40000);
    EXPECT_EQ(large, Bytes(40000, uint8_t(150)));
    EXPECT_EQ(ReadSample(videos, 151), Bytes(700, uint8_t(151)));
}
