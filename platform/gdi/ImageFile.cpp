#include "gdi/ImageFile.h"

#include "core/Utf.h"
#include "gdi/Bitmap.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace morvel::gdi {

namespace {

HBITMAP FromPixbuf(GdkPixbuf* pixbuf)
{
    if (!pixbuf)
        return nullptr;
    int width = gdk_pixbuf_get_width(pixbuf);
    int height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3 || width <= 0 || height <= 0)
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        const guchar* src = pixels + static_cast<size_t>(y) * stride;
        uint32_t* dst = bitmap->row(y);
        for (int x = 0; x < width; ++x, src += channels) {
            uint32_t a = alpha ? src[3] : 255;
            uint32_t r = (src[0] * a + 127) / 255;
            uint32_t g = (src[1] * a + 127) / 255;
            uint32_t b = (src[2] * a + 127) / 255;
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return reinterpret_cast<HBITMAP>(RegisterObject(std::move(bitmap)));
}

} // namespace

HBITMAP LoadBitmapFile(LPCWSTR path)
{
    if (!path || !*path)
        return nullptr;
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(WideToUtf8(path).c_str(), &error);
    if (error)
        g_error_free(error);
    HBITMAP bitmap = FromPixbuf(pixbuf);
    if (pixbuf)
        g_object_unref(pixbuf);
    return bitmap;
}

HBITMAP LoadBitmapMemory(const void* data, size_t size)
{
    if (!data || size == 0)
        return nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(data), size, &error);
    ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
    if (error)
        g_error_free(error);
    HBITMAP bitmap = ok ? FromPixbuf(gdk_pixbuf_loader_get_pixbuf(loader)) : nullptr;
    g_object_unref(loader);
    return bitmap;
}

} // namespace morvel::gdi
