/*
 * Checks text output and measurement: how fonts are sized and resolved, and how text is measured,
 * wrapped, shortened, aligned and clipped. Most tests share a fixture that keeps a 12-pixel font
 * selected, so line heights can be given as multiples of 12. Widths depend on the installed font
 * and are therefore compared with measured extents, not with fixed numbers. Some tests call the
 * layout code directly to see the resulting strings, the others look at the ink left on a canvas.
 */
#include "MemoryCanvas.h"

#include "gdi/Font.h"
#include "gdi/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <climits>

using morvel::gdi::testing::MemoryCanvas;

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);

// A positive height sets the cell height, a negative one the character height. The caller deletes
// the font.
HFONT MakeFont(int height, const wchar_t* face = L"나눔 고딕", int weight = FW_NORMAL)
{
    return CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
        CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

// A canvas with a 12-pixel cell-height skin font selected.
class TextCanvas : public ::testing::Test {
protected:
    // The initialisers rely on the declaration order canvas, font, old object, since m_old comes
    // from selecting the font into the canvas DC. Transparent mode keeps the ink box to the
    // glyphs; opaque cells would widen it.
    TextCanvas() : m_canvas(120, 60), m_font(MakeFont(12)), m_old(SelectObject(m_canvas.dc(), m_font))
    {
        SetBkMode(dc(), TRANSPARENT);
    }
    ~TextCanvas() override
    {
        SelectObject(dc(), m_old);
        DeleteObject(m_font);
    }
    HDC dc() const { return m_canvas.dc(); }
    // Measures the string literally on one line. Ampersands count as characters here, unlike in
    // DrawText without DT_NOPREFIX.
    SIZE Extent(const wchar_t* text) const
    {
        SIZE size {};
        GetTextExtentPoint32(dc(), text, static_cast<int>(wcslen(text)), &size);
        return size;
    }
    // Takes the rectangle by value and returns it resized to the text; DT_CALCRECT measures
    // without drawing.
    RECT Calc(const wchar_t* text, RECT r, UINT format) const
    {
        DrawText(dc(), text, -1, &r, format | DT_CALCRECT);
        return r;
    }

    MemoryCanvas m_canvas;
    HFONT m_font;
    HGDIOBJ m_old;
};

TEST(Font, PositiveHeightIsTheCellNegativeTheCharacterHeight)
{
    MemoryCanvas canvas(4, 4);
    for (int height : { 11, 12, 13, 20 }) {
        HFONT cell = MakeFont(height);
        HGDIOBJ old = SelectObject(canvas.dc(), cell);
        TEXTMETRIC tm {};
        GetTextMetrics(canvas.dc(), &tm);
        // The internal leading is the part of the cell above the character height. For -12, the
        // cell minus its leading must be 12, so the cell itself comes out taller than 12.
        EXPECT_EQ(tm.tmHeight, height);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, height);
        SelectObject(canvas.dc(), old);
        DeleteObject(cell);

        HFONT character = MakeFont(-height);
        old = SelectObject(canvas.dc(), character);
        GetTextMetrics(canvas.dc(), &tm);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, height);
        EXPECT_GT(tm.tmHeight, height);
        SelectObject(canvas.dc(), old);
        DeleteObject(character);
    }
}

// Heights from bad settings (a skin's font size of INT_MIN) make a font of the largest height.
TEST(Font, HeightsBeyondTheLargestAreTheLargest)
{
    MemoryCanvas canvas(4, 4);
    // INT_MIN is a case of its own: it has no positive counterpart in an int, while INT_MIN + 1
    // negates to INT_MAX.
    for (int height : { INT_MAX, 100000, INT_MIN + 1, INT_MIN }) {
        HFONT font = MakeFont(height);
        ASSERT_TRUE(font) << height;
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        TEXTMETRIC tm {};
        GetTextMetrics(canvas.dc(), &tm);
        // A range, not one value, because for a negative height the cell also includes the
        // leading.
        EXPECT_GE(tm.tmHeight, 16384) << height;
        EXPECT_LT(tm.tmHeight, 40000) << height;
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

TEST(Font, BoldDrawsHeavierStrokes)
{
    // Counts pixels whose red value is below half, which ignores the pale fringe of smoothed
    // glyphs. If the normal weight gives 100 dark pixels, bold has to give more than 125.
    auto inkOf = [](int weight) {
        MemoryCanvas canvas(80, 20);
        HFONT font = MakeFont(14, L"나눔 고딕", weight);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        RECT r { 0, 0, 80, 20 };
        DrawText(canvas.dc(), L"Playback", -1, &r, DT_SINGLELINE);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
        int dark = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 80; ++x)
                dark += GetRValue(canvas.At(x, y)) < 128;
        }
        return dark;
    };
    EXPECT_GT(inkOf(FW_BOLD), inkOf(FW_NORMAL) * 5 / 4);
}

// Both Korean skin faces must resolve to an installed Nanum face, not to a generic fallback.
TEST(Font, KoreanSkinFacesResolveToInstalledNanumFonts)
{
    for (const wchar_t* face : { L"나눔 고딕", L"돋움" }) {
        std::string family = morvel::gdi::ResolveFontFamily(face);
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        // Both substitution steps have to run before FcFontMatch. A match is returned even when
        // the family isn't installed, namely the closest font, so the test compares the family
        // name and not just the pointer.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        ASSERT_NE(match, nullptr);
        FcChar8* matched = nullptr;
        // The string belongs to the match, so it is compared before the pattern is destroyed.
        FcPatternGetString(match, FC_FAMILY, 0, &matched);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(matched)), "NanumGothic");
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
}

TEST_F(TextCanvas, CalcRectOfOneLineIsItsExtentAndCellHeight)
{
    // Left and top stay as given, while right and bottom shrink to the text: the bottom moves from
    // 100 to 5 + 12 = 17.
    RECT r = Calc(L"재생 Play", { 10, 5, 200, 100 }, DT_SINGLELINE);
    SIZE size = Extent(L"재생 Play");
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, size.cx);
    EXPECT_EQ(r.bottom - r.top, 12);
    EXPECT_GT(size.cx, 20);
}

TEST_F(TextCanvas, LinesStackByCellHeight)
{
    // Two lines make 24 and three make 36, with \r\n counted as one break. DT_SINGLELINE ignores
    // the break, and a trailing newline adds no empty line.
    EXPECT_EQ(Calc(L"A\nB", { 0, 0, 100, 100 }, 0).bottom, 24);
    EXPECT_EQ(Calc(L"A\r\nB\r\nC", { 0, 0, 100, 100 }, 0).bottom, 36);
    EXPECT_EQ(Calc(L"A\nB", { 0, 0, 100, 100 }, DT_SINGLELINE).bottom, 12);
    EXPECT_EQ(Calc(L"A\n", { 0, 0, 100, 100 }, 0).bottom, 12);
}

TEST_F(TextCanvas, WordBreakWrapsAtSpacesToTheRectangleWidth)
{
    // The width of two words. Four words in a rectangle just wider than that break after the
    // second one, which gives two lines of 12.
    int word = Extent(L"word word").cx;
    RECT r = Calc(L"word word word word", { 0, 0, word + 2, 100 }, DT_WORDBREAK);
    EXPECT_EQ(r.bottom, 24);
    EXPECT_LE(r.right, word + 2);
    // A single word wider than the line stays whole on its line.
    EXPECT_EQ(Calc(L"unbreakable", { 0, 0, 5, 100 }, DT_WORDBREAK).bottom, 12);
}

TEST_F(TextCanvas, PrefixCharactersAreRemovedAndDoubledOnesKept)
{
    EXPECT_EQ(Calc(L"&File", { 0, 0, 100, 100 }, DT_SINGLELINE).right, Extent(L"File").cx);
    EXPECT_EQ(Calc(L"A&&B", { 0, 0, 100, 100 }, DT_SINGLELINE).right, Extent(L"A&B").cx);
    EXPECT_EQ(Calc(L"A&&B", { 0, 0, 100, 100 }, DT_SINGLELINE | DT_NOPREFIX).right, Extent(L"A&&B").cx);

    // Calls the layout with the font object behind the handle to see the strings themselves. The
    // underline index counts in the text after the ampersand is gone, so 1 is the x of Exit.
    auto font = morvel::gdi::Lookup<morvel::gdi::Font>(m_font);
    auto lines = morvel::gdi::LayoutText(*font, L"E&xit", DT_SINGLELINE, 100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, L"Exit");
    EXPECT_EQ(lines[0].underline, 1);
}

TEST_F(TextCanvas, EndEllipsisCutsTheTextToFitTheWidth)
{
    auto font = morvel::gdi::Lookup<morvel::gdi::Font>(m_font);
    // Room for six letters. The dots use up part of it, so fewer letters remain; at least one
    // must, hence the minimum of four characters before the last three are cut off for comparison.
    int width = Extent(L"abcdef").cx;
    auto lines = morvel::gdi::LayoutText(*font, L"abcdefghijklmnop", DT_SINGLELINE | DT_END_ELLIPSIS, width);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].width, width);
    ASSERT_GE(lines[0].text.size(), 4u);
    EXPECT_EQ(lines[0].text.substr(lines[0].text.size() - 3), L"...");
    EXPECT_EQ(lines[0].text.substr(0, 1), L"a");

    auto fits = morvel::gdi::LayoutText(*font, L"abc", DT_SINGLELINE | DT_END_ELLIPSIS, width);
    EXPECT_EQ(fits[0].text, L"abc");

    // The path is shortened in the middle: the last ten characters, the file name with its slash,
    // have to survive.
    auto path = morvel::gdi::LayoutText(*font, L"/media/card/DCIM/front.avi", DT_SINGLELINE | DT_PATH_ELLIPSIS, Extent(L"/med.../front.avi").cx);
    EXPECT_EQ(path[0].text.substr(path[0].text.size() - 10), L"/front.avi");
    EXPECT_NE(path[0].text.find(L"..."), std::wstring::npos);
}

// Negative values stand for positions that depend on the text size and are worked out in the test.
struct AlignCase {
    UINT format;
    int expectLeft;  // -1: centred, -2: right-aligned
    int expectTop;   // -1: centred
};

class Alignment : public TextCanvas, public ::testing::WithParamInterface<AlignCase> { };

TEST_P(Alignment, PlacesTheLineInsideTheRectangle)
{
    const auto& c = GetParam();
    RECT r { 10, 10, 110, 50 };
    SetTextColor(dc(), RGB(0, 0, 0));
    DrawText(dc(), L"HH", -1, &r, c.format | DT_SINGLELINE);
    RECT ink = m_canvas.InkBox(kPaper);
    SIZE size = Extent(L"HH");
    int left = c.expectLeft >= 0 ? c.expectLeft : c.expectLeft == -1 ? 10 + (100 - size.cx) / 2 : 110 - size.cx;
    // Glyph ink sits inside its advance box: allow the side bearings.
    EXPECT_NEAR(ink.left, left, 2);
    EXPECT_LE(ink.right, left + size.cx + 1);
    int cellTop = c.expectTop >= 0 ? c.expectTop : 10 + (40 - 12) / 2;
    EXPECT_GE(ink.top, cellTop);
    EXPECT_LE(ink.bottom, cellTop + 12);
}

INSTANTIATE_TEST_SUITE_P(Formats, Alignment,
    ::testing::Values(AlignCase { DT_LEFT | DT_TOP, 10, 10 }, AlignCase { DT_CENTER | DT_VCENTER, -1, -1 },
        AlignCase { DT_RIGHT | DT_BOTTOM, -2, 38 }));

TEST_F(TextCanvas, RightAlignedTextEndsAtTheRightEdge)
{
    RECT r { 0, 0, 100, 20 };
    DrawText(dc(), L"HH", -1, &r, DT_RIGHT | DT_SINGLELINE);
    RECT ink = m_canvas.InkBox(kPaper);
    EXPECT_LE(ink.right, 100);
    // Leaves three pixels for the empty space to the right of the last glyph.
    EXPECT_GE(ink.right, 100 - 3);
}

TEST_F(TextCanvas, TextIsClippedToTheRectangleUnlessNoClip)
{
    RECT r { 0, 0, 6, 12 };
    DrawText(dc(), L"WWWW", -1, &r, DT_SINGLELINE);
    EXPECT_LE(m_canvas.InkBox(kPaper).right, 6);
    // Wipes the first text; otherwise the second ink box would include both.
    m_canvas.Fill(kPaper);
    DrawText(dc(), L"WWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(m_canvas.InkBox(kPaper).right, 6);
}

TEST_F(TextCanvas, OpaqueModeFillsTheTextCellWithTheBackgroundColour)
{
    SetBkMode(dc(), OPAQUE);
    SetBkColor(dc(), RGB(0, 255, 0));
    RECT r { 0, 0, 100, 30 };
    DrawText(dc(), L"i", -1, &r, DT_SINGLELINE);
    // The cell is 12 rows high, so row 11 is the last one filled. Row 12 stays paper although the
    // rectangle goes on to 30.
    EXPECT_EQ(m_canvas.At(0, 11), RGB(0, 255, 0));
    EXPECT_EQ(m_canvas.At(0, 12), kPaper);
}

TEST_F(TextCanvas, VerticalPlacementReturnsTheOffsetOfTheTextBottom)
{
    RECT r { 0, 0, 100, 30 };
    // The result is measured from the top of the rectangle: 12 for top placement, 30 at the
    // bottom, and (30 - 12) / 2 = 9 plus 12 when centred. Empty text returns 0.
    EXPECT_EQ(DrawText(dc(), L"x", -1, &r, DT_SINGLELINE), 12);
    EXPECT_EQ(DrawText(dc(), L"x", -1, &r, DT_SINGLELINE | DT_BOTTOM), 30);
    EXPECT_EQ(DrawText(dc(), L"x", -1, &r, DT_SINGLELINE | DT_VCENTER), 9 + 12);
    EXPECT_EQ(DrawText(dc(), L"", -1, &r, DT_SINGLELINE), 0);
}

TEST_F(TextCanvas, TextOutAlignsToItsReferencePoint)
{
    // The reference point becomes the bottom right corner of the text, so the 12-pixel cell takes
    // rows 28 to 39 and ends before x = 100.
    SetTextAlign(dc(), TA_RIGHT | TA_BOTTOM);
    TextOut(dc(), 100, 40, L"HH", 2);
    RECT ink = m_canvas.InkBox(kPaper);
    EXPECT_LE(ink.right, 100);
    EXPECT_GE(ink.right, 97);
    EXPECT_LE(ink.bottom, 40);
    EXPECT_GE(ink.top, 28);
}

TEST_F(TextCanvas, CharWidthsAddUpToTheExtentOfSimpleText)
{
    INT widths[3] {};
    // The range includes both ends, so a to c fills all three entries.
    ASSERT_TRUE(GetCharWidth32(dc(), 'a', 'c', widths));
    EXPECT_EQ(widths[0] + widths[1] + widths[2], Extent(L"abc").cx);
}

} // namespace

namespace {

TEST(Font, UnderlinedFontsDrawALineUnderTheWholeText)
{
    auto inkRows = [](BYTE underline) {
        MemoryCanvas canvas(60, 16);
        HFONT font = CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"나눔 고딕");
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        RECT r { 0, 0, 60, 16 };
        // These letters have no descenders, so the line lies below their ink and lowers the bottom
        // of the box. Font and text are otherwise the same in both runs.
        DrawText(canvas.dc(), L"aaaa", -1, &r, DT_SINGLELINE);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
        return canvas.InkBox(RGB(255, 255, 255));
    };
    RECT plain = inkRows(FALSE);
    RECT underlined = inkRows(TRUE);
    EXPECT_GT(underlined.bottom, plain.bottom);
}

} // namespace
