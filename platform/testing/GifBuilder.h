// Writes GIF files byte by byte for tests: a logical screen with or without a global colour
// table, frames with or without a graphic control extension (delay, disposal, transparent
// index), local tables, interlacing, comment and application extensions, and the trailer.
// Image data is LZW with a clear code before the table would grow, so any decoder reads it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace morvel::testing {

struct GifColor {
    uint8_t r { 0 }, g { 0 }, b { 0 };
};

struct GifFrame {
    int left { 0 }, top { 0 }, width { 1 }, height { 1 };
    std::vector<uint8_t> indices; // width x height, row by row
    bool control { true };        // a graphic control extension comes first
    int delay { 10 };             // hundredths of a second
    int disposal { 0 };
    int transparent { -1 };       // the transparent index, or none
    std::vector<GifColor> localTable;
    bool interlaced { false };
};

class GifBuilder {
public:
    GifBuilder(int width, int height, std::vector<GifColor> globalTable = {})
    {
        Put("GIF89a");
        Put16(width);
        Put16(height);
        m_bytes.push_back(globalTable.empty() ? 0 : uint8_t(0x80 | 0x70 | TableBits(globalTable.size())));
        m_bytes.push_back(0);
        m_bytes.push_back(0);
        PutTable(globalTable);
    }

    GifBuilder& Frame(const GifFrame& frame)
    {
        if (frame.control) {
            const uint8_t packed = uint8_t(((frame.disposal & 7) << 2) | (frame.transparent >= 0 ? 1 : 0));
            m_bytes.insert(m_bytes.end(), { 0x21, 0xF9, 4, packed });
            Put16(frame.delay);
            m_bytes.push_back(uint8_t(frame.transparent >= 0 ? frame.transparent : 0));
            m_bytes.push_back(0);
        }
        m_bytes.push_back(0x2C);
        Put16(frame.left);
        Put16(frame.top);
        Put16(frame.width);
        Put16(frame.height);
        uint8_t packed = frame.interlaced ? 0x40 : 0;
        if (!frame.localTable.empty())
            packed |= uint8_t(0x80 | TableBits(frame.localTable.size()));
        m_bytes.push_back(packed);
        PutTable(frame.localTable);
        PutImageData(StoredOrder(frame));
        return *this;
    }
    GifBuilder& Comment(const std::string& text)
    {
        m_bytes.insert(m_bytes.end(), { 0x21, 0xFE });
        PutSubBlocks(std::vector<uint8_t>(text.begin(), text.end()));
        return *this;
    }
    // The looping extension of animations.
    GifBuilder& Application()
    {
        m_bytes.insert(m_bytes.end(), { 0x21, 0xFF, 11 });
        Put("NETSCAPE2.0");
        m_bytes.insert(m_bytes.end(), { 3, 1, 0, 0, 0 });
        return *this;
    }
    GifBuilder& Raw(std::vector<uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::vector<uint8_t> Bytes(bool trailer = true) const
    {
        std::vector<uint8_t> out = m_bytes;
        if (trailer)
            out.push_back(0x3B);
        return out;
    }

    // A frame of one index everywhere.
    static GifFrame Solid(int left, int top, int width, int height, uint8_t index, int delay = 10, int disposal = 0)
    {
        GifFrame frame;
        frame.left = left;
        frame.top = top;
        frame.width = width;
        frame.height = height;
        frame.indices.assign(size_t(width) * height, index);
        frame.delay = delay;
        frame.disposal = disposal;
        return frame;
    }

private:
    static int TableBits(size_t entries)
    {
        int bits = 0;
        while ((2u << bits) < entries && bits < 7)
            ++bits;
        return bits;
    }
    void Put(const std::string& text)
    {
        for (char c : text)
            m_bytes.push_back(uint8_t(c));
    }
    void Put16(int value)
    {
        m_bytes.push_back(uint8_t(value));
        m_bytes.push_back(uint8_t(value >> 8));
    }
    void PutTable(const std::vector<GifColor>& table)
    {
        if (table.empty())
            return;
        const size_t entries = size_t(2) << TableBits(table.size());
        for (size_t i = 0; i < entries; ++i) {
            const GifColor c = i < table.size() ? table[i] : GifColor {};
            m_bytes.insert(m_bytes.end(), { c.r, c.g, c.b });
        }
    }
    void PutSubBlocks(const std::vector<uint8_t>& data)
    {
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            m_bytes.push_back(uint8_t(n));
            m_bytes.insert(m_bytes.end(), data.begin() + long(at), data.begin() + long(at + n));
        }
        m_bytes.push_back(0);
    }
    static std::vector<uint8_t> StoredOrder(const GifFrame& frame)
    {
        if (!frame.interlaced)
            return frame.indices;
        std::vector<uint8_t> stored;
        static constexpr int kStart[4] = { 0, 4, 2, 1 };
        static constexpr int kStep[4] = { 8, 8, 4, 2 };
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < frame.height; y += kStep[pass])
                stored.insert(stored.end(), frame.indices.begin() + long(y) * frame.width, frame.indices.begin() + long(y + 1) * frame.width);
        return stored;
    }
    // Minimum code size 8: codes are 9 bits wide, and a clear code every 250 pixels keeps the
    // table from growing to where the width would change.
    void PutImageData(const std::vector<uint8_t>& pixels)
    {
        constexpr int kClear = 256, kEnd = 257;
        std::vector<uint8_t> data;
        uint32_t bits = 0;
        int count = 0;
        auto code = [&](int value) {
            bits |= uint32_t(value) << count;
            count += 9;
            while (count >= 8) {
                data.push_back(uint8_t(bits));
                bits >>= 8;
                count -= 8;
            }
        };
        code(kClear);
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (i > 0 && i % 250 == 0)
                code(kClear);
            code(pixels[i]);
        }
        code(kEnd);
        if (count > 0)
            data.push_back(uint8_t(bits));
        m_bytes.push_back(8);
        PutSubBlocks(data);
    }

    std::vector<uint8_t> m_bytes;
};

} // namespace morvel::testing
