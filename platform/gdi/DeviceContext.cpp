/*
 * Keeps the drawing state behind each HDC, maps coordinates, works out the effective clip and owns
 * the table from handles to contexts. Callers get a context from LookupDC and change its DcState;
 * drawing then asks for the canvas, its origin and canvasClip. The user's clip stays in device
 * coordinates, while canvasClip combines it with the target and caches the result for memory
 * contexts, so changing the clip or bitmap must clear m_clipValid. Saved states share objects and
 * clip regions through shared pointers, so regions are replaced rather than edited. The table's
 * mutex guards the map, not the contexts it hands out.
 */
#include "gdi/DeviceContext.h"
#include "gdi/PrintTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace morvel::gdi {

namespace {

// New memory contexts share this one stock bitmap rather than each getting their own.
std::shared_ptr<Bitmap> DefaultBitmap()
{
    return Lookup<Bitmap>(StockObject(-1));
}

// a * b / c rounded half away from zero, as GDI's coordinate transform rounds.
LONG MulDivRound(LONG a, LONG b, LONG c)
{
    if (c == 0)
        return 0;
    // The product is taken in 64 bits, since two large coordinates would overflow 32.
    long long n = static_cast<long long>(a) * b;
    // Adding half the divisor before dividing rounds to nearest, and working on magnitudes makes
    // halves go away from zero. For -7 * 1 / 2 this is (14 + 2) / 4 = 4, and the sign is put back
    // to give -4.
    long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<LONG>((n < 0) != (c < 0) ? -q : q);
}

void InitialObjects(DcState& state)
{
    state.pen = Lookup<Pen>(StockObject(BLACK_PEN));
    state.brush = Lookup<Brush>(StockObject(WHITE_BRUSH));
    state.font = Lookup<Font>(StockObject(SYSTEM_FONT));
}

} // namespace

// Null yields an empty region, which clips everything away. Callers for whom null means no clip
// must test for it first, as OffsetClipRgn does.
RegionPtr CopyRegion(const cairo_region_t* region)
{
    return RegionPtr(region ? cairo_region_copy(region) : cairo_region_create());
}

DeviceContext::DeviceContext()
{
    InitialObjects(m_state);
    // canvas, canvasClip and isMonochrome read the bitmap without a null check when there is no
    // surface, so a memory context must have one from the start.
    m_state.bitmap = DefaultBitmap();
}

// The bitmap slot stays null here, so code has to check for a surface before it touches the
// bitmap.
DeviceContext::DeviceContext(std::unique_ptr<WindowSurface> surface) : m_surface(std::move(surface))
{
    InitialObjects(m_state);
}

// Defined here because the header only declares PrintTarget, and the unique_ptr needs the complete
// type to delete it.
DeviceContext::~DeviceContext() = default;

void DeviceContext::setPrintTarget(std::unique_ptr<PrintTarget> target)
{
    m_print = std::move(target);
}

HGDIOBJ DeviceContext::select(HGDIOBJ handle)
{
    auto object = LookupObject(handle);
    if (!object)
        return nullptr;
    // The old handle is read before the slot is overwritten. It carries no ownership: the
    // context's own reference to that object ends with the assignment.
    auto swap = [&](auto& slot, auto next) -> HGDIOBJ {
        HGDIOBJ previous = slot.get();
        slot = std::move(next);
        return previous;
    };
    // The kind decides which static cast is valid, so a new kind needs its own case here.
    switch (object->kind()) {
    case ObjectKind::Pen:
        return swap(m_state.pen, std::static_pointer_cast<Pen>(object));
    case ObjectKind::Brush:
        return swap(m_state.brush, std::static_pointer_cast<Brush>(object));
    case ObjectKind::Font:
        return swap(m_state.font, std::static_pointer_cast<Font>(object));
    case ObjectKind::Bitmap:
        // A window context draws into its surface, so it has no use for a bitmap and refuses it.
        if (!isMemory())
            return nullptr;
        // The bitmap's size bounds the canvas clip, so the cached one no longer fits.
        m_clipValid = false;
        return swap(m_state.bitmap, std::static_pointer_cast<Bitmap>(object));
    case ObjectKind::Region:
        break;
    }
    return nullptr;
}

int DeviceContext::save()
{
    // The copy shares the selected objects and the clip region, which also keeps them alive while
    // the state is saved.
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::restore(int level)
{
    // Negative levels count back from the latest save; positive ones name a saved level.
    int count = static_cast<int>(m_saved.size());
    // With three saved states, -1 means level 3 and -3 means level 1, while 2 stays 2. Level 0
    // fails the range check.
    int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count)
        return false;
    m_state = m_saved[target - 1];
    // The restored level goes too, along with later ones: restoring level 2 of 3 leaves one. The
    // state must be copied out before this.
    m_saved.resize(target - 1);
    m_clipValid = false;
    return true;
}

POINT DeviceContext::toDevice(POINT p) const
{
    const auto& s = m_state;
    // MM_TEXT only shifts, so it skips the rounding: with window origin 100 and viewport origin
    // 10, logical 130 becomes 40.
    if (s.mapMode == MM_TEXT)
        return { p.x - s.windowOrg.x + s.viewportOrg.x, p.y - s.windowOrg.y + s.viewportOrg.y };
    // Window extent 1000 and viewport extent 96 with both origins 0 take logical 250 to 24.
    // Extents of opposite sign flip the axis.
    return { s.viewportOrg.x + MulDivRound(p.x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx),
        s.viewportOrg.y + MulDivRound(p.y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) };
}

POINT DeviceContext::toLogical(POINT p) const
{
    const auto& s = m_state;
    if (s.mapMode == MM_TEXT)
        return { p.x - s.viewportOrg.x + s.windowOrg.x, p.y - s.viewportOrg.y + s.windowOrg.y };
    // The same formula with window and viewport exchanged, so device 24 in that example gives 250
    // again.
    return { s.windowOrg.x + MulDivRound(p.x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx),
        s.windowOrg.y + MulDivRound(p.y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) };
}

RECT DeviceContext::toDevice(const RECT& r) const
{
    POINT a = toDevice(POINT { r.left, r.top });
    POINT b = toDevice(POINT { r.right, r.bottom });
    // A flipped axis swaps the mapped corners, so they are put in order again.
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

double DeviceContext::scaleX() const
{
    const auto& s = m_state;
    // The factor keeps its sign, so it is negative on a flipped axis.
    return s.mapMode == MM_TEXT || s.windowExt.cx == 0 ? 1.0 : double(s.viewportExt.cx) / s.windowExt.cx;
}

double DeviceContext::scaleY() const
{
    const auto& s = m_state;
    return s.mapMode == MM_TEXT || s.windowExt.cy == 0 ? 1.0 : double(s.viewportExt.cy) / s.windowExt.cy;
}

// Only the scale is compared; the origins may still shift points, so true does not mean that
// logical and device coordinates are equal.
bool DeviceContext::isIdentityMapping() const { return scaleX() == 1.0 && scaleY() == 1.0; }

void DeviceContext::setMapMode(int mode)
{
    m_state.mapMode = mode;
    // MM_TEXT goes back to one unit per pixel. The other modes start from the extents already
    // stored, which MM_ISOTROPIC then evens out.
    if (mode == MM_TEXT) {
        m_state.windowExt = { 1, 1 };
        m_state.viewportExt = { 1, 1 };
    }
    updateIsotropic();
}

void DeviceContext::setWindowExt(SIZE ext)
{
    // A zero extent would leave the mapping without a usable scale, so the old extent stays.
    if (ext.cx == 0 || ext.cy == 0)
        return;
    m_state.windowExt = ext;
    updateIsotropic();
}

void DeviceContext::setViewportExt(SIZE ext)
{
    if (ext.cx == 0 || ext.cy == 0)
        return;
    m_state.viewportExt = ext;
    updateIsotropic();
}

// In MM_ISOTROPIC one logical unit is as wide as it is high: the larger viewport extent shrinks.
void DeviceContext::updateIsotropic()
{
    auto& s = m_state;
    if (s.mapMode != MM_ISOTROPIC || s.windowExt.cx == 0 || s.windowExt.cy == 0)
        return;
    // Sizes are compared without sign, as the sign only gives the axis direction and is put back
    // afterwards. Window 100 x 100 with viewport 200 x -300 gives scales 2 and 3, so the viewport
    // becomes 200 x -200.
    double sx = std::abs(double(s.viewportExt.cx) / s.windowExt.cx);
    double sy = std::abs(double(s.viewportExt.cy) / s.windowExt.cy);
    if (sx < sy) {
        LONG cy = static_cast<LONG>(std::lround(std::abs(s.windowExt.cy) * sx));
        s.viewportExt.cy = s.viewportExt.cy < 0 ? -cy : cy;
    } else if (sy < sx) {
        LONG cx = static_cast<LONG>(std::lround(std::abs(s.windowExt.cx) * sy));
        s.viewportExt.cx = s.viewportExt.cx < 0 ? -cx : cx;
    }
}

int DeviceContext::setClip(const cairo_region_t* region, int mode)
{
    auto& clip = m_state.clip;
    if (!clip && (mode == RGN_XOR || mode == RGN_DIFF)) {
        // Without a clip region everything the target holds is drawable.
        Canvas c = canvas();
        POINT o = canvasOrigin();
        // The canvas in device coordinates: with origin (30, 40) it starts at (-30, -40).
        cairo_rectangle_int_t all { -o.x, -o.y, c.width, c.height };
        clip.reset(cairo_region_create_rectangle(&all), cairo_region_destroy);
    }
    // With no clip yet, RGN_AND and RGN_OR simply take the given region as the clip, and a null
    // region leaves it unset.
    if (mode == RGN_COPY || !clip) {
        if (!region) {
            clip.reset();
        } else if (mode == RGN_COPY || mode == RGN_AND || mode == RGN_OR) {
            clip.reset(cairo_region_copy(region), cairo_region_destroy);
        } else {
            return ERROR;
        }
    } else {
        if (!region)
            return ERROR;
        // Copy on write: saved states may share the region.
        std::shared_ptr<cairo_region_t> next(cairo_region_copy(clip.get()), cairo_region_destroy);
        switch (mode) {
        case RGN_AND: cairo_region_intersect(next.get(), region); break;
        case RGN_OR: cairo_region_union(next.get(), region); break;
        case RGN_XOR: cairo_region_xor(next.get(), region); break;
        case RGN_DIFF: cairo_region_subtract(next.get(), region); break;
        default: return ERROR;
        }
        // Assigned only once the operation has succeeded, so an unknown mode leaves the clip as it
        // was.
        clip = std::move(next);
    }
    // The cache must be cleared before canvasClip is called, because the result describes the
    // effective clip: a region wholly outside the target reports NULLREGION.
    m_clipValid = false;
    const cairo_region_t* effective = canvasClip();
    int n = cairo_region_num_rectangles(effective);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int DeviceContext::clipBox(RECT* box)
{
    const cairo_region_t* clip = canvasClip();
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(clip, &extents);
    POINT origin = canvasOrigin();
    // Canvas coordinates go back to device by subtracting the origin, then to logical. Both
    // corners are mapped, since a device width is not a logical width under scaling.
    POINT a = toLogical(POINT { extents.x - origin.x, extents.y - origin.y });
    POINT b = toLogical(POINT { extents.x + extents.width - origin.x, extents.y + extents.height - origin.y });
    if (box)
        *box = { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
    int n = cairo_region_num_rectangles(clip);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Canvas DeviceContext::canvas() const
{
    if (m_surface)
        return m_surface->canvas();
    auto& bitmap = m_state.bitmap;
    // Bitmap rows follow each other without padding, so the stride equals the width. The pixels
    // still belong to the bitmap.
    return { bitmap->pixels(), bitmap->width(), bitmap->height(), bitmap->width() };
}

POINT DeviceContext::canvasOrigin() const
{
    return m_surface ? m_surface->origin() : POINT { 0, 0 };
}

// The returned region belongs to the context and lasts only until the next rebuild, so callers
// must not keep or free it.
const cairo_region_t* DeviceContext::canvasClip()
{
    if (m_clipValid && m_canvasClip)
        return m_canvasClip.get();
    POINT origin = canvasOrigin();
    RegionPtr region;
    if (m_surface) {
        region.reset(m_surface->visibleRegion());
    } else {
        cairo_rectangle_int_t all { 0, 0, m_state.bitmap->width(), m_state.bitmap->height() };
        region.reset(cairo_region_create_rectangle(&all));
    }
    // The target's region and the user's clip are both in device coordinates, so they are combined
    // before the shift to canvas coordinates.
    if (m_state.clip)
        cairo_region_intersect(region.get(), m_state.clip.get());
    cairo_region_translate(region.get(), origin.x, origin.y);
    Canvas c = canvas();
    cairo_rectangle_int_t bounds { 0, 0, c.width, c.height };
    // Cuts off what lies beyond the pixel store, such as the part of a window past its edge;
    // drawing relies on the clip staying inside the canvas.
    cairo_region_intersect_rectangle(region.get(), &bounds);
    m_canvasClip = std::move(region);
    m_clipValid = !m_surface; // a window's visible region may change between operations
    return m_canvasClip.get();
}

void DeviceContext::damageLocked(const RECT& canvasRect)
{
    if (m_surface && canvasRect.right > canvasRect.left && canvasRect.bottom > canvasRect.top)
        m_surface->damageLocked(canvasRect);
}

COLORREF DeviceContext::penColor() const
{
    // The stock DC_PEN is recognised by identity, and its colour comes from SetDCPenColor instead
    // of the pen. brushColor does the same for DC_BRUSH.
    return m_state.pen.get() == LookupObject(StockObject(DC_PEN)).get() ? m_state.dcPenColor : m_state.pen->color();
}

COLORREF DeviceContext::brushColor() const
{
    return m_state.brush.get() == LookupObject(StockObject(DC_BRUSH)).get() ? m_state.dcBrushColor : m_state.brush->color();
}

namespace {

struct DcTable {
    std::mutex mutex;
    std::unordered_map<HDC, std::unique_ptr<DeviceContext>> contexts;
};

// Never deleted, so the table still works while other static objects are destroyed at exit.
DcTable& Contexts()
{
    static DcTable* table = new DcTable;
    return *table;
}

} // namespace

HDC RegisterDC(std::unique_ptr<DeviceContext> dc)
{
    // The handle is the context's address, so it has to be read before the pointer is moved into
    // the table.
    HDC handle = reinterpret_cast<HDC>(dc.get());
    auto& table = Contexts();
    std::lock_guard lock(table.mutex);
    table.contexts.emplace(handle, std::move(dc));
    return handle;
}

// The lock ends on return and the pointer is only borrowed, so the caller must make sure the
// context is not unregistered while in use.
DeviceContext* LookupDC(HDC hdc)
{
    if (!hdc)
        return nullptr;
    auto& table = Contexts();
    std::lock_guard lock(table.mutex);
    auto it = table.contexts.find(hdc);
    return it == table.contexts.end() ? nullptr : it->second.get();
}

std::unique_ptr<DeviceContext> UnregisterDC(HDC hdc)
{
    auto& table = Contexts();
    std::lock_guard lock(table.mutex);
    auto it = table.contexts.find(hdc);
    if (it == table.contexts.end())
        return nullptr;
    // Moving the context out before erasing lets its destructor run in the caller, after the table
    // lock is released.
    auto dc = std::move(it->second);
    table.contexts.erase(it);
    return dc;
}

} // namespace morvel::gdi
