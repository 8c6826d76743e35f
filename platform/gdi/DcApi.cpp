// Device contexts: creation, selection, state, attributes, coordinates and clipping.
#include "gdi/DeviceContext.h"
#include "gdi/PrintTarget.h"
#include "gdi/Printer.h"
#include "gdi/GdiFunctions.h"

#include <algorithm>

namespace gdi = morvel::gdi;

namespace {

// Stores a new value and hands back the old one, or `fail` for a bad handle.
template <typename T, typename Field>
T Exchange(HDC hdc, Field field, T value, T fail)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return fail;
    T previous = dc->state().*field;
    dc->state().*field = value;
    return previous;
}

// T comes from the failure value alone and Field from the member pointer, so one template serves
// colours, modes and flags alike. It takes no copy of the state and changes nothing.
template <typename T, typename Field>
T Read(HDC hdc, Field field, T fail)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    return dc ? dc->state().*field : fail;
}

// Swapped corners are accepted: (30, 5, 10, 20) becomes (10, 5, 30, 20), so widths and heights
// worked out later are not negative.
RECT Normalised(int left, int top, int right, int bottom)
{
    return { std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom) };
}

} // namespace

// The reference context is ignored; the new memory context starts with the default bitmap whatever
// was passed. The table owns it until DeleteDC takes it out.
HDC CreateCompatibleDC(HDC)
{
    return gdi::RegisterDC(std::make_unique<gdi::DeviceContext>());
}

BOOL DeleteDC(HDC hdc)
{
    // UnregisterDC returns the owning pointer, and that temporary destroys the context at the end
    // of this statement. Pointers obtained earlier from LookupDC must not be used afterwards.
    return gdi::UnregisterDC(hdc) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return nullptr;
    // A region is not kept as a selected object: it becomes the clip. The result is then setClip's
    // region kind cast to a handle, not a previous object to select back later.
    if (auto region = gdi::Lookup<gdi::Region>(object))
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(dc->setClip(region->get(), RGN_COPY)));
    return dc->select(object);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return nullptr;
    // The raw pointers go out as handles without adding a reference, so the caller gains no
    // ownership. For a window context the bitmap slot starts out null.
    const auto& s = dc->state();
    switch (type) {
    case OBJ_PEN: return s.pen.get();
    case OBJ_BRUSH: return s.brush.get();
    case OBJ_FONT: return s.font.get();
    case OBJ_BITMAP: return s.bitmap.get();
    default: return nullptr;
    }
}

// The result is the depth of the saved stack after the push, so the first save gives 1 and 0 is
// free to mean a bad handle.
int SaveDC(HDC hdc)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    return dc ? dc->save() : 0;
}

BOOL RestoreDC(HDC hdc, int savedDC)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    return dc && dc->restore(savedDC) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    // A printer context answers from the fixed page measures and never reaches the canvas values
    // below.
    if (dc && dc->printTarget()) {
        using gdi::PrintTarget;
        switch (index) {
        case TECHNOLOGY: return DT_RASPRINTER;
        case LOGPIXELSX:
        case LOGPIXELSY: return PrintTarget::kDpi;
        case HORZRES:
        case PHYSICALWIDTH: return PrintTarget::PageWidth();
        case VERTRES:
        case PHYSICALHEIGHT: return PrintTarget::PageHeight();
        // Points become millimetres through 72 points and 25.4 mm to the inch, and the cast drops
        // the fraction: 595 points would give 209.
        case HORZSIZE: return static_cast<int>(PrintTarget::kPageWidthPt * 25.4 / 72.0);
        case VERTSIZE: return static_cast<int>(PrintTarget::kPageHeightPt * 25.4 / 72.0);
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        default: return 0;
        }
    }
    // These answers are also given for an unknown handle, so a caller without a context still
    // learns the resolution and depth; only the sizes that need a canvas fall back to 0.
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return dc && dc->isMonochrome() ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case SIZEPALETTE: return 0;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case HORZRES: return dc ? dc->canvas().width : 0;
    case VERTRES: return dc ? dc->canvas().height : 0;
    // Integer form of 25.4 mm over 96 pixels to the inch: 1920 pixels give 508 mm. Multiplying
    // first keeps the precision that dividing first would lose.
    case HORZSIZE: return dc ? dc->canvas().width * 254 / 960 : 0;
    case VERTSIZE: return dc ? dc->canvas().height * 254 / 960 : 0;
    default: return 0;
    }
}

BOOL GdiFlush() { return TRUE; }

// Colours are stored unchecked. Failure is CLR_INVALID rather than 0, because 0 is black and a
// valid previous colour.
COLORREF SetBkColor(HDC hdc, COLORREF color) { return Exchange(hdc, &gdi::DcState::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC hdc) { return Read(hdc, &gdi::DcState::bkColor, CLR_INVALID); }
COLORREF SetTextColor(HDC hdc, COLORREF color) { return Exchange(hdc, &gdi::DcState::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC hdc) { return Read(hdc, &gdi::DcState::textColor, CLR_INVALID); }
COLORREF SetDCBrushColor(HDC hdc, COLORREF color) { return Exchange(hdc, &gdi::DcState::dcBrushColor, color, CLR_INVALID); }
COLORREF SetDCPenColor(HDC hdc, COLORREF color) { return Exchange(hdc, &gdi::DcState::dcPenColor, color, CLR_INVALID); }
int GetBkMode(HDC hdc) { return Read(hdc, &gdi::DcState::bkMode, 0); }
int GetROP2(HDC hdc) { return Read(hdc, &gdi::DcState::rop2, 0); }
int GetStretchBltMode(HDC hdc) { return Read(hdc, &gdi::DcState::stretchMode, 0); }
// TA_LEFT with TA_TOP is 0, so 0 cannot signal a bad handle here as it does for the modes.
UINT GetTextAlign(HDC hdc) { return Read(hdc, &gdi::DcState::textAlign, GDI_ERROR); }
int GetMapMode(HDC hdc) { return Read(hdc, &gdi::DcState::mapMode, 0); }

int SetBkMode(HDC hdc, int mode)
{
    // Rejecting the mode before Exchange leaves the stored one untouched. Neither valid mode is 0,
    // so the caller can tell failure from a previous value.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Exchange(hdc, &gdi::DcState::bkMode, mode, 0);
}

int SetROP2(HDC hdc, int mode)
{
    // The raster operation codes are consecutive, so checking both ends covers them all.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return Exchange(hdc, &gdi::DcState::rop2, mode, 0);
}

int SetStretchBltMode(HDC hdc, int mode)
{
    // HALFTONE is the last valid mode, and the one StretchDIBits tests for to choose smooth
    // filtering.
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return Exchange(hdc, &gdi::DcState::stretchMode, mode, 0);
}

int SetPolyFillMode(HDC hdc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return Exchange(hdc, &gdi::DcState::polyFillMode, mode, 0);
}

int GetPolyFillMode(HDC hdc) { return Read(hdc, &gdi::DcState::polyFillMode, 0); }

UINT SetTextAlign(HDC hdc, UINT align) { return Exchange(hdc, &gdi::DcState::textAlign, align, GDI_ERROR); }

namespace {

// Shared by the setters and the offset calls: with `offset` the value is added to the stored
// point, otherwise it replaces it.
BOOL SetPoint(HDC hdc, POINT gdi::DcState::*field, POINT value, LPPOINT previous, bool offset = false)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    POINT& slot = dc->state().*field;
    // `slot` refers into the live state, so the old point must be copied out before the assignment
    // below.
    if (previous)
        *previous = slot;
    // With `offset`, an origin of (10, 20) moved by (5, -5) becomes (15, 15).
    slot = offset ? POINT { slot.x + value.x, slot.y + value.y } : value;
    // Drops the cached canvas clip, so the next canvasClip call builds it afresh.
    dc->clipChanged();
    return TRUE;
}

// A null `out` is a failure here, whereas SetPoint accepts a null `previous`.
BOOL GetPoint(HDC hdc, POINT gdi::DcState::*field, LPPOINT out)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !out)
        return FALSE;
    *out = dc->state().*field;
    return TRUE;
}

BOOL GetExtent(HDC hdc, SIZE gdi::DcState::*field, LPSIZE out)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !out)
        return FALSE;
    *out = dc->state().*field;
    return TRUE;
}

} // namespace

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) { return SetPoint(hdc, &gdi::DcState::brushOrg, { x, y }, previous); }
BOOL GetBrushOrgEx(HDC hdc, LPPOINT origin) { return GetPoint(hdc, &gdi::DcState::brushOrg, origin); }
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) { return SetPoint(hdc, &gdi::DcState::windowOrg, { x, y }, previous); }
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) { return GetPoint(hdc, &gdi::DcState::windowOrg, origin); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) { return SetPoint(hdc, &gdi::DcState::viewportOrg, { x, y }, previous); }
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) { return GetPoint(hdc, &gdi::DcState::viewportOrg, origin); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) { return SetPoint(hdc, &gdi::DcState::viewportOrg, { dx, dy }, previous, true); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) { return SetPoint(hdc, &gdi::DcState::windowOrg, { dx, dy }, previous, true); }
BOOL GetWindowExtEx(HDC hdc, LPSIZE extent) { return GetExtent(hdc, &gdi::DcState::windowExt, extent); }
BOOL GetViewportExtEx(HDC hdc, LPSIZE extent) { return GetExtent(hdc, &gdi::DcState::viewportExt, extent); }

int SetMapMode(HDC hdc, int mode)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int previous = dc->state().mapMode;
    // This goes through the context instead of Exchange because a change of mode may also reset or
    // rebalance the extents.
    dc->setMapMode(mode);
    return previous;
}

// Extents only change in the two scalable modes, as GDI ignores them elsewhere.
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE previous)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    // The old extent is reported, and the call succeeds, even in a mode where the new one is then
    // ignored.
    if (previous)
        *previous = dc->state().windowExt;
    int mode = dc->state().mapMode;
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC)
        dc->setWindowExt({ x, y });
    return TRUE;
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE previous)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    // This must be read before the change. In MM_ISOTROPIC the stored extent may end up smaller
    // than the one asked for, so a later call can report other numbers than x and y.
    if (previous)
        *previous = dc->state().viewportExt;
    int mode = dc->state().mapMode;
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC)
        dc->setViewportExt({ x, y });
    return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !points)
        return FALSE;
    // Points are converted in place; a count of zero or less changes nothing and still succeeds.
    for (int i = 0; i < count; ++i)
        points[i] = dc->toDevice(points[i]);
    return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !points)
        return FALSE;
    // Undoes LPtoDP only up to rounding: with a window extent of 3 and a viewport extent of 1,
    // logical 1 maps to device 0 and comes back as 0.
    for (int i = 0; i < count; ++i)
        points[i] = dc->toLogical(points[i]);
    return TRUE;
}

// With RGN_COPY a null region removes the clip altogether, which is not the same as an empty
// region, where nothing can be drawn.
int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

// Clip regions are given in device coordinates.
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return ERROR;
    auto rgn = gdi::Lookup<gdi::Region>(region);
    // A handle that is not a region is an error, but a null handle goes on to setClip, which
    // decides by mode what it means.
    if (!rgn && region)
        return ERROR;
    return dc->setClip(rgn ? rgn->get() : nullptr, mode);
}

namespace {

int ClipWithRect(HDC hdc, int left, int top, int right, int bottom, int mode)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return ERROR;
    // The clip is stored in device coordinates, so the rectangle is mapped now and later mapping
    // changes do not move it. toDevice orders the corners again, as a negative extent can flip
    // them.
    RECT r = dc->toDevice(Normalised(left, top, right, bottom));
    cairo_rectangle_int_t rect { r.left, r.top, r.right - r.left, r.bottom - r.top };
    gdi::RegionPtr region(cairo_region_create_rectangle(&rect));
    return dc->setClip(region.get(), mode);
}

} // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ClipWithRect(hdc, left, top, right, bottom, RGN_AND);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    // With no clip set, setClip first makes one covering the whole canvas, so there is something
    // to subtract from.
    return ClipWithRect(hdc, left, top, right, bottom, RGN_DIFF);
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return ERROR;
    if (auto& clip = dc->state().clip) {
        // Saved states may share the clip region, so a copy is moved and then set. The offsets are
        // added to device coordinates without passing through the mapping.
        gdi::RegionPtr moved = gdi::CopyRegion(clip.get());
        cairo_region_translate(moved.get(), dx, dy);
        return dc->setClip(moved.get(), RGN_COPY);
    }
    // Without a clip there is nothing to move; the null box asks only for the kind of the
    // effective region.
    return dc->clipBox(nullptr);
}

int GetClipBox(HDC hdc, LPRECT rect)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    return dc ? dc->clipBox(rect) : ERROR;
}

int GetClipRgn(HDC hdc, HRGN region)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    auto rgn = gdi::Lookup<gdi::Region>(region);
    if (!dc || !rgn)
        return -1;
    // The results differ on purpose: -1 for a bad handle, 0 for no clip with the caller's region
    // left alone, 1 when the region was filled.
    if (!dc->state().clip)
        return 0;
    rgn->assign(dc->state().clip.get());
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    POINT d = dc->toDevice(POINT { x, y });
    // canvasClip is in canvas coordinates, so the origin is added after the mapping: with origin
    // (100, 50), device point (5, 5) is tested as (105, 55).
    POINT o = dc->canvasOrigin();
    return cairo_region_contains_point(dc->canvasClip(), d.x + o.x, d.y + o.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    RECT d = dc->toDevice(*rect);
    POINT o = dc->canvasOrigin();
    cairo_rectangle_int_t r { d.left + o.x, d.top + o.y, d.right - d.left, d.bottom - d.top };
    // A partial overlap counts as visible; only a rectangle wholly outside the clip gives FALSE.
    return cairo_region_contains_rectangle(dc->canvasClip(), &r) != CAIRO_REGION_OVERLAP_OUT ? TRUE : FALSE;
}
