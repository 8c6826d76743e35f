// Walks the atoms (boxes) of an MP4 or MOV file in file order, reading headers only: a
// container's children follow its header, every other atom is stepped over unread, so the
// walk costs one small read per atom however large the media data is.
#pragma once

#include "MediaFile.h"

#include <cstdint>
#include <optional>
#include <span>

constexpr uint32_t FourCC(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8 | uint8_t(code[3]);
}

struct Atom {
    uint64_t position { 0 };    // offset of its first byte in the file
    uint64_t size { 0 };        // header included
    uint32_t type { 0 };
    uint32_t headerSize { 8 };  // 16 when a 64-bit size follows the type

    uint64_t Payload() const { return position + headerSize; }
    uint64_t PayloadSize() const { return size - headerSize; }
};

class AtomWalker {
public:
    // Atom types besides the shared containers and leaves that a parser knows.
    AtomWalker(const MediaFile& file, std::span<const uint32_t> extraLeaves);

    // The next atom of a known type, the position already moved past it or into it. None
    // ends the walk: no whole header left, a size below the header's, an unknown type, or
    // an atom other than a container that reaches past the end of the file.
    std::optional<Atom> Next();

    static bool IsContainer(uint32_t type);

private:
    bool IsKnownLeaf(uint32_t type) const;

    const MediaFile& m_file;
    std::span<const uint32_t> m_extraLeaves;
    uint64_t m_position { 0 };
};
