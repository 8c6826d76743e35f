/*
 * Draws into a cairo image surface and turns the result into BMP, PNG or JPEG bytes held in
 * memory. Pixels are reached by two routes, the cairo context and the raw surface memory, so code
 * that touches the memory flushes cairo first and marks the surface dirty after writing. PixelAt
 * feeds both the BMP and the JPEG writer, BmpFile puts a file header before what Dib returns, and
 * PngFile hands the surface to cairo itself.
 */
#include "Canvas.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace skingen {

namespace {

// Low byte first, as BMP fields need: 2835 (0x0B13) is written as 13 0B.
void Put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, unsigned value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

gboolean AppendPixbufBytes(const gchar* data, gsize length, GError**, gpointer closure)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return TRUE;
}

} // namespace

void SetSource(cairo_t* cr, Rgb colour, double alpha)
{
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
}

// Adds a path without painting it. The arcs run clockwise from the top right, and cairo_arc joins
// each to the one before, which makes the straight sides.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Keeps opposite corners from overlapping: a 10 x 4 box with radius 6 gets radius 2.
    radius = std::min({ radius, w / 2, h / 2 });
    // Without this, a leftover current point would be joined to the first arc by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

Canvas::Canvas(int width, int height, bool withAlpha)
    : m_Width(width)
    , m_Height(height)
    , m_Surface(cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height))
    , m_Cr(cairo_create(m_Surface))
{
    if (cairo_surface_status(m_Surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a drawing surface");
    if (withAlpha) {
        cairo_set_operator(m_Cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(m_Cr);
        cairo_set_operator(m_Cr, CAIRO_OPERATOR_OVER);
    }
}

Canvas::~Canvas()
{
    cairo_destroy(m_Cr);
    cairo_surface_destroy(m_Surface);
}

void Canvas::Fill(Rgb colour)
{
    FillRect(0, 0, m_Width, m_Height, colour);
}

void Canvas::FillRect(double x, double y, double w, double h, Rgb colour)
{
    // Antialiasing is off so the edges stay hard; save and restore keep that setting and the
    // colour from reaching later drawing.
    cairo_save(m_Cr);
    cairo_set_antialias(m_Cr, CAIRO_ANTIALIAS_NONE);
    SetSource(m_Cr, colour);
    cairo_rectangle(m_Cr, x, y, w, h);
    cairo_fill(m_Cr);
    cairo_restore(m_Cr);
}

// For radius 6 at the origin, pixel (1,1) has its centre 6.36 from the corner centre (6,6) and is
// cut, while (2,2) at 4.95 stays. The rectangle may reach past the canvas, which leaves the
// corners out there without effect.
void Canvas::CutOutsideRoundRect(double x, double y, double w, double h, double radius)
{
    cairo_surface_flush(m_Surface);
    // Also keeps the lower bound of each std::clamp below from passing its upper one.
    radius = std::min({ radius, w / 2, h / 2 });
    const auto inside = [&](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h)
            return false;
        // Distance test against the nearest corner centre, only within the corner squares.
        const double cx = std::clamp(px, x + radius, x + w - radius);
        const double cy = std::clamp(py, y + radius, y + h - radius);
        return std::hypot(px - cx, py - cy) <= radius;
    };
    for (int py = 0; py < m_Height; ++py)
        for (int px = 0; px < m_Width; ++px)
            if (!inside(px + 0.5, py + 0.5))
                SetPixel(px, py, kMagenta);
    cairo_surface_mark_dirty(m_Surface);
}

// x and y must lie on the canvas, and the caller does the flushing and dirty marking.
void Canvas::SetPixel(int x, int y, Rgb colour)
{
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(m_Surface) + y * cairo_image_surface_get_stride(m_Surface));
    row[x] = 0xFF000000u | (colour.r << 16) | (colour.g << 8) | colour.b;
}

// Alpha is dropped. cairo stores premultiplied colour, so half-transparent white on an alpha
// canvas reads as about (128, 128, 128).
Rgb Canvas::PixelAt(int x, int y) const
{
    cairo_surface_flush(m_Surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_Surface) + y * cairo_image_surface_get_stride(m_Surface));
    const std::uint32_t p = row[x];
    return { static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p) };
}

std::vector<std::uint8_t> Canvas::Dib() const
{
    // Rounds up to a multiple of four: width 374 has 1122 colour bytes and a row of 1124.
    const unsigned rowBytes = (m_Width * 3 + 3) & ~3u;
    std::vector<std::uint8_t> out;
    out.reserve(40 + rowBytes * m_Height);
    Put32(out, 40);
    Put32(out, m_Width);
    // A positive height means the rows run bottom to top, hence the loop from the last row.
    Put32(out, m_Height);
    Put16(out, 1);  // planes
    Put16(out, 24); // bits per pixel
    Put32(out, 0);  // BI_RGB
    Put32(out, rowBytes * m_Height);
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = m_Height - 1; y >= 0; --y) {
        for (int x = 0; x < m_Width; ++x) {
            const Rgb c = PixelAt(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (unsigned pad = m_Width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> Canvas::BmpFile() const
{
    const std::vector<std::uint8_t> dib = Dib();
    std::vector<std::uint8_t> out;
    out.reserve(14 + dib.size());
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<unsigned>(14 + dib.size()));
    Put32(out, 0);
    // Offset of the pixels: the file header plus the 40-byte header from Dib.
    Put32(out, 14 + 40);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

std::vector<std::uint8_t> Canvas::PngFile() const
{
    cairo_surface_flush(m_Surface);
    std::vector<std::uint8_t> out;
    if (cairo_surface_write_to_png_stream(m_Surface, AppendBytes, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write a PNG");
    return out;
}

std::vector<std::uint8_t> Canvas::JpegFile(int quality) const
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, m_Width, m_Height);
    if (!pixbuf)
        throw std::runtime_error("cannot create a picture buffer");
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            const Rgb c = PixelAt(x, y);
            // gdk-pixbuf may pad its rows, so the address uses its stride and not width times
            // three.
            guchar* p = pixels + y * stride + x * 3;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    std::vector<std::uint8_t> out;
    const std::string q = std::to_string(quality);
    GError* error = nullptr;
    const gboolean saved = gdk_pixbuf_save_to_callback(pixbuf, AppendPixbufBytes, &out, "jpeg", &error, "quality", q.c_str(), nullptr);
    g_object_unref(pixbuf);
    if (!saved) {
        // Copied because the error that owns the text is freed before the throw.
        const std::string message = error ? error->message : "unknown error";
        if (error)
            g_error_free(error);
        throw std::runtime_error("cannot write a JPEG: " + message);
    }
    return out;
}

} // namespace skingen
