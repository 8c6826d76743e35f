// The track atoms the metadata parsers read: the handler ("hdlr"), sample sizes ("stsz"),
// samples per chunk ("stsc") and chunk offsets ("stco"). A table is never taken to hold
// more entries than its atom does.
#pragma once

#include "AtomWalker.h"

#include <cstdint>
#include <optional>
#include <vector>

// The track's sample count; a table shorter than its count gives the entries it has.
std::optional<uint32_t> ReadSampleCount(const MediaFile& file, const Atom& stsz);

// Up to maxCount sample sizes: a table, or one size for all samples.
struct SampleSizes {
    size_t count { 0 };
    uint32_t fixedSize { 0 };
    std::vector<uint32_t> table {};

    uint32_t operator[](size_t i) const { return fixedSize ? fixedSize : table[i]; }
};
SampleSizes ReadSampleSizes(const MediaFile& file, const Atom& stsz, size_t maxCount);

// Up to maxCount chunk offsets.
std::vector<uint32_t> ReadChunkOffsets(const MediaFile& file, const Atom& stco, size_t maxCount);

// From chunk firstChunk (counted from 1) on, each chunk holds samplesPerChunk samples.
struct ChunkRun {
    uint32_t firstChunk { 1 };
    uint32_t samplesPerChunk { 1 };
};
std::vector<ChunkRun> ReadChunkRuns(const MediaFile& file, const Atom& stsc, size_t maxCount);

// Each sample's offset: the samples of a chunk lie one after another from its offset. The
// track ends at the first sample that would reach past the end of the file, or once the
// samples, which never overlap, would add up to more than the file holds.
std::vector<uint64_t> SampleOffsets(const MediaFile& file, const std::vector<uint32_t>& chunkOffsets,
    const std::vector<ChunkRun>& runs, const SampleSizes& sizes);

// Sets the video-track flag from a handler atom ("hdlr"). QuickTime files name the data
// handler ("dhlr") in a second "hdlr" inside "minf": it says nothing of what the track
// holds, so it leaves the flag. An unreadable handler is no video.
void ApplyHandler(const MediaFile& file, const Atom& hdlr, bool& videoTrack);
