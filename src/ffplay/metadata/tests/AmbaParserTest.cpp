/*
 * Checks the parser for recordings that keep GPS and g-sensor texts in a metadata track of an MP4
 * file. The first tests decode single samples from memory, including cut and altered ones. The
 * later ones build a recording with AmbaRecording, write it to a temporary file and check how the
 * sample sizes, chunk offsets and samples per chunk lead to each sample. Samples numbers its
 * samples through the g-sensor z value, so a test can tell which sample landed at which index.
 */
#include "AmbaParser.h"

#include "Mp4Builder.h"
#include "testing/TempFile.h"

#include <gtest/gtest.h>

using namespace morvel::testing;

namespace {

constexpr std::string_view kFix = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";

struct Sample {
    GPSRecord record;
    GSensorSample gsensor;
};

Sample ParseSample(const Bytes& bytes)
{
    Sample sample;
    AmbaParser::ParseSample(bytes, sample.record, sample.gsensor);
    return sample;
}

} // namespace

TEST(AmbaSample, ReadsGSensorAndFix)
{
    const Sample s = ParseSample(AmbaSample("0.12,-0.98,1.0", kFix));
    EXPECT_FLOAT_EQ(s.gsensor.x, 0.12f);
    EXPECT_FLOAT_EQ(s.gsensor.y, -0.98f);
    EXPECT_FLOAT_EQ(s.gsensor.z, 1.0f);
    EXPECT_EQ(s.record.rmc, 1);
    EXPECT_EQ(s.record.status, 'A');
    // 4807.038 is 48 + 7.038 / 60 = 48.1173 degrees, and 22.4 knots times 1.852 is 41.4848 km/h.
    EXPECT_NEAR(s.record.latitude, 48.1173, 1e-6);
    EXPECT_NEAR(s.record.longitude, 11.516667, 1e-6);
    EXPECT_NEAR(s.record.speed, 41.4848, 1e-6);
    // Hemisphere letters and course are not kept from this track.
    EXPECT_EQ(s.record.ns, 0);
    EXPECT_EQ(s.record.course, 0);
}

// The small w must count as west too: 15112.300 is 151 + 12.3 / 60 = 151.205, then negated.
TEST(AmbaSample, SouthAndWestAreNegative)
{
    const Sample s = ParseSample(AmbaSample("0,0,0", "$GPRMC,1,A,3351.500,S,15112.300,w,0"));
    EXPECT_NEAR(s.record.latitude, -33.858333, 1e-6);
    EXPECT_NEAR(s.record.longitude, -151.205, 1e-6);
}

struct GSensorCase {
    std::string_view text;
    GSensorSample expected;
};

class AmbaGSensorTexts : public testing::TestWithParam<GSensorCase> { };

TEST_P(AmbaGSensorTexts, OffScaleAndMissingValuesRead99)
{
    const Sample s = ParseSample(AmbaSample(GetParam().text, kFix));
    EXPECT_FLOAT_EQ(s.gsensor.x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(s.gsensor.y, GetParam().expected.y);
    EXPECT_FLOAT_EQ(s.gsensor.z, GetParam().expected.z);
}

// A magnitude of 15 is already off scale, while 14.99 is kept. Empty fields are skipped, so in the
// third text 0.5 becomes z. Reading a number stops at the first character that does not fit: "1e3"
// gives 1, and "nan" and "inf" give 0 rather than a non-finite value or 99.
INSTANTIATE_TEST_SUITE_P(Texts, AmbaGSensorTexts, testing::Values(
    GSensorCase { "0.12,-0.98,15.2", { 0.12f, -0.98f, 99 } },
    GSensorCase { "0.1,0.2", { 0.1f, 0.2f, 99 } },
    GSensorCase { "-15,14.99,,,0.5", { 99, 14.99f, 0.5f } },
    GSensorCase { "", { 99, 99, 99 } },
    GSensorCase { "nan,inf,1e3", { 0, 0, 1 } }));

struct RecordCase {
    const char* name;
    Bytes sample;
    uint8_t rmc;
    char status;
    double latitude;
};

class AmbaRecords : public testing::TestWithParam<RecordCase> { };

TEST_P(AmbaRecords, OnlyAValidRmcFixIsRead)
{
    const Sample s = ParseSample(GetParam().sample);
    EXPECT_EQ(s.record.rmc, GetParam().rmc);
    EXPECT_EQ(s.record.status, GetParam().status);
    EXPECT_NEAR(s.record.latitude, GetParam().latitude, 1e-6);
}

namespace {

Bytes Cut(Bytes bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

Bytes WithByte(Bytes bytes, size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

} // namespace

// A void fix still sets rmc and status, but no position. A $GNRMC sentence leaves the whole record
// empty here, whereas MovieSimpleParser fills it and only leaves rmc at 0. The byte positions and
// cut lengths are chosen for samples built from "0,0,0"; another text may move what they hit.
INSTANTIATE_TEST_SUITE_P(Samples, AmbaRecords, testing::Values(
    RecordCase { "fix", AmbaSample("0,0,0", kFix), 1, 'A', 48.1173 },
    RecordCase { "voidFix", AmbaSample("0,0,0", "$GPRMC,123519,V,,,,,,,230394,,"), 1, 'V', 0 },
    RecordCase { "gnss", AmbaSample("0,0,0", "$GNRMC,123519,A,4807.038,N,01131.000,E"), 0, 0, 0 },
    RecordCase { "badMarker", WithByte(AmbaSample("0,0,0", kFix), 0, 0xFE), 0, 0, 0 },
    RecordCase { "noGpsMark", WithByte(AmbaSample("0,0,0", kFix), 10, 'x'), 0, 0, 0 },
    RecordCase { "gpsTextCut", Cut(AmbaSample("0,0,0", kFix), 40), 0, 0, 0 },
    RecordCase { "gsensorTextCut", Cut(AmbaSample("0,0,0", kFix), 7), 0, 0, 0 },
    RecordCase { "headerOnly", Bytes { 0xFD, 0x10, 0, 'G' }, 0, 0, 0 },
    RecordCase { "empty", Bytes {}, 0, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// Thirty bytes hold the whole g-sensor text but not the whole fix, so the first is kept and the
// second dropped.
TEST(AmbaSample, CutSampleKeepsTheGSensorValuesItHolds)
{
    const Sample s = ParseSample(Cut(AmbaSample("0.5,0.25,0.125", kFix), 30));
    EXPECT_EQ(s.gsensor.z, 0.125f);
    EXPECT_EQ(s.record.status, 0);
}

namespace {

struct Track {
    int frames { 0 };
    std::vector<GPSRecord> gps;
    std::vector<GSensorSample> gsensor;
};

Track Parse(const Bytes& bytes)
{
    const TempFile file(bytes, "recording.mp4");
    AmbaParser parser;
    parser.Parse(file.wpath().c_str());
    const auto gps = parser.GetGPSRecords();
    const auto gsensor = parser.GetGSensorSamples();
    return { parser.GetFrameCount(), { gps.begin(), gps.end() }, { gsensor.begin(), gsensor.end() } };
}

// The z value is the index modulo 10. One digit keeps the samples equally long, which the
// fixed-size and offset tests rely on, and keeps z below the off-scale limit of 15.
std::vector<Bytes> Samples(size_t count)
{
    std::vector<Bytes> samples;
    for (size_t i = 0; i < count; ++i)
        samples.push_back(AmbaSample("0.5,0.25," + std::to_string(i % 10), kFix));
    return samples;
}

} // namespace

// The frame count is the metadata track's 1799, not the video's 1800. Sample 1797 has z = 1797 %
// 10 = 7.
TEST(AmbaParser, MetadataTrackGivesOneRecordPerSample)
{
    const Track track = Parse(AmbaRecording { .videoFrames = 1800, .samples = Samples(1799) }.Build());
    EXPECT_EQ(track.frames, 1799);
    ASSERT_EQ(track.gps.size(), 1799u);
    ASSERT_EQ(track.gsensor.size(), 1799u);
    EXPECT_EQ(track.gps[1798].status, 'A');
    EXPECT_EQ(track.gsensor[1797].z, 7.0f);
}

// With the metadata track first, the frame count is the video track's 1800, yet the three records
// read before it must survive.
TEST(AmbaParser, MetadataTrackStateDoesNotLeakIntoTheVideoTrack)
{
    const Track track = Parse(AmbaRecording { .videoFrames = 1800, .metadataFirst = true, .samples = Samples(3) }.Build());
    EXPECT_EQ(track.frames, 1800);
    ASSERT_EQ(track.gps.size(), 3u);
    EXPECT_EQ(track.gps[2].status, 'A');
    EXPECT_EQ(track.gsensor[2].z, 2.0f);
}

TEST(AmbaParser, OnlyTheFirstSampleCountOffsetsAreUsed)
{
    const Track track = Parse(AmbaRecording { .samples = Samples(2), .extraOffsets = { 0, 1, 2 } }.Build());
    EXPECT_EQ(track.gps.size(), 2u);
}

TEST(AmbaParser, OneSizeForAllSamples)
{
    const Track track = Parse(AmbaRecording { .samples = Samples(4), .fixedSize = uint32_t(Samples(1)[0].size()) }.Build());
    EXPECT_EQ(track.frames, 4);
    ASSERT_EQ(track.gps.size(), 4u);
    EXPECT_EQ(track.gsensor[3].z, 3.0f);
}

// Five samples fall into chunks of 2, 2 and 1, so samples 1 and 3 have no offset of their own and
// must be found by adding the size of the sample before them.
TEST(AmbaParser, SeveralSamplesPerChunkFollowOneAnother)
{
    const Track track = Parse(AmbaRecording { .samples = Samples(5), .samplesPerChunk = 2 }.Build());
    ASSERT_EQ(track.gps.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(track.gps[i].status, 'A') << i;
        EXPECT_EQ(track.gsensor[i].z, float(i)) << i;
    }
}

// With one offset for each sample the offsets are enough, and the claimed run of 4 must not move
// any sample.
TEST(AmbaParser, ChunkPerSampleWinsOverAContraryRun)
{
    const Track track = Parse(AmbaRecording { .samples = Samples(5), .claimedSamplesPerChunk = 4 }.Build());
    ASSERT_EQ(track.gps.size(), 5u);
    EXPECT_EQ(track.gsensor[4].z, 4.0f);
}

TEST(AmbaParser, SampleOutsideTheFileStaysEmpty)
{
    AmbaRecording recording { .samples = Samples(3) };
    // Sample 0 points just below 4 GiB, far past the end of this small file; the zeros are
    // replaced below.
    recording.offsets = { 0xFFFFFF00, 0, 0 };
    // The real offsets of samples 1 and 2 as the builder lays them out.
    const size_t first = 16 + 16 + 8;
    const size_t size = Samples(1)[0].size();
    recording.offsets[1] = uint32_t(first + size);
    recording.offsets[2] = uint32_t(first + 2 * size);
    const Track track = Parse(recording.Build());
    ASSERT_EQ(track.gps.size(), 3u);
    EXPECT_EQ(track.gps[0].status, 0);
    EXPECT_EQ(track.gps[1].status, 'A');
    EXPECT_EQ(track.gsensor[2].z, 2.0f);
}

TEST(AmbaParser, HostileCountsAreBoundedByTheTables)
{
    // A count far beyond the table and one size for billions of samples: only what the
    // tables hold is read, nothing is allocated for the rest.
    const Track shortTable = Parse(AmbaRecording { .samples = Samples(2), .claimedCount = 0x7FFFFFFF }.Build());
    EXPECT_EQ(shortTable.frames, 2);
    EXPECT_EQ(shortTable.gps.size(), 2u);

    // With one fixed size there is no size table to run out, so the two chunk offsets set the
    // limit.
    const Track fixed = Parse(AmbaRecording { .samples = Samples(2), .claimedCount = 0xFFFFFFFF, .fixedSize = 90 }.Build());
    EXPECT_EQ(fixed.gps.size(), 2u);

    // One chunk said to hold billions of one-byte samples: no more than the file can hold.
    const Bytes bytes = AmbaRecording { .samples = Samples(2), .claimedCount = 0xFFFFFFFF, .fixedSize = 1,
                                        .samplesPerChunk = 2, .claimedSamplesPerChunk = 0xFFFFFFFF }.Build();
    const Track packed = Parse(bytes);
    EXPECT_GT(packed.gps.size(), 0u);
    EXPECT_LE(packed.gps.size(), bytes.size());
}
