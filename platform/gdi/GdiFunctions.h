// The GDI functions: device contexts, objects, drawing, blits, text and regions.
#pragma once

#include "gdi/GdiTypes.h"

// These decide how overlapping outlines fill. For two nested squares drawn in the same direction,
// ALTERNATE leaves the inner one empty and WINDING fills it.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Device contexts.
struct DEVMODEW;
// A new memory context holds a one-by-one monochrome bitmap, so a bitmap has to be selected before
// drawing is of use.
HDC CreateCompatibleDC(HDC hdc);
// A context for a monitor by its device name (MONITORINFOEXW::szDevice), or for the whole
// virtual screen by the driver "DISPLAY" with no device; null for an unknown device.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode);
// The output and mode arguments have no effect in CreateDCW, and driver counts only when device is
// null or empty.
inline HDC CreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode) { return CreateDCW(driver, device, output, mode); }
BOOL DeleteDC(HDC hdc);
// Returns the object that was selected before, which callers keep and select again before deleting
// their own. For a region the result is a complexity code instead.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
int SaveDC(HDC hdc);
// A positive value names a level that SaveDC returned, and a negative one counts back from the
// latest. With three levels saved, -1 restores the third, while 1 restores the first and drops the
// other two.
BOOL RestoreDC(HDC hdc, int savedDC);
int GetDeviceCaps(HDC hdc, int index);
BOOL GdiFlush();

// Attributes.
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
// The colour shows only while the stock DC_BRUSH is selected, and SetDCPenColor likewise needs
// DC_PEN.
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);
// Sets how pens and shape fills combine with the destination. The blits ignore it and take their
// own raster operation.
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int GetStretchBltMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT origin);

// Coordinates.
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
// The window is in logical units and the viewport in device units. With window origin 10 and
// extent 100, and viewport origin 5 and extent 200, logical x 30 maps to (30 - 10) * 200 / 100 + 5
// = 45.
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin);
// Extents take effect only in the isotropic and anisotropic mapping modes, so SetMapMode comes
// first.
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE previous);
BOOL GetWindowExtEx(HDC hdc, LPSIZE extent);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin);
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE previous);
BOOL GetViewportExtEx(HDC hdc, LPSIZE extent);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous);
// Converts the points in place, so the caller's array is overwritten.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);

// Clipping.
int SelectClipRgn(HDC hdc, HRGN region);
// The context works from a copy, so the caller still owns the region. A null region is accepted
// with RGN_COPY and removes the clip.
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
// Takes logical coordinates, unlike SelectClipRgn, whose region is in device coordinates.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, LPRECT rect);
// Copies the clip into a region the caller has already created. The result is 1 with a clip, 0
// without one and -1 on failure.
int GetClipRgn(HDC hdc, HRGN region);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rect);

// Objects.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
    DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
    LPCWSTR face);
HFONT CreateFontIndirectW(const LOGFONTW* font);
// The unsuffixed names forward to the wide functions; functions, not macros, so that members
// of the same names (CDC::DrawText, CFont::CreateFont) stay what they are.
inline HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
    DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face)
{
    return CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet, outPrecision,
        clipPrecision, quality, pitchAndFamily, face);
}
inline HFONT CreateFontIndirect(const LOGFONTW* font) { return CreateFontIndirectW(font); }
// Rows in bits are padded to 16 bits, so a 1-bit bitmap 17 pixels wide takes 4 bytes a row.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// The colour format follows the bitmap selected in hdc. A fresh memory context therefore yields a
// monochrome bitmap, so callers pass the original context.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// The pointer stored in bits belongs to the bitmap and ends with it. Rows are padded to 4 bytes,
// so 5 pixels of 24 bits take 16.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HGDIOBJ GetStockObject(int index);
// An object should be selected out of its context before it is deleted.
BOOL DeleteObject(HGDIOBJ object);
// The kind of object decides which structure is written, such as BITMAP or LOGFONTW. With a null
// buffer the result is the size needed.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
inline int GetObject(HGDIOBJ object, int size, LPVOID buffer) { return GetObjectW(object, size, buffer); }
DWORD GetObjectType(HGDIOBJ object);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size);

// Device-independent bitmaps (24- and 32-bit, top-down or bottom-up).
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
// A negative biHeight in info marks rows stored top-down; start and lines count scan lines within
// the image.
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
    const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
    UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

// Pixels, lines and shapes.
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// Reports only success, where SetPixel returns the colour that was set.
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position);
// The end point is not drawn. From (0, 0) to (5, 0) the pixels are x 0 to 4, and the current
// position becomes (5, 0), so joined lines do not draw a corner twice.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Starts at the current position and moves it to the last point, while Polyline neither uses nor
// changes it.
BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
// The rectangle is not const because BF_ADJUST writes the area inside the borders back to it.
BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags);
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
// The width is the thickness of the left and right sides, and height that of the top and bottom.
BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC hdc, HRGN region);
BOOL InvertRgn(HDC hdc, HRGN region);
// The mesh is read as an array of GRADIENT_RECT; the triangle mode returns FALSE.
BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode);

// Blits.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
    DWORD rop);
BOOL TransparentBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
    int srcHeight, UINT transparentColor);
// Takes two raster operations packed in rop, one for mask bits that are 1 and one for those that
// are 0.
BOOL MaskBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, HBITMAP mask, int maskX,
    int maskY, DWORD rop);
// With AC_SRC_ALPHA the source colours must already be multiplied by their alpha.
BOOL AlphaBlend(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
    BLENDFUNCTION blend);

// Text.
int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format);
// A length of -1 means the text ends at its terminator. With DT_CALCRECT nothing is drawn and rect
// receives the size needed.
inline int DrawText(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) { return DrawTextW(hdc, text, length, rect, format); }
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length);
inline BOOL TextOut(HDC hdc, int x, int y, LPCWSTR text, int length) { return TextOutW(hdc, x, y, text, length); }
// When dx is given, it holds the advance from each character to the next and replaces the font's
// own spacing.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx);
inline BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx)
{
    return ExtTextOutW(hdc, x, y, options, rect, text, length, dx);
}
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size);
inline BOOL GetTextExtentPoint32(HDC hdc, LPCWSTR text, int length, LPSIZE size) { return GetTextExtentPoint32W(hdc, text, length, size); }
inline BOOL GetTextExtentPoint(HDC hdc, LPCWSTR text, int length, LPSIZE size) { return GetTextExtentPoint32W(hdc, text, length, size); }
// dx receives, per character, the extent of the text up to its end; fit the characters that
// end within maxExtent (when fit is given).
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);
inline BOOL GetTextExtentExPoint(HDC hdc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT dx, LPSIZE size)
{
    return GetTextExtentExPointW(hdc, text, length, maxExtent, fit, dx, size);
}
BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics);
inline BOOL GetTextMetrics(HDC hdc, LPTEXTMETRICW metrics) { return GetTextMetricsW(hdc, metrics); }
// Both ends are included, so 'A' to 'Z' needs room for 26 widths.
BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths);
inline BOOL GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths) { return GetCharWidth32W(hdc, first, last, widths); }
inline BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, LPINT widths) { return GetCharWidth32W(hdc, first, last, widths); }
int GetTextFaceW(HDC hdc, int size, LPWSTR face);
inline int GetTextFace(HDC hdc, int size, LPWSTR face) { return GetTextFaceW(hdc, size, face); }

// Regions.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// The right and bottom edges lie outside the region, so {0, 0, 10, 10} holds x and y from 0 to 9.
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
// The fillMode is ALTERNATE or WINDING, passed directly because no context is involved.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// The destination must already exist and may also be one of the sources. The result tells whether
// it came out empty, a single rectangle or complex.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, LPRECT rect);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);

// System colours.
DWORD GetSysColor(int index);
// The brush belongs to the system, so callers do not delete it.
HBRUSH GetSysColorBrush(int index);

// Bitmaps among the program's resources (RT_BITMAP), or from files.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_MONOCHROME = 0x0001;
// With this flag the name is a file path instead of a resource name.
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// The type decides what the returned handle is, so the caller casts it and releases it
// accordingly.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
inline HANDLE LoadImage(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags)
{
    return LoadImageW(instance, name, type, width, height, flags);
}
inline HBITMAP LoadBitmap(HINSTANCE instance, LPCWSTR name) { return LoadBitmapW(instance, name); }
