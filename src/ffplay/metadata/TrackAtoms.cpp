/*
 * Decodes the tables that say how many samples a track has and where they lie. The entry count of
 * each table is cut to what the atom's payload can hold before ReadBE32Table allocates for it.
 * SampleOffsets then joins sizes, chunk offsets and chunk runs into one file offset per sample.
 * ApplyHandler keeps the caller's video flag, which must be settled before the caller decides
 * whether a sample table belongs to the video track.
 */
#include "TrackAtoms.h"

#include <algorithm>

namespace {

// Both tables: version and flags, then (stsz only) a fixed sample size, the count, the entries.
constexpr uint64_t kStszFixedSize = 4;
constexpr uint64_t kStszCount = 8;
constexpr uint64_t kStszEntries = 12;
constexpr uint64_t kStcoEntries = 8;
constexpr uint64_t kStscEntries = 8;
constexpr uint64_t kStscEntrySize = 12;  // first chunk, samples per chunk, description

// All or nothing: a failed read gives an empty table, not zeros. The count sets the size of the
// allocation, so callers bound it first.
std::vector<uint32_t> ReadBE32Table(const MediaFile& file, uint64_t offset, size_t count)
{
    std::vector<uint8_t> bytes(count * 4);
    if (!file.ReadAt(offset, bytes))
        return {};
    std::vector<uint32_t> table(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* b = &bytes[4 * i];
        table[i] = uint32_t { b[0] } << 24 | uint32_t { b[1] } << 16 | uint32_t { b[2] } << 8 | b[3];
    }
    return table;
}

} // namespace

std::optional<uint32_t> ReadSampleCount(const MediaFile& file, const Atom& stsz)
{
    if (stsz.PayloadSize() < kStszEntries)
        return std::nullopt;
    const auto fixedSize = file.ReadBE32(stsz.Payload() + kStszFixedSize);
    const auto count = file.ReadBE32(stsz.Payload() + kStszCount);
    if (!fixedSize || !count)
        return std::nullopt;
    // One size for all samples means there is no table to hold the count against, so it is
    // returned as stored.
    if (*fixedSize)
        return count;
    // A payload of 412 bytes has room for (412 - 12) / 4 = 100 entries, so a stored count of 5000
    // becomes 100.
    return uint32_t(std::min<uint64_t>(*count, (stsz.PayloadSize() - kStszEntries) / 4));
}

SampleSizes ReadSampleSizes(const MediaFile& file, const Atom& stsz, size_t maxCount)
{
    const auto count = ReadSampleCount(file, stsz);
    if (!count)
        return {};
    SampleSizes sizes { .count = std::min<size_t>(*count, maxCount) };
    sizes.fixedSize = file.ReadBE32(stsz.Payload() + kStszFixedSize).value_or(0);
    if (!sizes.fixedSize) {
        sizes.table = ReadBE32Table(file, stsz.Payload() + kStszEntries, sizes.count);
        // The count follows the table, which is empty after a failed read, so each index below
        // count has an entry.
        sizes.count = sizes.table.size();
    }
    return sizes;
}

std::vector<uint32_t> ReadChunkOffsets(const MediaFile& file, const Atom& stco, size_t maxCount)
{
    if (stco.PayloadSize() < kStcoEntries)
        return {};
    // The stored count is not consulted; the payload's size and maxCount decide how many entries
    // are read.
    const size_t n = size_t(std::min<uint64_t>(maxCount, (stco.PayloadSize() - kStcoEntries) / 4));
    return ReadBE32Table(file, stco.Payload() + kStcoEntries, n);
}

void ApplyHandler(const MediaFile& file, const Atom& hdlr, bool& videoTrack)
{
    // Version and flags, component type ("mhlr"/"dhlr"; 0 in MP4), handler type.
    const auto component = file.ReadBE32(hdlr.Payload() + 4);
    const auto handler = file.ReadBE32(hdlr.Payload() + 8);
    if (hdlr.PayloadSize() < 12 || !component || !handler)
        videoTrack = false;
    else if (*component != FourCC("dhlr"))
        videoTrack = *handler == FourCC("vide");
}

std::vector<ChunkRun> ReadChunkRuns(const MediaFile& file, const Atom& stsc, size_t maxCount)
{
    if (stsc.PayloadSize() < kStscEntries)
        return {};
    const size_t n = size_t(std::min<uint64_t>(maxCount, (stsc.PayloadSize() - kStscEntries) / kStscEntrySize));
    const std::vector<uint32_t> words = ReadBE32Table(file, stsc.Payload() + kStscEntries, n * 3);
    std::vector<ChunkRun> runs;
    // Each entry is three words; the third, the description, is dropped.
    for (size_t i = 0; i + 2 < words.size(); i += 3)
        runs.push_back({ words[i], words[i + 1] });
    return runs;
}

std::vector<uint64_t> SampleOffsets(const MediaFile& file, const std::vector<uint32_t>& chunkOffsets,
    const std::vector<ChunkRun>& runs, const SampleSizes& sizes)
{
    std::vector<uint64_t> offsets;
    uint64_t total = 0;  // samples don't overlap, so together they fit in the file
    size_t run = 0;
    for (size_t chunk = 0; chunk < chunkOffsets.size() && offsets.size() < sizes.count; ++chunk) {
        // Runs count chunks from 1, this loop from 0. With runs { 1, 10 } and { 4, 5 }, chunks 0
        // to 2 hold 10 samples each, and chunk 3, which is number 4, moves on to the run of 5.
        while (run + 1 < runs.size() && runs[run + 1].firstChunk <= chunk + 1)
            ++run;
        // With no runs at all, each chunk is taken to hold one sample.
        const uint32_t samples = runs.empty() ? 1 : runs[run].samplesPerChunk;
        uint64_t at = chunkOffsets[chunk];
        for (uint32_t k = 0; k < samples && offsets.size() < sizes.count; ++k) {
            // The number of offsets found so far is also the index of the next sample, across all
            // chunks.
            const uint32_t size = sizes[offsets.size()];
            total += size;
            // Chunks that name the same offset again would pass Contains each time; the running
            // total is what ends such a list.
            if (!file.Contains(at, size) || total > file.Size())
                return offsets;
            offsets.push_back(at);
            at += size;
        }
    }
    return offsets;
}
