// Texts stay readable in every skin: behind each label whose colour the program's code fixes,
// and behind every kind of row of the program's own lists and of the skin framework's list box,
// every pixel gives a contrast ratio of at least 4.5 with the text; the settings pages follow
// the skin with words of its text colour. What shows a control or a choice (box edges, switch
// rings and dots, the channel marker, the selected row's marks, a closed combo box's edges)
// gives at least 3 against what lies around it.
#include "DefaultSkins.h"
#include "FixtureWindows.h"

#include "ThemeDialog.h"
#include "ThemeListBox.h"
#include "ThemePath.h"
#include "gdi/LayeredWindow.h"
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

// A top-level window's pixels as the screen shows them, as 0xRRGGBB.
Picture Presented(HWND window)
{
    const morvel::gdi::PresentedImage image = morvel::gdi::PresentedPixels(window);
    Picture picture;
    picture.width = image.width;
    picture.height = image.height;
    for (std::uint32_t pixel : image.pixels)
        picture.pixels.push_back(pixel & 0xFFFFFF);
    return picture;
}

// A child's window rectangle within its top-level window's picture.
CRect PlaceIn(HWND topLevel, CWnd& child)
{
    CRect outer, inner;
    ::GetWindowRect(topLevel, &outer);
    child.GetWindowRect(&inner);
    inner.OffsetRect(-outer.left, -outer.top);
    return inner;
}

// A row caption of full blocks: the glyphs' insides are the row's text colour itself, where the
// thin strokes of letters only approach it.
constexpr const wchar_t* kInk = L"Ab \u2588\u2588\u2588";

// The row's text reaches a contrast of at least 4.5 with the row's own ground, which is taken
// at the row's right end, where the short captions never reach.
void ExpectRowReadable(const Picture& picture, CRect row, const std::string& where)
{
    const std::uint32_t ground = picture.At(row.right - 4, row.CenterPoint().y);
    const CRect text(row.left, row.top, row.CenterPoint().x, row.bottom);
    EXPECT_EQ(picture.At(row.left + 2, row.top + 2), ground) << where << ": the row is one fill";
    EXPECT_GE(HighestContrast(picture, text, ground), kMinimumContrast) << where;
}

class FrameworkListsInEverySkin : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterFixtureTemplates();
    }
};

// The framework's list box and closed combo box, with the looks a skin gives them (their own
// defaults where the skin names neither), on a message box of each default skin and on the
// framework's own dialog ground (a section no skin has). Every kind of row reads; each edge of
// the closed combo box shows against the ground by its rim or, where that is too close to the
// ground, by its body.
TEST_F(FrameworkListsInEverySkin, RowsReadAndTheClosedComboShowsItsEdges)
{
    std::vector<std::pair<std::wstring, const wchar_t*>> grounds;
    for (const std::wstring& skin : DefaultSkinNames())
        grounds.emplace_back(skin, L"DlgMsgBox_Corrupted");
    grounds.emplace_back(DefaultSkinNames().front(), L"DlgNoSuchSection");
    for (const auto& [skin, section] : grounds) {
        const std::string where = Narrow(skin) + " " + Narrow(section);
        gf_SetThemePath(DefaultSkinFolder(skin));
        FixtureListsBox box(section);
        ASSERT_TRUE(box.Create(31753)) << where;
        ASSERT_TRUE(box.List() && box.Combo()) << where;
        const struct {
            const wchar_t* caption;
            DWORD data;
            const char* kind;
        } rows[] = { { kInk, 0, "plain" }, { kInk, 1, "item data 1" }, { kInk, 7, "other item data" }, { kInk, 0, "plain, second fill" },
            { kInk, 1, "item data 1, second fill" }, { kInk, 7, "other item data, second fill" }, { kInk, 0, "selected" } };
        // Room for every row, so that no scroll bar strip shows.
        box.List()->MoveWindow(24, 60, 160, 7 * 16 + 4, TRUE);
        for (const auto& row : rows)
            box.List()->AddString(row.caption, row.data);
        box.List()->SetCurSel(6);
        box.ShowWindow(SW_SHOW);
        PumpUntilIdle();

        const Picture picture = Presented(box.GetSafeHwnd());
        const CRect list = PlaceIn(box.GetSafeHwnd(), *box.List());
        for (int index = 0; index < 7; ++index) {
            CRect row = box.List()->GetItemRect(index);
            row.OffsetRect(list.TopLeft());
            ExpectRowReadable(picture, row, where + " row " + rows[index].kind);
        }

        const CRect combo = PlaceIn(box.GetSafeHwnd(), *box.Combo());
        const CPoint middle = combo.CenterPoint();
        const struct {
            CPoint edge, outside, inside;
            const char* side;
        } edges[] = { { { middle.x, combo.top }, { middle.x, combo.top - 3 }, { middle.x, combo.top + 6 }, "top" },
            { { middle.x, combo.bottom - 1 }, { middle.x, combo.bottom + 2 }, { middle.x, combo.bottom - 7 }, "bottom" },
            { { combo.left, combo.top + 4 }, { combo.left - 3, combo.top + 4 }, { combo.left + 6, combo.top + 4 }, "left" },
            // The drop button's face, past its own frame, is the body at the right.
            { { combo.right - 1, combo.top + 4 }, { combo.right + 2, combo.top + 4 }, { combo.right - 7, combo.top + 4 }, "right" } };
        for (const auto& e : edges) {
            const std::uint32_t ground = picture.At(e.outside.x, e.outside.y);
            const double shown = std::max(ContrastRatio(picture.At(e.edge.x, e.edge.y), ground), ContrastRatio(picture.At(e.inside.x, e.inside.y), ground));
            EXPECT_GE(shown, kMinimumEdgeContrast) << where << " combo box edge " << e.side;
        }
        box.DestroyWindow();
        PumpUntilIdle();
    }
}

// The program's pop-up lists in image mode, set up as their windows set them up (the program's
// own pictures, the same in every skin): the text of the row under the mouse, of the pressed and
// of the chosen row reads over its block of the check strip.
TEST_F(CodeColouredTexts, ImageModeRowsUnderTheMousePressedAndChosenRead)
{
    morvel::RegisterProgramResources();
    const struct {
        int back, strip;
        COLORREF plain, chosen; // as the windows give them
        int margin, height;
    } lists[] = { { IDB_LIST_BACK, IDB_LIST_CHECK, RGB(246, 246, 246), RGB(255, 120, 0), 5, 23 },
        { IDB_SKIN_LIST_BACK, IDB_SETTING_LIST_CHECK, 0xEBEBEB, 0x035FE9, 6, 24 },
        { IDB_DRIVE_LIST_BACK, IDB_DRIVE_LIST_CHECK, 0xEBEBEB, 0x035FE9, 6, 24 } };
    for (const auto& l : lists) {
        const std::string where = "bitmap " + std::to_string(l.strip);
        const Picture strip = BitmapPixels(l.strip);
        ASSERT_GT(strip.width, 0) << where;
        CThemeListBox list;
        list.m_bPopup = 1;
        ASSERT_TRUE(list.Create(WS_CHILD, CRect(100, 100, 100 + strip.width / 4 + 1, 100 + 3 * l.height), nullptr, 4000)) << where;
        list.SetBackImage(l.back);
        list.SetCheckImage(l.strip);
        list.SetAlignFormat(DT_CENTER | DT_VCENTER);
        list.SetFontColors(l.plain, l.chosen, l.chosen);
        list.SetTextMargin(l.margin);
        list.SetItemHeight(l.height);
        list.SetVScroll(0);
        for (int row = 0; row < 3; ++row)
            list.AddString(kInk);
        list.SetCurSel(2);
        list.ShowWindow(SW_SHOWNOACTIVATE);
        const CPoint hover = list.GetItemRect(0).CenterPoint();
        const auto expectRow = [&](int index, const char* kind) {
            list.Invalidate(FALSE);
            PumpUntilIdle();
            const Picture picture = Presented(list.GetSafeHwnd());
            CRect row = list.GetItemRect(index);
            const std::uint32_t ground = picture.At(row.right - l.margin, row.CenterPoint().y);
            row.DeflateRect(l.margin, l.margin);
            EXPECT_GE(HighestContrast(picture, row, ground), kMinimumContrast) << where << " " << kind;
        };
        list.m_ptHover = hover;
        expectRow(0, "under the mouse");
        expectRow(2, "chosen");
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hover.x, hover.y));
        expectRow(0, "pressed");
        ::ReleaseCapture();
        list.DestroyWindow();
    }
}

} // namespace

