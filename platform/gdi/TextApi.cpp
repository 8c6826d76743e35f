// DrawText, TextOut and text measurement over pango.
#include "gdi/DeviceContext.h"
#include "gdi/DrawScope.h"
#include "gdi/PrintTarget.h"
#include "gdi/GdiFunctions.h"
#include "gdi/Raster.h"
#include "gdi/TextLayout.h"

#include <algorithm>
#include <cwchar>

namespace gdi = morvel::gdi;

namespace {

// A negative length means the text ends at its terminator; null text gives an empty view whatever
// the length. The view owns nothing, so the caller's buffer must outlive it.
std::wstring_view TextOf(LPCWSTR text, int length)
{
    if (!text)
        return {};
    return length < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<size_t>(length));
}

void SetTextSource(cairo_t* cr, COLORREF c)
{
    // Cairo takes channels from 0 to 1, so each byte is divided by 255: 51 becomes 0.2.
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Callers pass device coordinates, and the conversion to canvas coordinates happens here. Passing
// a rectangle that is already converted would shift it twice.
void FillBackground(gdi::DrawScope& scope, const RECT& device, COLORREF color)
{
    gdi::FillPattern(scope, scope.toCanvas(device), gdi::PatternSampler(gdi::PixelFromColor(color)));
}

} // namespace

// The rectangle is converted to device units, LayoutText splits and measures the text for its
// width, and then the call either reports the size or draws line by line. Every line has the
// font's height, so the text height is simply that height times the number of lines.
int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return 0;
    std::wstring_view content = TextOf(text, length);
    if (content.empty()) {
        // Measuring empty text collapses the rectangle onto its top left corner, so the caller
        // does not keep a stale size.
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    // Measuring draws nothing, so a DT_CALCRECT call for a print target goes on to the common
    // layout code below.
    if (dc->printTarget() && !(format & DT_CALCRECT)) {
        gdi::PrintText(*dc, content, *rect, format);
        return dc->state().font->metrics().height;
    }
    const gdi::Font& font = *dc->state().font;
    const auto& metrics = font.metrics();
    int lineHeight = metrics.height;
    RECT box = dc->toDevice(*rect);
    auto lines = gdi::LayoutText(font, content, format, box.right - box.left);
    int total = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, line.width);
        // Ellipses and word breaks keep the given width; other layouts report what they need.
        if (!(format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) || widest < box.right - box.left)
            box.right = box.left + widest;
        box.bottom = box.top + total;
        // Both corners are converted back and only their difference is applied, so the caller's
        // left and top stay exactly as given, without rounding from the round trip.
        POINT a = dc->toLogical(POINT { box.left, box.top });
        POINT b = dc->toLogical(POINT { box.right, box.bottom });
        rect->right = rect->left + (b.x - a.x);
        rect->bottom = rect->top + std::abs(b.y - a.y);
        return total;
    }

    // Only single-line text is placed vertically. For a box from 10 to 50 and a 16-high line,
    // DT_VCENTER gives y = 10 + (40 - 16) / 2 = 22, and the function returns 22 + 16 - 10 = 28.
    int y = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            y = box.bottom - total;
        else if (format & DT_VCENTER)
            y = box.top + (box.bottom - box.top - total) / 2;
    }

    gdi::DrawScope scope(*dc);
    cairo_t* cr = scope.cairo();
    // The saved state is restored after the last line, which removes the clip set here before the
    // scope ends.
    cairo_save(cr);
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
        cairo_clip(cr);
    }
    bool opaque = dc->state().bkMode == OPAQUE;
    int lineTop = y;
    for (const auto& line : lines) {
        // The position is worked out for each line by its own width. A centred line wider than the
        // box sticks out equally on both sides: 120 in a box from 0 to 100 starts at -10.
        int x = box.left;
        if (format & DT_RIGHT)
            x = box.right - line.width;
        else if (format & DT_CENTER)
            x = box.left + (box.right - box.left - line.width) / 2;
        if (opaque && line.width > 0) {
            // The background is cut to the box by taking the inner edges of cell and box, so an
            // overlong opaque line colours nothing outside the rectangle unless DT_NOCLIP is set.
            RECT cell { x, lineTop, x + line.width, lineTop + lineHeight };
            if (!(format & DT_NOCLIP)) {
                cell.left = std::max(cell.left, box.left);
                cell.right = std::min(cell.right, box.right);
                cell.top = std::max(cell.top, box.top);
                cell.bottom = std::min(cell.bottom, box.bottom);
            }
            FillBackground(scope, cell, dc->state().bkColor);
        }
        SetTextSource(cr, dc->state().textColor);
        font.draw(cr, line.text, x, lineTop, (format & DT_PREFIXONLY) ? -1 : line.underline);
        // The touched area is two pixels wider on each side than the measured text, which leaves
        // room for glyphs that overhang their advance width.
        scope.touch(scope.toCanvas({ x - 2, lineTop, x + line.width + 2, lineTop + lineHeight }));
        lineTop += lineHeight;
    }
    cairo_restore(cr);
    // With vertical placement the result is the offset from the rectangle's top to the text's bottom.
    bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    return placed ? y + total - box.top : total;
}

// The reference point is converted to device units first, then the alignment flags turn it into
// the left and top of the text cell. Backgrounds are filled before the glyphs, as the other order
// would cover the text.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT*)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    std::wstring_view content = TextOf(text, static_cast<int>(length));
    if (dc->printTarget()) {
        if (rect && (options & ETO_OPAQUE))
            gdi::PrintFill(*dc, *rect, dc->state().bkColor);
        if (!content.empty()) {
            const RECT line { x, y, x + dc->state().font->measure(content), y + dc->state().font->metrics().height };
            // DT_NOPREFIX keeps '&' as an ordinary character, and DT_NOCLIP stops the measured
            // rectangle from cutting glyphs that reach past it.
            gdi::PrintText(*dc, content, line, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        }
        return TRUE;
    }
    const gdi::Font& font = *dc->state().font;
    const auto& metrics = font.metrics();
    UINT align = dc->state().textAlign;
    // With TA_UPDATECP the x and y arguments are ignored and the text starts at the context's
    // current position, which is kept in logical units.
    POINT origin = (align & TA_UPDATECP) ? dc->state().current : POINT { x, y };
    POINT p = dc->toDevice(origin);
    int width = font.measure(content);

    int left = p.x;
    // TA_CENTER contains the TA_RIGHT bit, so the full mask has to be compared first; testing
    // TA_RIGHT first would treat centred text as right-aligned. TA_BASELINE and TA_BOTTOM overlap
    // in the same way below.
    if ((align & TA_CENTER) == TA_CENTER)
        left = p.x - width / 2;
    else if (align & TA_RIGHT)
        left = p.x - width;
    int top = p.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = p.y - metrics.ascent;
    else if (align & TA_BOTTOM)
        top = p.y - metrics.height;

    gdi::DrawScope scope(*dc);
    RECT box {};
    if (rect) {
        box = dc->toDevice(*rect);
        // This fill does not depend on the text, so a call with an empty string can be used just
        // to colour a rectangle.
        if (options & ETO_OPAQUE)
            FillBackground(scope, box, dc->state().bkColor);
    }
    if (!content.empty()) {
        // OPAQUE mode colours only the text's own cell, and leaves that out when ETO_OPAQUE was
        // requested.
        if (dc->state().bkMode == OPAQUE && !(options & ETO_OPAQUE))
            FillBackground(scope, { left, top, left + width, top + metrics.height }, dc->state().bkColor);
        cairo_t* cr = scope.cairo();
        cairo_save(cr);
        if (rect && (options & ETO_CLIPPED)) {
            cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
            cairo_clip(cr);
        }
        SetTextSource(cr, dc->state().textColor);
        font.draw(cr, content, left, top);
        cairo_restore(cr);
        scope.touch(scope.toCanvas({ left - 2, top, left + width + 2, top + metrics.height }));
    }

    if (align & TA_UPDATECP) {
        // The current position moves to the end of the text in the direction it was written.
        int advance = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -width : width;
        // The new position starts from p, not from left and top, so baseline or bottom alignment
        // does not make y drift from call to call. Right-aligned text 40 wide moves x by -40.
        dc->state().current = dc->toLogical(POINT { p.x + advance, p.y });
    }
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length)
{
    // A negative length is raised to zero and draws no text. Passed on unchanged, -1 would survive
    // the conversions and make TextOf read up to the terminator.
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(length, 0)), nullptr);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    // A negative length fails here, although TextOf would accept it as terminated text.
    if (!dc || !size || length < 0)
        return FALSE;
    const gdi::Font& font = *dc->state().font;
    *size = { font.measure(TextOf(text, length)), font.metrics().height };
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT dx, LPSIZE size)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !size || length < 0 || (length > 0 && !text))
        return FALSE;
    const gdi::Font& font = *dc->state().font;
    // The offsets are the running end positions of the characters, and the last one is the whole
    // width. The dx array needs room for all of them.
    std::vector<int> ends = font.offsets(std::wstring_view(text, static_cast<size_t>(length)));
    if (dx)
        std::copy(ends.begin(), ends.end(), dx);
    // The search counts the ends that do not exceed maxExtent, which relies on them being in
    // ascending order. With ends 5, 12, 18 and a limit of 12, two characters fit.
    if (fit)
        *fit = static_cast<int>(std::upper_bound(ends.begin(), ends.end(), maxExtent) - ends.begin());
    *size = { ends.empty() ? 0 : ends.back(), font.metrics().height };
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW tm)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !tm)
        return FALSE;
    const gdi::Font& font = *dc->state().font;
    const auto& m = font.metrics();
    const auto& lf = font.logfont();
    *tm = {};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    // A weight of zero means "don't care" in a LOGFONT, so it is reported as normal weight.
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    tm->tmPitchAndFamily = lf.lfPitchAndFamily | 0x06; // variable pitch, TrueType
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !widths || last < first)
        return FALSE;
    const gdi::Font& font = *dc->state().font;
    for (UINT c = first; c <= last; ++c) {
        wchar_t ch = static_cast<wchar_t>(c);
        // The index is relative to first, so the caller's array needs last - first + 1 entries:
        // 'A' to 'C' fills entries 0 to 2.
        widths[c - first] = font.measure(std::wstring_view(&ch, 1));
    }
    return TRUE;
}

int GetTextFaceW(HDC hdc, int size, LPWSTR face)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return 0;
    const wchar_t* name = dc->state().font->logfont().lfFaceName;
    int length = static_cast<int>(std::wcslen(name));
    // Without a buffer the result is the size to allocate, terminator included; the copying path
    // below returns the count without it.
    if (!face)
        return length + 1;
    if (size <= 0)
        return 0;
    // One place is reserved for the terminator, so a long name is cut: "Arial" with size 4 stores
    // "Ari" and returns 3.
    int n = std::min(length, size - 1);
    std::wmemcpy(face, name, static_cast<size_t>(n));
    face[n] = L'\0';
    return n;
}
