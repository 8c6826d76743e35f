// Skin values: the position encoding, the list parsers and the five files' readers and writers.
#include "FixtureSkin.h"
#include "SkinPosition.h"
#include "ThemeDialog.h"
#include "ThemePath.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

using skin::testing::FixtureSkin;
using skin::testing::ScopedUserData;
using skin::testing::SkinReadRecorder;

// One coordinate `value` and the result expected along a width or height of `size`.
struct DecodeCase {
    int value;
    int size;
    int expected;
};

// Below 10000 in magnitude a value is in pixels, and a negative one is added to the size: 800 - 10
// = 790. From 10000 on, value / 10000 is per mille of the size and the remainder is a pixel
// offset: 5000010 against 800 is 500 per mille, 400, plus 10. Fractions are cut, so 250 per mille
// of 1366 is 341, not 341.5.
TEST(SkinPosition, DecodesEachFormOfValue)
{
    const DecodeCase cases[] = {
        { 25, 800, 25 }, { 25, 1366, 25 },               // absolute
        { -10, 800, 790 }, { -10, 1366, 1356 },          // from the far edge
        { 0, 800, 0 }, { 9999, 800, 9999 },              // absolute even beyond the size
        { -9999, 800, -9199 }, { -9999, 1366, -8633 },
        { 10000, 800, 0 }, { 10000, 1366, 1 },           // one per mille
        { 2500000, 800, 200 }, { 2500000, 1366, 341 },   // a quarter
        { 5000000, 800, 400 }, { 5000000, 1366, 683 },   // the middle
        { 5000010, 800, 410 }, { 5000010, 1366, 693 },
        { -5000010, 800, 390 }, { -5000010, 1366, 673 }, // only the offset takes the sign
        { 10000000, 800, 800 }, { 10000000, 1366, 1366 }, // the whole size
        { -10000000, 800, 800 }, { -10000000, 1366, 1366 },
        { 15000000, 800, 1200 }, { 15000000, 1366, 2049 }, // per mille above 1000
        { 20000000, 800, 1600 },
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(gf_DecodePosValue(c.value, c.size), c.expected) << c.value << " against " << c.size;
}

// For INT_MIN the magnitude 2147483648 splits into 214748 per mille and offset 3648, and the sign
// applies to the offset alone: 171798 - 3648 = 168150.
TEST(SkinPosition, ExtremeValuesSaturateInsteadOfOverflowing)
{
    // |INT_MIN| does not fit an int; per mille 214748 of a large size leaves the int range.
    EXPECT_EQ(gf_DecodePosValue(INT_MIN, 800), static_cast<int>(800 / 1000.0 * 214748) - 3648);
    // 214748 per mille is over 214 times the size, so the result stops at the upper limit.
    EXPECT_EQ(gf_DecodePosValue(INT_MAX, INT_MAX), INT_MAX);
    // Adding a negative pixel value to the smallest size would pass the lower limit.
    EXPECT_EQ(gf_DecodePosValue(-9999, INT_MIN), INT_MIN);
}

// Left and right are measured along the width, top and bottom along the height: -10 becomes 790
// across and 590 down in an 800 x 600 area.
TEST(SkinPosition, RectanglesDecodeAgainstWidthAndHeight)
{
    EXPECT_EQ(gf_DecodePosRect(10, 10, -10, -10, CRect(0, 0, 800, 600)), CRect(10, 10, 790, 590));
    EXPECT_EQ(gf_DecodePosRect(5000000, 0, 10000000, -48, CRect(0, 0, 800, 600)), CRect(400, 0, 800, 552));
    EXPECT_EQ(gf_DecodePosRect(20, 30, 120, 54, CRect(0, 0, 1366, 768)), CRect(20, 30, 120, 54));
}

// A rectangle is fixed when its four values are plain pixels from 0 to 9999, so it does not depend
// on the parent's size. Four times -1 is the exception that also counts as fixed; a single -1
// among other values does not, nor does a per mille value, which starts at 10000.
TEST(SkinPosition, FixedRectangles)
{
    EXPECT_TRUE(CThemeDialog::IsFixedPos(-1, -1, -1, -1));
    EXPECT_TRUE(CThemeDialog::IsFixedPos(0, 0, 0, 0));
    EXPECT_TRUE(CThemeDialog::IsFixedPos(20, 30, 120, 54));
    EXPECT_TRUE(CThemeDialog::IsFixedPos(0, 0, 9999, 9999));
    EXPECT_FALSE(CThemeDialog::IsFixedPos(20, 30, -1, 54));
    EXPECT_FALSE(CThemeDialog::IsFixedPos(0, 0, 10000000, 40));
    EXPECT_FALSE(CThemeDialog::IsFixedPos(-1, -1, -1, 0));
    EXPECT_FALSE(CThemeDialog::IsFixedPos(0, 0, 10000, 0));
    EXPECT_FALSE(CThemeDialog::IsFixedPos(-10000, -1, -1, -1));
}

// The same text goes through both parsers: the rectangle uses four fields, the colour the first
// three.
struct ListCase {
    const wchar_t* text;
    CRect rect;
    COLORREF color;
};

// Missing, empty and non-numeric fields read as 0, and numbers outside the int range stop at its
// limits. A colour part keeps its low byte only: -30 gives 0xE2 and 300 gives 0x2C. After
// clamping, INT_MAX therefore gives 0xFF and INT_MIN gives 0.
TEST(SkinValues, ListsParseAsFourSignedFields)
{
    const ListCase cases[] = {
        { L"10, 20 ,-30,40", CRect(10, 20, -30, 40), RGB(10, 20, 0xE2) },
        { L"10,20", CRect(10, 20, 0, 0), RGB(10, 20, 0) },
        { L"", CRect(0, 0, 0, 0), RGB(0, 0, 0) },
        { L"255,0,255", CRect(255, 0, 255, 0), 0xFF00FF },
        { L"300,0,0", CRect(300, 0, 0, 0), 0x00002C },             // the low byte of each part
        { L"+7,abc,12px,-", CRect(7, 0, 12, 0), RGB(7, 0, 12) },   // digits up to the first other character
        { L"1,2,3,4,5,6", CRect(1, 2, 3, 4), RGB(1, 2, 3) },       // fields past the fourth are ignored
        { L"1,,,4,,,,,,,,,,,,,,,,,,,,,,,9", CRect(1, 0, 0, 4), RGB(1, 0, 0) },
        { L"99999999999,-99999999999,2147483648,-2147483649", CRect(INT_MAX, INT_MIN, INT_MAX, INT_MIN), RGB(0xFF, 0, 0xFF) },
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(CThemeDialog::ParseRect(c.text), c.rect) << CString(c.text).ToUtf8();
        EXPECT_EQ(CThemeDialog::ParseColor(c.text), c.color) << CString(c.text).ToUtf8();
    }
}

// googletest builds a new fixture for each test, so no test sees the user data of another.
class SkinFiles : public morvel::PlatformTest {
protected:
    ScopedUserData m_userData;
};

// The readers return the length of the stored text, not of the parsed value: "207,224,240" counts
// 11 and "-3" counts 2.
TEST_F(SkinFiles, ReadersReturnTheValueAndItsLength)
{
    FixtureSkin skin;
    skin.Text(L"DlgConfig", L"Dlg(Caption)", L"MORVEL\\nPlayer")
        .Color(L"DlgConfig", L"Dlg(Back)", 207, 224, 240)
        .Image(L"DlgConfig", L"Dlg(Back)", L"back.bmp")
        .Raw(L"ConfigPos.ini", L"DlgConfig", L"Dlg(Pos)", L"10,20")
        .Value(L"DlgConfig", L"Dlg(Child)", -3);

    CString text;
    // The backslash and the n are two stored characters that the reader leaves alone, so the
    // length is 6 + 2 + 6 = 14.
    EXPECT_EQ(CThemeDialog::GetConfigText(L"DlgConfig", L"Dlg(Caption)", &text), 14);
    EXPECT_EQ(text, L"MORVEL\\nPlayer");
    COLORREF color = 0;
    EXPECT_EQ(CThemeDialog::GetConfigColor(L"DlgConfig", L"Dlg(Back)", &color), 11);
    // Red sits in the low byte of a COLORREF, so 207, 224, 240 reads as F0 E0 CF from the top.
    EXPECT_EQ(color, 0xF0E0CFu);
    CString image;
    EXPECT_EQ(CThemeDialog::GetConfigImage(L"DlgConfig", L"Dlg(Back)", &image), 8);
    EXPECT_EQ(image, L"back.bmp");
    // Starting from ones shows that the two fields missing from the file are set to 0 and not left
    // as they were.
    CRect pos(1, 1, 1, 1);
    EXPECT_EQ(CThemeDialog::GetConfigPos(L"DlgConfig", L"Dlg(Pos)", &pos), 5);
    EXPECT_EQ(pos, CRect(10, 20, 0, 0));
    int value = 0;
    EXPECT_EQ(CThemeDialog::GetConfigValue(L"DlgConfig", L"Dlg(Child)", &value), 2);
    EXPECT_EQ(value, -3);
}

// A missing file, section or key and an empty value all read as nothing, with the out value reset.
TEST_F(SkinFiles, MissingOrEmptyEntriesReadAsNothing)
{
    FixtureSkin skin;
    skin.Raw(L"ConfigValue.ini", L"DlgConfig", L"Empty(Value)", L"").Value(L"DlgConfig", L"Btn(Value)", 5);
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
    };
    // In order: a missing key, a key that exists only in another section, and a key with an empty
    // value.
    const Case cases[] = { { L"DlgConfig", L"Missing(Value)" }, { L"DlgOther", L"Btn(Value)" }, { L"DlgConfig", L"Empty(Value)" } };
    for (const Case& c : cases) {
        // Each out value starts as something other than its reset value, so a reader that left it
        // untouched would fail here.
        int value = 77;
        EXPECT_EQ(CThemeDialog::GetConfigValue(c.section, c.key, &value), 0) << CString(c.key).ToUtf8();
        EXPECT_EQ(value, 0);
        CRect rect(5, 5, 5, 5);
        EXPECT_EQ(CThemeDialog::GetConfigPos(c.section, c.key, &rect), 0);
        EXPECT_EQ(rect, CRect(0, 0, 0, 0));
        CString text = L"old";
        EXPECT_EQ(CThemeDialog::GetConfigText(c.section, c.key, &text), 0);
        EXPECT_TRUE(text.IsEmpty());
        COLORREF color = 0x123456;
        EXPECT_EQ(CThemeDialog::GetConfigColor(c.section, c.key, &color), 0);
        EXPECT_EQ(color, 0u);
    }
}

TEST_F(SkinFiles, LongValuesAreCutTo259Characters)
{
    FixtureSkin skin;
    const CString longText(L'x', 400);
    skin.Text(L"DlgConfig", L"Long(Text)", longText);
    CString text;
    // The count is that of the cut text, not the 400 characters stored, so a caller cannot tell
    // from it that something was lost.
    EXPECT_EQ(CThemeDialog::GetConfigText(L"DlgConfig", L"Long(Text)", &text), 259);
    EXPECT_EQ(text, CString(L'x', 259));
}

TEST_F(SkinFiles, WithoutAThemeFolderTheReadersLookInTheUserDataFolder)
{
    const CString previous = g_strThemePath;
    // An empty theme folder is what sends the readers to the user data folder.
    g_strThemePath.Empty();
    // CreateDirectoryW fails for an existing folder, so this also shows that the user data folder
    // was not there before.
    ASSERT_TRUE(CreateDirectoryW(m_userData.Folder(), nullptr));
    ASSERT_TRUE(WritePrivateProfileStringW(L"DlgConfig", L"Dlg(Pos)", L"1,2,3,4", m_userData.Folder() + L"ConfigPos.ini"));
    // Created after the file is written, so the one read expected below is the one made by
    // GetConfigPos.
    SkinReadRecorder recorder;
    CRect rect;
    EXPECT_EQ(CThemeDialog::GetConfigPos(L"DlgConfig", L"Dlg(Pos)", &rect), 7);
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    ASSERT_EQ(recorder.reads().size(), 1u);
    EXPECT_EQ(recorder.reads()[0], (SkinReadRecorder::Read { L"ConfigPos.ini", L"DlgConfig", L"Dlg(Pos)", true }));
    g_strThemePath = previous;
}

// The colour and position texts are checked in the files before the typed readers run. Otherwise a
// writer and a reader that shared the same mistake would still agree with each other.
TEST_F(SkinFiles, WritersFormatValuesThatReadBackTheSame)
{
    FixtureSkin skin;
    EXPECT_TRUE(CThemeDialog::SetConfigText(L"DlgGraph", L"Dlg(Caption)", L"G-sensor\\ngraph"));
    EXPECT_TRUE(CThemeDialog::SetConfigColor(L"DlgGraph", L"Dlg(Back)", RGB(1, 128, 255)));
    EXPECT_TRUE(CThemeDialog::SetConfigImage(L"DlgGraph", L"Dlg(Back)", L"graph.bmp"));
    // Positions are stored and read back in their encoded form; turning them into pixels is left
    // to gf_DecodePosRect.
    EXPECT_TRUE(CThemeDialog::SetConfigPos(L"DlgGraph", L"Dlg(Pos)", 5000000, -10, 10000000, -48));
    EXPECT_TRUE(CThemeDialog::SetConfigValue(L"DlgGraph", L"Dlg(Alpha)", -200));

    wchar_t raw[64] {};
    // The colour and the image share the key Dlg(Back), which works because each kind of value has
    // its own file.
    GetPrivateProfileStringW(L"DlgGraph", L"Dlg(Back)", L"", raw, 64, skin.Folder() + L"ConfigColor.ini");
    EXPECT_STREQ(raw, L"1,128,255");
    GetPrivateProfileStringW(L"DlgGraph", L"Dlg(Pos)", L"", raw, 64, skin.Folder() + L"ConfigPos.ini");
    EXPECT_STREQ(raw, L"5000000,-10,10000000,-48");

    CString text;
    COLORREF color = 0;
    CString image;
    CRect pos;
    int value = 0;
    EXPECT_GT(CThemeDialog::GetConfigText(L"DlgGraph", L"Dlg(Caption)", &text), 0);
    EXPECT_GT(CThemeDialog::GetConfigColor(L"DlgGraph", L"Dlg(Back)", &color), 0);
    EXPECT_GT(CThemeDialog::GetConfigImage(L"DlgGraph", L"Dlg(Back)", &image), 0);
    EXPECT_GT(CThemeDialog::GetConfigPos(L"DlgGraph", L"Dlg(Pos)", &pos), 0);
    EXPECT_GT(CThemeDialog::GetConfigValue(L"DlgGraph", L"Dlg(Alpha)", &value), 0);
    EXPECT_EQ(text, L"G-sensor\\ngraph");
    EXPECT_EQ(color, RGB(1, 128, 255));
    EXPECT_EQ(image, L"graph.bmp");
    EXPECT_EQ(pos, CRect(5000000, -10, 10000000, -48));
    EXPECT_EQ(value, -200);
}

TEST_F(SkinFiles, FoldersLongerThan260CharactersAreNeverCut)
{
    skin::testing::ScratchFolder root;
    std::filesystem::path deep = root.Path();
    // Four names of 80 characters with their separators add 324 characters to the root, past the
    // 260 of a classic Windows path, while each single name stays short enough for common file
    // systems.
    for (int i = 0; i < 4; ++i)
        deep /= std::string(80, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    const CString previous = g_strThemePath;
    // The folder starts with "/", so it is stored as it is and only gains its closing separator.
    gf_SetThemePath(CString::FromUtf8(deep.string()));
    ASSERT_GT(g_strThemePath.GetLength(), 320);
    EXPECT_TRUE(CThemeDialog::SetConfigValue(L"DlgConfig", L"Deep(Value)", 42));
    int value = 0;
    // A count of 2 is the length of "42", so the write and the read both reached the file in the
    // deep folder.
    EXPECT_EQ(CThemeDialog::GetConfigValue(L"DlgConfig", L"Deep(Value)", &value), 2);
    EXPECT_EQ(value, 42);
    CThemeDialog dialog(100);
    dialog.SetImagePath(g_strThemePath);
    EXPECT_EQ(dialog.GetImageFilePath(L"back.bmp"), g_strThemePath + L"back.bmp");
    g_strThemePath = previous;
}

// A name starting with either separator is taken as a full path; any other is appended to the
// image folder. If that folder is relative itself, the program folder goes in front.
TEST_F(SkinFiles, ImageNamesResolveAgainstTheImageFolder)
{
    CThemeDialog dialog(100);
    const CString program = gf_GetModulePath();
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        CString expected;
    };
    const Case cases[] = {
        { L"/skins/black", L"/abs/back.bmp", L"/abs/back.bmp" },      // a full path stays
        { L"/skins/black", L"\\abs\\back.bmp", L"\\abs\\back.bmp" },
        { L"/skins/black", L"back.bmp", L"/skins/black\\back.bmp" },  // the folder gets its separator
        { L"/skins/black/", L":back.bmp", L"/skins/black/:back.bmp" }, // a colon is an ordinary character
        { L"Skins\\black", L"back.bmp", program + L"Skins\\black\\back.bmp" },
    };
    // The check after the loop relies on the folder set by the last case, so a new case belongs
    // before it.
    for (const Case& c : cases) {
        dialog.SetImagePath(c.folder);
        EXPECT_EQ(dialog.GetImageFilePath(c.name), c.expected) << CString(c.name).ToUtf8();
    }
    // The image folder is kept relative, with just its separator added; the program folder comes
    // in only when a file path is built.
    EXPECT_EQ(dialog.GetImagePath(), L"Skins\\black\\");
}

} // namespace
