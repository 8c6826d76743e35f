#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A 24-bit test picture with packed rows, as the library reads and writes them.
struct Picture {
    int width { 0 };
    int height { 0 };
    std::vector<unsigned char> bytes;

    Picture(int w, int h, unsigned char fill = 0)
        : width(w)
        , height(h)
        , bytes(std::size_t(w) * h * 3, fill)
    {
    }

    // Each byte from a function of its column, row and channel.
    static Picture generated(int w, int h, const std::function<int(int x, int y, int c)>& value)
    {
        Picture p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    p.at(x, y, c) = static_cast<unsigned char>(value(x, y, c));
        return p;
    }

    // Reproducible noise, different for each seed.
    static Picture noise(int w, int h, std::uint32_t seed)
    {
        Picture p(w, h);
        for (unsigned char& b : p.bytes) {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<unsigned char>(seed >> 24);
        }
        return p;
    }

    unsigned char& at(int x, int y, int c) { return bytes[(std::size_t(y) * width + x) * 3 + c]; }
    unsigned char at(int x, int y, int c) const { return bytes[(std::size_t(y) * width + x) * 3 + c]; }
    const unsigned char* data() const { return bytes.data(); }
    unsigned char* data() { return bytes.data(); }

    // The 300 x 300 square whose top-left corner is (x0, y0).
    Picture crop(int x0, int y0, int side = 300) const
    {
        Picture p(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                for (int c = 0; c < 3; ++c)
                    p.at(x, y, c) = at(x0 + x, y0 + y, c);
        return p;
    }

    bool operator==(const Picture&) const = default;
};

// A 300 x 300 result buffer, prefilled so that untouched bytes show.
inline Picture resultBuffer(unsigned char fill = 0xAB)
{
    return Picture(300, 300, fill);
}

// EXPECT_PRED_FORMAT2(samePicture, actual, expected): names the first byte that differs.
inline testing::AssertionResult samePicture(const char* actualText, const char* expectedText,
                                            const Picture& actual, const Picture& expected)
{
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure() << actualText << " is " << actual.width << " x " << actual.height
                                           << ", " << expectedText << " " << expected.width << " x " << expected.height;
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t n = actual.bytes.size(); n-- > 0;) {
        if (actual.bytes[n] != expected.bytes[n]) {
            ++differing;
            first = n;
        }
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    const std::size_t pixel = first / 3;
    return testing::AssertionFailure()
        << actualText << " differs from " << expectedText << " in " << differing << " bytes; first at ("
        << pixel % actual.width << ", " << pixel / actual.width << ") byte " << first % 3 << ": "
        << int(actual.bytes[first]) << " instead of " << int(expected.bytes[first]);
}
