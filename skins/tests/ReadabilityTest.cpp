// Texts stay readable in every skin: behind each label whose colour the program's code fixes,
// and behind every kind of row of the program's own lists, every pixel gives a contrast ratio of
// at least 4.5 with the text; the settings pages follow the skin with words of its text colour.
// What shows a control or a choice (box edges, switch rings and dots, the channel marker, the
// selected row's marks) gives at least 3 against what lies around it.
#include "DefaultSkins.h"

#include "ThemeDialog.h"
#include "testing/PlatformTest.h"

#include "ProgramResources.h"
#include "ResourceIds.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace skins::testing;

constexpr double kMinimumContrast = 4.5;
constexpr double kMinimumEdgeContrast = 3;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

struct CodeColouredText {
    const wchar_t* section;
    const wchar_t* control;
    std::uint32_t colour; // 0xRRGGBB
    int block;            // the block of a button strip the text is drawn on; -1 for a label
};

const CodeColouredText kTexts[] = {
    { L"DlgSetting", L"StaticLanguage", 0xEBEBEB, -1 },
    { L"DlgSetting", L"StaticSkin", 0xEBEBEB, -1 },
    { L"DlgSetting", L"StaticModelVersion", 0x0081DC, -1 },
    { L"DlgSetting", L"StaticMergeFileProgress", 0xFF6700, -1 },
    { L"DlgMsgBox2_Find_Drive", L"StaticDrive", 0xEBEBEB, -1 },
    { L"DlgGps", L"BtnSpeed", 0xD0D0D0, 1 },
    { L"DlgGps", L"BtnSpeed", 0xFF7700, 2 },
};

// The lowest contrast of the colour against the pixels of the area, its rim of two pixels
// (outlines and rounded corners) left out.
double LowestContrast(const Picture& picture, CRect area, std::uint32_t colour)
{
    area.DeflateRect(2, 2);
    double lowest = 21;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            lowest = std::min(lowest, ContrastRatio(picture.At(x, y), colour));
    return lowest;
}

using CodeColouredTexts = morvel::PlatformTest;

TEST_F(CodeColouredTexts, StandOutFromTheirSkinImages)
{
    for (const std::wstring& skin : DefaultSkinNames())
        for (const CodeColouredText& text : kTexts) {
            const std::string where = Narrow(skin) + " [" + Narrow(text.section) + "] " + Narrow(text.control);
            const CString image = ValueOf(DefaultSkinFolder(skin) + L"ConfigImage.ini", text.section, std::wstring(text.control) + L"(Back)");
            const Picture picture = ReadBmp(DefaultSkinFolder(skin) + image);
            ASSERT_GT(picture.width, 0) << where;
            CRect area(0, 0, picture.width, picture.height);
            if (text.block >= 0) {
                const int width = picture.width / 4;
                area = CRect(width * text.block, 0, width * (text.block + 1), picture.height);
            }
            EXPECT_GE(LowestContrast(picture, area, text.colour), kMinimumContrast) << where;
        }
}

// The program's own list pictures, with the text colours its lists use over them.
struct ListPicture {
    int id;
    std::uint32_t colour;
    int block; // of a four-block selection strip; -1 for a whole back
};

const ListPicture kListPictures[] = {
    { IDB_LIST_BACK, 0xF6F6F6, -1 },
    { IDB_LIST_CHECK, 0xFF7800, 1 },
    { IDB_LIST_CHECK, 0xFF7800, 2 },
    { IDB_LIST_CHECK, 0xFF7800, 3 },
    { IDB_MAP_LIST_BACK, 0xEBEBEB, -1 },
    { IDB_SKIN_LIST_BACK, 0xEBEBEB, -1 },
    { IDB_SETTING_LIST_CHECK, 0xE95F03, 1 },
    { IDB_SETTING_LIST_CHECK, 0xE95F03, 2 },
    { IDB_SETTING_LIST_CHECK, 0xE95F03, 3 },
    { IDB_DRIVE_LIST_BACK, 0xEBEBEB, -1 },
    { IDB_DRIVE_LIST_CHECK, 0xE95F03, 1 },
    { IDB_DRIVE_LIST_CHECK, 0xE95F03, 3 },
    { IDB_CURRENT_ROW, 0xFF7800, -1 },
};

Picture BitmapPixels(int id)
{
    Picture picture;
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return picture;
    BITMAP info {};
    bitmap.GetBitmap(&info);
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            picture.pixels.push_back(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    dc.SelectObject(old);
    return picture;
}

TEST_F(CodeColouredTexts, StandOutFromTheProgramsListPictures)
{
    morvel::RegisterProgramResources();
    for (const ListPicture& list : kListPictures) {
        const Picture picture = BitmapPixels(list.id);
        ASSERT_GT(picture.width, 0) << list.id;
        CRect area(0, 0, picture.width, picture.height);
        if (list.block >= 0) {
            const int width = picture.width / 4;
            // The strip's accent edge at the block's left is no text ground.
            area = CRect(width * list.block + 2, 0, width * (list.block + 1), picture.height);
        }
        EXPECT_GE(LowestContrast(picture, area, list.colour), kMinimumContrast) << "bitmap " << list.id;
    }
}


// A colour key's "r,g,b" as 0xRRGGBB.
std::uint32_t ColourOf(const std::wstring& skin, const wchar_t* section, const std::wstring& key)
{
    const CString text = ValueOf(DefaultSkinFolder(skin) + L"ConfigColor.ini", section, key);
    int r = -1, g = -1, b = -1;
    std::sscanf(std::string(text.GetString(), text.GetString() + text.GetLength()).c_str(), "%d,%d,%d", &r, &g, &b);
    EXPECT_TRUE(r >= 0 && g >= 0 && b >= 0) << "no colour " << Narrow(key);
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

Picture SkinImage(const std::wstring& skin, const wchar_t* section, const std::wstring& key)
{
    const CString file = ValueOf(DefaultSkinFolder(skin) + L"ConfigImage.ini", section, key);
    return ReadBmp(DefaultSkinFolder(skin) + file);
}

// The highest contrast against the colour among the pixels of the area: how well a mark drawn
// there shows.
double HighestContrast(const Picture& picture, CRect area, std::uint32_t colour)
{
    double highest = 1;
    area.IntersectRect(area, CRect(0, 0, picture.width, picture.height));
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            highest = std::max(highest, ContrastRatio(picture.At(x, y), colour));
    return highest;
}

// The settings pages' images, the page each lies on, at (214, 34) of the dialog but the menu.
const wchar_t* const kSettingPages[] = { L"Dlg(SetOpt)", L"Dlg(PlayerSet)", L"Dlg(BBSet)", L"Dlg(BBFMUP)", L"Dlg(MergeFiles)",
    L"Dlg(MergeFiles1)", L"Dlg(MergeFiles2)" };
constexpr CPoint kPageOrigin { 214, 34 };

TEST_F(CodeColouredTexts, SettingPagesFollowTheSkinWithReadableWords)
{
    for (const std::wstring& skin : DefaultSkinNames()) {
        const std::uint32_t text = ColourOf(skin, L"DlgSetting", L"Dlg(Font)");
        // The page's buttons lie on the page: their ground is the page's colour.
        const std::uint32_t page = ColourOf(skin, L"DlgSetting", L"BtnPlayerSet(Back)");
        ASSERT_GE(ContrastRatio(text, page), kMinimumContrast) << Narrow(skin);
        // The pages are of the skin's own tone: close to the body of its message boxes.
        EXPECT_LT(ContrastRatio(page, ColourOf(skin, L"DlgMsgBox_Corrupted", L"Dlg(Back)")), 1.5) << Narrow(skin);
        for (const wchar_t* key : kSettingPages) {
            const std::string where = Narrow(skin) + " " + Narrow(key);
            const Picture picture = SkinImage(skin, L"DlgSetting", key);
            ASSERT_GT(picture.width, 0) << where;
            EXPECT_EQ(picture.At(6, picture.height - 6), page) << where << ": the page is drawn for the skin";
            // The words are drawn in the skin's text colour: the stems of the page's title reach it.
            const CRect title(6, 6, picture.width - 6, 40);
            EXPECT_LT(HighestContrast(picture, title, page), ContrastRatio(text, page) + 0.01) << where;
            EXPECT_GE(HighestContrast(picture, title, page), ContrastRatio(text, page) * 0.9) << where;
        }
    }
}

TEST_F(CodeColouredTexts, ClosedBoxesSwitchesAndArrowsShowAgainstThePage)
{
    // The map-type and skin boxes of the player page, in dialog coordinates.
    const CRect boxes[] = { { 230, 264, 450, 289 }, { 230, 343, 450, 368 } };
    for (const std::wstring& skin : DefaultSkinNames()) {
        const std::string where = Narrow(skin);
        const std::uint32_t page = ColourOf(skin, L"DlgSetting", L"BtnPlayerSet(Back)");
        const Picture player = SkinImage(skin, L"DlgSetting", L"Dlg(PlayerSet)");
        ASSERT_GT(player.width, 0) << where;
        for (CRect box : boxes) {
            box.OffsetRect(-kPageOrigin.x, -kPageOrigin.y);
            const int middle = box.CenterPoint().x;
            EXPECT_EQ(player.At(middle, box.top - 3), page) << where;
            for (const CRect& edge : { CRect(middle, box.top, middle + 1, box.top + 1), CRect(middle, box.bottom - 1, middle + 1, box.bottom),
                     CRect(box.left, box.CenterPoint().y, box.left + 1, box.CenterPoint().y + 1) })
                EXPECT_GE(HighestContrast(player, edge, page), kMinimumEdgeContrast) << where << " box edge";
            EXPECT_GE(LowestContrast(player, box, 0xEBEBEB), kMinimumContrast) << where << " inside the box";
            // The arrow sits in the box, on its field.
            const Picture arrow = SkinImage(skin, L"DlgSetting", L"BtnSkinSet(Back)");
            ASSERT_GT(arrow.width, 0) << where;
            const int block = arrow.width / 4;
            EXPECT_EQ(arrow.At(0, 0), player.At(box.CenterPoint().x, box.CenterPoint().y)) << where;
            for (int state = 0; state < 4; ++state)
                EXPECT_GE(HighestContrast(arrow, CRect(block * state + 2, 2, block * (state + 1) - 2, arrow.height - 2), arrow.At(block * state + block / 2, 1)),
                    kMinimumEdgeContrast) << where << " arrow block " << state;
        }
        // The switch spots: the ring of an empty spot and the dot of a chosen one. The graph's
        // off spot lies at (367, 129) of the dialog, its ring 6.5 pixels around the centre.
        const int ringX = 367 - kPageOrigin.x + 5;
        const int ringTop = 129 - kPageOrigin.y + 5 - 7;
        EXPECT_GE(HighestContrast(player, CRect(ringX - 2, ringTop, ringX + 2, ringTop + 2), page), kMinimumEdgeContrast) << where << " ring";
        const Picture dot = SkinImage(skin, L"DlgSetting", L"Dlg(GraphDot)");
        ASSERT_GT(dot.width, 0) << where;
        EXPECT_GE(ContrastRatio(dot.At(5, 5), page), kMinimumEdgeContrast) << where << " dot";
    }
}

TEST_F(CodeColouredTexts, TheChannelMarkerStandsOutFromTheVideoArea)
{
    for (const std::wstring& skin : DefaultSkinNames()) {
        const std::string where = Narrow(skin);
        const Picture marker = SkinImage(skin, L"DlgConfig", L"PicChPos(Back)");
        const Picture video = SkinImage(skin, L"DlgConfig", L"Dlg(MiddleVideo)");
        ASSERT_TRUE(marker.width > 0 && video.width > 0) << where;
        // The marker lies over the video area: its ground is that area's, no block of its own.
        const std::uint32_t ground = video.At(0, 0);
        EXPECT_EQ(marker.At(0, marker.height - 1), ground) << where;
        EXPECT_EQ(marker.At(marker.width - 1, marker.height - 1), ground) << where;
        EXPECT_GE(HighestContrast(marker, CRect(0, 0, marker.width, marker.height), ground), kMinimumEdgeContrast) << where;
    }
}

// The selection strips of the pop-up lists in image mode: the row under the mouse, the pressed
// and the selected row carry marks that show against the list's back.
TEST_F(CodeColouredTexts, ImageModeListsShowTheirChoice)
{
    morvel::RegisterProgramResources();
    const std::pair<int, int> lists[] = { { IDB_LIST_CHECK, IDB_LIST_BACK }, { IDB_SETTING_LIST_CHECK, IDB_SKIN_LIST_BACK },
        { IDB_DRIVE_LIST_CHECK, IDB_DRIVE_LIST_BACK } };
    for (const auto& [strip, back] : lists) {
        const Picture picture = BitmapPixels(strip);
        const Picture list = BitmapPixels(back);
        ASSERT_TRUE(picture.width > 0 && list.width > 0) << strip;
        const std::uint32_t ground = list.At(list.width / 2, list.height / 2);
        const int width = picture.width / 4;
        for (int block = 1; block < 4; ++block) {
            EXPECT_GE(ContrastRatio(picture.At(width * block + 1, picture.height / 2), ground), kMinimumEdgeContrast) << strip << " bar " << block;
            if (block >= 2) {
                EXPECT_GE(ContrastRatio(picture.At(width * block + width / 2, 0), ground), kMinimumEdgeContrast) << strip << " frame " << block;
            }
        }
    }
}

// The pop-up lists show their edge on every ground they open over in every skin: the settings
// pages, the side panel and the drive box's body; by their rim or, where that is too close to
// the ground, by their body.
TEST_F(CodeColouredTexts, PopupListsShowTheirEdgeOnEveryGround)
{
    morvel::RegisterProgramResources();
    for (const std::wstring& skin : DefaultSkinNames())
        for (const auto& [section, key] : { std::pair { L"DlgSetting", L"BtnPlayerSet(Back)" }, std::pair { L"DlgConfig", L"BtnOnOff(Back)" },
                 std::pair { L"DlgMsgBox2_Find_Drive", L"BtnOk(Back)" } }) {
            const std::uint32_t ground = ColourOf(skin, section, key);
            for (int id : { IDB_LIST_BACK, IDB_MAP_LIST_BACK, IDB_SKIN_LIST_BACK, IDB_DRIVE_LIST_BACK }) {
                const Picture list = BitmapPixels(id);
                ASSERT_GT(list.width, 0) << id;
                const double edge = std::max(ContrastRatio(list.At(0, list.height / 2), ground), ContrastRatio(list.At(list.width / 2, list.height / 2), ground));
                EXPECT_GE(edge, kMinimumEdgeContrast) << Narrow(skin) << " " << Narrow(section) << " bitmap " << id;
            }
        }
}

// The play list's rows: plain (white) and marked (orange) over the tiled back, the selected row
// in the system's selection colours; the current row is in the list pictures above.
TEST_F(CodeColouredTexts, PlayListRowsOfEveryKindStandOut)
{
    morvel::RegisterProgramResources();
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(205), L"JPG");
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const guchar*>(LockResource(LoadResource(nullptr, found)));
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    const bool read = gdk_pixbuf_loader_write(loader, bytes, SizeofResource(nullptr, found), nullptr) && gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* tile = read ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (tile)
        g_object_ref(tile);
    g_object_unref(loader);
    ASSERT_NE(tile, nullptr);
    Picture picture;
    picture.width = gdk_pixbuf_get_width(tile);
    picture.height = gdk_pixbuf_get_height(tile);
    const guchar* pixels = gdk_pixbuf_read_pixels(tile);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const guchar* p = pixels + y * gdk_pixbuf_get_rowstride(tile) + x * gdk_pixbuf_get_n_channels(tile);
            picture.pixels.push_back(std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    g_object_unref(tile);
    const CRect all(-2, -2, picture.width + 2, picture.height + 2);
    EXPECT_GE(LowestContrast(picture, all, 0xFFFFFF), kMinimumContrast) << "plain rows";
    EXPECT_GE(LowestContrast(picture, all, 0xFF7800), kMinimumContrast) << "marked rows";
    const auto rgb = [](COLORREF c) { return std::uint32_t(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
    EXPECT_GE(ContrastRatio(rgb(GetSysColor(COLOR_HIGHLIGHTTEXT)), rgb(GetSysColor(COLOR_HIGHLIGHT))), kMinimumContrast) << "selected rows";
}

} // namespace
