/*
 * Turns the bytes of an image stream into a reference-counted picture object that can draw itself
 * on a device context. OleLoadPicture reads the stream, picks a decoder by the leading bytes and
 * hands the decoded bitmap to a Picture, which owns it until the last Release. The size is kept in
 * pixels and converted to HIMETRIC on request; Render converts source coordinates back to pixels,
 * reduces flips to positive extents plus a mirrored copy, and draws through a memory context. A
 * transparency flag set at load time chooses between alpha blending and a plain stretch.
 */
#include "gdi/OlePicture.h"

#include "core/MulDiv.h"
#include "gdi/Bitmap.h"
#include "gdi/GdiFunctions.h"
#include "gdi/GifImage.h"
#include "gdi/ImageFile.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace morvel::gdi {

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kPixelsPerInch = 96;

// A bitmap in pixels, sized in HIMETRIC, that draws itself.
class Picture final : public IPicture {
public:
    // The handle must name a live Bitmap, since the lookup result is used at once. The Picture
    // takes the bitmap over and deletes it in its destructor.
    Picture(HBITMAP bitmap, bool keyed) : m_bitmap(bitmap), m_keyed(keyed)
    {
        auto pixels = Lookup<Bitmap>(bitmap);
        m_width = pixels->width();
        m_height = pixels->height();
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // Both accepted ids give the same IPicture pointer, with a reference added on the caller's
        // behalf.
        if (iid == IID_IUnknown || iid == IID_IPicture) {
            AddRef();
            *object = static_cast<IPicture*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        // The count is kept in a local because the object, and m_references with it, is gone after
        // the delete.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT get_Handle(OLE_HANDLE* handle) override
    {
        if (!handle)
            return E_POINTER;
        *handle = reinterpret_cast<OLE_HANDLE>(m_bitmap);
        return S_OK;
    }
    HRESULT get_Type(SHORT* type) override
    {
        if (!type)
            return E_POINTER;
        *type = PICTYPE_BITMAP;
        return S_OK;
    }
    HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override
    {
        if (!width)
            return E_POINTER;
        *width = ToHimetric(m_width);
        return S_OK;
    }
    HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override
    {
        if (!height)
            return E_POINTER;
        *height = ToHimetric(m_height);
        return S_OK;
    }

    HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
        OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT) override;

private:
    // Private, so that outside code cannot delete a Picture and has to go through Release.
    ~Picture() override { DeleteObject(m_bitmap); }

    // 96 pixels give 2540 and 100 pixels give 2646 (2645.83 rounded).
    static LONG ToHimetric(int pixels) { return MulDiv(pixels, kHimetricPerInch, kPixelsPerInch); }

    // Starts at one: that reference belongs to the caller of OleLoadPicture, so no AddRef is
    // needed there.
    std::atomic<ULONG> m_references { 1 };
    HBITMAP m_bitmap;
    bool m_keyed; // some pixels are transparent
    int m_width { 0 };
    int m_height { 0 };
};

// A copy of the bitmap turned around either axis.
HBITMAP Mirrored(HBITMAP source, bool aroundX, bool aroundY)
{
    auto pixels = Lookup<Bitmap>(source);
    auto copy = std::make_shared<Bitmap>(pixels->width(), pixels->height());
    for (int row = 0; row < pixels->height(); ++row) {
        // With aroundY, row 0 of a 4-row copy reads source row 3; aroundX reverses the columns in
        // the same way.
        const uint32_t* from = pixels->row(aroundY ? pixels->height() - 1 - row : row);
        uint32_t* to = copy->row(row);
        for (int column = 0; column < pixels->width(); ++column)
            to[column] = from[aroundX ? pixels->width() - 1 - column : column];
    }
    // The new handle belongs to the caller, and Render deletes it after drawing.
    return reinterpret_cast<HBITMAP>(RegisterObject(std::move(copy)));
}

HRESULT Picture::Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
    OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT)
{
    // Only zero extents are refused; negative ones are valid and mean a flip.
    if (!dc || cx == 0 || cy == 0 || cxSrc == 0 || cySrc == 0)
        return E_INVALIDARG;
    const long long himetricWidth = ToHimetric(m_width);
    const long long himetricHeight = ToHimetric(m_height);
    // Adding half the extent rounds to the nearest pixel: for 100 pixels over 2646 units, 1323
    // gives (132300 + 1323) / 2646 = 50. The clamp to half the int range keeps later differences
    // such as right - left within an int.
    auto toPixels = [](long long himetric, int pixels, long long extent) {
        return static_cast<int>(std::clamp<long long>(extent ? (himetric * pixels + extent / 2) / extent : 0, INT_MIN / 2, INT_MAX / 2));
    };
    // The source in pixel rows and columns, top-down.
    int left = toPixels(xSrc, m_width, himetricWidth);
    int right = toPixels(static_cast<long long>(xSrc) + cxSrc, m_width, himetricWidth);
    // Source y counts up from the bottom, so it is subtracted from the height. With ySrc = height
    // and cySrc = -height this gives top = 0 and bottom = m_height, the whole picture without a
    // flip.
    int top = toPixels(himetricHeight - ySrc, m_height, himetricHeight);
    int bottom = toPixels(himetricHeight - ySrc - static_cast<long long>(cySrc), m_height, himetricHeight);
    // A flip in the source and a flip in the destination cancel out, so only one of the two
    // mirrors.
    bool aroundX = (right < left) != (cx < 0);
    bool aroundY = (bottom < top) != (cy < 0);
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // The flip is already recorded above, so the extents can be made positive over the same area:
    // x = 50, cx = -20 becomes x = 30, cx = 20.
    if (cx < 0) {
        x += cx;
        cx = -cx;
    }
    if (cy < 0) {
        y += cy;
        cy = -cy;
    }
    // A source part that rounds to no pixels draws nothing and still counts as success.
    if (right == left || bottom == top)
        return S_OK;
    HBITMAP image = m_bitmap;
    if (aroundX || aroundY) {
        image = Mirrored(m_bitmap, aroundX, aroundY);
        // The source part moves when the bitmap is mirrored: in 100 columns, 10 to 30 becomes 70
        // to 90. right and bottom are computed before left and top are overwritten, because they
        // need the old values.
        const int mirroredLeft = aroundX ? m_width - right : left;
        const int mirroredTop = aroundY ? m_height - bottom : top;
        right = mirroredLeft + (right - left);
        bottom = mirroredTop + (bottom - top);
        left = mirroredLeft;
        top = mirroredTop;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, image);
    BOOL drawn = FALSE;
    if (m_keyed) {
        // A constant alpha of 255 leaves the blending to each pixel's own alpha.
        const BLENDFUNCTION blend { AC_SRC_OVER, 0, 255, AC_SRC_ALPHA };
        drawn = AlphaBlend(dc, x, y, cx, cy, memory, left, top, right - left, bottom - top, blend);
    } else {
        drawn = StretchBlt(dc, x, y, cx, cy, memory, left, top, right - left, bottom - top, SRCCOPY);
    }
    // The image is deselected before the context goes and before a mirrored copy is deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    if (image != m_bitmap)
        DeleteObject(image);
    return drawn ? S_OK : E_FAIL;
}

bool HasTransparency(HBITMAP bitmap)
{
    // Reads the pixels as one run of width x height values with alpha in the top byte; one value
    // below 0xFF is enough.
    auto pixels = Lookup<Bitmap>(bitmap);
    const uint32_t* first = pixels->pixels();
    const uint32_t* last = first + static_cast<size_t>(pixels->width()) * pixels->height();
    return std::any_of(first, last, [](uint32_t pixel) { return (pixel >> 24) != 0xFF; });
}

} // namespace

} // namespace morvel::gdi

HRESULT OleLoadPicture(LPSTREAM stream, LONG size, BOOL, REFIID iid, LPVOID* picture)
{
    using namespace morvel::gdi;
    if (!picture)
        return E_POINTER;
    *picture = nullptr;
    if (!stream)
        return E_POINTER;
    if (!(iid == IID_IPicture || iid == IID_IUnknown))
        return E_NOINTERFACE;
    ULONGLONG wanted = size > 0 ? static_cast<ULONGLONG>(size) : 0;
    // Without a size, the rest of the stream is taken: 1000 bytes in all at position 200 gives
    // 800. A position at or past the end gives 0 instead of wrapping round in unsigned arithmetic.
    if (size <= 0) {
        STATSTG stat {};
        ULARGE_INTEGER position {};
        if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(stream->Seek(LARGE_INTEGER {}, STREAM_SEEK_CUR, &position)))
            return E_FAIL;
        wanted = stat.cbSize.QuadPart > position.QuadPart ? stat.cbSize.QuadPart - position.QuadPart : 0;
    }
    if (wanted == 0 || wanted > INT_MAX)
        return CTL_E_INVALIDPICTURE;
    std::vector<unsigned char> bytes(static_cast<size_t>(wanted));
    ULONG read = 0;
    // A short read is accepted; the buffer is cut to what arrived and the decoder judges it.
    if (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(wanted), &read)) || read == 0)
        return CTL_E_INVALIDPICTURE;
    bytes.resize(read);

    HBITMAP bitmap = nullptr;
    bool keyed = false;
    // GIF data goes to its own decoder, which reports transparency itself; for other formats the
    // decoded pixels are scanned.
    if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') {
        const GifImage gif = DecodeGifFirstImage(bytes.data(), bytes.size());
        bitmap = gif.bitmap;
        keyed = gif.transparent;
    } else {
        bitmap = LoadBitmapMemory(bytes.data(), bytes.size());
        keyed = bitmap && HasTransparency(bitmap);
    }
    if (!bitmap)
        return CTL_E_INVALIDPICTURE;
    *picture = static_cast<IPicture*>(new Picture(bitmap, keyed));
    return S_OK;
}
