// MFC's device context: a thin owner of an HDC with the drawing calls as members.
#pragma once

#include "afx/CBitmap.h"
#include "afx/CBrush.h"
#include "afx/CFont.h"
#include "afx/CPen.h"
#include "afx/CRgn.h"
#include "core/Geometry.h"
#include "gdi/Printer.h"

#include <string_view>

// Used only by reference here, so the full type is not needed.
class CString;

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    // Two copies would each delete the same handle.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Assigning this directly bypasses m_temporary, which decides whether the destructor deletes
    // the handle; go through Attach, Detach or AttachTemporary.
    HDC m_hDC { nullptr };
    // Set and cleared together with m_hDC. The queries in this class read m_hDC, not this.
    HDC m_hAttribDC { nullptr };
    // Set by whoever prints on this context; drawing code leaves out what only a screen shows.
    BOOL m_bPrinting { FALSE };

    // Lets a CDC be passed to plain GDI calls; ownership stays with the wrapper.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hdc);
    // Hands the DC to the caller, who must then release it in the way it was obtained.
    HDC Detach();
    static CDC* FromHandle(HDC hdc);
    // Frees the calling thread's temporary DC wrappers and its temporary GDI object wrappers.
    static void DeleteTempMap();
    // The calling thread's temporary DC wrappers.
    static size_t TemporaryCount();
    // Borrows the DC: the destructor will leave it alone. Unlike Attach, this also accepts null.
    void AttachTemporary(HDC hdc);

    BOOL CreateCompatibleDC(CDC* dc);
    // A second call answers FALSE, as the first has already emptied the wrapper.
    BOOL DeleteDC();
    // Answers a level to hand to RestoreDC, or 0 on failure.
    int SaveDC() { return ::SaveDC(m_hDC); }
    // A negative number counts back from the latest save, so -1 undoes just that one. Levels saved
    // after the restored one are dropped too.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    BOOL IsPrinting() const { return m_bPrinting; }

    // Objects.
    CGdiObject* SelectStockObject(int index) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index))); }
    // Answers a wrapper for the object selected before. Select that one back before deleting the
    // new one, since GDI objects should not be deleted while a DC uses them.
    CGdiObject* SelectObject(CGdiObject* object) { return CGdiObject::FromHandle(Select(object)); }
    // The typed overloads differ only in the wrapper they return; the cast holds because a DC
    // keeps one current object of each kind.
    CPen* SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(Select(pen))); }
    CBrush* SelectObject(CBrush* brush) { return CBrush::FromHandle(static_cast<HBRUSH>(Select(brush))); }
    CFont* SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(Select(font))); }
    CBitmap* SelectObject(CBitmap* bitmap) { return CBitmap::FromHandle(static_cast<HBITMAP>(Select(bitmap))); }
    // A region behaves differently: GDI copies it as the clip region and the answer is a region
    // type, not the former object. The caller may delete the region afterwards, and null removes
    // the clipping.
    int SelectObject(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    // The GetCurrent calls look at the selection without changing it.
    CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
    CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }

    // Attributes.
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    // Matters when StretchBlt shrinks an image, as it decides how the dropped pixels are combined.
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    // Also decides whether text output uses and moves the current position, through TA_UPDATECP.
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }

    // Coordinates.
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    // Printing (gdi/Printer.h): each answers > 0 on success.
    int StartDoc(LPCWSTR docName)
    {
        // The first field is the struct's size. With no output name the document goes to the DC's
        // own device.
        DOCINFOW info { sizeof(DOCINFOW), docName, nullptr, nullptr, 0 };
        return ::StartDocW(m_hDC, &info);
    }
    int StartDoc(const DOCINFOW* info) { return ::StartDocW(m_hDC, info); }
    // The order is StartDoc, then StartPage and EndPage around each page, then EndDoc. AbortDoc
    // ends the job in place of EndDoc.
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC. In MM_ISOTROPIC set the window
    // extent first, as GDI adjusts the viewport extent to keep the units square.
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CPoint GetViewportOrg() const;
    CSize GetViewportExt() const;
    CPoint GetWindowOrg() const;
    CSize GetWindowExt() const;
    // With both origins at 0, a window extent of 100 and a viewport extent of 200 in
    // MM_ANISOTROPIC, logical x 10 becomes device x 20.
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    // A RECT is laid out as two POINTs, hence the cast and the count of 2. When an axis is
    // flipped, top can come out greater than bottom.
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }

    // Clipping.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    // The rectangle overloads read r directly, so it must not be null.
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    // Null removes the clip region. Otherwise GDI works on a copy, and the caller keeps the
    // region.
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
    // Combines with the present clip according to mode; a null region is accepted only with
    // RGN_COPY.
    int SelectClipRgn(CRgn* region, int mode) { return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr, mode); }
    // The answer is a region type, where NULLREGION means there is nothing to paint; the box is in
    // logical units.
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    // Draws up to the end point but not the point itself, then makes it the current position.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
    // Neither uses nor moves the current position, and does not join the last point to the first.
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    // Closes the figure itself and fills it by the mode from SetPolyFillMode.
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    // Outlines with the current pen and fills with the current brush. Right and bottom are
    // exclusive: 0 to 10 covers pixels 0 to 9 in the default mode.
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    // The corner is the full width and height of the rounding ellipse, not its radius.
    BOOL RoundRect(LPCRECT r, POINT corner) { return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, corner.x, corner.y); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
    // Answers CLR_INVALID for a point outside the clipping region.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF SetPixel(POINT p, COLORREF color) { return ::SetPixel(m_hDC, p.x, p.y, color); }

    // Fills and frames.
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    // The border is one logical unit wide whatever pen is selected.
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    // Doing it twice restores the pixels.
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    // As MFC does, leaves the background colour set to the fill colour.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    // Drawn with XOR, so a second call with the same rectangle erases it.
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    // Region and brush are dereferenced, so neither may be null here, unlike the brush in
    // FillRect.
    BOOL FillRgn(CRgn* region, CBrush* brush) { return ::FillRgn(m_hDC, *region, *brush); }
    BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h) { return ::FrameRgn(m_hDC, *region, *brush, w, h); }
    BOOL PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, *region); }
    // What mesh points to depends on mode: GRADIENT_RECT entries for the rectangle modes,
    // GRADIENT_TRIANGLE for triangles. Their indexes refer into vertices.
    BOOL GradientFill(TRIVERTEX* vertices, ULONG count, void* mesh, ULONG meshCount, DWORD mode)
    {
        return ::GradientFill(m_hDC, vertices, count, mesh, meshCount, mode);
    }

    // Blits.
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop)
    {
        // A null src is meant for raster operations that read no source, such as BLACKNESS.
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    // Source and target sizes of opposite sign mirror the image along that axis.
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
    }
    BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, UINT key)
    {
        // Source pixels of colour key are left out of the copy.
        return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, key);
    }
    // The mask must be monochrome: its 1 bits take the foreground operation in rop and its 0 bits
    // the background one.
    BOOL MaskBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, CBitmap& mask, int mx, int my, DWORD rop)
    {
        return ::MaskBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, mask, mx, my, rop);
    }
    BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend)
    {
        // With AC_SRC_ALPHA in blend, the source colours must already be multiplied by their
        // alpha.
        return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, blend);
    }

    // Text.
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format) { return ::DrawTextW(m_hDC, text, count, rect, format); }
    int DrawText(const CString& text, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, LPCWSTR text, int count) { return ::TextOutW(m_hDC, x, y, text, count); }
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count, LPINT dx)
    {
        // A non-null dx gives the distance from each character cell to the next, so it needs count
        // entries.
        return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx);
    CSize GetTextExtent(LPCWSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(LPTEXTMETRICW metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
    // Both ends are included, so widths needs last - first + 1 entries: 26 for 'A' to 'Z'.
    BOOL GetCharWidth(UINT first, UINT last, LPINT widths) const { return ::GetCharWidth32W(m_hDC, first, last, widths); }

private:
    // A null object leaves the DC as it was and passes null on to the FromHandle of the calling
    // overload.
    HGDIOBJ Select(CGdiObject* object) { return object ? ::SelectObject(m_hDC, object->m_hObject) : nullptr; }

    // False means the destructor deletes the DC. AttachTemporary sets it, and a successful Attach
    // clears it again.
    bool m_temporary { false };
};
