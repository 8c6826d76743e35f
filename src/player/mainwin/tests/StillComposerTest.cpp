// The still capture's layouts, and pieces placed into the composed picture without writing
// outside it (run under the address sanitizer with pieces of unequal sizes).
#include "StillComposer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using player::kMapPiece;
using player::StillLayout;
using player::StillPiece;

// The layout functions run while the table is built and return optionals, so a refusal reaches the
// loop as an empty value. In the last case the width is w2 + w1 + w3 = 320 + 640 + 800 = 1760 and
// the height h0 + h1 = 1080 + 360 = 1440, which puts channel 3 at (320 + 640, 1440 - 600) = (960,
// 840).
TEST(StillComposer, LayoutsOfOneTwoAndFourChannels)
{
    struct Case {
        const char* what;
        std::optional<StillLayout> layout;
        int width, height;
        std::vector<StillPiece> pieces;
    } const cases[] = {
        { "one channel", player::OneChannelLayout({ 1920, 1080 }, false), 1920, 1080, { { 0, 0, 0 } } },
        { "one channel and the map on its right", player::OneChannelLayout({ 1920, 1080 }, true), 3840, 1080,
            { { 0, 0, 0 }, { kMapPiece, 1920, 0 } } },
        { "two channels one above the other", player::TwoChannelLayout({ 1920, 1080 }, false, false), 1920, 2160,
            { { 0, 0, 0 }, { 1, 0, 1080 } } },
        { "two channels side by side with the map", player::TwoChannelLayout({ 1280, 720 }, true, true), 3840, 720,
            { { 0, 0, 0 }, { 1, 1280, 0 }, { kMapPiece, 2560, 0 } } },
        { "two channels stacked with the map", player::TwoChannelLayout({ 640, 360 }, true, false), 640, 1080,
            { { 0, 0, 0 }, { 1, 0, 360 }, { kMapPiece, 0, 720 } } },
        { "four equal channels: top row empty, channel 0, map; bottom row 2, 1, 3",
            player::FourChannelLayout({ SIZE { 640, 360 }, { 640, 360 }, { 640, 360 }, { 640, 360 } }, { 640, 360 }), 1920, 720,
            { { 0, 640, 0 }, { 1, 640, 360 }, { 2, 0, 360 }, { 3, 1280, 360 }, { kMapPiece, 1280, 0 } } },
        { "four unequal channels without the map",
            player::FourChannelLayout({ SIZE { 1920, 1080 }, { 640, 360 }, { 320, 240 }, { 800, 600 } }, { 0, 0 }), 1760, 1440,
            { { 0, 320, 0 }, { 1, 320, 1080 }, { 2, 0, 1200 }, { 3, 960, 840 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the test on an empty layout, since the lines below dereference it.
        ASSERT_TRUE(c.layout);
        EXPECT_EQ(c.layout->Width, c.width);
        EXPECT_EQ(c.layout->Height, c.height);
        EXPECT_EQ(c.layout->Pieces, c.pieces);
    }
    EXPECT_EQ(player::TwoChannelCaptureSize({ 1920, 1080 }, { 1280, 720 }).cx, 1920) << "the wider channel's size";
    EXPECT_EQ(player::TwoChannelCaptureSize({ 1280, 720 }, { 1280, 960 }).cy, 960) << "channel 1's when the widths are equal";

    EXPECT_FALSE(player::OneChannelLayout({ 0, 1080 }, false)) << "no picture size";
    // One channel with a negative width refuses the whole layout. The empty map size is not the
    // cause: the last table case has one too and succeeds.
    EXPECT_FALSE(player::FourChannelLayout({ SIZE { 640, 360 }, { 640, 360 }, { -1, 360 }, { 640, 360 } }, {}));
    EXPECT_FALSE(player::OneChannelLayout({ 2'000'000'000, 1080 }, true)) << "a width that overflows an int";
    // Three stacked pieces make 30000 by 90000. Both sides fit an int, but at 4 bytes a pixel the
    // picture would take 10.8 billion bytes.
    EXPECT_FALSE(player::TwoChannelLayout({ 30000, 30000 }, true, false)) << "more bytes than a still may take";
}

// Every channel a picture of its own colour at its own size: the four-channel picture of unequal
// sizes holds each piece where the layout says, cut at the picture's edges.
TEST(StillComposer, UnequalChannelsAreClippedToThePicture)
{
    // These give a width of 20 + 40 + 60 = 120 and a height of 150 + 30 = 180. Channels 2 and 3
    // are taller than that and stand on the bottom edge, so they start above the picture, at y =
    // 180 - 300 = -120 and 180 - 500 = -320.
    const SIZE sizes[4] = { { 200, 150 }, { 40, 30 }, { 20, 300 }, { 60, 500 } };
    const SIZE map { 60, 400 };
    const auto layout = player::FourChannelLayout({ sizes[0], sizes[1], sizes[2], sizes[3] }, map);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Width, 120);
    EXPECT_EQ(layout->Height, 180);
    player::StillPicture still = player::MakeStill(*layout);
    ASSERT_EQ(still.Pixels.size(), size_t(120) * 180 * 4);
    // Pieces are placed in layout order and a later one overwrites an earlier one: at (119, 0)
    // both channel 0 and channel 3 have pixels, and channel 3's remain.
    for (const player::StillPiece& piece : layout->Pieces) {
        const SIZE size = piece.Source == kMapPiece ? map : sizes[piece.Source];
        // The buffer is exactly as large as the piece, so a read past its end is one the sanitizer
        // can report. All bytes hold 10 + the source, so the first byte of a pixel is enough to
        // tell whose it is.
        std::vector<BYTE> picture(size_t(size.cx) * size.cy * 4, BYTE(10 + piece.Source));
        player::PlaceClipped(still, piece.X, piece.Y, picture.data(), size.cx, size.cy, size.cx * 4);
    }
    const auto at = [&](int x, int y) { return still.Pixels[(size_t(y) * still.Width + x) * 4]; };
    EXPECT_EQ(at(0, 0), 12) << "channel 2 reaches the top: it is taller than the picture";
    EXPECT_EQ(at(25, 10), 10) << "channel 0 at (w2, 0), cut at the right edge";
    EXPECT_EQ(at(70, 170), 13) << "channel 3 at (w2 + w1, H - h3), over channel 0";
    EXPECT_EQ(at(119, 0), 13) << "the map at (w0 + w2, 0) lies wholly outside and is left out";
}

TEST(StillComposer, BottomUpRowsAreTurnedUpright)
{
    player::StillPicture still = player::MakeStill({ 2, 3, {} });
    // Three rows of two 4-byte pixels, 8 bytes a row; the first byte of each pixel is its row
    // number, counted from 1.
    const std::vector<BYTE> rows { 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0 };
    player::PlaceClipped(still, 0, 0, rows.data(), 2, 3, 8, true);
    EXPECT_EQ(still.Pixels[0], 3);
    EXPECT_EQ(still.Pixels[8 * 2], 1);
    player::PlaceClipped(still, -5, -5, rows.data(), 2, 3, 8); // wholly outside: nothing
    // Only the source's pixel (0, 0) falls inside the 2 by 3 picture.
    player::PlaceClipped(still, 1, 2, rows.data(), 2, 3, 8);
    EXPECT_EQ(still.Pixels[(2 * 2 + 1) * 4], 1) << "the top row at (1, 2), the rest cut off";
}

} // namespace
