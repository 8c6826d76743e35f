// The dialog's background: the fill under everything, the three draw types, the image shown
// while inactive, the 17-piece frame in its three variants, and the caption.
#include "DialogHost.h"
#include "FixtureSkin.h"
#include "FrameSkin.h"
#include "ThemeDialog.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

using namespace skin::testing;

// The three channels differ, so a swap of red and blue would show.
constexpr COLORREF kBack = RGB(207, 224, 240);

// A COLORREF keeps red in its lowest byte, while the pixels read back have blue there. RGB(207,
// 224, 240) becomes 0xCFE0F0, which can be compared with At.
uint32_t Rgb(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

// At pumps the pending paints before it reads, but CountOf does not, so a test must call
// PumpUntilIdle between Invalidate and CountOf or it counts the old picture.
class ThemeDialogPaintTest : public morvel::PlatformTest {
protected:
    // The colour of a client pixel after every pending paint, as 0xRRGGBB.
    uint32_t At(const CWnd& wnd, int x, int y)
    {
        PumpUntilIdle();
        return PixelAt(wnd.GetSafeHwnd(), x, y) & 0xFFFFFF;
    }
    // Pixels inside a rectangle of the client that pass a test of their 0xRRGGBB value.
    template <typename Test>
    static int CountOf(HWND hwnd, CRect area, Test test)
    {
        // Right and bottom are exclusive, as in any Windows rectangle, and an empty area counts 0.
        // Each test result adds 0 or 1.
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += test(PixelAt(hwnd, x, y) & 0xFFFFFF);
        return count;
    }

    ScopedUserData m_userData;
    FixtureSkin m_skin;
};

// The reported Windows version, the colour key switch and the draw type together decide which
// colour ends up on the client.
struct FillCase {
    const char* name;
    DWORD windowsMajor;
    BOOL keyed;
    int drawType;
    COLORREF expected;
};

TEST_F(ThemeDialogPaintTest, FillUnderTheBackground)
{
    // Draw type 9 is none of the three that paint something (1 colour, 2 image, 3 frame), so the
    // fill underneath stays visible. With type 1 the back colour covers that fill, even when it is
    // the key.
    const FillCase cases[] = {
        { "no background: the back colour", 10, FALSE, 9, kBack },
        { "no background, keyed: the key colour", 10, TRUE, 9, RGB(255, 0, 255) },
        { "before Vista, keyed: dark grey, never the key", 5, TRUE, 9, RGB(12, 12, 12) },
        { "draw type 1 paints the back colour over the key", 10, TRUE, 1, kBack },
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the dialog, so the reported version holds for the dialog's whole life,
        // including its destruction.
        ScopedWindowsVersion version(c.windowsMajor, 1);
        CThemeDialog dialog(500);
        ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 200, 100)));
        dialog.SetBackColor(kBack);
        dialog.SetTransparentByColor(c.keyed);
        dialog.SetBackDrawType(c.drawType);
        // The whole client is invalidated with erasing, so the probe shows the settings made above
        // and not the first paint.
        dialog.Invalidate(TRUE);
        EXPECT_EQ(At(dialog, 100, 60), Rgb(c.expected));
        dialog.DestroyWindow();
    }
}

struct ImageCase {
    int fillType;
    POINT probe;
    COLORREF expected;
};

// A 20 x 20 back image on a 200 x 100 client, by each fill type.
TEST_F(ThemeDialogPaintTest, BackImageByFillType)
{
    constexpr COLORREF kImage = RGB(10, 120, 30);
    m_skin.SolidBmp(L"back.bmp", 20, 20, kImage);
    // The image is one solid colour, so the probes tell where it lands and not how it is scaled.
    // Types 0 to 2 reach the far parts of the client. Type 3 keeps the 20 x 20 size at the left,
    // centred vertically: (100 - 20) / 2 = 40, so row 50 hits it and row 10 does not. Type 7 is
    // unknown and leaves the back colour.
    const ImageCase cases[] = {
        { 0, { 100, 50 }, kImage }, { 0, { 199, 99 }, kImage },
        { 1, { 1, 1 }, kImage }, { 1, { 199, 99 }, kImage },
        { 2, { 0, 0 }, kImage }, { 2, { 150, 90 }, kImage },
        { 3, { 5, 50 }, kImage }, { 3, { 5, 10 }, kBack }, { 3, { 100, 50 }, kBack },
        { 7, { 100, 50 }, kBack },
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill type " << c.fillType << " at " << c.probe.x << "," << c.probe.y);
        CThemeDialog dialog(501);
        ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 200, 100)));
        dialog.SetBackColor(kBack);
        // The folder comes first, because the image name that follows is looked up in it.
        dialog.SetImagePath(m_skin.Folder());
        ASSERT_TRUE(dialog.SetBackImageOnFocus(L"back.bmp"));
        // Loading the image selects draw type 2 by itself; the test makes no SetBackDrawType call.
        EXPECT_EQ(dialog.Property().nBackDrawType, 2);
        dialog.SetBackImageFillType(c.fillType);
        dialog.Invalidate(TRUE);
        EXPECT_EQ(At(dialog, c.probe.x, c.probe.y), Rgb(c.expected));
        dialog.DestroyWindow();
    }
}

TEST_F(ThemeDialogPaintTest, KillFocusImageShowsInTheCaptionStripWhileInactive)
{
    constexpr COLORREF kActive = RGB(0, 90, 0);
    constexpr COLORREF kInactive = RGB(90, 0, 0);
    m_skin.SolidBmp(L"on.bmp", 9, 9, kActive);
    m_skin.SolidBmp(L"off.bmp", 9, 9, kInactive);
    CThemeDialog dialog(502);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 300, 200)));
    dialog.SetImagePath(m_skin.Folder());
    ASSERT_TRUE(dialog.SetBackImageOnFocus(L"on.bmp"));
    ASSERT_TRUE(dialog.SetBackImageOnKillFocus(L"off.bmp"));
    // Type 1 covers the whole client, so both the strip and the area below it show the image.
    dialog.SetBackImageFillType(1);
    dialog.Invalidate(TRUE);
    EXPECT_EQ(At(dialog, 150, 10), Rgb(kActive));

    // The message is sent by hand, so the dialog goes inactive without another window having to
    // take the activation.
    dialog.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(dialog.IsActive());
    EXPECT_EQ(At(dialog, 150, 10), Rgb(kInactive)) << "the 30-pixel strip is repainted";
    // Row 29 is the last of the strip and row 30 the first below it, which pins the height to
    // exactly 30.
    EXPECT_EQ(At(dialog, 150, 29), Rgb(kInactive));
    EXPECT_EQ(At(dialog, 150, 30), Rgb(kActive)) << "below it the old picture stays until a full repaint";

    // A press activates the dialog again and repaints the strip.
    Click(ClientToScreenPoint(dialog.GetSafeHwnd(), 150, 100));
    PumpUntilIdle();
    EXPECT_TRUE(dialog.IsActive());
    EXPECT_EQ(At(dialog, 150, 10), Rgb(kActive));
    dialog.DestroyWindow();
}

// Where each piece lands, as x, y, width, height, for a client of 1000 x 700 and of 760 x 560.
struct PieceAt {
    int piece;
    // Right and bottom hold a width and a height here, so Width(), Height() or PtInRect would give
    // wrong answers on these rectangles.
    CRect large; // x, y, width, height
    CRect small;
};

// clang-format off
const PieceAt kSpread[] = {
    { FRAME_TOP_LEFT, { 0, 0, 3, 35 }, { 0, 0, 3, 35 } },
    { FRAME_TOP_MIDDLE, { 3, 0, 995, 35 }, { 3, 0, 755, 35 } },
    { FRAME_TOP_RIGHT, { 997, 0, 3, 35 }, { 757, 0, 3, 35 } },
    { FRAME_TOP_LOGO, { 14, 9, 214, 18 }, { 14, 9, 214, 18 } },
    { FRAME_MIDDLE_LEFT, { 0, 35, 3, 617 }, { 0, 35, 3, 477 } },
    { FRAME_MIDDLE_VIDEO, { 3, 35, 686, 585 }, { 3, 35, 446, 445 } },
    { FRAME_MIDDLE_LOGO, { 155, 221, 374, 212 }, { 35, 151, 374, 212 } },
    { FRAME_MIDDLE_CENTER, { 687, 35, 1, 585 }, { 447, 35, 1, 445 } },
    { FRAME_MINI_VIDEO, { 688, 35, 309, 338 }, { 448, 35, 309, 338 } },
    { FRAME_MIDDLE_RIGHT, { 997, 35, 3, 620 }, { 757, 35, 3, 480 } },
    { FRAME_MIDDLE_FILE_LIST, { 688, 373, 309, 391 }, { 448, 373, 309, 251 } },
    { FRAME_SEEK_LEFT, { 3, 620, 2, 32 }, { 3, 480, 2, 32 } },
    { FRAME_SEEK_MIDDLE, { 4, 620, 682, 32 }, { 4, 480, 442, 32 } },
    { FRAME_SEEK_RIGHT, { 685, 620, 3, 32 }, { 445, 480, 3, 32 } },
    { FRAME_BOTTOM_LEFT, { 0, 652, 4, 48 }, { 0, 512, 4, 48 } },
    { FRAME_BOTTOM_MIDDLE, { 4, 652, 987, 48 }, { 4, 512, 747, 48 } },
    { FRAME_BOTTOM_RIGHT, { 987, 652, 13, 48 }, { 747, 512, 13, 48 } },
};
// Folded, the centre, mini video and file list pieces are gone and the video takes their width:
// 1000 - 7 = 993. The frame ends at 996, which leaves four columns of fill at the right. The order
// of the entries matters in all three tables: pieces overlap, and ExpectedAt lets the later one
// win.
const PieceAt kFolded[] = {
    { FRAME_TOP_LEFT, { 0, 0, 3, 35 }, { 0, 0, 3, 35 } },
    { FRAME_TOP_MIDDLE, { 3, 0, 991, 35 }, { 3, 0, 751, 35 } },
    { FRAME_TOP_RIGHT, { 993, 0, 3, 35 }, { 753, 0, 3, 35 } },
    { FRAME_TOP_LOGO, { 14, 9, 214, 18 }, { 14, 9, 214, 18 } },
    { FRAME_MIDDLE_LEFT, { 0, 35, 3, 617 }, { 0, 35, 3, 477 } },
    { FRAME_MIDDLE_VIDEO, { 3, 35, 993, 585 }, { 3, 35, 753, 445 } },
    { FRAME_MIDDLE_LOGO, { 313, 221, 374, 212 }, { 193, 151, 374, 212 } },
    { FRAME_MIDDLE_RIGHT, { 993, 35, 3, 620 }, { 753, 35, 3, 480 } },
    { FRAME_SEEK_LEFT, { 3, 620, 2, 32 }, { 3, 480, 2, 32 } },
    { FRAME_SEEK_MIDDLE, { 4, 620, 988, 32 }, { 4, 480, 748, 32 } },
    { FRAME_SEEK_RIGHT, { 990, 620, 3, 32 }, { 750, 480, 3, 32 } },
    { FRAME_BOTTOM_LEFT, { 0, 652, 4, 48 }, { 0, 512, 4, 48 } },
    { FRAME_BOTTOM_MIDDLE, { 4, 652, 983, 48 }, { 4, 512, 743, 48 } },
    { FRAME_BOTTOM_RIGHT, { 983, 652, 13, 48 }, { 743, 512, 13, 48 } },
};
// Before Vista the folded frame reaches the right edge: the right-hand pieces sit four pixels
// further out than in kFolded, for example 997 + 3 = 1000.
const PieceAt kFoldedOldWindows[] = {
    { FRAME_TOP_LEFT, { 0, 0, 3, 35 }, { 0, 0, 3, 35 } },
    { FRAME_TOP_MIDDLE, { 3, 0, 995, 35 }, { 3, 0, 755, 35 } },
    { FRAME_TOP_RIGHT, { 997, 0, 3, 35 }, { 757, 0, 3, 35 } },
    { FRAME_TOP_LOGO, { 14, 9, 214, 18 }, { 14, 9, 214, 18 } },
    { FRAME_MIDDLE_LEFT, { 0, 35, 3, 617 }, { 0, 35, 3, 477 } },
    { FRAME_MIDDLE_VIDEO, { 3, 35, 997, 585 }, { 3, 35, 757, 445 } },
    { FRAME_MIDDLE_LOGO, { 313, 221, 374, 212 }, { 193, 151, 374, 212 } },
    { FRAME_MIDDLE_RIGHT, { 997, 35, 3, 620 }, { 757, 35, 3, 480 } },
    { FRAME_SEEK_LEFT, { 3, 620, 2, 32 }, { 3, 480, 2, 32 } },
    { FRAME_SEEK_MIDDLE, { 4, 620, 992, 32 }, { 4, 480, 752, 32 } },
    { FRAME_SEEK_RIGHT, { 994, 620, 3, 32 }, { 754, 480, 3, 32 } },
    { FRAME_BOTTOM_LEFT, { 0, 652, 4, 48 }, { 0, 512, 4, 48 } },
    { FRAME_BOTTOM_MIDDLE, { 4, 652, 987, 48 }, { 4, 512, 747, 48 } },
    { FRAME_BOTTOM_RIGHT, { 987, 652, 13, 48 }, { 747, 512, 13, 48 } },
};
// clang-format on

struct FrameCase {
    const char* name;
    DWORD windowsMajor;
    BOOL spread;
    // The span only refers to one of the tables above, which live as long as the program.
    std::span<const PieceAt> pieces;
};

// What the frame shows at a point: the last piece drawn there, where its pixel is not the key.
COLORREF ExpectedAt(std::span<const PieceAt> pieces, bool large, bool oldWindows, int x, int y)
{
    // Where no piece lands, the fill shows through: dark grey before Vista, the back colour
    // otherwise.
    COLORREF color = oldWindows ? RGB(12, 12, 12) : kBack;
    // The loop does not stop at the first hit, since a later piece covers an earlier one. At 1000
    // x 700 spread, column 997 of the top belongs to both the middle and the right piece, and the
    // right one wins.
    for (const PieceAt& p : pieces) {
        const CRect box = large ? p.large : p.small;
        if (x < box.left || x >= box.left + box.right || y < box.top || y >= box.top + box.bottom)
            continue;
        // A piece's key pixel is transparent, so the colour found so far stays. The offset is
        // measured from the piece's own corner.
        const POINT key = FrameKeyPixel(p.piece);
        if (x - box.left == key.x && y - box.top == key.y)
            continue;
        // Black stands for a piece without a separate colour for old systems; such a piece keeps
        // its normal colour there too.
        const COLORREF xp = XpCornerColor(p.piece);
        color = oldWindows && xp != RGB(0, 0, 0) ? xp : FramePieceSpecs()[static_cast<size_t>(p.piece)].color;
    }
    return color;
}

TEST_F(ThemeDialogPaintTest, FramePiecesInEachVariantAtTwoSizes)
{
    WriteFrameSkin(m_skin, L"DlgFrame");
    const FrameCase cases[] = {
        { "spread", 10, TRUE, kSpread },
        { "folded", 10, FALSE, kFolded },
        { "folded before Vista", 5, FALSE, kFoldedOldWindows },
    };
    for (const FrameCase& c : cases) {
        ScopedWindowsVersion version(c.windowsMajor, 1);
        CThemeDialog dialog(503);
        ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 1000, 700)));
        dialog.LoadDialogSkin(L"DlgFrame");
        dialog.SetBackColor(kBack);
        ASSERT_EQ(dialog.Property().nBackDrawType, 3);
        // The spread state is set after the skin is loaded, so the variant under test is the one
        // that is painted.
        dialog.SetToolboxSpread(c.spread);
        // The same dialog is used for both sizes, large first, so the second pass also proves that
        // the pieces are laid out again after a resize. The test does not invalidate; the resize
        // itself must bring the repaint.
        for (const bool large : { true, false }) {
            SCOPED_TRACE(testing::Message() << c.name << (large ? " 1000 x 700" : " 760 x 560"));
            if (!large)
                dialog.MoveWindow(0, 0, 760, 560);
            const int w = large ? 1000 : 760;
            // Every piece's corners and centre, and the strip along the right edge.
            const int h = large ? 700 : 560;
            // These lie in the last four columns, which only the folded frame leaves uncovered. At
            // a width of 1000 they are columns 999, 998 and 996.
            std::vector<POINT> probes { { w - 1, 10 }, { w - 2, 300 }, { w - 4, h - 40 } };
            for (const PieceAt& p : c.pieces) {
                const CRect b = large ? p.large : p.small;
                // The last column and row inside the piece, hence the - 1: the top right piece at
                // 997, 3 wide, ends at 999.
                const int r = b.left + b.right - 1, d = b.top + b.bottom - 1;
                for (POINT pt : { POINT { b.left, b.top }, POINT { r, b.top }, POINT { b.left, d }, POINT { r, d },
                         POINT { b.left + b.right / 2, b.top + b.bottom / 2 } })
                    probes.push_back(pt);
            }
            for (const POINT& pt : probes) {
                // At 1000 x 700 the file list's last row would be 373 + 391 - 1 = 763, which has
                // no pixel to read.
                if (pt.x >= w || pt.y >= h)
                    continue; // the spread file list runs past the bottom
                EXPECT_EQ(At(dialog, pt.x, pt.y), Rgb(ExpectedAt(c.pieces, large, c.windowsMajor < 6, pt.x, pt.y)))
                    << "at " << pt.x << "," << pt.y;
            }
        }
        dialog.DestroyWindow();
    }
}

TEST_F(ThemeDialogPaintTest, FrameWithAPieceMissingPaintsTheBackColour)
{
    WriteFrameSkin(m_skin, L"DlgFrame");
    CThemeDialog dialog(504);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 400, 300)));
    dialog.SetImagePath(m_skin.Folder());
    dialog.SetBackColor(kBack);
    // Indexed by piece number, so each name must stand at the position of its FRAME_ constant.
    std::array<CString, kFramePieces> names;
    for (int piece = 0; piece < kFramePieces; ++piece)
        names[static_cast<size_t>(piece)] = CString(FramePieceSpecs()[static_cast<size_t>(piece)].name) + L".bmp";
    // One empty name is enough to refuse the whole set: the other pieces load, yet none of them
    // may be painted.
    names[FRAME_SEEK_RIGHT] = L"";
    EXPECT_FALSE(dialog.SetFrameImages(names));
    EXPECT_EQ(dialog.Property().nBackDrawType, 1);
    dialog.Invalidate(TRUE);
    // A corner and the middle, both of which the frame would have covered.
    EXPECT_EQ(At(dialog, 1, 1), Rgb(kBack));
    EXPECT_EQ(At(dialog, 200, 150), Rgb(kBack));
    dialog.DestroyWindow();
}

// Any size paints, down to an empty client, with every background.
TEST_F(ThemeDialogPaintTest, TinyAndEmptyWindowsPaint)
{
    WriteFrameSkin(m_skin, L"DlgFrame");
    m_skin.SolidBmp(L"back.bmp", 9, 9, RGB(1, 2, 3));
    // By the tables the spread video area is width - 314 by height - 115, so 60 x 60 works out as
    // -254 x -55. Painting has to get through such negative sizes as well as an empty client.
    for (const SIZE size : { SIZE { 0, 0 }, SIZE { 1, 1 }, SIZE { 5, 300 }, SIZE { 300, 5 }, SIZE { 60, 60 } }) {
        for (const BOOL spread : { TRUE, FALSE }) {
            SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy << (spread ? " spread" : " folded"));
            CThemeDialog dialog(505);
            ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, size.cx, size.cy)));
            dialog.LoadDialogSkin(L"DlgFrame");
            dialog.SetToolboxSpread(spread);
            dialog.SetCaption(L"A caption");
            CClientDC dc(&dialog);
            // The erase message is sent directly with a device context, because an empty client
            // gets no paint of its own. A nonzero result means that the dialog did the erasing
            // itself.
            EXPECT_TRUE(dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0));
            // From here the single image replaces the frame, and each fill type must cope with the
            // same small client.
            ASSERT_TRUE(dialog.SetBackImageOnFocus(L"back.bmp"));
            for (int fill = 0; fill < 4; ++fill) {
                dialog.SetBackImageFillType(fill);
                EXPECT_TRUE(dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0));
            }
            dialog.DestroyWindow();
        }
    }
}

// Text is smoothed, so its pixels are told by brightness: white text, black shadow, blue back.
bool Light(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 180 && (rgb >> 8 & 0xFF) > 180; }
// Blue alone is enough: the white text and the back colour, with its 160, are both above the
// limit, so only the black shadow falls below it. Light looks at red and green, which are 0 in the
// back colour.
bool Dark(uint32_t rgb) { return (rgb & 0xFF) < 80; }

TEST_F(ThemeDialogPaintTest, CaptionWithAndWithoutShadow)
{
    CThemeDialog dialog(506);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 300, 100)));
    dialog.SetBackColor(RGB(0, 0, 160));
    dialog.SetCaption(L"Caption");
    dialog.SetCaptionFont(14, TRUE, RGB(255, 255, 255), RGB(0, 0, 0), DT_LEFT | DT_VCENTER);
    dialog.Invalidate(TRUE);
    PumpUntilIdle();
    HWND hwnd = dialog.GetSafeHwnd();
    const CRect area(0, 0, 300, 40);
    // Smoothing and the installed font change the exact number of pixels, so the counts have only
    // a lower bound.
    EXPECT_GT(CountOf(hwnd, area, Light), 20);
    EXPECT_GT(CountOf(hwnd, area, Dark), 20) << "the shadow, one pixel right and down";
    // Inside the caption area, (27, 8) to (273, 24), plus the shadow's pixel.
    EXPECT_EQ(CountOf(hwnd, CRect(0, 0, 300, 8), Light), 0);
    EXPECT_EQ(CountOf(hwnd, CRect(0, 0, 27, 100), Light), 0);
    // The area ends at 24 and the shadow goes one pixel lower, so rows from 26 on must be free of
    // it.
    EXPECT_EQ(CountOf(hwnd, CRect(0, 26, 300, 100), Dark), 0);

    dialog.SetShadowColor(RGB(255, 0, 255));
    dialog.Invalidate(TRUE);
    PumpUntilIdle();
    EXPECT_GT(CountOf(hwnd, area, Light), 20);
    EXPECT_EQ(CountOf(hwnd, area, Dark), 0) << "0xFF00FF means no shadow";
    dialog.DestroyWindow();
}

TEST_F(ThemeDialogPaintTest, TwoLineCaptionDrawsTwoBands)
{
    CThemeDialog dialog(507);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 300, 100)));
    dialog.SetBackColor(RGB(0, 0, 160));
    // The right edge of -10 counts from the client's right: 300 - 10 = 290. The height of 60
    // splits into two bands of 30, which meet at row 40.
    dialog.SetCaptionArea(10, 10, -10, 70);
    dialog.SetCaptionFont(14, TRUE, RGB(255, 255, 255), RGB(255, 0, 255), DT_CENTER | DT_VCENTER);
    // The string holds a backslash and an n as two characters, the way a skin file writes a line
    // break. The caption splits there, while the window title joins the two halves.
    dialog.SetCaption(L"Upper\\nLower");
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, L"UpperLower");
    dialog.Invalidate(TRUE);
    PumpUntilIdle();
    HWND hwnd = dialog.GetSafeHwnd();
    EXPECT_GT(CountOf(hwnd, CRect(10, 10, 290, 40), Light), 10) << "upper band";
    EXPECT_GT(CountOf(hwnd, CRect(10, 40, 290, 70), Light), 10) << "lower band";
    dialog.DestroyWindow();
}

TEST_F(ThemeDialogPaintTest, BackImageThatFailsIsTracedAndFallsBackToTheColour)
{
    CThemeDialog dialog(508);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 100, 100)));
    dialog.SetSection(L"DlgBroken");
    dialog.SetImagePath(m_skin.Folder());
    // Type 2 is set beforehand, so the 1 checked below can only come from the failed load.
    dialog.SetBackDrawType(2);
    EXPECT_FALSE(dialog.SetBackImageOnFocus(L"nothing.bmp"));
    EXPECT_EQ(dialog.Property().nBackDrawType, 1);
    // The trace must give the full path and the section, which is why SetSection and SetImagePath
    // come before the load.
    EXPECT_NE(traceText().find(L"<CThemeDialog::SetBackImageOnFocus>*ERR* Load picture failed: " + (m_skin.Folder() + L"nothing.bmp").str() + L" [DlgBroken]"),
        std::wstring::npos)
        << traceText();
    EXPECT_FALSE(dialog.SetBackImageOnKillFocus(L"nothing.bmp"));
    // The inactive image has a flag of its own, which stays off after a failed load.
    EXPECT_FALSE(dialog.Property().bKillFocusLoaded);
    dialog.DestroyWindow();
}

} // namespace
