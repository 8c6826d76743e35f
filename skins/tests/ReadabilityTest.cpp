// Texts whose colour the program's code fixes stay readable in every skin: behind each such
// label, and behind the rows of the program's own lists, every pixel gives a contrast ratio of
// at least 4.5 with the text.
#include "DefaultSkins.h"

#include "ThemeDialog.h"
#include "testing/PlatformTest.h"

#include "ProgramResources.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

namespace {

using namespace skins::testing;

constexpr double kMinimumContrast = 4.5;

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

} // namespace
