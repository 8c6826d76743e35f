// Bitmap resources made by tests: a BMP file's bytes registered as RT_BITMAP under an id, for
// controls that load their images with LoadBitmap. The bytes live as long as the process.
#pragma once

#include "Afx.h"
#include "core/Resources.h"

#include <cstddef>
#include <cstring>
#include <deque>
#include <vector>

namespace skin::testing {

// A 24-bit BMP file whose pixel (x, y) has the colour the function gives.
template <typename Pixel>
std::vector<std::byte> BmpBytes(int width, int height, Pixel pixel)
{
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t imageSize = static_cast<uint32_t>(stride * height);
    std::vector<std::byte> bytes(54 + imageSize);
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(bytes.data() + at, &v, 2); };
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
    bytes[0] = std::byte { 'B' };
    bytes[1] = std::byte { 'M' };
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, imageSize);
    for (int y = 0; y < height; ++y) {
        std::byte* row = bytes.data() + 54 + static_cast<size_t>(stride) * static_cast<size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            row[x * 3] = std::byte { GetBValue(c) };
            row[x * 3 + 1] = std::byte { GetGValue(c) };
            row[x * 3 + 2] = std::byte { GetRValue(c) };
        }
    }
    return bytes;
}

inline UINT RegisterBitmapBytes(UINT id, std::vector<std::byte> bytes)
{
    static std::deque<std::vector<std::byte>> kept;
    if (!morvel::FindResourceData(morvel::ResourceId(RT_BITMAP), morvel::ResourceId(static_cast<int>(id))).empty())
        return id;
    kept.push_back(std::move(bytes));
    morvel::RegisterResource(morvel::ResourceId(RT_BITMAP), morvel::ResourceId(static_cast<int>(id)), kept.back());
    return id;
}

inline UINT RegisterSolidBitmap(UINT id, int width, int height, COLORREF color)
{
    return RegisterBitmapBytes(id, BmpBytes(width, height, [&](int, int) { return color; }));
}

// Blocks of equal width side by side, one colour each.
inline UINT RegisterStripBitmap(UINT id, int blockWidth, int height, std::vector<COLORREF> colors)
{
    const int width = blockWidth * static_cast<int>(colors.size());
    return RegisterBitmapBytes(id, BmpBytes(width, height, [&](int x, int) { return colors[static_cast<size_t>(x / blockWidth)]; }));
}

} // namespace skin::testing
