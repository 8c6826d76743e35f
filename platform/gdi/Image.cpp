/*
 * Wraps one bitmap handle that is measured, given away, deleted or written out as a picture. The
 * handle is the only state, and every query looks the bitmap up afresh, so a handle that finds
 * none reads as size zero. Saving picks an encoder from the extension, repacks the pixels as RGB,
 * and encodes them in memory before the target file is replaced.
 */
#include "gdi/Image.h"

#include "core/FileSystem.h"
#include "core/LastError.h"
#include "core/Path.h"
#include "gdi/Bitmap.h"
#include "gdi/GdiFunctions.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>

namespace gdi = morvel::gdi;

namespace {

// gdk-pixbuf's saver for the path's extension; null for an extension naming no known format.
const char* SaverFor(LPCWSTR path)
{
    std::wstring name(path);
    const size_t slash = name.find_last_of(L"/\\");
    const size_t dot = name.rfind(L'.');
    // A dot before the last separator belongs to a folder name: "/a.b/pic" has no extension.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return nullptr;
    std::wstring extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    if (extension == L"jpg" || extension == L"jpeg")
        return "jpeg";
    if (extension == L"png")
        return "png";
    if (extension == L"bmp")
        return "bmp";
    return nullptr;
}

// Error 5 becomes 0x80070005. Zero would otherwise turn into a code that hides what happened, so
// it gives the plain E_FAIL.
HRESULT FromWin32(DWORD error) { return error == 0 ? E_FAIL : static_cast<HRESULT>((error & 0xFFFF) | 0x80070000u); }

struct PixbufDeleter {
    void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};

// The bitmap's colours as an opaque RGB picture.
std::unique_ptr<GdkPixbuf, PixbufDeleter> PixbufOf(const gdi::Bitmap& bitmap)
{
    std::unique_ptr<GdkPixbuf, PixbufDeleter> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, bitmap.width(), bitmap.height()));
    if (!pixbuf)
        return nullptr;
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
    const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint32_t* from = bitmap.row(y);
        // gdk-pixbuf may pad its rows beyond width * 3 bytes, so each row start comes from the
        // stride and not from where the last row ended.
        guchar* to = pixels + static_cast<size_t>(y) * stride;
        for (int x = 0; x < bitmap.width(); ++x) {
            *to++ = static_cast<guchar>(from[x] >> 16);
            *to++ = static_cast<guchar>(from[x] >> 8);
            *to++ = static_cast<guchar>(from[x]);
        }
    }
    return pixbuf;
}

} // namespace

CImage::~CImage() { Destroy(); }

void CImage::Attach(HBITMAP bitmap, DIBOrientation)
{
    Destroy();
    m_hBitmap = bitmap;
}

HBITMAP CImage::Detach()
{
    HBITMAP bitmap = m_hBitmap;
    // Clearing the member keeps the destructor from deleting a bitmap the caller now owns.
    m_hBitmap = nullptr;
    return bitmap;
}

void CImage::Destroy()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
}

int CImage::GetWidth() const
{
    auto bitmap = gdi::Lookup<gdi::Bitmap>(m_hBitmap);
    return bitmap ? bitmap->width() : 0;
}

int CImage::GetHeight() const
{
    auto bitmap = gdi::Lookup<gdi::Bitmap>(m_hBitmap);
    return bitmap ? bitmap->height() : 0;
}

int CImage::GetBPP() const
{
    auto bitmap = gdi::Lookup<gdi::Bitmap>(m_hBitmap);
    return bitmap ? bitmap->bitsPerPixel() : 0;
}

HRESULT CImage::Save(LPCWSTR path, REFGUID format) const
{
    auto bitmap = gdi::Lookup<gdi::Bitmap>(m_hBitmap);
    const char* saver = path ? SaverFor(path) : nullptr;
    if (!bitmap || !saver || !(format == GUID_NULL) || bitmap->width() <= 0 || bitmap->height() <= 0)
        return E_FAIL;
    auto pixbuf = PixbufOf(*bitmap);
    if (!pixbuf)
        return E_OUTOFMEMORY;
    gchar* bytes = nullptr;
    gsize size = 0;
    if (!gdk_pixbuf_save_to_buffer(pixbuf.get(), &bytes, &size, saver, nullptr, nullptr))
        return E_FAIL;
    // The file is replaced only after encoding has succeeded. The length is passed along because
    // encoded data may contain zero bytes.
    const bool written = morvel::ReplaceFileContents(path, std::string_view(bytes, size));
    g_free(bytes);
    return written ? S_OK : FromWin32(GetLastError());
}
