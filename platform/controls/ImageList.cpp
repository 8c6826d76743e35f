// Image lists live in a table of the lists still alive, so a stale or forged handle is refused
// instead of followed.
#include "controls/ImageList.h"

#include "gdi/GdiFunctions.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

// Bitmap strips are cut into equally sized pixel blocks held in plain memory, and a block becomes
// a GDI bitmap only while it is being drawn. Both add functions read their bitmap through
// ReadPixels and hand it to AddStrip with a test for masked pixels, so transparency is settled
// when an image is added and drawing only has to blend or copy. A handle is looked up in g_lists
// before it is followed. The mutex covers that table, not the contents of a list.
struct MORVEL_IMAGELIST {
    int cx { 0 };
    int cy { 0 };
    // Only the ILC_MASK bit is ever read; whatever colour depth is asked for, pixels are stored as
    // 32 bits.
    UINT flags { 0 };
    // One block of cx * cy premultiplied BGRA pixels per image, top row first.
    std::vector<std::vector<uint32_t>> images;
};

namespace {

std::mutex g_listsMutex;
std::set<HIMAGELIST> g_lists;

bool Alive(HIMAGELIST list)
{
    std::lock_guard lock(g_listsMutex);
    return list && g_lists.contains(list);
}

// The negative height makes GDI treat the first row in memory as the top one, which is the order
// AddStrip and ImageList_Draw index by.
BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The bitmap's pixels as top-down BGRX, or nothing when it cannot be read.
bool ReadPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels)
{
    BITMAP described {};
    // Sizes of zero or less are refused here, so the pixel count below cannot be computed from a
    // negative number.
    if (!bitmap || !GetObjectW(bitmap, sizeof(BITMAP), &described) || described.bmWidth <= 0 || described.bmHeight <= 0)
        return false;
    width = described.bmWidth;
    height = described.bmHeight;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    BITMAPINFO info = TopDown32(width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    // GetDIBits converts any source depth to 32 bits, so a monochrome mask arrives as black and
    // white pixels that can be compared like colours.
    const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    return lines > 0;
}

constexpr uint32_t kOpaque = 0xFF000000u;

// COLORREF keeps red in the low byte while the pixels keep blue there, so the two ends swap:
// RGB(255, 0, 128) is 0x008000FF and becomes 0x00FF0080.
uint32_t ToBgr(COLORREF color) { return (color & 0x00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu); }

// Cuts a strip into images; `transparent` says which pixels the mask removes.
template <typename Transparent>
int AddStrip(HIMAGELIST list, const std::vector<uint32_t>& pixels, int width, int height, Transparent transparent)
{
    // Integer division drops the partial image: a strip 70 wide with cx 16 gives 4 images and
    // ignores the last 6 columns.
    const int count = width / list->cx;
    if (count <= 0)
        return -1;
    const int first = static_cast<int>(list->images.size());
    // A taller bitmap is cropped to cy; a shorter one leaves the lower rows of each block at 0.
    const int rows = std::min(height, list->cy);
    for (int image = 0; image < count; ++image) {
        std::vector<uint32_t> block(static_cast<size_t>(list->cx) * static_cast<size_t>(list->cy), 0);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < list->cx; ++x) {
                // Index into the whole strip, not the block: width 70, cx 16, image 2, y 1, x 3
                // gives 70 + 32 + 3 = 105.
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(image * list->cx + x);
                const bool masked = (list->flags & ILC_MASK) && transparent(at);
                // Alpha is either 0 with no colour or 255 with the full colour, so the pixels
                // count as premultiplied without any multiplication. The source's own top byte is
                // discarded.
                block[static_cast<size_t>(y * list->cx + x)] = masked ? 0u : ((pixels[at] & 0x00FFFFFFu) | kOpaque);
            }
        list->images.push_back(std::move(block));
    }
    return first;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int)
{
    if (cx < 1 || cy < 1)
        return nullptr;
    auto list = std::make_unique<MORVEL_IMAGELIST>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    // The initial count only reserves room, so clamping it to 0..1024 limits the memory taken up
    // front and not how many images fit.
    list->images.reserve(static_cast<size_t>(std::clamp(initial, 0, 1024)));
    std::lock_guard lock(g_listsMutex);
    return *g_lists.insert(list.release()).first;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    {
        std::lock_guard lock(g_listsMutex);
        // Erasing the handle first means that of two calls with the same handle only one goes on
        // to delete the list.
        if (!list || !g_lists.erase(list))
            return FALSE;
    }
    delete list;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) { return Alive(list) ? static_cast<int>(list->images.size()) : 0; }

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    if (!Alive(list) || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!Alive(list) || !ReadPixels(image, width, height, pixels))
        return -1;
    int maskWidth = 0, maskHeight = 0;
    std::vector<uint32_t> maskPixels;
    // A mask that is absent, unreadable or of another size is ignored and the images are added
    // opaque. Equal sizes are required because the test below uses the strip's pixel index on the
    // mask too.
    if (!mask || !ReadPixels(mask, maskWidth, maskHeight, maskPixels) || maskWidth != width || maskHeight != height)
        return AddStrip(list, pixels, width, height, [](size_t) { return false; });
    return AddStrip(list, pixels, width, height, [&](size_t at) { return (maskPixels[at] & 0x00FFFFFFu) == 0x00FFFFFFu; });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask)
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!Alive(list) || !ReadPixels(image, width, height, pixels))
        return -1;
    const uint32_t key = ToBgr(mask);
    return AddStrip(list, pixels, width, height, [&](size_t at) { return (pixels[at] & 0x00FFFFFFu) == key; });
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    if (!Alive(list))
        return FALSE;
    if (index == -1) {
        list->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    // Later images move down by one, so after removing image 1 the former image 3 is found at
    // index 2.
    list->images.erase(list->images.begin() + index);
    return TRUE;
}

BOOL ImageList_RemoveAll(HIMAGELIST list) { return ImageList_Remove(list, -1); }

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info)
{
    if (!Alive(list) || !info || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    *info = IMAGEINFO {};
    // With 16 x 16 images, index 2 gives left 32, top 0, right 48, bottom 16.
    info->rcImage = RECT { index * list->cx, 0, (index + 1) * list->cx, list->cy };
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style)
{
    if (!Alive(list) || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    BITMAPINFO info = TopDown32(list->cx, list->cy);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits)
        return FALSE;
    const std::vector<uint32_t>& image = list->images[static_cast<size_t>(index)];
    // Rows of 32-bit pixels need no padding in a DIB, so the block can be copied in one run.
    std::copy(image.begin(), image.end(), static_cast<uint32_t*>(bits));
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BOOL done = FALSE;
    // Blending leaves the target untouched where alpha is 0. The plain copy taken for an unmasked
    // list or ILD_MASK ignores alpha, so zeroed pixels come out black.
    if ((list->flags & ILC_MASK) && !(style & ILD_MASK)) {
        const BLENDFUNCTION blend { AC_SRC_OVER, 0, 255, AC_SRC_ALPHA };
        done = AlphaBlend(hdc, x, y, list->cx, list->cy, source, 0, 0, list->cx, list->cy, blend);
    } else {
        done = BitBlt(hdc, x, y, list->cx, list->cy, source, 0, 0, SRCCOPY);
    }
    // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
    // is still selected.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
    return done;
}
