#include "gdi/ImageFile.h"

#include "core/Path.h"
#include "gdi/Bitmap.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <memory>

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

// One image fed to gdk-pixbuf piece by piece. The image's declared size is checked as soon
// as its header is read, before anything is decoded: a size no bitmap may have stops the
// decoder there, so a small file cannot make it allocate gigabytes.
class Decoder {
public:
    Decoder() : m_loader(gdk_pixbuf_loader_new())
    {
        g_signal_connect(m_loader, "size-prepared", G_CALLBACK(&Decoder::OnSize), this);
    }
    ~Decoder()
    {
        if (!m_closed)
            gdk_pixbuf_loader_close(m_loader, nullptr);
        g_object_unref(m_loader);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // False once the data is refused or cannot be decoded.
    bool Write(const void* data, size_t size)
    {
        GError* error = nullptr;
        const bool ok = gdk_pixbuf_loader_write(m_loader, static_cast<const guchar*>(data), size, &error);
        if (error)
            g_error_free(error);
        return ok && !m_refused;
    }

    // The bitmap of a complete image; null for a refused, truncated or undecodable one.
    HBITMAP Finish()
    {
        GError* error = nullptr;
        m_closed = true;
        const bool ok = gdk_pixbuf_loader_close(m_loader, &error);
        if (error)
            g_error_free(error);
        return ok && !m_refused ? FromPixbuf(gdk_pixbuf_loader_get_pixbuf(m_loader)) : nullptr;
    }

private:
    static void OnSize(GdkPixbufLoader* loader, int width, int height, Decoder* self)
    {
        if (width > 0 && height > 0 && Bitmap::IsSupportedSize(width, height))
            return;
        self->m_refused = true;
        // A size of zero makes the format's loader stop without allocating.
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }

    GdkPixbufLoader* m_loader;
    bool m_refused { false };
    bool m_closed { false };
};

} // namespace

HBITMAP LoadBitmapFile(LPCWSTR path)
{
    if (!path || !*path)
        return nullptr;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(NativePath(path).c_str(), "rb"), &std::fclose);
    if (!file)
        return nullptr;
    Decoder decoder;
    unsigned char chunk[64 * 1024];
    size_t total = 0;
    while (size_t read = std::fread(chunk, 1, sizeof chunk, file.get())) {
        total += read;
        if (!decoder.Write(chunk, read))
            return nullptr;
    }
    if (std::ferror(file.get()) || total == 0)
        return nullptr;
    return decoder.Finish();
}

HBITMAP LoadBitmapMemory(const void* data, size_t size)
{
    if (!data || size == 0)
        return nullptr;
    Decoder decoder;
    if (!decoder.Write(data, size))
        return nullptr;
    return decoder.Finish();
}

} // namespace morvel::gdi
