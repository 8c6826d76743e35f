/*
 * Runs print jobs by drawing vectors with cairo into a PDF or PostScript file. A printer context
 * carries a PrintTarget, and the global functions find it from the handle and forward to it,
 * answering SP_ERROR when there is none. A job goes startDoc, then startPage, drawing and endPage
 * for each page, then endDoc or abortDoc; a non-null m_surface marks an open document and m_inPage
 * an open page. The drawing functions get a cairo context from begin, already set to logical
 * coordinates, and balance it with cairo_restore; outside a page they draw nothing.
 */
#include "gdi/Printer.h"
#include "gdi/PrintTarget.h"

#include "core/LastError.h"
#include "core/Path.h"
#include "core/Utf.h"
#include "gdi/DeviceContext.h"
#include "gdi/TextLayout.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace gdi = morvel::gdi;

namespace morvel::gdi {

namespace {

// Ignores case, so "REPORT.PS" counts too. The unsigned char parameter matters because tolower is
// undefined for negative values, which bytes above 0x7F could be as plain char.
bool EndsWithPs(const std::string& path)
{
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.size() >= 3 && (lower.ends_with(".ps") || lower.ends_with(".eps"));
}

void SetColor(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

} // namespace

PrintTarget::~PrintTarget()
{
    // abortDoc removes the file of a document still open. With none open, a sender still held
    // means the temporary file was never handed over, so it is removed here; a finished plain
    // output file stays.
    if (m_surface)
        abortDoc();
    else if (m_send)
        std::remove(NativePath(m_output.c_str()).c_str());
}

int PrintTarget::startDoc(LPCWSTR output, LPCWSTR title)
{
    if (m_surface)
        return SP_ERROR;
    // A printer's pages go to its temporary file whatever the document names.
    if (output && *output && !m_send)
        m_output = output;
    // A name from the constructor or an earlier document serves when this call brings none.
    if (m_output.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    const std::string path = NativePath(m_output.c_str());
    m_surface = EndsWithPs(path) ? cairo_ps_surface_create(path.c_str(), kPageWidthPt, kPageHeightPt)
                                 : cairo_pdf_surface_create(path.c_str(), kPageWidthPt, kPageHeightPt);
    // cairo reports failure through an error surface, not a null pointer, and that surface still
    // has to be destroyed. m_surface goes back to null because the other methods take it as the
    // sign of an open document.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        SetLastError(ERROR_ACCESS_DENIED);
        return SP_ERROR;
    }
    // The metadata call is valid for PDF surfaces only, so a PostScript document gets no title.
    if (title && *title && cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_PDF)
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, WideToUtf8(title).c_str());
    m_cairo = cairo_create(m_surface);
    m_pages = 0;
    return 1;
}

int PrintTarget::startPage()
{
    if (!m_cairo || m_inPage)
        return SP_ERROR;
    m_inPage = true;
    return 1;
}

int PrintTarget::endPage()
{
    if (!m_cairo || !m_inPage)
        return SP_ERROR;
    // Emits the finished page and leaves the context ready for the next one. m_pages counts ended
    // pages, which endDoc needs to tell an empty document.
    cairo_show_page(m_cairo);
    m_inPage = false;
    ++m_pages;
    return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS ? 1 : SP_ERROR;
}

int PrintTarget::endDoc()
{
    if (!m_surface)
        return SP_ERROR;
    // A page left open is ended here, so its drawing is kept and counted.
    if (m_inPage)
        endPage();
    cairo_destroy(m_cairo);
    m_cairo = nullptr;
    // Finishing writes out the rest of the file, so the status is read only afterwards, and the
    // sender below gets a complete file.
    cairo_surface_finish(m_surface);
    // A document without pages is treated as failed and its file is removed.
    const bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS && m_pages > 0;
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    if (!ok) {
        std::remove(NativePath(m_output.c_str()).c_str());
        return SP_ERROR;
    }
    if (m_send) {
        // The sender owns the file from here; one document per temporary file.
        Sender send = std::exchange(m_send, nullptr);
        // m_send is already empty at this point, so the destructor leaves the file alone even when
        // the sender fails.
        if (!send(m_output)) {
            SetLastError(ERROR_GEN_FAILURE);
            return SP_ERROR;
        }
    }
    return 1;
}

int PrintTarget::abortDoc()
{
    if (!m_surface)
        return SP_ERROR;
    cairo_destroy(m_cairo);
    m_cairo = nullptr;
    cairo_surface_finish(m_surface);
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    // Without this reset, startPage would refuse the first page of a following document.
    m_inPage = false;
    std::remove(NativePath(m_output.c_str()).c_str());
    return 1;
}

cairo_t* PrintTarget::begin(const DeviceContext& dc)
{
    if (!m_cairo || !m_inPage)
        return nullptr;
    cairo_t* cr = m_cairo;
    cairo_save(cr);
    // cairo measures these surfaces in points, so 600 dots become 72 units. The clip is added at
    // this stage because its rectangles are in device dots, before the viewport and window
    // mapping.
    cairo_scale(cr, 72.0 / kDpi, 72.0 / kDpi);
    const DcState& s = dc.state();
    // A region without rectangles leaves an empty path, and clipping to that hides everything; no
    // region at all means no clipping.
    if (s.clip) {
        const int n = cairo_region_num_rectangles(s.clip.get());
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(s.clip.get(), i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(cr);
    }
    // The last transform applies to a point first: subtract the window origin, scale, add the
    // viewport origin. With window origin 10, scale 2 and viewport origin 100, logical 15 becomes
    // dot 110, or 13.2 points.
    cairo_translate(cr, s.viewportOrg.x, s.viewportOrg.y);
    cairo_scale(cr, dc.scaleX(), dc.scaleY());
    cairo_translate(cr, -s.windowOrg.x, -s.windowOrg.y);
    return cr;
}

PrintTarget* PrintTargetOf(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->printTarget() : nullptr;
}

void PrintFill(DeviceContext& dc, const RECT& rect, COLORREF color)
{
    // The context must have a print target here, as it is used unchecked; the same holds for the
    // other Print functions.
    cairo_t* cr = dc.printTarget()->begin(dc);
    if (!cr)
        return;
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Pens one logical unit wide or less are drawn one logical unit wide.
void StrokeWithPen(DeviceContext& dc, cairo_t* cr)
{
    // The minimum of 1 is needed because cairo strokes nothing at width 0.
    cairo_set_line_width(cr, std::max(1, dc.state().pen->width()));
    SetColor(cr, dc.penColor());
    cairo_stroke(cr);
}

} // namespace

void PrintLine(DeviceContext& dc, POINT from, POINT to)
{
    // Tested before begin, so this return has no saved state to restore.
    if (dc.state().pen->isNull())
        return;
    cairo_t* cr = dc.printTarget()->begin(dc);
    if (!cr)
        return;
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    StrokeWithPen(dc, cr);
    cairo_restore(cr);
}

void PrintRectangle(DeviceContext& dc, const RECT& rect)
{
    cairo_t* cr = dc.printTarget()->begin(dc);
    if (!cr)
        return;
    // The outline runs through the middle of the border units. For a rectangle from 0 to 10 the
    // path goes from 0.5 to 9.5, and a pen of width 1 then covers exactly 0 to 10, the same area
    // as the fill.
    const double w = rect.right - rect.left - 1, h = rect.bottom - rect.top - 1;
    // The fill comes first so that the outline lies on top of it.
    if (!dc.state().brush->isNull()) {
        cairo_rectangle(cr, rect.left, rect.top, w + 1, h + 1);
        SetColor(cr, dc.brushColor());
        cairo_fill(cr);
    }
    if (!dc.state().pen->isNull()) {
        cairo_rectangle(cr, rect.left + 0.5, rect.top + 0.5, w, h);
        StrokeWithPen(dc, cr);
    }
    cairo_restore(cr);
}

void PrintText(DeviceContext& dc, std::wstring_view text, const RECT& rect, UINT format)
{
    cairo_t* cr = dc.printTarget()->begin(dc);
    if (!cr)
        return;
    const Font& font = *dc.state().font;
    const int lineHeight = font.metrics().height;
    auto lines = LayoutText(font, text, format, rect.right - rect.left);
    const int total = lineHeight * static_cast<int>(lines.size());
    int y = rect.top;
    // Vertical alignment applies to single-line text only. With top 0, bottom 100 and a total of
    // 20, DT_VCENTER starts at 40 and DT_BOTTOM at 80.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            y = rect.bottom - total;
        else if (format & DT_VCENTER)
            y = rect.top + (rect.bottom - rect.top - total) / 2;
    }
    // This clip narrows the one set by begin and lasts until cairo_restore.
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        cairo_clip(cr);
    }
    const bool opaque = dc.state().bkMode == OPAQUE;
    for (const auto& line : lines) {
        int x = rect.left;
        if (format & DT_RIGHT)
            x = rect.right - line.width;
        else if (format & DT_CENTER)
            x = rect.left + (rect.right - rect.left - line.width) / 2;
        // The background covers just the line's own width, not the whole rectangle, and has to be
        // painted before the text.
        if (opaque && line.width > 0) {
            cairo_rectangle(cr, x, y, line.width, lineHeight);
            SetColor(cr, dc.state().bkColor);
            cairo_fill(cr);
        }
        SetColor(cr, dc.state().textColor);
        font.draw(cr, line.text, x, y, (format & DT_PREFIXONLY) ? -1 : line.underline);
        y += lineHeight;
    }
    cairo_restore(cr);
}

} // namespace morvel::gdi

HDC CreatePrinterDC(LPCWSTR outputFile)
{
    if (!outputFile || !*outputFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto dc = std::make_unique<gdi::DeviceContext>();
    dc->setPrintTarget(std::make_unique<gdi::PrintTarget>(outputFile));
    return gdi::RegisterDC(std::move(dc));
}

HDC morvel::CreateSendingPrinterDC(const std::wstring& tempFile, std::function<bool(const std::wstring& file)> send)
{
    // An empty sender is refused because PrintTarget would then act as a plain file target, whose
    // name startDoc may replace.
    if (tempFile.empty() || !send) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto dc = std::make_unique<gdi::DeviceContext>();
    dc->setPrintTarget(std::make_unique<gdi::PrintTarget>(tempFile, std::move(send)));
    return gdi::RegisterDC(std::move(dc));
}

int StartDocW(HDC hdc, const DOCINFOW* info)
{
    gdi::PrintTarget* target = gdi::PrintTargetOf(hdc);
    // A null info is accepted: the document then uses the target's own file name and has no title.
    return target ? target->startDoc(info ? info->lpszOutput : nullptr, info ? info->lpszDocName : nullptr) : SP_ERROR;
}

int StartPage(HDC hdc)
{
    gdi::PrintTarget* target = gdi::PrintTargetOf(hdc);
    return target ? target->startPage() : SP_ERROR;
}

int EndPage(HDC hdc)
{
    gdi::PrintTarget* target = gdi::PrintTargetOf(hdc);
    return target ? target->endPage() : SP_ERROR;
}

int EndDoc(HDC hdc)
{
    gdi::PrintTarget* target = gdi::PrintTargetOf(hdc);
    return target ? target->endDoc() : SP_ERROR;
}

int AbortDoc(HDC hdc)
{
    gdi::PrintTarget* target = gdi::PrintTargetOf(hdc);
    return target ? target->abortDoc() : SP_ERROR;
}
