// The playback rules and the channel geometry as tables.
#include "ChannelGeometry.h"
#include "PlaybackRules.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(PlaybackRules, PlayableBounds)
{
    // Both ends of the range are playable: 0 and 360000 pass, their outer neighbours fail.
    EXPECT_TRUE(player::DurationPlayable(0));
    EXPECT_TRUE(player::DurationPlayable(360000));
    EXPECT_FALSE(player::DurationPlayable(360001));
    EXPECT_FALSE(player::DurationPlayable(-1));

    struct Case {
        int width, height;
        bool front;      // channel 0 plays
        bool rearOfTwo;  // bad as the rear of a two-channel recording
        bool rearOfFour; // bad as a further channel of a four-channel one
    };
    // A front may measure 80 x 60 up to 6144 x 3072, ends included. The rear of two has the
    // tighter width limit: 4096 is good and 4097 bad, though the same 4097 x 720 passes as one of
    // four channels.
    const Case cases[] = {
        { 80, 60, true, false, false },
        { 79, 60, false, true, true },
        { 80, 59, false, true, true },
        { 78, 60, false, true, true },
        { 80, 58, false, true, true },
        { 6144, 3072, true, true, false },
        { 6145, 3072, false, true, true },
        { 6144, 3073, false, true, true },
        { 6146, 64, false, true, true },
        { 4096, 3072, true, false, false },
        { 4097, 720, true, true, false },
        { 4098, 720, true, true, false },
        { 1280, 720, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The two functions answer in opposite senses: true here means playable, true from
        // ChannelSizeBad means refused.
        EXPECT_EQ(player::FrontSizePlayable(c.width, c.height), c.front);
        EXPECT_EQ(player::ChannelSizeBad(2, c.width, c.height), c.rearOfTwo);
        EXPECT_EQ(player::ChannelSizeBad(4, c.width, c.height), c.rearOfFour);
    }
}

TEST(PlaybackRules, RateBandsSnapToTheirMiddle)
{
    struct Case {
        int position, snapped;
        double rate;
        const wchar_t* notice;
    };
    // The rows sit on the edges of the bands, where an off-by-one would show: 17 still snaps back
    // to 10, while 18 goes on to 20. Normal speed has the narrow band from 28 to 32, so 33 already
    // gives 1.5.
    const Case cases[] = {
        { 0, 0, 0.1, L"X0.1 Speed" }, { 7, 0, 0.1, L"X0.1 Speed" }, { 8, 10, 0.2, L"X0.2 Speed" },
        { 17, 10, 0.2, L"X0.2 Speed" }, { 18, 20, 0.5, L"X0.5 Speed" }, { 27, 20, 0.5, L"X0.5 Speed" },
        { 28, 30, 1.0, L"X1.0 Speed" }, { 32, 30, 1.0, L"X1.0 Speed" }, { 33, 40, 1.5, L"X1.5 Speed" },
        { 36, 40, 1.5, L"X1.5 Speed" }, { 43, 40, 1.5, L"X1.5 Speed" }, { 44, 50, 2.0, L"X2.0 Speed" },
        { 54, 50, 2.0, L"X2.0 Speed" }, { 55, 60, 3.0, L"X3.0 Speed" }, { 60, 60, 3.0, L"X3.0 Speed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const player::RateBand band = player::RateForPosition(c.position);
        EXPECT_EQ(band.snapped, c.snapped);
        EXPECT_DOUBLE_EQ(band.rate, c.rate);
        // Compares the characters; EXPECT_EQ would compare the two pointers.
        EXPECT_STREQ(band.notice, c.notice);
    }
}

TEST(PlaybackRules, VolumeTimeAndFrameRateTexts)
{
    // The full scale is 128 and the percentage is cut, not rounded: 1 of 128 is 0.78 and gives 0.
    // A true second argument gives 0 even at full volume.
    EXPECT_EQ(player::VolumePercent(64, false), 50);
    EXPECT_EQ(player::VolumePercent(1, false), 0);
    EXPECT_EQ(player::VolumePercent(128, false), 100);
    EXPECT_EQ(player::VolumePercent(128, true), 0);

    EXPECT_EQ(player::FormatPlayTime(65, 3605), L"00:01:05  /  01:00:05");
    EXPECT_EQ(player::FormatPlayTime(0, 0), L"00:00:00  /  00:00:00");
    // A negative position shows as zero, and fractions of a second are dropped, so 10.9 reads 10.
    EXPECT_EQ(player::FormatPlayTime(-3, 10.9), L"00:00:00  /  00:00:10");
    EXPECT_EQ(player::FormatPlayTime(10.1, 10), L"00:00:10  /  00:00:10");
    // Hours run on past two digits and do not roll over into days.
    EXPECT_EQ(player::FormatPlayTime(359999, 360000), L"99:59:59  /  100:00:00");

    // A second rate of 0 selects the short form, and a one-digit rate is padded with a space.
    EXPECT_EQ(player::FpsText(9, 0), L"[FPS :  9fps]");
    EXPECT_EQ(player::FpsText(30, 15), L"[FRONT : 30fps] [REAR : 15fps]");
}

// Rows top to bottom: A-front, A-rear, B-front, B-rear, C alone.
TEST(PlaybackRules, PreviousAndNextMoment)
{
    const std::vector<CString> keys { L"A", L"A", L"B", L"B", L"C" };
    // at() throws on a row outside the list, so a step that looks too far fails the test.
    const auto keyOf = [&](int row) { return keys.at(static_cast<size_t>(row)); };
    const int rows = static_cast<int>(keys.size());
    using player::StepResult;
    struct Case {
        const char* name;
        bool next;
        int current;
        StepResult result;
        int row;
    };
    // Rows with equal keys form one moment, and a step lands on its first row: back from B-rear
    // gives 0, not 1. Without a current row, next answers as it does from row 0. Going back from
    // A-rear has a result of its own, apart from BeginningOfList on A-front.
    const Case cases[] = {
        { "next on A-front", true, 0, StepResult::Row, 2 },
        { "next on A-rear", true, 1, StepResult::Row, 2 },
        { "next without a current row", true, -1, StepResult::Row, 2 },
        { "next on B-rear", true, 3, StepResult::Row, 4 },
        { "next on the last moment", true, 4, StepResult::EndOfList, -1 },
        { "prev on B-rear", false, 3, StepResult::Row, 0 },
        { "prev on B-front", false, 2, StepResult::Row, 0 },
        { "prev on C", false, 4, StepResult::Row, 2 },
        { "prev on A-front", false, 0, StepResult::BeginningOfList, -1 },
        { "prev without a current row", false, -1, StepResult::BeginningOfList, -1 },
        { "prev on A-rear", false, 1, StepResult::NoEarlierMoment, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const player::Step step = c.next ? player::NextMoment(rows, c.current, keyOf) : player::PreviousMoment(rows, c.current, keyOf);
        EXPECT_EQ(step.result, c.result);
        EXPECT_EQ(step.row, c.row);
    }
    // Going back from row 3, row 2 has the same key and is skipped; row 1 brings the new key, and
    // row 0 is then searched for the start of that moment. Row 1 itself is in neither list.
    EXPECT_EQ(player::PreviousMoment(rows, 3, keyOf).skipped, std::vector<int> { 2 });
    EXPECT_EQ(player::PreviousMoment(rows, 3, keyOf).searched, std::vector<int> { 0 });
    // With no rows, EmptyList wins over the answers that a current row of -1 gets in the table.
    EXPECT_EQ(player::NextMoment(0, -1, keyOf).result, StepResult::EmptyList);
    EXPECT_EQ(player::PreviousMoment(0, -1, keyOf).result, StepResult::EmptyList);
}

TEST(ChannelGeometry, WorkedExamples)
{
    // A third of 900 is 300, and 300 * 9 / 16 is cut to 168. Two rows take 336 of 500, so half of
    // the remaining 164 puts the top at 60 + 82 = 142. Channel 0 stands above channel 1 in the
    // middle column, with 2 to the left and 3 to the right.
    const CRect area(CPoint(3, 60), CSize(900, 500));
    const auto four = player::FourChannelRects(area);
    EXPECT_EQ(four[0], CRect(CPoint(303, 142), CSize(300, 168)));
    EXPECT_EQ(four[1], CRect(CPoint(303, 310), CSize(300, 168)));
    EXPECT_EQ(four[2], CRect(CPoint(3, 310), CSize(300, 168)));
    EXPECT_EQ(four[3], CRect(CPoint(603, 310), CSize(300, 168)));
    // Too low for two rows at the full third: the height decides.
    const auto lowFour = player::FourChannelRects(CRect(0, 0, 1200, 400));
    // A third of 1200 would need two rows of 225, more than 400. Rows of 200 give a width of 200 *
    // 16 / 9, cut to 355, and the middle column starts at (1200 - 355) / 2, cut to 422.
    EXPECT_EQ(lowFour[0], CRect(CPoint(422, 0), CSize(355, 200)));
    EXPECT_EQ(lowFour[2], CRect(CPoint(67, 200), CSize(355, 200)));
    EXPECT_EQ(lowFour[3], CRect(CPoint(777, 200), CSize(355, 200)));

    // The picture is centred in what is left over: 1000 - 881 leaves 119, half of it cut to 59, so
    // x is 3 + 59 = 62. In the second case 600 - 558 leaves 42, so y is 60 + 21 = 81.
    EXPECT_EQ(player::SingleChannelRect(CRect(CPoint(3, 60), CSize(1000, 500)), { 1920, 1080 }), CRect(CPoint(62, 62), CSize(881, 496)));
    EXPECT_EQ(player::SingleChannelRect(CRect(CPoint(3, 60), CSize(1000, 600)), { 1280, 720 }), CRect(CPoint(3, 81), CSize(1000, 558)));

    // Each channel gets half the height, 300, hence a width of 533. In the tall area below the
    // width decides instead: 800 gives 450 each, and the spare 100 is split above and below the
    // pair.
    const auto two = player::TwoChannelRects(CRect(CPoint(3, 60), CSize(800, 600)), { 1280, 720 });
    EXPECT_EQ(two[0], CRect(CPoint(136, 60), CSize(533, 300)));
    EXPECT_EQ(two[1], CRect(CPoint(136, 360), CSize(533, 300)));
    const auto tall = player::TwoChannelRects(CRect(0, 0, 800, 1000), { 1280, 720 });
    EXPECT_EQ(tall[0], CRect(CPoint(0, 50), CSize(800, 450)));
    EXPECT_EQ(tall[1], CRect(CPoint(0, 500), CSize(800, 450)));

    // The flag moves just the right edge, from 1163 to 855; the other three edges stay.
    EXPECT_EQ(player::VideoArea(CRect(0, 0, 1170, 800), true), CRect(3, 60, 855, 657));
    EXPECT_EQ(player::VideoArea(CRect(0, 0, 1170, 800), false), CRect(3, 60, 1163, 657));
    // A width of 0 falls back to 1280, while a complete size keeps its own height.
    EXPECT_EQ(player::PictureSizeOr(0, 480).cx, 1280);
    EXPECT_EQ(player::PictureSizeOr(640, 480).cy, 480);
}

} // namespace
