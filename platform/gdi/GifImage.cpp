/*
 * Turns GIF bytes in memory into a registered 32-bit bitmap. giflib pulls its input through a
 * callback over a cursor; the decoder walks the records up to the first image, remembering the
 * transparent index on the way, then checks the declared size before allocating and writes the
 * rows in stored order. Every failure returns an empty result, and the bitmap enters the handle
 * table only once all its rows are decoded.
 */
#include "gdi/GifImage.h"

#include "gdi/Bitmap.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace morvel::gdi {

namespace {

// Borrows the caller's bytes; offset never passes size, which keeps the subtraction in ReadBytes
// from wrapping.
struct Cursor {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

int ReadBytes(GifFileType* gif, GifByteType* buffer, int wanted)
{
    auto* cursor = static_cast<Cursor*>(gif->UserData);
    // A negative request counts as zero and a long one is cut to what is left: 10 wanted at offset
    // 15 of 20 gives 5. giflib sees the short count as the end of input.
    const size_t count = std::min<size_t>(static_cast<size_t>(std::max(wanted, 0)), cursor->size - cursor->offset);
    std::memcpy(buffer, cursor->data + cursor->offset, count);
    cursor->offset += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// LZW codes are at least 2 bits wide and stand for at most 4096 pixels each, so `bytes` of
// image data never encode more than 16384 pixels a byte: a larger descriptor is a lie that
// would only cost memory.
bool PlausibleSize(int width, int height, size_t bytes)
{
    if (width <= 0 || height <= 0 || !Bitmap::IsSupportedSize(width, height))
        return false;
    // Widened before multiplying so the product cannot overflow. 100 bytes allow 1638400 pixels,
    // so 1280 x 1280 just passes.
    return static_cast<unsigned long long>(width) * height <= std::max<unsigned long long>(bytes, 1) * 16384ull;
}

// The rows of an image in the order they are stored: interlaced images in four passes.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // For height 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9.
    static constexpr int kStart[4] = { 0, 4, 2, 1 };
    static constexpr int kStep[4] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

} // namespace

GifImage DecodeGifFirstImage(const void* data, size_t size)
{
    if (!data || size < 13)
        return {};
    // Declared before the giflib handle, which keeps a pointer to it, so it is destroyed after the
    // handle is closed.
    Cursor cursor { static_cast<const unsigned char*>(data), size, 0 };
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&cursor, &ReadBytes, &error));
    if (!gif)
        return {};
    int transparentIndex = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return {};
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return {};
            // block[0] is the length of the data after it. A later control extension replaces an
            // earlier one, even to clear the index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                transparentIndex = (block[1] & 0x01) ? block[4] : NO_TRANSPARENT_COLOR;
            // The remaining sub-blocks must be read up to the null one before the next record type
            // can be asked for.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return {};
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            return {}; // the trailer, or anything else, before an image
        break;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return {};
    const GifImageDesc& desc = gif->Image;
    // The image's own colour table takes precedence over the global one.
    const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colors || !colors->Colors || colors->ColorCount <= 0 || !PlausibleSize(desc.Width, desc.Height, size - cursor.offset))
        return {};

    auto bitmap = std::make_shared<Bitmap>(desc.Width, desc.Height);
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    for (int y : RowOrder(desc.Height, desc.Interlace)) {
        // A truncated image is dropped whole; the shared pointer frees the partly filled bitmap.
        if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR)
            return {};
        uint32_t* out = bitmap->row(y);
        for (int x = 0; x < desc.Width; ++x) {
            const int index = line[static_cast<size_t>(x)];
            if (index == transparentIndex) {
                out[x] = 0;
            } else if (index < colors->ColorCount) {
                const GifColorType& c = colors->Colors[index];
                out[x] = kOpaque | (uint32_t { c.Red } << 16) | (uint32_t { c.Green } << 8) | c.Blue;
            } else {
                out[x] = kBlack; // an index past the table
            }
        }
    }
    // The handle table now owns the bitmap; it stays alive until the handle is unregistered.
    return { reinterpret_cast<HBITMAP>(RegisterObject(std::move(bitmap))), transparentIndex != NO_TRANSPARENT_COLOR };
}

} // namespace morvel::gdi
