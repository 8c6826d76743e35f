/*
 * Checks the parser for movies that carry GPS sentences in a "GPSR" atom and g-sensor samples
 * beside the video track. Parse writes a byte image to a temporary file and returns copies of the
 * frame count, records and samples. The tests go from single sentences to whole atom trees, then
 * to damaged files, where what was read before the fault must be kept. The last ones use a file
 * larger than 2 GiB and files made by ffmpeg, so the parser is not judged by the test builders
 * alone.
 */
#include "MovieSimpleParser.h"

#include "Mp4Builder.h"
#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>

using namespace morvel::testing;
using namespace std::literals;

namespace {

struct Parsed {
    int frames { 0 };
    std::vector<GPSRecord> gps;
    std::vector<GSensorSample> gsensor;
};

Parsed Parse(const Bytes& bytes)
{
    const TempFile file(bytes, "recording.mp4");
    MovieSimpleParser parser;
    parser.Parse(file.wpath().c_str());
    const auto gps = parser.GetGPSRecords();
    const auto gsensor = parser.GetGSensorSamples();
    // The vectors copy the elements while the parser is still alive, so the result does not depend
    // on it.
    return { parser.GetFrameCount(), { gps.begin(), gps.end() }, { gsensor.begin(), gsensor.end() } };
}

Bytes WithSentences(const std::vector<std::string>& sentences)
{
    return MovieRecording(3, GpsrPayload(sentences), {});
}

} // namespace

struct SentenceCase {
    // A view with its own length, because one sentence has a zero byte inside and would otherwise
    // end there before reaching the parser.
    std::string_view sentence;
    uint8_t rmc;
    char status;
    double latitude;
    char ns;
    double longitude;
    char ew;
    double speed;
    double course;
};

class RmcSentences : public testing::TestWithParam<SentenceCase> { };

TEST_P(RmcSentences, EachEntryBecomesOneRecord)
{
    const SentenceCase& c = GetParam();
    const Parsed parsed = Parse(WithSentences({ std::string(c.sentence) }));
    ASSERT_EQ(parsed.gps.size(), 1u);
    const GPSRecord& r = parsed.gps[0];
    EXPECT_EQ(r.rmc, c.rmc);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NEAR(r.latitude, c.latitude, 1e-6);
    EXPECT_EQ(r.ns, c.ns);
    EXPECT_NEAR(r.longitude, c.longitude, 1e-6);
    EXPECT_EQ(r.ew, c.ew);
    EXPECT_NEAR(r.speed, c.speed, 1e-6);
    EXPECT_NEAR(r.course, c.course, 1e-6);
}

// Small letters s and w negate the position as the capitals do, and are stored as they were read.
// Speeds go from knots to km/h: 1.0 becomes 1.852. A $GNRMC sentence is read in full but leaves
// rmc at 0, which makes KGPSData2 refuse it.
INSTANTIATE_TEST_SUITE_P(Sentences, RmcSentences, testing::Values(
    SentenceCase { "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", 1, 'A', 48.1173, 'N', 11.516667, 'E', 41.4848, 84.4 },
    SentenceCase { "$GPRMC,123519,A,3351.500,S,15112.300,W,000.0,360.0,230394,,", 1, 'A', -33.858333, 'S', -151.205, 'W', 0, 360 },
    SentenceCase { "$GPRMC,123519,A,3351.500,s,15112.300,w,1.0,2.0", 1, 'A', -33.858333, 's', -151.205, 'w', 1.852, 2 },
    // An empty course vanishes in the split and the date takes its place.
    SentenceCase { "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,,211216,003.1,W", 1, 'A', 48.1173, 'N', 11.516667, 'E', 41.4848, 211216 },
    SentenceCase { "$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,", 0, 'A', 48.1173, 'N', 11.516667, 'E', 41.4848, 84.4 },
    // A void fix has no position: the date moves up into the latitude; never handed out.
    SentenceCase { "$GPRMC,123519,V,,,,,,,230394,,", 1, 'V', 2303 + 394.0 / 60, 0, 0, 0, 0, 0 },
    // A text cut short by a zero byte ends there.
    SentenceCase { "$GPRMC,1,A,4807.038\0,N,01131.000,E"sv, 1, 'A', 48.1173, 0, 0, 0, 0, 0 }));

TEST(MovieSimpleParser, ReadsFrameCountGpsAndGSensorOfARecording)
{
    const std::vector<GSensorSample> samples = { { 0.1f, -0.2f, 1.0f }, { 0.5f, 0.25f, -1.5f } };
    // The three counts are independent: two sentences and two samples do not limit the 1800
    // frames.
    const Parsed parsed = Parse(MovieRecording(1800, GpsrPayload({ "$GPRMC,1,A,4807.038,N,01131.000,E,1,2", "$GPRMC,2,V" }), SensPayload(samples)));
    EXPECT_EQ(parsed.frames, 1800);
    ASSERT_EQ(parsed.gps.size(), 2u);
    EXPECT_EQ(parsed.gps[1].status, 'V');
    ASSERT_EQ(parsed.gsensor.size(), 2u);
    EXPECT_EQ(parsed.gsensor[1].x, 0.5f);
    EXPECT_EQ(parsed.gsensor[1].z, -1.5f);
}

// The extra handler gives the track a second handler atom, inside "minf", and it must not undo
// what the first one said about the track being video.
TEST(MovieSimpleParser, QuickTimeDataHandlerDoesNotHideTheVideoTrack)
{
    Bytes file = Atom("ftyp", Bytes(8, 0));
    Append(file, Container("moov", { VideoTrack(250, true) }));
    EXPECT_EQ(Parse(file).frames, 250);
}

// The sound track follows the video and has 99 samples, so a video state that outlived its track
// would show as a wrong count.
TEST(MovieSimpleParser, OnlyTheVideoTrackCountsFrames)
{
    Bytes file = Container("moov", {
        VideoTrack(30),
        Container("trak", { Container("mdia", { Hdlr("soun"), Container("minf", { Container("stbl", { Stsz(std::vector<uint32_t>(99, 4)) }) }) }) }),
    });
    EXPECT_EQ(Parse(file).frames, 30);
}

TEST(MovieSimpleParser, SixtyFourBitSizesAreFollowed)
{
    Bytes file = Atom("ftyp", Bytes(8, 0));
    Append(file, LargeAtom("mdat", Bytes(100, 0xAA)));
    Bytes moov = Container("moov", { VideoTrack(12), Atom("GPSR", GpsrPayload({ "$GPRMC,1,A" })) });
    // The same "moov" with a 64-bit size: its children follow the longer header.
    Append(file, LargeAtom("moov", Bytes(moov.begin() + 8, moov.end())));
    const Parsed parsed = Parse(file);
    EXPECT_EQ(parsed.frames, 12);
    EXPECT_EQ(parsed.gps.size(), 1u);
}

TEST(MovieSimpleParser, GpsEntriesEndAtTheFirstLengthThatDoesNotFit)
{
    Bytes payload = GpsrPayload({ "$GPRMC,1,A", "$GPRMC,2,A" });
    // As signed numbers, 0x80000000 and 0xFFFFFFFF are negative, and adding 0x7FFFFFFF to a
    // position can overflow 32 bits. 11 is the tightest case: the text that follows has 10 bytes.
    for (const uint32_t badLength : { 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 11u }) {
        Bytes bad = payload;
        // An entry starts with two little-endian words, and the second is the text length.
        PutLE32Value(bad, 0);
        PutLE32Value(bad, badLength);
        Append(bad, std::string_view("$GPRMC,3,A"));
        const Parsed parsed = Parse(MovieRecording(3, bad, {}));
        EXPECT_EQ(parsed.gps.size(), 2u) << badLength;
    }
    // A header cut short ends the list too.
    Bytes cut = payload;
    Append(cut, Bytes { 1, 2, 3 });
    EXPECT_EQ(Parse(MovieRecording(3, cut, {})).gps.size(), 2u);
}

TEST(MovieSimpleParser, SensorSamplesAreWholeTwelveByteSamples)
{
    Bytes sens = SensPayload({ { 1, 2, 3 } });
    // One stray byte after the 12 of a whole sample must be ignored, not read as the start of
    // another.
    sens.push_back(0x7F);
    const Parsed parsed = Parse(MovieRecording(3, {}, sens));
    ASSERT_EQ(parsed.gsensor.size(), 1u);
    EXPECT_EQ(parsed.gsensor[0].z, 3.0f);
}

struct MalformedCase {
    const char* name;
    Bytes bytes;
    int frames;
    size_t gps;
};

class MalformedMovies : public testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedMovies, GiveWhatWasFoundBeforeTheFault)
{
    const Parsed parsed = Parse(GetParam().bytes);
    EXPECT_EQ(parsed.frames, GetParam().frames);
    EXPECT_EQ(parsed.gps.size(), GetParam().gps);
}

namespace {

// Overwrites a big-endian field in a copy; an atom's size is its first four bytes, so position 0
// is the size of the first atom.
Bytes SetBE32(Bytes bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * (3 - i)));
    return bytes;
}

Bytes Truncated(Bytes bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

Bytes MoovWith(std::initializer_list<Bytes> children)
{
    return Container("moov", children);
}

const Bytes kGood = MovieRecording(3, GpsrPayload({ "$GPRMC,1,A" }), {});
// "GPSR" is the last atom and takes 26 bytes: 8 of atom header, 8 of entry header and 10 of text.
// Its size field is therefore at size() - 26, and cutting one byte from the file makes the atom
// run past the end.
const Bytes kGpsAtEnd = [] {
    Bytes b = MoovWith({ VideoTrack(7) });
    Append(b, Atom("GPSR", GpsrPayload({ "$GPRMC,1,A" })));
    return b;
}();
// Four bytes of "hdlr" end before the handler type, so the track never becomes a video track and
// its five samples must not count.
const Bytes kTrackInMdia = Container("trak", { Container("mdia", { Atom("hdlr", Bytes(4, 0)), Container("minf", { Container("stbl", { Stsz(std::vector<uint32_t>(5, 1)) }) }) }) });

} // namespace

// A size of 0 ends the walk, as does 7, which is less than the 8-byte header. Setting b[15] to 8
// lowers the 64-bit size from 16 to 8, less than its own 16-byte header. An unknown type at the
// top level ends the walk too, although a good movie follows. A "stsz" of 8 bytes stops before its
// count. A count of 1000000 is cut to the three sizes present, but with a fixed size there is no
// table to check against, so the count is only held to INT_MAX.
INSTANTIATE_TEST_SUITE_P(Files, MalformedMovies, testing::Values(
    MalformedCase { "empty", {}, 0, 0 },
    MalformedCase { "shortHeader", { 0, 0, 0 }, 0, 0 },
    MalformedCase { "sizeZero", SetBE32(kGood, 0, 0), 0, 0 },
    MalformedCase { "sizeBelowHeader", SetBE32(kGood, 0, 7), 0, 0 },
    MalformedCase { "largeSizeBelowHeader", [] { Bytes b = LargeAtom("free", {}); b[15] = 8; Append(b, kGood); return b; }(), 0, 0 },
    MalformedCase { "unknownType", [] { Bytes b = Atom("zzzz", {}); Append(b, kGood); return b; }(), 0, 0 },
    MalformedCase { "riff", { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ' }, 0, 0 },
    MalformedCase { "gpsrPastTheEnd", Truncated(kGpsAtEnd, kGpsAtEnd.size() - 1), 7, 0 },
    MalformedCase { "gpsrHugeSize", SetBE32(kGpsAtEnd, kGpsAtEnd.size() - 26, 0xFFFFFFF0), 7, 0 },
    MalformedCase { "truncatedInMoov", Truncated(kGood, kGood.size() - 40), 3, 0 },
    MalformedCase { "truncatedHdlr", MoovWith({ kTrackInMdia }), 0, 0 },
    MalformedCase { "truncatedStsz", MoovWith({ Container("trak", { Hdlr("vide"), Atom("stsz", Bytes(8, 0)) }) }), 0, 0 },
    MalformedCase { "stszShorterThanCount", MoovWith({ Container("trak", { Hdlr("vide"), Stsz({ 1, 2, 3 }, 0, 1000000) }) }), 3, 0 },
    MalformedCase { "stszFixedSizeHugeCount", MoovWith({ Container("trak", { Hdlr("vide"), Stsz({}, 512, 0xFFFFFFFF) }) }), INT_MAX, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MovieSimpleParser, ReadsAtomsPastTwoGibibytes)
{
    const TempFile file("large.mp4");
    // The 64-bit type on the 3 keeps the shift from overflowing an int. The size is above what a
    // signed 32-bit offset can hold, and it includes the 16-byte header of the atom.
    const uint64_t mdatSize = (uint64_t { 3 } << 30) + 16;
    {
        std::ofstream out(file.path(), std::ios::binary);
        Bytes head = Atom("ftyp", Bytes(8, 0));
        // A 32-bit size of 1 says that the real size follows the type as 64 bits.
        PutBE32(head, 1);
        Append(head, std::string_view("mdat"));
        PutBE32(head, uint32_t(mdatSize >> 32));
        PutBE32(head, uint32_t(mdatSize));
        out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
        // The media data is a hole: the file stays sparse.
        out.seekp(std::streamoff(16 + mdatSize));
        // Written after a seek to 16 + mdatSize, the end of "ftyp" plus the whole "mdat". The
        // inner block closes the stream, so the data is on disk before parsing.
        const Bytes moov = MoovWith({ VideoTrack(5400), Atom("GPSR", GpsrPayload({ "$GPRMC,1,A,4807.038,N,01131.000,E" })) });
        out.write(reinterpret_cast<const char*>(moov.data()), std::streamsize(moov.size()));
    }
    MovieSimpleParser parser;
    parser.Parse(file.wpath().c_str());
    EXPECT_EQ(parser.GetFrameCount(), 5400);
    ASSERT_EQ(parser.GetGPSRecords().size(), 1u);
    EXPECT_NEAR(parser.GetGPSRecords()[0].latitude, 48.1173, 1e-6);
}

class FfmpegMovies : public testing::TestWithParam<const char*> { };

// Files made by a real muxer: MP4, and MOV with its QuickTime data handler in "minf".
TEST_P(FfmpegMovies, FrameCountIsTheVideoTracksSampleCount)
{
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    // The extension matters, because ffmpeg picks the container from it.
    const TempFile file(std::string("made.") + GetParam());
    // The frame limit of 45 is the expected count below; -nostdin keeps ffmpeg from reading the
    // test's input, and -y lets it replace an existing file without asking.
    const std::string command = "ffmpeg -nostdin -v error -f lavfi -i testsrc=size=64x48:rate=30 -frames:v 45 -c:v mpeg4 -y '" + file.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    MovieSimpleParser parser;
    parser.Parse(file.wpath().c_str());
    EXPECT_EQ(parser.GetFrameCount(), 45);
    EXPECT_TRUE(parser.GetGPSRecords().empty());
}

INSTANTIATE_TEST_SUITE_P(Containers, FfmpegMovies, testing::Values("mp4", "mov"));
