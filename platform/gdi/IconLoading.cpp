/*
 * Builds icons from uncompressed 24- or 32-bit DIBs with sides up to 256 and loads them from icon
 * resources. The DIB is checked for size, then turned into top-down ARGB pixels, with transparency
 * from the alpha byte or the mask. Shared icons are created once per resource id and cached;
 * others are created anew on each call.
 */
#include "gdi/IconLoading.h"

#include "core/Resources.h"
#include "gdi/GdiFunctions.h"
#include "gdi/GdiTypes.h"
#include "user/Icons.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace morvel::gdi {

HICON CreateIconFromDib(std::span<const std::byte> dib, bool shared)
{
    BITMAPINFOHEADER header {};
    if (dib.size() < sizeof header)
        return nullptr;
    std::memcpy(&header, dib.data(), sizeof header);
    const int width = header.biWidth;
    // The stored height covers colours and mask: 64 means a 32-row icon.
    const int height = header.biHeight / 2;
    if (header.biSize != sizeof header || width <= 0 || width > 256 || height <= 0 || height > 256 || header.biCompression != BI_RGB ||
        (header.biBitCount != 24 && header.biBitCount != 32))
        return nullptr;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15, stored as 16. A mask row of 33 bits
    // takes 8.
    const size_t colourRow = (static_cast<size_t>(width) * header.biBitCount / 8 + 3) & ~size_t(3);
    const size_t maskRow = ((static_cast<size_t>(width) + 31) / 32) * 4;
    const size_t colours = sizeof header + colourRow * height;
    // Only 24-bit icons need the mask, since 32-bit ones carry alpha.
    const bool hasMask = dib.size() >= colours + maskRow * height;
    if (dib.size() < colours || (header.biBitCount == 24 && !hasMask))
        return nullptr;

    const auto byte = [&](size_t at) { return static_cast<uint32_t>(dib[at]); };
    morvel::IconImage image { width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height) };
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so the last one is the top of the image.
        const size_t row = sizeof header + colourRow * (height - 1 - y);
        const size_t mask = colours + maskRow * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const size_t at = row + static_cast<size_t>(x) * header.biBitCount / 8;
            uint32_t alpha = header.biBitCount == 32 ? byte(at + 3) : 255;
            // The leftmost pixel is the highest bit of a mask byte; a set bit means transparent.
            if (header.biBitCount == 24 && (byte(mask + x / 8) & (0x80u >> (x % 8))))
                alpha = 0;
            image.pixels[static_cast<size_t>(y) * width + x] = alpha << 24 | byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
        }
    }
    return morvel::CreateIconFromImage(std::move(image), shared);
}

HANDLE LoadIconResource(LPCWSTR name, UINT flags)
{
    if (flags & LR_LOADFROMFILE)
        return nullptr;
    const ResourceId id(name);
    const auto data = FindResourceData(ResourceId(RT_ICON), id);
    if (!(flags & LR_SHARED))
        return CreateIconFromDib(data, false);

    static std::mutex mutex;
    static std::map<std::variant<WORD, std::wstring>, HICON> shared;
    // Held during creation too, so two threads cannot both build the same shared icon.
    std::lock_guard lock(mutex);
    // A new entry starts null; if creation fails it stays null and the next call tries again.
    HICON& icon = shared[id.value()];
    if (!icon)
        icon = CreateIconFromDib(data, true);
    return icon;
}

} // namespace morvel::gdi
