// Pens, brushes, fonts and bitmaps: creation, description and deletion.
#include "gdi/DeviceContext.h"
#include "gdi/GdiFunctions.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace gdi = morvel::gdi;

namespace {

// Passes the shared pointer to RegisterObject and returns the result as the handle type the caller
// names; the object's type is deduced.
template <typename Handle, typename T>
Handle Register(std::shared_ptr<T> object)
{
    return reinterpret_cast<Handle>(gdi::RegisterObject(std::move(object)));
}

// The size rules of GetObject: a null buffer asks for the full record size, otherwise as much as
// fits is copied and counted. A 10-byte buffer for a 16-byte record gets 10 bytes and the answer
// 10.
int Fill(LPVOID buffer, int size, const void* record, int recordSize)
{
    if (!buffer)
        return recordSize;
    int n = std::min(size, recordSize);
    std::memcpy(buffer, record, n);
    return n;
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Only the line style is checked. The cap and join bits outside the mask are handed on with
    // it, and the line painter reads them for wide pens.
    if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return nullptr;
    return Register<HPEN>(std::make_shared<gdi::Pen>(style, width, color));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    // lopnWidth is a POINT of which only x counts.
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*)
{
    if (!brush)
        return nullptr;
    // The custom dash arguments are ignored. A BS_NULL brush has no colour of its own, so the pen
    // gets 0, which is black.
    return CreatePen(static_cast<int>(style), static_cast<int>(width), brush->lbStyle == BS_NULL ? 0 : brush->lbColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    // The mask drops the top byte of the COLORREF and keeps the three colour bytes.
    return Register<HBRUSH>(std::make_shared<gdi::Brush>(BS_SOLID, color & 0xFFFFFF));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return Register<HBRUSH>(std::make_shared<gdi::Brush>(BS_HATCHED, color & 0xFFFFFF, hatch));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto source = gdi::Lookup<gdi::Bitmap>(bitmap);
    if (!source)
        return nullptr;
    // The brush gets its own copy, so drawing into the source bitmap or deleting it later does not
    // change the pattern.
    return Register<HBRUSH>(std::make_shared<gdi::Brush>(source->clone()));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    // BS_NULL yields the shared stock brush and not a new one. For BS_PATTERN, lbHatch carries a
    // bitmap handle in place of a hatch index.
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: return nullptr;
    }
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
    DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
    LPCWSTR face)
{
    LOGFONTW lf {};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied into the zeroed record, so a longer name is
    // cut but still ends in a null.
    if (face)
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    return font ? Register<HFONT>(std::make_shared<gdi::Font>(*font)) : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // Three input depths are taken, but just two are kept: 1 bit stays monochrome, while 24 and 32
    // bits both become 32.
    if (!gdi::Bitmap::IsSupportedSize(width, height) || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return nullptr;
    auto bitmap = std::make_shared<gdi::Bitmap>(width, height, bitsPerPixel == 1 ? 1 : 32);
    if (bits) {
        // Rows are padded to 16 bits, as device-dependent bitmap bits are.
        int rowBytes = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
        // A 24-bit row of 3 pixels has 72 bits, rounds up to 80 and so takes 10 bytes in the
        // source.
        const auto* src = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height; ++y, src += rowBytes) {
            uint32_t* row = bitmap->row(y);
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the high bit: x = 10 tests 0x20 in byte 1. Coloured pixels
                // come as blue, green, red; a fourth source byte is ignored and the pixel is made
                // opaque.
                if (bitsPerPixel == 1)
                    row[x] = (src[x / 8] & (0x80 >> (x % 8))) ? gdi::kWhite : gdi::kBlack;
                else if (bitsPerPixel == 24)
                    row[x] = gdi::kOpaque | (src[x * 3 + 2] << 16) | (src[x * 3 + 1] << 8) | src[x * 3];
                else
                    row[x] = gdi::kOpaque | (src[x * 4 + 2] << 16) | (src[x * 4 + 1] << 8) | src[x * 4];
            }
        }
    }
    return Register<HBITMAP>(std::move(bitmap));
}

// A bitmap compatible with a memory context has the format of the bitmap selected into it,
// monochrome for a fresh context, exactly as GDI does.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !gdi::Bitmap::IsSupportedSize(width, height))
        return nullptr;
    bool mono = dc->isMonochrome();
    return Register<HBITMAP>(std::make_shared<gdi::Bitmap>(width, height, mono ? 1 : 32));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD)
{
    // Cleared before any check, so that each failing return leaves the caller a null pointer.
    if (bits)
        *bits = nullptr;
    if (!info)
        return nullptr;
    // A negative height means top-down. It is widened before its sign is flipped for the size
    // check, since the lowest LONG has no positive counterpart.
    const auto& h = info->bmiHeader;
    // Only the layout the pixels are kept in can be shared: 32-bit, top-down, uncompressed.
    if (h.biBitCount != 32 || h.biHeight >= 0 || h.biWidth <= 0 || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        || !gdi::Bitmap::IsSupportedSize(h.biWidth, -static_cast<long long>(h.biHeight)))
        return nullptr;
    auto bitmap = std::make_shared<gdi::Bitmap>(h.biWidth, -h.biHeight);
    bitmap->markDibSection();
    // The section starts as all zero bytes, the fourth byte of each pixel included, unlike the
    // pixels CreateBitmap fills from its source.
    std::fill(bitmap->pixels(), bitmap->pixels() + static_cast<size_t>(bitmap->width()) * bitmap->height(), 0u);
    // The caller writes straight into the bitmap's own storage, so this pointer must not be used
    // once the bitmap is gone.
    if (bits)
        *bits = bitmap->pixels();
    return Register<HBITMAP>(std::move(bitmap));
}

HGDIOBJ GetStockObject(int index)
{
    // Negative indexes are turned away before StockObject sees them.
    return index < 0 ? nullptr : gdi::StockObject(index);
}

BOOL DeleteObject(HGDIOBJ object)
{
    return gdi::UnregisterObject(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    // Device contexts have a lookup of their own, so they are tried before the other objects.
    if (gdi::LookupDC(static_cast<HDC>(object)))
        return gdi::LookupDC(static_cast<HDC>(object))->isMemory() ? OBJ_MEMDC : OBJ_DC;
    auto o = gdi::LookupObject(object);
    if (!o)
        return 0;
    switch (o->kind()) {
    case gdi::ObjectKind::Pen: return OBJ_PEN;
    case gdi::ObjectKind::Brush: return OBJ_BRUSH;
    case gdi::ObjectKind::Font: return OBJ_FONT;
    case gdi::ObjectKind::Bitmap: return OBJ_BITMAP;
    case gdi::ObjectKind::Region: return OBJ_REGION;
    }
    return 0;
}

// Describes an object in the record that suits its kind, with Fill deciding how much is copied. An
// unknown handle gives 0, and so does a region, which has no record here.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    auto o = gdi::LookupObject(object);
    if (!o)
        return 0;
    switch (o->kind()) {
    case gdi::ObjectKind::Pen: {
        auto& pen = static_cast<gdi::Pen&>(*o);
        LOGPEN lp { static_cast<UINT>(pen.fullStyle()), { pen.width(), 0 }, pen.color() };
        return Fill(buffer, size, &lp, sizeof lp);
    }
    case gdi::ObjectKind::Brush: {
        auto& brush = static_cast<gdi::Brush&>(*o);
        LOGBRUSH lb { brush.style(), brush.color(), static_cast<ULONG_PTR>(brush.hatch()) };
        return Fill(buffer, size, &lb, sizeof lb);
    }
    case gdi::ObjectKind::Font:
        return Fill(buffer, size, &static_cast<gdi::Font&>(*o).logfont(), sizeof(LOGFONTW));
    case gdi::ObjectKind::Bitmap: {
        auto& bitmap = static_cast<gdi::Bitmap&>(*o);
        DIBSECTION ds {};
        ds.dsBm.bmWidth = bitmap.width();
        ds.dsBm.bmHeight = bitmap.height();
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = static_cast<WORD>(bitmap.bitsPerPixel());
        // Rows are reported padded to 16 bits: 17 monochrome pixels take 4 bytes, 17 coloured ones
        // 68. This describes the GDI layout; in memory a monochrome pixel also fills a whole
        // uint32_t.
        ds.dsBm.bmWidthBytes = bitmap.isMonochrome() ? ((bitmap.width() + 15) / 16) * 2 : bitmap.width() * 4;
        // Only a DIB section exposes its pixel address; for other bitmaps bmBits stays null. The
        // negative height in the header marks the rows as top-down.
        if (bitmap.isDibSection()) {
            ds.dsBm.bmBits = bitmap.pixels();
            ds.dsBmih = { sizeof(BITMAPINFOHEADER), bitmap.width(), -bitmap.height(), 1, 32, BI_RGB,
                static_cast<DWORD>(bitmap.width() * bitmap.height() * 4), 0, 0, 0, 0 };
            // The long record goes out only when the given size has room for it. A smaller size,
            // also with a null buffer, falls through to the plain BITMAP that DIBSECTION begins
            // with.
            if (size >= static_cast<int>(sizeof(DIBSECTION)))
                return Fill(buffer, size, &ds, sizeof ds);
        }
        return Fill(buffer, size, &ds.dsBm, sizeof(BITMAP));
    }
    case gdi::ObjectKind::Region:
        return 0;
    }
    return 0;
}

// Copies raw 32-bit pixels out from the top row down. A null buffer asks for the full size, 160
// for a 10 by 4 bitmap; monochrome bitmaps are refused with 0, as their memory is not in the
// packed form a caller would expect.
LONG GetBitmapBits(HBITMAP handle, LONG size, LPVOID bits)
{
    auto bitmap = gdi::Lookup<gdi::Bitmap>(handle);
    if (!bitmap || bitmap->isMonochrome())
        return 0;
    LONG total = bitmap->width() * bitmap->height() * 4;
    if (!bits)
        return total;
    LONG n = std::min(size, total);
    std::memcpy(bits, bitmap->pixels(), n);
    return n;
}

LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits)
{
    auto bitmap = gdi::Lookup<gdi::Bitmap>(handle);
    if (!bitmap || !bits || bitmap->isMonochrome())
        return 0;
    LONG total = bitmap->width() * bitmap->height() * 4;
    LONG n = std::min(static_cast<LONG>(size), total);
    std::memcpy(bitmap->pixels(), bits, n);
    // The raw copy brings the caller's fourth bytes along, so they are set to opaque again: 40
    // bytes copied means 10 pixels to mend.
    for (LONG i = 0; i < n / 4; ++i)
        bitmap->pixels()[i] |= gdi::kOpaque;
    return n;
}

BOOL GetBitmapDimensionEx(HBITMAP handle, LPSIZE size)
{
    // This is GDI's optional size in tenths of a millimetre, not the size in pixels. GDI reports 0
    // by 0 while none has been set, and that is the answer here for every bitmap.
    if (!gdi::Lookup<gdi::Bitmap>(handle) || !size)
        return FALSE;
    *size = { 0, 0 };
    return TRUE;
}
