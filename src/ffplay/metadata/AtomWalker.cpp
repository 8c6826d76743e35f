#include "AtomWalker.h"

#include <algorithm>

namespace {

constexpr uint32_t kContainers[] = {
    FourCC("moov"), FourCC("trak"), FourCC("mdia"), FourCC("minf"), FourCC("stbl"), FourCC("udta"), FourCC("udat"),
};

// Atoms that are read or stepped over; any other type ends the walk, which is how a file
// that is no MP4 at all (an AVI, say) gives nothing after one read.
constexpr uint32_t kLeaves[] = {
    FourCC("hdlr"), FourCC("stsz"), FourCC("GPSR"), FourCC("SENS"), FourCC("TIME"), FourCC("ENCY"),
    FourCC("ftyp"), FourCC("free"), FourCC("junk"), FourCC("mdat"), FourCC("pnot"), FourCC("wide"),
    FourCC("PICT"), FourCC("uuid"), FourCC("GPSI"), FourCC("mvhd"), FourCC("iods"), FourCC("tkhd"),
    FourCC("mdhd"), FourCC("vmhd"), FourCC("dinf"), FourCC("smhd"), FourCC("stsd"), FourCC("stts"),
    FourCC("stsc"), FourCC("stco"), FourCC("stss"), FourCC("dumm"), FourCC("padd"), FourCC("edts"),
    FourCC("ctts"),
};

} // namespace

AtomWalker::AtomWalker(const MediaFile& file, std::span<const uint32_t> extraLeaves)
    : m_file(file)
    , m_extraLeaves(extraLeaves)
{
}

bool AtomWalker::IsContainer(uint32_t type)
{
    return std::ranges::find(kContainers, type) != std::end(kContainers);
}

bool AtomWalker::IsKnownLeaf(uint32_t type) const
{
    return std::ranges::find(kLeaves, type) != std::end(kLeaves) || std::ranges::find(m_extraLeaves, type) != m_extraLeaves.end();
}

std::optional<Atom> AtomWalker::Next()
{
    const auto size = m_file.ReadBE32(m_position);
    const auto type = m_file.ReadBE32(m_position + 4);
    if (!size || !type)
        return std::nullopt;

    Atom atom { .position = m_position, .size = *size, .type = *type };
    if (atom.size == 1) {
        const auto large = m_file.ReadBE64(m_position + 8);
        if (!large)
            return std::nullopt;
        atom.size = *large;
        atom.headerSize = 16;
    }
    // Every step moves forward by at least a header, so the walk always ends.
    if (atom.size < atom.headerSize)
        return std::nullopt;

    if (IsContainer(atom.type)) {
        // A truncated recording may cut a container short; its children are checked one by one.
        m_position = atom.Payload();
        return atom;
    }
    if (!IsKnownLeaf(atom.type) || !m_file.Contains(atom.position, atom.size))
        return std::nullopt;
    m_position = atom.position + atom.size;
    return atom;
}
