// The GIF block walk of the animated picture: it finds the frames of a GIF in memory and cuts
// each into a GIF of its own (header, logical screen, global colour table, the frame's blocks,
// trailer). Every read is bounded by the data: a block that runs past the end is no block.
#pragma once

#include "Afx.h"

#include <cstddef>
#include <cstdint>

class ThemeGifReader {
public:
    enum class Block { None, PlainText, ControlExt, Comment, Application, Image, Trailer };

    // The frame the walk found: where it goes on the logical screen and how it plays.
    struct Frame {
        HGLOBAL memory { nullptr }; // a fixed block holding the one-frame GIF, the caller's
        int size { 0 };
        CSize frameSize;
        CPoint frameOffset;
        DWORD delay { 0xFFFFFFFF }; // hundredths of a second; none without a control extension
        int disposal { 0 };
    };

    // Data that does not begin with "GIF" and a whole logical screen descriptor (and the
    // global colour table it announces) is no GIF; the walk then finds nothing.
    ThemeGifReader(const uint8_t* data, size_t size);

    bool IsGif() const { return m_gif; }
    CSize GetScreenSize() const { return m_screen; }
    int GetGlobalTableSize() const { return m_globalTableSize; }
    // Back to the first block after the header; returns that offset.
    size_t Rewind();
    size_t GetReadOffset() const { return m_offset; }

    Block GetNextBlock() const;
    // The length of the next block; -1 for no block, 0 when its sub-blocks run past the end.
    long long GetNextBlockLen() const;
    // Past the next block when it has a length and ends within the data.
    bool SkipNextBlock();
    // Skips one frame's blocks; false at the trailer, at no block or at a cut block.
    bool CountFrames();
    // The next frame as a GIF of its own; false, and nothing allocated, where CountFrames
    // would answer false or the memory cannot be had.
    bool GetNextGraphicBlock(Frame* frame);

private:
    // The length of a chain of sub-blocks from `at`, terminator included; 0 past the end.
    size_t GetSubBlocksLen(size_t at) const;
    bool Has(size_t at, size_t count) const { return at <= m_size && count <= m_size - at; }
    uint16_t Word(size_t at) const { return static_cast<uint16_t>(m_data[at] | (m_data[at + 1] << 8)); }
    // Skips application and comment extensions; the block found after them.
    Block SkipLabels();

    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset { 0 };
    bool m_gif { false };
    int m_globalTableSize { 0 };
    CSize m_screen;
};
