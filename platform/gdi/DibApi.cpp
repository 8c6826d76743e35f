// Device-independent bitmaps: 24- and 32-bit rows, top-down or bottom-up, in and out of bitmaps;
// 8-bit rows with a colour table drawn onto devices.
#include "gdi/DeviceContext.h"
#include "gdi/DrawScope.h"
#include "gdi/GdiFunctions.h"
#include "gdi/Raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gdi = morvel::gdi;

namespace {

// What the row functions need from a header, once LayoutOf has checked it. `colours` points into
// the caller's BITMAPINFO, so a layout must not outlive it.
struct DibLayout {
    int width { 0 };
    int height { 0 };   // rows, positive
    bool bottomUp { true };
    int bitCount { 0 };
    size_t stride { 0 }; // bytes per row, padded to 32 bits
    const RGBQUAD* colours { nullptr }; // the colour table of an 8-bit DIB
    int colourCount { 0 };
};

enum class DibUse { Bitmap, Device };

// Bitmaps take 24 and 32 bits; devices also 8 bits, whose colour table follows the header
// (biClrUsed entries, 256 when 0); an index past the table draws black.
bool LayoutOf(const BITMAPINFO* info, DibLayout& layout, DibUse use = DibUse::Bitmap)
{
    if (!info)
        return false;
    const auto& h = info->bmiHeader;
    const bool paletted = use == DibUse::Device && h.biBitCount == 8 && h.biCompression == BI_RGB;
    // The height is widened before abs because the most negative 32-bit value has no positive
    // counterpart.
    if ((h.biBitCount != 24 && h.biBitCount != 32 && !paletted) || h.biWidth <= 0 || h.biHeight == 0
        || !gdi::Bitmap::IsSupportedSize(h.biWidth, std::abs(static_cast<long long>(h.biHeight)))
        || (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && h.biBitCount == 32)))
        return false;
    layout.width = h.biWidth;
    layout.height = std::abs(h.biHeight);
    // The sign of the height only gives the row order: positive means the bottom row comes first.
    layout.bottomUp = h.biHeight > 0;
    layout.bitCount = h.biBitCount;
    // Rounds the bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words or 12
    // bytes, of which 9 hold pixels.
    layout.stride = ((static_cast<size_t>(layout.width) * h.biBitCount + 31) / 32) * 4;
    if (paletted) {
        layout.colours = info->bmiColors;
        layout.colourCount = h.biClrUsed > 0 && h.biClrUsed < 256 ? static_cast<int>(h.biClrUsed) : 256;
    }
    return true;
}

// DIB row index of top-down image row y.
int DibRow(const DibLayout& l, int y) { return l.bottomUp ? l.height - 1 - y : y; }

void DecodeRow(const DibLayout& l, const BYTE* src, uint32_t* dst)
{
    // The table is set only for 8-bit layouts, so its presence selects the indexed path.
    if (l.colours) {
        for (int x = 0; x < l.width; ++x) {
            const RGBQUAD* c = src[x] < l.colourCount ? &l.colours[src[x]] : nullptr;
            dst[x] = c ? gdi::kOpaque | (c->rgbRed << 16) | (c->rgbGreen << 8) | c->rgbBlue : gdi::kBlack;
        }
        return;
    }
    // Three or four bytes per pixel, stored blue, green, red. A fourth byte is skipped and the
    // pixel is made opaque: bytes 0x10, 0x20, 0x30 give the colour bits 0x302010.
    int step = l.bitCount / 8;
    for (int x = 0; x < l.width; ++x, src += step)
        dst[x] = gdi::kOpaque | (src[2] << 16) | (src[1] << 8) | src[0];
}

void EncodeRow(const DibLayout& l, const uint32_t* src, BYTE* dst)
{
    // Alpha is not carried over: the fourth byte of a 32-bit pixel is written as 0. Padding at the
    // end of a 24-bit row is left untouched.
    int step = l.bitCount / 8;
    for (int x = 0; x < l.width; ++x, dst += step) {
        dst[0] = static_cast<BYTE>(src[x]);
        dst[1] = static_cast<BYTE>(src[x] >> 8);
        dst[2] = static_cast<BYTE>(src[x] >> 16);
        if (step == 4)
            dst[3] = 0;
    }
}

// The DIB as a top-down image of opaque pixels.
std::vector<uint32_t> Decode(const DibLayout& l, const void* bits)
{
    std::vector<uint32_t> image(static_cast<size_t>(l.width) * l.height);
    const auto* base = static_cast<const BYTE*>(bits);
    for (int y = 0; y < l.height; ++y)
        DecodeRow(l, base + DibRow(l, y) * l.stride, image.data() + static_cast<size_t>(y) * l.width);
    return image;
}

} // namespace

int GetDIBits(HDC hdc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT)
{
    auto bitmap = gdi::Lookup<gdi::Bitmap>(handle);
    // The context is only checked for existence; the pixels come from the bitmap.
    if (!gdi::LookupDC(hdc) || !bitmap || !info)
        return 0;
    auto& h = info->bmiHeader;
    // No buffer and a zero bit count is a query: the header is filled in and no rows are copied.
    if (!bits && h.biBitCount == 0) {
        // Describe the bitmap: a bottom-up 32-bit DIB of its size.
        h.biWidth = bitmap->width();
        h.biHeight = bitmap->height();
        h.biPlanes = 1;
        h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(bitmap->width() * bitmap->height() * 4);
        return 1;
    }
    // The bitmap's size overrides the caller's; only the sign of the height, which picks the row
    // order, and the bit depth are kept.
    h.biWidth = bitmap->width();
    if (h.biHeight == 0)
        h.biHeight = bitmap->height();
    else
        h.biHeight = h.biHeight < 0 ? -bitmap->height() : bitmap->height();
    DibLayout l;
    if (!LayoutOf(info, l))
        return 0;
    // The size covers the full image even when fewer lines are asked for. Without a buffer the
    // call ends after reporting it.
    h.biSizeImage = static_cast<DWORD>(l.stride * l.height);
    if (!bits)
        return 1;
    // Scan lines count in DIB order: from the bottom for bottom-up DIBs.
    UINT end = std::min<UINT>(start + lines, static_cast<UINT>(l.height));
    auto* out = static_cast<BYTE*>(bits);
    for (UINT scan = start; scan < end; ++scan) {
        int y = l.bottomUp ? l.height - 1 - static_cast<int>(scan) : static_cast<int>(scan);
        EncodeRow(l, bitmap->row(y), out + (scan - start) * l.stride);
    }
    // A start at or past the last line copies nothing; comparing first keeps the unsigned
    // subtraction from wrapping.
    return end > start ? static_cast<int>(end - start) : 0;
}

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT)
{
    auto bitmap = gdi::Lookup<gdi::Bitmap>(handle);
    DibLayout l;
    // The header must match the bitmap's size exactly, even when only some of the lines are
    // supplied.
    if (!bitmap || !bits || !LayoutOf(info, l) || l.width != bitmap->width() || l.height != bitmap->height())
        return 0;
    UINT end = std::min<UINT>(start + lines, static_cast<UINT>(l.height));
    const auto* in = static_cast<const BYTE*>(bits);
    for (UINT scan = start; scan < end; ++scan) {
        int y = l.bottomUp ? l.height - 1 - static_cast<int>(scan) : static_cast<int>(scan);
        // As in GetDIBits, the caller's data begins with line `start`.
        DecodeRow(l, in + (scan - start) * l.stride, bitmap->row(y));
    }
    return end > start ? static_cast<int>(end - start) : 0;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
    const void* bits, const BITMAPINFO* info, UINT, DWORD rop)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    DibLayout l;
    if (!dc || !bits || !LayoutOf(info, l, DibUse::Device))
        return 0;
    // Decodes the whole DIB, not just the source rectangle, so `bits` must hold as many rows as
    // the header states. SetDIBitsToDevice shortens its header for this reason.
    std::vector<uint32_t> image = Decode(l, bits);
    gdi::BlitSource source { image.data(), l.width, l.height, l.width, false, 0xFFFFFF };
    // A bottom-up DIB measures the source rectangle from its bottom row.
    int top = l.bottomUp ? l.height - srcY - srcHeight : srcY;
    // Both corners are mapped and subtracted, so a flipped axis or a negative size reaches the
    // stretch as a negative extent.
    POINT a = dc->toDevice(POINT { x, y });
    POINT b = dc->toDevice(POINT { x + width, y + height });
    // The scope has to exist before the geometry, which uses its origin to turn device into canvas
    // coordinates.
    gdi::DrawScope scope(*dc);
    gdi::PatternSampler pattern(*dc, scope, false);
    // For a bottom-up DIB 100 rows high, srcY 10 with srcHeight 20 puts `top` at 70.
    gdi::StretchGeometry g { a.x + scope.origin().x, a.y + scope.origin().y, b.x - a.x, b.y - a.y, srcX, top, srcWidth, srcHeight };
    bool mono = dc->isMonochrome();
    gdi::BlitTarget target { mono, dc->state().textColor, dc->state().bkColor };
    auto filter = dc->state().stretchMode == HALFTONE ? gdi::StretchFilter::Smooth : gdi::StretchFilter::Nearest;
    gdi::StretchRop(scope, target, g, &source, &pattern, rop, filter);
    // Counts source rows, not the rows drawn on the device.
    return std::abs(srcHeight);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
    UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    DibLayout l;
    if (!bits || !LayoutOf(info, l, DibUse::Device) || startScan != 0)
        return 0;
    int w = static_cast<int>(width);
    int h = static_cast<int>(height);
    // Lines beyond the header's height are ignored.
    int rows = std::min<int>(static_cast<int>(scanLines), l.height);
    // Only the given scan lines exist: a header of that many rows, with the colour table.
    std::vector<BYTE> part(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * std::max(l.colourCount, 1));
    // The buffer has room for at least one colour even without a table, because BITMAPINFO itself
    // declares one entry.
    std::memcpy(part.data(), &info->bmiHeader, sizeof(BITMAPINFOHEADER));
    if (l.colours)
        std::memcpy(part.data() + sizeof(BITMAPINFOHEADER), l.colours, sizeof(RGBQUAD) * l.colourCount);
    auto* partInfo = reinterpret_cast<BITMAPINFO*>(part.data());
    // Keeps the row order but states only the rows supplied: 50 lines of a 200-row bottom-up DIB
    // give a height of 50, and StretchDIBits then measures srcY from the bottom of those 50.
    partInfo->bmiHeader.biHeight = l.bottomUp ? rows : -rows;
    const BYTE* first = static_cast<const BYTE*>(bits);
    int result = StretchDIBits(hdc, x, y, w, h, srcX, srcY, w, h, first, partInfo, usage, SRCCOPY);
    // StretchDIBits returns the source height, so a nonzero result is turned into the number of
    // lines taken from the buffer.
    return result ? rows : 0;
}
