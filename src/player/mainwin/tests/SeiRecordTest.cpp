// User-data records of the video stream: what is read from them and which G-sensor samples
// are kept.
#include "SeiRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Builds user-data payloads byte by byte, parses them, and separately feeds G values into the
// sample arrays. The parser tests cover length, size byte and fix, with not-a-number and infinite
// values as the hard cases. The sample tests follow one position through Reset, Add and SeekTo: it
// says where the next sample goes, and slots without a sample hold kMissing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<BYTE> Record(size_t length, BYTE sizeByte, BYTE fix, double latitude, double gx)
{
    std::vector<BYTE> payload(length, 0);
    payload[0] = 5;
    payload[1] = sizeByte;
    // A short payload stays zero after its first two bytes: the G value alone ends at byte 82,
    // past the end of a 60-byte vector.
    if (length >= kSeiRecordBytes) {
        payload[kSeiGpsOffset + 1] = fix;
        // Copied as bytes because the offset need not be aligned for a double.
        std::memcpy(&payload[kSeiGpsOffset + 24], &latitude, 8);
        const double longitude = 127.5;
        std::memcpy(&payload[kSeiGpsOffset + 32], &longitude, 8);
        std::memcpy(&payload[74], &gx, 8);
    }
    return payload;
}

TEST(SeiRecord, SizesFixAndValues)
{
    // A fix needs both the flag and a finite latitude. Without one the record still parses and its
    // G values stay usable. A size byte above the given length, 99 against 98, rejects the whole
    // record.
    struct Case {
        const char* what;
        std::vector<BYTE> payload;
        size_t length;
        bool parsed;
        bool fix;
    } const cases[] = {
        { "a full record with a fix", Record(98, 98, 1, 37.5, 0.5), 98, true, true },
        { "no fix", Record(98, 98, 0, 37.5, 0.5), 98, true, false },
        { "fix flag set, latitude not a number", Record(98, 98, 1, kNaN, 0.5), 98, true, false },
        { "fix flag set, infinite latitude", Record(98, 98, 1, INFINITY, 0.5), 98, true, false },
        { "size byte beyond the length", Record(98, 99, 1, 37.5, 0.5), 98, false, false },
        { "shorter than 98 bytes", Record(60, 60, 1, 37.5, 0.5), 60, false, false },
        { "longer than the engine's buffer: cut to it", Record(300, 200, 1, 37.5, 0.5), 300, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto record = ParseSeiRecord(c.payload.data(), c.length);
        ASSERT_EQ(record.has_value(), c.parsed);
        if (record) {
            EXPECT_EQ(record->Fix, c.fix);
            EXPECT_EQ(record->GX, 0.5);
            EXPECT_EQ(record->Gps[1], c.payload[19]);
        }
    }
    // A null pointer gives no record even with a length that would otherwise do.
    EXPECT_FALSE(ParseSeiRecord(nullptr, 98));
}

TEST(SeiRecord, SamplesKeepStorableValuesUntilTheArraysAreFull)
{
    struct Case {
        // Values must lie strictly between -2 and 2: 1.9 is stored, 2.0 is not. A refused sample
        // leaves the count at 0 and its slot at kMissing.
        double g;
        bool stored;
    } const cases[] = { { 1.9, true }, { -1.99, true }, { 2.0, false }, { -2.5, false }, { kNaN, false }, { INFINITY, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        SeiSamples samples;
        samples.Reset(3);
        EXPECT_EQ(samples.Add(0.1, c.g, 0.2), c.stored);
        EXPECT_EQ(samples.Count(), c.stored ? 1 : 0);
        EXPECT_EQ(samples.Y()[0], c.stored ? static_cast<float>(c.g) : SeiSamples::kMissing);
    }

    SeiSamples samples;
    samples.Reset(2);
    EXPECT_TRUE(samples.Add(0, 0, 0));
    EXPECT_TRUE(samples.Add(0, 0, 0));
    EXPECT_FALSE(samples.Add(0, 0, 0)) << "a full array stores nothing";
    EXPECT_EQ(samples.Count(), 2);
}

TEST(SeiRecord, ASeekMarksTheRestMissingInsideTheArrays)
{
    SeiSamples samples;
    samples.Reset(4);
    for (int i = 0; i < 4; ++i)
        samples.Add(0.5, 0.5, 0.5);
    // Slot 0 keeps its sample, and slots 1 to 3 go back to missing although they had been filled.
    samples.SeekTo(1);
    EXPECT_EQ(samples.Count(), 1);
    EXPECT_EQ(samples.X()[0], 0.5f);
    EXPECT_EQ(samples.X()[1], SeiSamples::kMissing);
    EXPECT_EQ(samples.Z()[3], SeiSamples::kMissing);
    // The count is a position, not a tally of stored values: it becomes 4 here while slots 1 to 3
    // are still missing.
    samples.SeekTo(99);
    EXPECT_EQ(samples.Count(), 4) << "held to the arrays' size";
    samples.SeekTo(-5);
    EXPECT_EQ(samples.Count(), 0);
    EXPECT_EQ(samples.X()[0], SeiSamples::kMissing);
}

} // namespace
