// A bitmap: pixels in cairo's ARGB32 layout (0xAARRGGBB words, premultiplied), so that a DIB
// section's bits, a cairo surface and our own blitters all see the same memory. Monochrome
// bitmaps keep the same layout with only black and white pixels.
#pragma once

#include "gdi/GdiObject.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace morvel::gdi {

class Bitmap : public GdiObject {
public:
    static constexpr ObjectKind Kind = ObjectKind::Bitmap;
    // A new bitmap is opaque black, as a compatible bitmap reads before anyone draws into it.
    Bitmap(int width, int height, int bitsPerPixel = 32);
    ~Bitmap() override;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitsPerPixel() const { return m_bitsPerPixel; }
    bool isMonochrome() const { return m_bitsPerPixel == 1; }
    uint32_t* pixels() { return m_pixels.data(); }
    const uint32_t* pixels() const { return m_pixels.data(); }
    uint32_t* row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    const uint32_t* row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }

    // DIB sections hand out their bits; they are 32-bit top-down, the layout above.
    bool isDibSection() const { return m_dibSection; }
    void markDibSection() { m_dibSection = true; }

    std::shared_ptr<Bitmap> clone() const;

    // Sizes a bitmap may have: nothing negative, at most 2^28 pixels (a gigabyte).
    static bool IsSupportedSize(long long width, long long height)
    {
        return width >= 0 && height >= 0 && width * height <= (1LL << 28);
    }

private:
    int m_width;
    int m_height;
    int m_bitsPerPixel;
    bool m_dibSection { false };
    std::vector<uint32_t> m_pixels;
};

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// COLORREF 0x00BBGGRR <-> opaque pixel 0xFFRRGGBB.
constexpr uint32_t PixelFromColor(uint32_t color)
{
    return kOpaque | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
constexpr uint32_t ColorFromPixel(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

} // namespace morvel::gdi
