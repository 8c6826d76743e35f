// A memory device context over a 32-bit bitmap, and bitmaps made from pixel functions, for
// pixel-exact drawing tests.
#pragma once

#include "Afx.h"

#include <functional>
#include <memory>
#include <vector>

namespace skin::testing {

// A bitmap whose pixel (x, y) is `pixel(x, y)`.
inline std::unique_ptr<CBitmap> MakeImage(int width, int height, const std::function<COLORREF(int x, int y)>& pixel)
{
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            // COLORREF keeps red in the low byte while the bitmap wants it above green and blue,
            // so the channels are reassembled: RGB(200, 30, 10) is 0x000A1EC8 and becomes
            // 0xFFC81E0A, with full alpha.
            bits[static_cast<size_t>(y) * width + x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    auto bitmap = std::make_unique<CBitmap>();
    // CreateBitmap copies the pixels, so the local vector may go away afterwards.
    bitmap->CreateBitmap(width, height, 1, 32, bits.data());
    return bitmap;
}

class SkinCanvas {
public:
    SkinCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : m_width(width), m_height(height)
    {
        m_dc.CreateCompatibleDC(nullptr);
        // Created without initial pixels, so its content is undefined until Fill runs at the end
        // of the constructor.
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_old = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
        Fill(fill);
    }
    // GDI does not delete a bitmap that is still selected into a device context, so the original
    // one goes back before the members are destroyed.
    ~SkinCanvas() { ::SelectObject(m_dc.GetSafeHdc(), m_old); }

    CDC* dc() { return &m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void Fill(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all { 0, 0, m_width, m_height };
        FillRect(m_dc.GetSafeHdc(), &all, brush);
        DeleteObject(brush);
    }
    // Coordinates outside the canvas give CLR_INVALID, not a colour.
    COLORREF At(int x, int y) const { return GetPixel(m_dc.GetSafeHdc(), x, y); }
    // Row by row from the top: pixel (x, y) is at index y * width + x.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }
    // The smallest rectangle holding every pixel that differs from `background`; empty when none.
    CRect Painted(COLORREF background) const
    {
        // Starts inside out, so the first differing pixel sets all four sides. Right and bottom
        // are exclusive: a lone pixel at (4, 7) gives (4, 7, 5, 8). If nothing differs, left stays
        // above right and the empty rectangle is returned.
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (At(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
            }
        }
        return box.left > box.right ? CRect(0, 0, 0, 0) : box;
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_old { nullptr };
    int m_width;
    int m_height;
};

} // namespace skin::testing
