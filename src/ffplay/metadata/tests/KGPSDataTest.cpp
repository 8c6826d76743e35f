/*
 * Checks KGPSData2, which loads a recording, reports the parser that understood it or -1, and then
 * answers GPS and g-sensor queries by frame number. The helpers build movie, AVI and
 * metadata-track recordings in memory, and Load passes them on through a temporary file. The tests
 * fix what a query does to its outputs when it has no answer, which depends on the reason and on
 * the parser. They also check that a new load replaces the state of the one before.
 */
#include "KGPSData.h"

#include "testing/CommaDecimalLocale.h"
#include "Mp4Builder.h"
#include "testing/AviBuilder.h"
#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

using namespace morvel::testing;

namespace {

constexpr const char* kFix = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";

std::vector<std::string> Fixes(size_t count)
{
    return std::vector<std::string>(count, kFix);
}

std::vector<GSensorSample> Samples(size_t count)
{
    std::vector<GSensorSample> samples(count);
    // x carries the index, so a query shows which sample it got.
    for (size_t i = 0; i < count; ++i)
        samples[i] = { float(i), 0.5f, -1.0f };
    return samples;
}

// A text-stream AVI with one record of the given position per frame.
Bytes AviRecording(size_t frames, float latitude = 3723.2475f)
{
    AviBuilder avi;
    const int video = avi.AddStream({ .type = "vids" });
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    for (size_t i = 0; i < frames; ++i) {
        // The marks at bytes 0 and 4 stay zero, because a text record is accepted without them.
        Bytes record(68, 0);
        const auto put = [&](size_t at, uint32_t value) {
            for (int b = 0; b < 4; ++b)
                record[at + size_t(b)] = uint8_t(value >> (8 * b));
        };
        // The frame number goes into g-sensor x at byte 40; the bits at 52 mean north and east.
        put(40, std::bit_cast<uint32_t>(float(i)));
        put(52, 1 + 4);
        put(60, std::bit_cast<uint32_t>(latitude));
        put(64, std::bit_cast<uint32_t>(12158.3416f));
        avi.Chunk(video, Bytes(64, 0)).Chunk(text, record);
    }
    return avi.Build();
}

int Load(KGPSData2& data, const TempFile& file)
{
    return data.Load(CString(file.wpath()));
}

} // namespace

// A frame count alone is enough for the movie parser to be chosen.
TEST(KGPSData2, MovieWithoutMetadataAnswersFramesOnly)
{
    const TempFile file(MovieRecording(1800, {}, {}));
    KGPSData2 data;
    EXPECT_EQ(Load(data, file), kMovieSimpleParser);
    EXPECT_EQ(data.GetFrameCount(), 1800);

    GPSRecord gps;
    float x = 7, y = 7, z = 7;
    for (const int frame : { 0, 900, 1799 }) {
        EXPECT_EQ(data.GetGPS(frame, gps), 0);
        EXPECT_EQ(data.GetGSensor(frame, x, y, z), 0);
        EXPECT_EQ(x, 7.0f) << "no sensor data: outputs untouched";
    }
}

TEST(KGPSData2, MovieTracksAnswerPerFrame)
{
    const TempFile file(MovieRecording(1800, GpsrPayload(Fixes(1800)), SensPayload(Samples(1800))));
    KGPSData2 data;
    ASSERT_EQ(Load(data, file), kMovieSimpleParser);

    GPSRecord gps;
    ASSERT_EQ(data.GetGPS(1799, gps), 1);
    EXPECT_NEAR(gps.latitude, 48.1173, 1e-6);
    EXPECT_NEAR(gps.longitude, 11.516667, 1e-6);
    EXPECT_NEAR(gps.speed, 41.4848, 1e-6);
    EXPECT_NEAR(gps.course, 84.4, 1e-9);
    EXPECT_EQ(data.GetGPS(1800, gps), 0);

    float x = 7, y = 7, z = 7;
    EXPECT_EQ(data.GetGSensor(1799, x, y, z), 1);
    EXPECT_EQ(x, 1799.0f);
    // A frame past the last sample returns 0 but still writes the outputs, here with zeros. That
    // differs from a recording without sensor data, which leaves them alone.
    EXPECT_EQ(data.GetGSensor(1800, x, y, z), 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);

    int count = 0;
    ASSERT_NE(data.GetSensorData(count), nullptr);
    EXPECT_EQ(count, 1800);
    ASSERT_NE(data.GetGPSData(count), nullptr);
    EXPECT_EQ(count, 1800);
}

TEST(KGPSData2, InvalidFramesAndFixesLeaveOutputsUntouched)
{
    std::vector<std::string> sentences = { kFix, "$GPRMC,1,V,4807.038,N,01131.000,E", "$GNRMC,1,A,4807.038,N,01131.000,E" };
    // Digits enough to overflow a double: never a position on the map.
    sentences.push_back("$GPRMC,1,A," + std::string(400, '9') + ",N,01131.000,E");
    const TempFile file(MovieRecording(4, GpsrPayload(sentences), SensPayload(Samples(4))));
    KGPSData2 data;
    ASSERT_EQ(Load(data, file), kMovieSimpleParser);

    // Frame 0 holds the one usable fix and is left out. Frame 1 is void, 2 is not a $GPRMC
    // sentence, 3 has an infinite latitude, and the rest lie outside the list. The record is made
    // anew in each round, so a stray write cannot carry over.
    for (const int frame : { -1, 1, 2, 3, 4, INT_MAX, INT_MIN }) {
        GPSRecord gps;
        gps.latitude = 5;
        gps.status = 'x';
        EXPECT_EQ(data.GetGPS(frame, gps), 0) << frame;
        EXPECT_EQ(gps.latitude, 5) << frame;
        EXPECT_EQ(gps.status, 'x');
    }
    float x = 7, y = 7, z = 7;
    EXPECT_EQ(data.GetGSensor(-1, x, y, z), 0);
    EXPECT_EQ(x, 7.0f);
    // A negative frame leaves the outputs alone, but one past the end clears them.
    EXPECT_EQ(data.GetGSensor(INT_MAX, x, y, z), 0);
    EXPECT_EQ(x, 0.0f);
}

TEST(KGPSData2, AviFallsToTheAviParser)
{
    const TempFile file(AviRecording(5), "recording.avi");
    KGPSData2 data;
    ASSERT_EQ(Load(data, file), kAVISimpleParser);
    EXPECT_EQ(data.GetFrameCount(), 5);
    GPSRecord gps;
    ASSERT_EQ(data.GetGPS(4, gps), 1);
    EXPECT_NEAR(gps.latitude, 37.387458, 1e-5);
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(data.GetGSensor(4, x, y, z), 1);
    EXPECT_EQ(x, 4.0f);
}

// The file still loads, since NaN spoils only the position; the refusal comes when the frame is
// asked for.
TEST(KGPSData2, NonFiniteAviPositionIsRefused)
{
    const TempFile file(AviRecording(1, std::numeric_limits<float>::quiet_NaN()));
    KGPSData2 data;
    ASSERT_EQ(Load(data, file), kAVISimpleParser);
    GPSRecord gps;
    EXPECT_EQ(data.GetGPS(0, gps), 0);
}

TEST(KGPSData2, MetadataTrackRecordingsAnswerFromTheAmbaParser)
{
    std::vector<Bytes> samples;
    for (int i = 0; i < 10; ++i)
        samples.push_back(AmbaSample("0.1,0.2,0.3", kFix));
    // With the camera's own atom the movie walk stops at once; without it the movie walk
    // finds the video track's frames but not the tracks, and must not hide them.
    for (const bool ambaAtom : { true, false }) {
        const TempFile file(AmbaRecording { .videoFrames = 10, .ambaAtom = ambaAtom, .samples = samples }.Build());
        KGPSData2 data;
        ASSERT_EQ(Load(data, file), kAmbaParser) << ambaAtom;
        EXPECT_EQ(data.GetFrameCount(), 10);
        GPSRecord gps;
        EXPECT_EQ(data.GetGPS(9, gps), 1);
        float x = 0, y = 0, z = 0;
        EXPECT_EQ(data.GetGSensor(9, x, y, z), 1);
        EXPECT_FLOAT_EQ(z, 0.3f);
        // Past the end this parser's recordings give 99, the value it also uses for missing
        // readings, where movie recordings give 0.
        EXPECT_EQ(data.GetGSensor(10, x, y, z), 0);
        EXPECT_EQ(x, 99.0f);
        EXPECT_EQ(z, 99.0f);
    }
}

TEST(KGPSData2, UnreadableFilesGiveNothing)
{
    const TempFile text(Bytes { 'h', 'e', 'l', 'l', 'o', '\n' }, "notes.txt");
    const TempFile empty(Bytes {}, "empty.mp4");
    KGPSData2 data;
    EXPECT_EQ(Load(data, text), -1);
    EXPECT_EQ(Load(data, empty), -1);
    EXPECT_EQ(data.Load(CString(L"/nonexistent/recording.mp4")), -1);
    EXPECT_EQ(data.Load(CString(L"")), -1);
    EXPECT_EQ(data.GetFrameCount(), 0);
    GPSRecord gps;
    EXPECT_EQ(data.GetGPS(0, gps), 0);
    // The count starts at 5 to show that it is set to 0 along with the null result.
    int count = 5;
    EXPECT_EQ(data.GetSensorData(count), nullptr);
    EXPECT_EQ(count, 0);
}

// The 30 frames of the first file must be gone after a failed load, and also after a good one by
// another parser.
TEST(KGPSData2, SecondLoadDiscardsTheFirst)
{
    const TempFile first(MovieRecording(30, GpsrPayload(Fixes(30)), SensPayload(Samples(30))));
    const TempFile second(Bytes { 'n', 'o', 'p', 'e' });
    KGPSData2 data;
    ASSERT_EQ(Load(data, first), kMovieSimpleParser);
    EXPECT_EQ(Load(data, second), -1);
    EXPECT_EQ(data.GetFrameCount(), 0);
    GPSRecord gps;
    EXPECT_EQ(data.GetGPS(0, gps), 0);

    // And a second reader state is built from nothing of the first.
    ASSERT_EQ(Load(data, first), kMovieSimpleParser);
    const TempFile avi(AviRecording(2));
    ASSERT_EQ(Load(data, avi), kAVISimpleParser);
    EXPECT_EQ(data.GetFrameCount(), 2);
}

// A number reader that follows the locale would stop at the point and take 4807.038 as 4807,
// giving 48.116667 instead of 48.1173, and 022.4 as 22. The tolerance of 1e-6 catches both.
TEST(KGPSData2, CommaDecimalLocaleDoesNotChangePositions)
{
    const CommaDecimalLocale locale;
    MORVEL_REQUIRE_COMMA_LOCALE(locale);
    const TempFile file(MovieRecording(1, GpsrPayload(Fixes(1)), {}));
    KGPSData2 data;
    ASSERT_EQ(Load(data, file), kMovieSimpleParser);
    GPSRecord gps;
    ASSERT_EQ(data.GetGPS(0, gps), 1);
    EXPECT_NEAR(gps.latitude, 48.1173, 1e-6);
    EXPECT_NEAR(gps.speed, 41.4848, 1e-6);
}

// Kinds run from 0 to 3 and any caller must stay in that range or check for null; the fuzzer and
// the corpus test use the result unchecked.
TEST(CreateSimpleParser, KnowsFourKinds)
{
    for (unsigned kind = 0; kind < 4; ++kind)
        EXPECT_NE(CreateSimpleParser(kind), nullptr);
    EXPECT_EQ(CreateSimpleParser(4), nullptr);
}
