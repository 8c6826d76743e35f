// Image lists: strips cut into images, masks by colour and by bitmap, drawing through the mask,
// counts, removal and handles that are gone.
#include "Win32.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvel {
namespace {

class ImageListTest : public PlatformTest {
protected:
    // A strip `width` x `height` whose pixel (x, y) is colour(x, y), as 0x00RRGGBB.
    template <typename Colour>
    static HBITMAP Strip(int width, int height, Colour colour)
    {
        BITMAPINFO info {};
        // The negative height makes the rows run from top to bottom, so pixel (x, y) is at y *
        // width + x. At 32 bits per pixel a row needs no padding.
        info.bmiHeader = { sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<uint32_t*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[y * width + x] = colour(x, y);
        return bitmap;
    }
    static uint32_t PixelOf(HDC dc, int x, int y)
    {
        const COLORREF c = GetPixel(dc, x, y);
        // COLORREF keeps red in its lowest byte. Swapping red and blue gives the order Strip
        // writes, so the two can be compared directly: RGB(255, 0, 0) is 0x0000FF and becomes
        // 0xFF0000.
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
};

TEST_F(ImageListTest, MaskedStripDrawsItsHalvesThroughTheKeyColour)
{
    // Left half red with a magenta corner, right half blue.
    HBITMAP strip = Strip(8, 4, [](int x, int y) { return x < 4 ? (x == 0 && y == 0 ? 0xFF00FFu : 0xFF0000u) : 0x0000FFu; });
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR8 | ILC_MASK, 2, 2);
    ASSERT_NE(list, nullptr);
    // The 8 pixel strip is cut into two images of 4. The result is the index of the first one
    // added, hence 0 while the count becomes 2.
    EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    IMAGEINFO info {};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &info));
    // The rectangle is the image's place within the list's bitmap: image 1 covers columns 4 to 8,
    // the right end being exclusive.
    EXPECT_EQ(info.rcImage.left, 4);
    EXPECT_EQ(info.rcImage.right, 8);
    EXPECT_FALSE(ImageList_GetImageInfo(list, 2, &info));

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = Strip(10, 4, [](int, int) { return 0x00FF00u; });
    HGDIOBJ old = SelectObject(dc, target);
    EXPECT_TRUE(ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL));
    // Image 0 covers columns 0 to 3 and image 1 columns 5 to 8. Column 4 between them must keep
    // the green of the target.
    EXPECT_TRUE(ImageList_Draw(list, 1, dc, 5, 0, ILD_NORMAL));
    EXPECT_EQ(PixelOf(dc, 0, 0), 0x00FF00u) << "the key colour is transparent";
    EXPECT_EQ(PixelOf(dc, 1, 0), 0xFF0000u);
    EXPECT_EQ(PixelOf(dc, 4, 0), 0x00FF00u);
    EXPECT_EQ(PixelOf(dc, 6, 2), 0x0000FFu);
    EXPECT_FALSE(ImageList_Draw(list, 2, dc, 0, 0, ILD_NORMAL));
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);

    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    // An index of -1 removes all the images at once.
    EXPECT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_TRUE(ImageList_Destroy(list));
    // A destroyed list is refused, not followed.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_AddMasked(list, strip, 0), -1);
    // The list took a copy of the pixels, so the strip remains the test's to delete.
    DeleteObject(strip);
}

TEST_F(ImageListTest, BadSizesAndNarrowStripsAddNothing)
{
    EXPECT_EQ(ImageList_Create(0, 4, ILC_MASK, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Create(4, -1, ILC_MASK, 1, 1), nullptr);
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    HBITMAP narrow = Strip(3, 4, [](int, int) { return 0u; });
    // Three columns do not hold even one image of 4, so nothing is added and the index is -1. A
    // null image gives the same result.
    EXPECT_EQ(ImageList_Add(list, narrow, nullptr), -1);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    // A mask bitmap: white pixels are transparent when the list has a mask.
    HIMAGELIST masked = ImageList_Create(2, 1, ILC_MASK, 1, 1);
    HBITMAP image = Strip(2, 1, [](int, int) { return 0x123456u; });
    // White at x = 0 and black at x = 1: after the draw, column 0 still shows the target's
    // 0xABCDEF and column 1 the image's 0x123456.
    HBITMAP mask = Strip(2, 1, [](int x, int) { return x == 0 ? 0xFFFFFFu : 0u; });
    EXPECT_EQ(ImageList_Add(masked, image, mask), 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = Strip(2, 1, [](int, int) { return 0xABCDEFu; });
    HGDIOBJ old = SelectObject(dc, target);
    ImageList_Draw(masked, 0, dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(PixelOf(dc, 0, 0), 0xABCDEFu);
    EXPECT_EQ(PixelOf(dc, 1, 0), 0x123456u);
    // The target has to leave the device context before the loop below deletes it.
    SelectObject(dc, old);
    for (HGDIOBJ object : { static_cast<HGDIOBJ>(target), static_cast<HGDIOBJ>(image), static_cast<HGDIOBJ>(mask), static_cast<HGDIOBJ>(narrow) })
        DeleteObject(object);
    DeleteDC(dc);
    ImageList_Destroy(masked);
    ImageList_Destroy(list);
}

} // namespace
} // namespace morvel
