/*
 * Turns a face, weight and height into a pango font description once, at construction, and lays
 * out and draws text with it on each call. DrawTextW converts the text to UTF-8, measures it, and
 * then either reports the size through the rectangle or places the text and paints it into the
 * device's render target. Both stages that resolve fonts run under the shared font lock.
 */
#include "d3d9/Font.h"

#include "core/FontLock.h"
#include "core/Utf.h"
#include "d3d9/CairoTarget.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <mutex>

namespace morvel::d3d9 {

namespace {

constexpr int kDefaultHeight = 12;

// A positive height is the cell height (ascent plus descent), a negative one the em height, as for
// GDI fonts; pango sizes fonts by the em, so a cell height is converted through the face's metrics.
double EmSizeFor(PangoFontDescription* description, int height)
{
    if (height < 0)
        return -height;
    if (height == 0)
        return kDefaultHeight;
    // Taken here because the constructor calls in without holding it; it is released on return.
    std::lock_guard lock(FontLock());
    // The default map belongs to pango and is not unreferenced, unlike the context and metrics
    // created from it.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    // A trial em equal to the wanted cell height, used only for measuring; the constructor
    // overwrites it with the result.
    pango_font_description_set_absolute_size(description, height * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
    double cell = double(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    g_object_unref(context);
    // Scales the trial em by wanted over measured cell height. For height 20 with a measured cell
    // of 25 pixels (25600 pango units), 20 * 20 * 1024 / 25600 gives an em of 16. A face without
    // usable metrics takes the height as its em.
    return cell > 0 ? height * height * PANGO_SCALE / cell : height;
}

} // namespace

Font::Font(IDirect3DDevice9* device, int height, UINT weight, BOOL italic, const wchar_t* face)
    : m_device(device)
    , m_description(pango_font_description_new())
{
    m_device->AddRef();
    if (face && *face)
        pango_font_description_set_family(m_description, WideToUtf8(face).c_str());
    // Weight 0 asks for the default and becomes 400, normal weight; GDI and pango number weights
    // alike.
    pango_font_description_set_weight(m_description, PangoWeight(weight ? weight : 400));
    pango_font_description_set_style(m_description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Has to come after family, weight and style, since EmSizeFor measures the face they select.
    // An absolute size is in device units, so the screen's DPI does not alter it.
    pango_font_description_set_absolute_size(m_description, EmSizeFor(m_description, height) * PANGO_SCALE);
}

Font::~Font()
{
    pango_font_description_free(m_description);
    m_device->Release();
}

INT Font::DrawTextW(ID3DXSprite*, LPCWSTR text, INT count, RECT* rect, DWORD format, D3DCOLOR color)
{
    if (!text || !rect)
        return 0;
    // A negative count means the text ends at its null; otherwise exactly `count` characters are
    // read.
    std::wstring_view view = count < 0 ? std::wstring_view(text) : std::wstring_view(text, size_t(count));
    std::string utf8 = WideToUtf8(view);

    CairoTarget target(m_device);
    cairo_t* cr = target.context();
    if (!cr)
        return 0;
    // Laying out and showing the text both resolve fonts.
    std::lock_guard lock(FontLock());
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, m_description);
    pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
    int width = rect->right - rect->left, height = rect->bottom - rect->top;
    if ((format & kWordBreak) && !(format & kSingleLine)) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    // Aligns lines against each other inside the layout; where the block itself goes is settled
    // further down.
    pango_layout_set_alignment(layout,
        format & kCenter ? PANGO_ALIGN_CENTER : format & kRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);

    // Measuring only: left and top stay, and nothing is painted. Text of 50 x 16 at (10, 20) gives
    // right 60 and bottom 36.
    if (format & kCalculateRect) {
        rect->right = rect->left + textWidth;
        rect->bottom = rect->top + textHeight;
        g_object_unref(layout);
        return textHeight;
    }

    double x = rect->left, y = rect->top;
    // A layout wrapped to the rectangle's width places its own lines. One without a width is only
    // as wide as its text, so the block is shifted here: 40 pixels centred in 100 start 30 further
    // right.
    if (!(format & kWordBreak)) {
        if (format & kCenter)
            x += (width - textWidth) / 2;
        else if (format & kRight)
            x += width - textWidth;
    }
    if (format & kVerticalCenter)
        y += (height - textHeight) / 2;
    else if (format & kBottom)
        y += height - textHeight;

    if (!(format & kNoClip)) {
        cairo_rectangle(cr, rect->left, rect->top, width, height);
        cairo_clip(cr);
    }
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The layout was already shaped for measuring and would keep those results; this makes it pick
    // up the new font options.
    pango_layout_context_changed(layout);
    target.setColor(color);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return textHeight;
}

} // namespace morvel::d3d9

HRESULT D3DXCreateFontW(IDirect3DDevice9* device, INT height, UINT, UINT weight, UINT, BOOL italic, DWORD, DWORD,
    DWORD, DWORD, LPCWSTR faceName, ID3DXFont** font)
{
    if (!device || !font)
        return D3DERR_INVALIDCALL;
    *font = new morvel::d3d9::Font(device, height, weight, italic, faceName);
    return D3D_OK;
}
