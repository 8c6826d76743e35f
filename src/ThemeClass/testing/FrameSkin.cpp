/*
 * Writes a complete set of frame images and their keys into a fixture skin, driven by one table
 * indexed by piece number. Each piece gets a flat colour, and the corners with an alternative
 * colour get a second image and key. Tests can compare drawn pixels against the same table and
 * colour functions that produced the files. The reported system version is switched separately, by
 * a scoped object.
 */
#include "FrameSkin.h"

#include "ThemeDraw.h"
#include "ThemePath.h"

#include <gtest/gtest.h>

namespace skin::testing {

const std::array<FramePieceSpec, kFramePieces>& FramePieceSpecs()
{
    // The position of a row is its piece number, so reordering rows would give pieces the wrong
    // name, size and colour.
    static const std::array<FramePieceSpec, kFramePieces> specs { {
        { L"TopLeft", 3, 35, RGB(200, 30, 30) },
        { L"TopMiddle", 1, 35, RGB(220, 120, 40) },
        { L"TopRight", 3, 35, RGB(200, 200, 40) },
        { L"TopLogo", 214, 18, RGB(250, 250, 250) },
        { L"MiddleLeft", 3, 1, RGB(40, 160, 40) },
        { L"MiddleVideo", 1, 1, RGB(20, 20, 60) },
        { L"MiddleCenter", 1, 1, RGB(0, 200, 200) },
        { L"MiddleRight", 3, 1, RGB(40, 100, 200) },
        { L"MiddleLogo", 374, 212, RGB(90, 90, 140) },
        { L"MiddleFileList", 309, 1, RGB(60, 40, 90) },
        { L"SeekLeft", 2, 32, RGB(150, 60, 150) },
        { L"SeekMiddle", 1, 32, RGB(110, 110, 110) },
        { L"SeekRight", 3, 32, RGB(170, 90, 60) },
        { L"BottomLeft", 4, 48, RGB(120, 200, 120) },
        { L"BottomMiddle", 1, 48, RGB(70, 70, 70) },
        { L"BottomRight", 13, 48, RGB(200, 120, 160) },
        { L"MiniVideo", 309, 338, RGB(30, 60, 30) },
    } };
    return specs;
}

POINT FrameKeyPixel(int piece)
{
    if (piece == FRAME_TOP_LEFT)
        return { 0, 0 };
    // x = 2 is the last column of the 3 pixel wide top right piece, its outer edge.
    if (piece == FRAME_TOP_RIGHT)
        return { 2, 0 };
    return { -1, -1 };
}

COLORREF XpCornerColor(int piece)
{
    switch (piece) {
    case FRAME_TOP_LEFT:
        return RGB(255, 0, 0);
    case FRAME_TOP_RIGHT:
        return RGB(255, 255, 0);
    case FRAME_BOTTOM_LEFT:
        return RGB(0, 255, 0);
    case FRAME_BOTTOM_RIGHT:
        return RGB(0, 0, 255);
    default:
        // Black stands for a piece without an XP image, so no XP corner may itself be black.
        return RGB(0, 0, 0);
    }
}

namespace {

void WritePiece(const FixtureSkin& skin, const CString& file, int piece, const FramePieceSpec& spec, COLORREF color)
{
    const POINT key = FrameKeyPixel(piece);
    const std::filesystem::path path = std::filesystem::path(skin.Folder().ToUtf8()) / file.ToUtf8();
    // Pixel coordinates start at 0, so a key of (-1, -1) never matches and the piece stays one
    // flat colour.
    EXPECT_TRUE(WriteBmp(path, spec.width, spec.height, [&](int x, int y) { return x == key.x && y == key.y ? kSkinKeyColor : color; }));
}

} // namespace

void WriteFrameSkin(FixtureSkin& skin, const CString& section)
{
    skin.Value(section, L"Dlg(Resize)", 1);
    for (int piece = 0; piece < kFramePieces; ++piece) {
        const FramePieceSpec& spec = FramePieceSpecs()[static_cast<size_t>(piece)];
        const CString name = spec.name;
        WritePiece(skin, name + L".bmp", piece, spec, spec.color);
        skin.Image(section, L"Dlg(" + name + L")", name + L".bmp");
        // TopLeft gets TopLeft.bmp and TopLeftXP.bmp under two keys, TopMiddle only the first. The
        // XP image keeps the key pixel, as it is written for the same piece number.
        if (XpCornerColor(piece) != RGB(0, 0, 0)) {
            WritePiece(skin, name + L"XP.bmp", piece, spec, XpCornerColor(piece));
            skin.Image(section, L"Dlg(" + name + L"XP)", name + L"XP.bmp");
        }
    }
}

ScopedWindowsVersion::ScopedWindowsVersion(DWORD major, DWORD minor)
{
    morvel::SetReportedWindowsVersion({ major, minor, 2600 });
    g_nOSMajorVersion = 0;
}

ScopedWindowsVersion::~ScopedWindowsVersion()
{
    // A default-constructed version replaces the one set above, and the cached major version is
    // zeroed again so that it does not outlive the object.
    morvel::SetReportedWindowsVersion({});
    g_nOSMajorVersion = 0;
}

} // namespace skin::testing
