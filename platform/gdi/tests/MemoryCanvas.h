// A memory DC with a colour bitmap selected, and ways to read its pixels back as pictures.
#pragma once

#include "gdi/Gdi.h"

#include <string>
#include <vector>

namespace morvel::gdi::testing {

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255))
        : m_width(width), m_height(height)
    {
        HDC screen = CreateCompatibleDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        // Compatible with a fresh memory DC would be monochrome: make the colour bitmap directly.
        m_bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        DeleteDC(screen);
        m_old = SelectObject(m_dc, m_bitmap);
        Fill(fill);
    }
    ~MemoryCanvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void Fill(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all { 0, 0, m_width, m_height };
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }

    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

    // One character per pixel: '#' where the pixel is `ink`, '.' where it is anything else.
    std::vector<std::string> Picture(COLORREF ink) const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < m_height; ++y) {
            std::string row;
            for (int x = 0; x < m_width; ++x)
                row += At(x, y) == ink ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // Bounding box of the pixels that are not `background`; empty when there are none.
    RECT InkBox(COLORREF background) const
    {
        RECT box { m_width, m_height, 0, 0 };
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (At(x, y) == background)
                    continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        if (box.right == 0)
            box = { 0, 0, 0, 0 };
        return box;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc { nullptr };
    HBITMAP m_bitmap { nullptr };
    HGDIOBJ m_old { nullptr };
};

// A small image as rows of letters, one colour per letter.
struct Palette {
    char letter;
    COLORREF color;
};

inline HBITMAP MakeImage(const std::vector<std::string>& rows, std::initializer_list<Palette> palette)
{
    int h = static_cast<int>(rows.size());
    int w = static_cast<int>(rows[0].size());
    std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            COLORREF c = 0;
            for (const auto& p : palette) {
                if (p.letter == rows[y][x])
                    c = p.color;
            }
            BYTE* px = &bits[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = GetBValue(c);
            px[1] = GetGValue(c);
            px[2] = GetRValue(c);
            px[3] = 0;
        }
    }
    return CreateBitmap(w, h, 1, 32, bits.data());
}

} // namespace morvel::gdi::testing
