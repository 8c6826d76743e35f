/*
 * A cursor, m_offset, walks the blocks of a GIF held in memory; the reader keeps only a pointer to
 * the bytes, so they must outlive it. Construction puts the cursor after the header and global
 * colour table. From there a block is named, measured and, only if it is whole, stepped over.
 * Counting and extracting frames move the same cursor, so a caller that counts first must call
 * Rewind before it extracts.
 */
#include "ThemePictureGif.h"

#include <cstring>

namespace {

constexpr size_t kHeaderSize = 13; // signature, version and logical screen descriptor
constexpr size_t kControlExtSize = 8;
constexpr size_t kImageDescriptorSize = 10;

// Three bytes per colour, 2^(n+1) colours, and nothing without the top bit: 0x81 gives 3 << 2 = 12
// bytes.
size_t ColourTableSize(uint8_t packed) { return (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0; }

} // namespace

ThemeGifReader::ThemeGifReader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0)
{
    // Null data was given size 0, so Has fails before memcmp can read it.
    if (!Has(0, kHeaderSize) || std::memcmp(m_data, "GIF", 3) != 0)
        return;
    const size_t table = ColourTableSize(m_data[10]);
    if (!Has(kHeaderSize, table))
        return;
    m_gif = true;
    m_globalTableSize = static_cast<int>(table);
    m_screen = CSize(Word(6), Word(8));
    Rewind();
}

size_t ThemeGifReader::Rewind()
{
    m_offset = kHeaderSize + static_cast<size_t>(m_globalTableSize);
    return m_offset;
}

ThemeGifReader::Block ThemeGifReader::GetNextBlock() const
{
    if (!m_gif || !Has(m_offset, 1))
        return Block::None;
    switch (m_data[m_offset]) {
    case 0x2C: return Block::Image;
    case 0x3B: return Block::Trailer;
    case 0x21:
        if (!Has(m_offset, 2))
            return Block::None;
        switch (m_data[m_offset + 1]) {
        case 0x01: return Block::PlainText;
        case 0xF9: return Block::ControlExt;
        case 0xFE: return Block::Comment;
        case 0xFF: return Block::Application;
        default: return Block::None;
        }
    default: return Block::None;
    }
}

size_t ThemeGifReader::GetSubBlocksLen(size_t at) const
{
    // Each sub-block is a count byte and that many bytes; a zero count ends the chain. 02 AA BB 00
    // measures 3 + 1 = 4. Even an empty chain measures 1, which leaves 0 free to mean failure.
    size_t length = 0;
    while (Has(at + length, 1)) {
        const size_t count = m_data[at + length];
        length += count + 1;
        if (count == 0)
            return length;
    }
    return 0; // the chain runs past the end
}

long long ThemeGifReader::GetNextBlockLen() const
{
    auto withSubBlocks = [this](size_t fixed) -> long long {
        const size_t chain = Has(m_offset, fixed) ? GetSubBlocksLen(m_offset + fixed) : 0;
        return chain ? static_cast<long long>(fixed + chain) : 0;
    };
    switch (GetNextBlock()) {
    case Block::Application: return withSubBlocks(14);
    case Block::Comment: return withSubBlocks(2);
    // The length is returned unchecked here; SkipNextBlock and GetNextGraphicBlock test it against
    // the data.
    case Block::ControlExt: return kControlExtSize;
    case Block::PlainText: return withSubBlocks(15);
    case Block::Image: {
        // The packed byte at offset 9 sizes the local table, so the descriptor must be whole
        // before it is read.
        if (!Has(m_offset, kImageDescriptorSize))
            return 0;
        // The descriptor, the local colour table, the LZW code size byte, the sub-blocks.
        const size_t fixed = kImageDescriptorSize + ColourTableSize(m_data[m_offset + 9]) + 1;
        return withSubBlocks(fixed);
    }
    case Block::Trailer: return 1;
    case Block::None: return -1;
    }
    return -1;
}

bool ThemeGifReader::SkipNextBlock()
{
    const long long length = GetNextBlockLen();
    if (length <= 0 || !Has(m_offset, static_cast<size_t>(length)))
        return false;
    m_offset += static_cast<size_t>(length);
    return true;
}

ThemeGifReader::Block ThemeGifReader::SkipLabels()
{
    for (;;) {
        const Block block = GetNextBlock();
        if (block != Block::Application && block != Block::Comment)
            return block;
        if (!SkipNextBlock())
            return Block::None;
    }
}

bool ThemeGifReader::CountFrames()
{
    // Labels may stand before and after the control extension. On false the cursor stays after
    // whatever was skipped, whereas GetNextGraphicBlock puts it back.
    Block block = SkipLabels();
    if (block == Block::ControlExt) {
        if (!SkipNextBlock())
            return false;
        block = SkipLabels();
    }
    if (block != Block::Image && block != Block::PlainText)
        return false;
    return SkipNextBlock();
}

bool ThemeGifReader::GetNextGraphicBlock(Frame* frame)
{
    const size_t start = m_offset;
    DWORD delay = 0xFFFFFFFF;
    int disposal = 0;
    Block block = SkipLabels();
    // Labels before this point are dropped; those between the control extension and the image are
    // copied with the frame.
    const size_t first = m_offset; // the frame's bytes begin here
    if (block == Block::ControlExt) {
        if (!Has(m_offset, kControlExtSize)) {
            m_offset = start;
            return false;
        }
        // Disposal is bits 2 to 4 of the packed byte: 0x09 gives 2.
        disposal = (m_data[m_offset + 3] >> 2) & 7;
        delay = Word(m_offset + 4);
        SkipNextBlock();
        block = SkipLabels();
    }
    if (block != Block::Image && block != Block::PlainText) {
        m_offset = start;
        return false;
    }
    const size_t render = m_offset;
    if (!SkipNextBlock()) {
        m_offset = start;
        return false;
    }
    const size_t header = kHeaderSize + static_cast<size_t>(m_globalTableSize);
    const size_t bytes = m_offset - first;
    // The extra byte is for the trailer that closes the one-frame GIF.
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED, header + bytes + 1);
    if (!memory) {
        m_offset = start;
        return false;
    }
    auto* out = static_cast<uint8_t*>(GlobalLock(memory));
    std::memcpy(out, m_data, header);
    std::memcpy(out + header, m_data + first, bytes);
    out[header + bytes] = 0x3B;
    GlobalUnlock(memory);

    frame->memory = memory;
    frame->size = static_cast<int>(header + bytes + 1);
    frame->delay = delay;
    frame->disposal = disposal;
    // Plain text has no image descriptor, so offset and size stay as the caller set them.
    if (block == Block::Image) {
        frame->frameOffset = CPoint(Word(render + 1), Word(render + 3));
        frame->frameSize = CSize(Word(render + 5), Word(render + 7));
    }
    return true;
}
