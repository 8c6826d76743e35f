/*
 * Checks the AVI parser on single records decoded from memory and on whole files built in memory,
 * written to a temporary file and parsed back. Fields describes a record that is good by default,
 * so a test names only what it changes; Record turns it into bytes, and ParseRecord and Parse
 * return copies of the results. The file tests also check that a record that cannot be read leaves
 * an empty entry in its place, so later records keep their frames.
 */
#include "AVISimpleParser.h"
#include "AVIUserDataParser.h"

#include "testing/AviBuilder.h"
#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

using namespace morvel::testing;
using Kind = CAVISimpleParser::RecordKind;

namespace {

struct Fields {
    // Degrees times 100 plus minutes: 3723.2475 is 37 degrees 23.2475 minutes, or 37 + 23.2475 /
    // 60 = 37.387458. The Dats tests put plain degrees here instead.
    float latitude { 3723.2475f };
    float longitude { 12158.3416f };
    // Bit 1 stands for north and 4 for east; 2 and 8 are their opposites.
    uint32_t hemisphere { 1 + 4 };
    float speed { 50.5f };
    GSensorSample gsensor { 0.25f, -0.5f, 1.0f };
    uint32_t mark { 0x1FF };
    uint32_t mark2 { 0xAB03260A };  // the top byte is free
    // The longitude, the last field, fills bytes 64 to 67, so 68 is the shortest whole record.
    size_t size { 68 };
};

void PutFloat(Bytes& out, float value)
{
    PutLE32(out, std::bit_cast<uint32_t>(value));
}

// The order of the calls is the layout, little-endian: marks at 0 and 4, g-sensor at 40, 44 and
// 48, hemisphere bits at 52, speed at 56, latitude at 60, longitude at 64. A call added or moved
// shifts what follows it.
Bytes Record(const Fields& f)
{
    Bytes b;
    PutLE32(b, f.mark);
    PutLE32(b, f.mark2);
    // Bytes 8 to 39 get a non-zero filler, so a field read from there by mistake does not pass for
    // an empty one.
    b.resize(40, 0xEE);
    PutFloat(b, f.gsensor.x);
    PutFloat(b, f.gsensor.y);
    PutFloat(b, f.gsensor.z);
    PutLE32(b, f.hemisphere);
    PutFloat(b, f.speed);
    PutFloat(b, f.latitude);
    PutFloat(b, f.longitude);
    // This comes last so that it can also cut: a size of 40 keeps both marks and drops the values.
    b.resize(f.size, 0);
    return b;
}

struct Parsed {
    GPSRecord record;
    GSensorSample gsensor;
};

Parsed ParseRecord(const Fields& fields, Kind kind)
{
    Parsed parsed;
    CAVISimpleParser::ParseRecord(Record(fields), kind, parsed.record, parsed.gsensor);
    return parsed;
}

} // namespace

TEST(AVIRecord, TextRecordHoldsDegreesAndMinutes)
{
    const Parsed p = ParseRecord({}, Kind::Text);
    EXPECT_EQ(p.record.status, 'A');
    EXPECT_EQ(p.record.rmc, 1);
    EXPECT_EQ(p.record.ns, 'N');
    EXPECT_EQ(p.record.ew, 'E');
    EXPECT_NEAR(p.record.latitude, 37.387458, 1e-5);
    // Floats near 12158 lie about 0.001 minutes apart, some 1.6e-5 degrees, hence the wider
    // tolerance.
    EXPECT_NEAR(p.record.longitude, 121.97236, 1e-4);
    EXPECT_EQ(p.record.speed, 50.5);
    EXPECT_EQ(p.record.course, 0);
    EXPECT_EQ(p.gsensor.y, -0.5f);
}

TEST(AVIRecord, DatsRecordHoldsDecimalDegrees)
{
    const Parsed p = ParseRecord({ .latitude = 37.5f, .longitude = 127.25f }, Kind::Dats);
    EXPECT_EQ(p.record.latitude, 37.5);
    EXPECT_EQ(p.record.longitude, 127.25);
}

struct HemisphereCase {
    uint32_t bits;
    char ns;
    char ew;
};

class AVIHemispheres : public testing::TestWithParam<HemisphereCase> { };

TEST_P(AVIHemispheres, BitsGiveLettersAndSigns)
{
    const Parsed p = ParseRecord({ .latitude = 10, .longitude = 20, .hemisphere = GetParam().bits }, Kind::Dats);
    EXPECT_EQ(p.record.ns, GetParam().ns);
    EXPECT_EQ(p.record.ew, GetParam().ew);
    EXPECT_EQ(p.record.latitude, GetParam().ns == 'N' ? 10 : -10);
    EXPECT_EQ(p.record.longitude, GetParam().ew == 'E' ? 20 : -20);
}

// The north bit counts only without the south bit: 3 + 4 gives S. With no bits set the record
// reads as S and W, so both coordinates turn negative.
INSTANTIATE_TEST_SUITE_P(Bits, AVIHemispheres, testing::Values(HemisphereCase { 1 + 4, 'N', 'E' }, HemisphereCase { 2, 'S', 'W' },
    HemisphereCase { 1 + 8, 'N', 'W' }, HemisphereCase { 3 + 4, 'S', 'E' }, HemisphereCase { 0, 'S', 'W' }));

// The speed of 12 must be dropped with the position, while rmc stays 1 and the g-sensor values are
// kept.
TEST(AVIRecord, ZeroPositionIsAVoidFixWithItsGSensor)
{
    const Parsed p = ParseRecord({ .latitude = 0, .longitude = 0, .speed = 12 }, Kind::Text);
    EXPECT_EQ(p.record.status, 'V');
    EXPECT_EQ(p.record.rmc, 1);
    EXPECT_EQ(p.record.speed, 0);
    EXPECT_EQ(p.gsensor.z, 1.0f);
}

struct RejectedCase {
    const char* name;
    Fields fields;
    Kind kind;
};

class AVIRejectedRecords : public testing::TestWithParam<RejectedCase> { };

TEST_P(AVIRejectedRecords, LeaveRecordAndSampleEmpty)
{
    const Parsed p = ParseRecord(GetParam().fields, GetParam().kind);
    EXPECT_EQ(p.record.status, 0);
    EXPECT_EQ(p.record.rmc, 0);
    EXPECT_EQ(p.gsensor.x, 0);
}

// The first two cases break one mark each in a full-size record. 67 bytes is one short of a whole
// text record, and 40 bytes leaves a Dats record with good marks but no values.
INSTANTIATE_TEST_SUITE_P(Records, AVIRejectedRecords, testing::Values(
    RejectedCase { "datsWithoutMark", { .mark = 0x1FE }, Kind::Dats },
    RejectedCase { "datsWithoutSecondMark", { .mark2 = 0x0326FF }, Kind::Dats },
    RejectedCase { "shortText", { .size = 67 }, Kind::Text },
    RejectedCase { "shortDats", { .size = 40 }, Kind::Dats }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct Track {
    int frames { 0 };
    std::vector<GPSRecord> gps;
    std::vector<GSensorSample> gsensor;
};

Track Parse(const Bytes& bytes)
{
    const TempFile file(bytes, "recording.avi");
    CAVISimpleParser parser;
    parser.Parse(file.wpath().c_str());
    const auto gps = parser.GetGPSRecords();
    const auto gsensor = parser.GetGSensorSamples();
    return { parser.GetFrameCount(), { gps.begin(), gps.end() }, { gsensor.begin(), gsensor.end() } };
}

Track Parse(const AviBuilder& avi)
{
    return Parse(avi.Build());
}

} // namespace

// The dats stream comes first and its records are valid too, so neither stream order nor a failed
// record can explain the choice; latitude 1 would show that it was read.
TEST(CAVISimpleParser, TextStreamIsPreferredOverDats)
{
    AviBuilder avi;
    const int video = avi.AddStream({ .type = "vids" });
    const int dats = avi.AddStream({ .type = "dats", .twoCC = "db" });
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    for (int i = 0; i < 3; ++i) {
        avi.Chunk(video, Bytes(200, 0));
        avi.Chunk(dats, Record({ .latitude = 1, .longitude = 2 }));
        avi.Chunk(text, Record({ .speed = float(i) }));
    }
    const Track track = Parse(avi);
    EXPECT_EQ(track.frames, 3);
    ASSERT_EQ(track.gps.size(), 3u);
    EXPECT_NEAR(track.gps[0].latitude, 37.387458, 1e-5);
    EXPECT_EQ(track.gps[2].speed, 2);
}

TEST(CAVISimpleParser, DatsStreamWhenThereIsNoText)
{
    AviBuilder avi;
    const int dats = avi.AddStream({ .type = "dats", .twoCC = "db" });
    avi.Chunk(dats, Record({ .latitude = 1.5f, .longitude = 2.5f, .hemisphere = 2 }));
    avi.Chunk(dats, Record({ .mark = 0 }));
    const Track track = Parse(avi);
    ASSERT_EQ(track.gps.size(), 2u);
    EXPECT_EQ(track.gps[0].latitude, -1.5);
    EXPECT_EQ(track.gps[1].status, 0);
}

// Samples of 2000 and 20 bytes, too long and too short, must each give an empty record between the
// two good ones.
TEST(CAVISimpleParser, UnreadableSampleDoesNotRepeatThePreviousRecord)
{
    AviBuilder avi;
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    avi.Chunk(text, Record({})).Chunk(text, Record({ .size = 2000 })).Chunk(text, Record({ .size = 20 })).Chunk(text, Record({}));
    const Track track = Parse(avi);
    ASSERT_EQ(track.gps.size(), 4u);
    EXPECT_EQ(track.gps[0].status, 'A');
    EXPECT_EQ(track.gps[1].status, 0);
    EXPECT_EQ(track.gps[2].status, 0);
    EXPECT_EQ(track.gps[3].status, 'A');
}

TEST(CAVISimpleParser, ASpoiledIndexEntryEmptiesOnlyItsFrame)
{
    AviBuilder avi;
    const int video = avi.AddStream({ .type = "vids" });
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    for (int i = 0; i < 4; ++i)
        avi.Chunk(video, Bytes(200, 0)).Chunk(text, Record({ .speed = float(i) }));
    Bytes bytes = avi.Build();
    // The index lists video 0, text 0, video 1, text 1, ...: text 1's entry takes video 1's offset.
    const size_t textEntry = bytes.size() - 16 * 8 + 16 * 3;
    // The offset sits 8 bytes into a 16-byte index entry. Only it is copied, so text 1 keeps its
    // own id and size but points at a video chunk.
    std::copy_n(bytes.begin() + ptrdiff_t(textEntry - 16 + 8), 4, bytes.begin() + ptrdiff_t(textEntry + 8));

    const Track track = Parse(bytes);
    ASSERT_EQ(track.frames, 4);
    EXPECT_EQ(track.gps[0].speed, 0);
    EXPECT_EQ(track.gps[1].status, 0);
    EXPECT_EQ(track.gps[2].speed, 2);
    EXPECT_EQ(track.gps[3].speed, 3);
}

TEST(CAVISimpleParser, FilesWithoutDataStreamsGiveNothing)
{
    AviBuilder avi;
    const int video = avi.AddStream({ .type = "vids" });
    avi.Chunk(video, Bytes(100, 0));
    EXPECT_EQ(Parse(avi).frames, 0);

    const TempFile mp4(Bytes { 0, 0, 0, 16, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm', 0, 0, 0, 0 });
    CAVISimpleParser parser;
    parser.Parse(mp4.wpath().c_str());
    EXPECT_FALSE(parser.HasResults());
}

// The file holds a text record of the kind CAVISimpleParser reads, so the failure is not due to an
// empty recording.
TEST(CAVIUserDataParser, FindsNothing)
{
    AviBuilder avi;
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    avi.Chunk(text, Record({}));
    const TempFile file(avi.Build());
    CAVIUserDataParser parser;
    EXPECT_EQ(parser.Parse(file.wpath().c_str()), -1);
    EXPECT_FALSE(parser.HasResults());
}
