// A device context: the drawing state GDI keeps per HDC (selected objects, colours, modes,
// mapping, clipping) over a target of pixels: a selected bitmap, or a window's part of its
// top-level backing store.
#pragma once

#include "gdi/Bitmap.h"
#include "gdi/Brush.h"
#include "gdi/Font.h"
#include "gdi/GdiTypes.h"
#include "gdi/Pen.h"
#include "gdi/Region.h"

#include <cairo.h>

#include <memory>
#include <mutex>
#include <vector>

namespace morvel::gdi {

class PrintTarget;

// Pixels a context draws into: ARGB32 words, stride in words.
struct Canvas {
    uint32_t* pixels { nullptr };
    int width { 0 };
    int height { 0 };
    int stride { 0 };
    uint32_t* row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
};

// Where a window context's pixels live; implemented by the window side of gdi.
// refresh() looks the window up once per operation, before its pixels are locked; the other
// calls answer from what it found.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;
    virtual void refresh() = 0;
    virtual Canvas canvas() const = 0;        // the whole store, under mutex()
    virtual std::mutex* mutex() const = 0;    // held while drawing
    virtual POINT origin() const = 0;         // device (0,0) in store coordinates
    virtual cairo_region_t* visibleRegion() const = 0; // device coordinates, owned by the caller
    virtual void damageLocked(const RECT& storeRect) = 0;
    virtual HWND window() const = 0;
};

struct RegionDeleter {
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
using RegionPtr = std::unique_ptr<cairo_region_t, RegionDeleter>;
RegionPtr CopyRegion(const cairo_region_t* region);

struct DcState {
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap;
    COLORREF bkColor { 0xFFFFFF };
    COLORREF textColor { 0x000000 };
    COLORREF dcBrushColor { 0xFFFFFF };
    COLORREF dcPenColor { 0x000000 };
    int bkMode { OPAQUE };
    int rop2 { R2_COPYPEN };
    int stretchMode { BLACKONWHITE };
    int polyFillMode { 1 }; // ALTERNATE
    UINT textAlign { TA_LEFT | TA_TOP };
    int mapMode { MM_TEXT };
    POINT brushOrg { 0, 0 };
    POINT windowOrg { 0, 0 };
    SIZE windowExt { 1, 1 };
    POINT viewportOrg { 0, 0 };
    SIZE viewportExt { 1, 1 };
    POINT current { 0, 0 };
    std::shared_ptr<cairo_region_t> clip; // device coordinates; null: no clip region
};

class DeviceContext {
public:
    // A memory context with the default 1 x 1 monochrome bitmap selected.
    DeviceContext();
    explicit DeviceContext(std::unique_ptr<WindowSurface> surface);
    ~DeviceContext();

    bool isMemory() const { return !m_surface; }
    // A printer context's pages (gdi/Printer.h); null for the others.
    PrintTarget* printTarget() const { return m_print.get(); }
    void setPrintTarget(std::unique_ptr<PrintTarget> target);
    bool isMonochrome() const { return !m_surface && m_state.bitmap->isMonochrome(); }
    WindowSurface* surface() const { return m_surface.get(); }
    DcState& state() { return m_state; }
    const DcState& state() const { return m_state; }

    HGDIOBJ select(HGDIOBJ handle); // the previously selected object, or null
    int save();
    bool restore(int level);

    // Logical <-> device coordinates.
    POINT toDevice(POINT logical) const;
    POINT toLogical(POINT device) const;
    RECT toDevice(const RECT& logical) const; // normalised
    double scaleX() const;
    double scaleY() const;
    bool isIdentityMapping() const;
    void setMapMode(int mode);
    void setWindowExt(SIZE ext);
    void setViewportExt(SIZE ext);

    // Clipping: the user's clip region (device coordinates), combined with what the target shows.
    int setClip(const cairo_region_t* region, int mode);
    void clipChanged() { m_clipValid = false; }
    // Clip box in logical coordinates and its kind.
    int clipBox(RECT* box);

    // Target access for one drawing operation; see DrawScope.
    void refresh()
    {
        if (m_surface)
            m_surface->refresh();
    }
    Canvas canvas() const;
    POINT canvasOrigin() const;
    const cairo_region_t* canvasClip(); // in canvas coordinates
    std::mutex* mutex() const { return m_surface ? m_surface->mutex() : nullptr; }
    void damageLocked(const RECT& canvasRect);

    COLORREF penColor() const;
    COLORREF brushColor() const;

private:
    void updateIsotropic();

    std::unique_ptr<WindowSurface> m_surface;
    std::unique_ptr<PrintTarget> m_print;
    DcState m_state;
    std::vector<DcState> m_saved;
    RegionPtr m_canvasClip;
    bool m_clipValid { false };
};

// HDC <-> context; handles of deleted contexts look up as null.
HDC RegisterDC(std::unique_ptr<DeviceContext> dc);
DeviceContext* LookupDC(HDC hdc);
std::unique_ptr<DeviceContext> UnregisterDC(HDC hdc);

// Stock objects, created once.
HGDIOBJ StockObject(int index);

} // namespace morvel::gdi
