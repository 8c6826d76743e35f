// The pages of a printer context (gdi/Printer.h) and the vector forms of the drawing calls
// that the drawing functions take when their context prints.
#pragma once

#include "gdi/GdiTypes.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

namespace morvel::gdi {

class DeviceContext;

class PrintTarget {
public:
    static constexpr int kDpi = 600;
    // A4 in points.
    static constexpr double kPageWidthPt = 595.276;
    static constexpr double kPageHeightPt = 841.89;

    using Sender = std::function<bool(const std::wstring& file)>;

    explicit PrintTarget(std::wstring outputFile) : m_output(std::move(outputFile)) { }
    // Pages go to a temporary file that `send` takes over at a successful end of the document;
    // otherwise the file is removed.
    PrintTarget(std::wstring tempFile, Sender send) : m_output(std::move(tempFile)), m_send(std::move(send)) { }
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    static int PageWidth() { return static_cast<int>(kPageWidthPt * kDpi / 72.0); }
    static int PageHeight() { return static_cast<int>(kPageHeightPt * kDpi / 72.0); }

    int startDoc(LPCWSTR output, LPCWSTR title);
    int startPage();
    int endPage();
    int endDoc();
    int abortDoc();
    bool inPage() const { return m_inPage; }

    // A cairo context whose user space is `dc`'s logical coordinates, clipped to its clip
    // region; null outside a page. End each use with cairo_restore.
    cairo_t* begin(const DeviceContext& dc);

private:
    std::wstring m_output;
    Sender m_send;
    cairo_surface_t* m_surface { nullptr };
    cairo_t* m_cairo { nullptr };
    bool m_inPage { false };
    int m_pages { 0 };
};

PrintTarget* PrintTargetOf(HDC hdc);

// The vector forms of the drawing calls, used when the context prints; logical coordinates.
void PrintFill(DeviceContext& dc, const RECT& rect, COLORREF color);
void PrintLine(DeviceContext& dc, POINT from, POINT to);
void PrintRectangle(DeviceContext& dc, const RECT& rect);
void PrintText(DeviceContext& dc, std::wstring_view text, const RECT& rect, UINT format);

} // namespace morvel::gdi
