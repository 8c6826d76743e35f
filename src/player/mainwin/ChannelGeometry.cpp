/*
 * Turns the client rectangle and the picture sizes into pixel rectangles for one, two or four
 * video windows. VideoArea supplies the area and PictureSizeOr a divisible picture size; the
 * layout functions then try the full width first and fall back to the height when the result is
 * too tall. No state is kept.
 */
#include "ChannelGeometry.h"

namespace player {

CRect VideoArea(const CRect& client, bool panelSpread)
{
    return CRect(client.left + 3, client.top + 60, client.right - (panelSpread ? 315 : 7), client.bottom - 143);
}

// Either side being zero replaces both, because the layouts divide by cx and by cy.
SIZE PictureSizeOr(int width, int height)
{
    if (width == 0 || height == 0)
        return kDefaultPictureSize;
    return { width, height };
}

CRect SingleChannelRect(const CRect& area, SIZE picture)
{
    const int areaWidth = area.Width();
    const int areaHeight = area.Height();
    const int fullWidthHeight = areaWidth * picture.cy / picture.cx;
    // At 1280 x 720, an area of 1000 x 500 would need height 562, so height decides: 500 rounds
    // down to 496, a multiple of 16, and width becomes 881.
    if (fullWidthHeight > areaHeight) {
        const int height = areaHeight / 16 * 16;
        const int width = height * picture.cx / picture.cy;
        const CPoint origin(area.left + (areaWidth - width) / 2, area.top + (areaHeight - height) / 2);
        return CRect(origin, CSize(width, height));
    }
    // Evaluated left to right: an area 1000 wide gives 992, then 558 for a 1280 x 720 picture. The
    // rectangle still spans the full 1000.
    const int height = areaWidth / 16 * 16 * picture.cy / picture.cx;
    return CRect(CPoint(area.left, area.top + (areaHeight - height) / 2), CSize(areaWidth, height));
}

std::array<CRect, 2> TwoChannelRects(const CRect& area, SIZE picture)
{
    const int areaWidth = area.Width();
    const int areaHeight = area.Height();
    int height = static_cast<int>(areaWidth * static_cast<double>(picture.cy) / picture.cx);
    // Two pictures must fit: for 1280 x 720 in 1000 x 900, 2 * 562 exceeds 900, so each becomes
    // 800 x 450, set in by 100.
    if (areaHeight < 2 * height) {
        height = areaHeight / 2;
        const int width = static_cast<int>(height * static_cast<double>(picture.cx) / picture.cy);
        const int x = area.left + (areaWidth - width) / 2;
        return { CRect(CPoint(x, area.top), CSize(width, height)), CRect(CPoint(x, area.top + height), CSize(width, height)) };
    }
    const int y = area.top + (areaHeight - 2 * height) / 2;
    return { CRect(CPoint(area.left, y), CSize(areaWidth, height)), CRect(CPoint(area.left, y + height), CSize(areaWidth, height)) };
}

std::array<CRect, 4> FourChannelRects(const CRect& area)
{
    const int areaWidth = area.Width();
    const int areaHeight = area.Height();
    const double aspect = static_cast<double>(kDefaultPictureSize.cy) / kDefaultPictureSize.cx;
    int width = static_cast<int>(areaWidth / 3.0);
    int height = static_cast<int>(aspect * width);
    // Captures width and height by reference, so the fallback below must change both before
    // calling it.
    const auto at = [&](int x, int y) { return CRect(CPoint(x, y), CSize(width, height)); };
    if (2 * height < areaHeight) {
        const int y = area.top + (areaHeight - 2 * height) / 2;
        return { at(area.left + width, y), at(area.left + width, y + height), at(area.left, y + height),
            at(area.left + 2 * width, y + height) };
    }
    // An area of 900 x 300 gives cells of 266 x 150, with the lower row starting at offsets 51,
    // 317 and 583.
    height = areaHeight / 2;
    width = height * kDefaultPictureSize.cx / kDefaultPictureSize.cy;
    const int centre = area.left + (areaWidth - width) / 2;
    const int left = area.left + (areaWidth - 3 * width) / 2;
    return { at(centre, area.top), at(centre, area.top + height), at(left, area.top + height), at(centre + width, area.top + height) };
}

} // namespace player
