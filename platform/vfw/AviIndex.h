// The streams of an AVI file and where each sample lies, found by one pass over the RIFF
// structure: from the legacy "idx1" index when the file has one, else by walking the
// "movi" lists (with their "rec " groups) of every RIFF part. Every offset is 64-bit and
// every size is checked against the file, so a hostile header can only hide samples.
//
// Sample n is always the stream's n-th index entry: an entry that lies outside the file is
// kept as an empty sample, and one that does not name its own chunk (id and size) is found
// out when the sample is read, which then fails. An index that is wrong as a whole (its first
// or last entry names no chunk, most entries lie outside the file, or a fixed-size stream has
// a bad entry) is set aside for a walk of the "movi" lists.
#pragma once

#include "core/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace morvel::vfw {

// The fields of a stream header ("strh") that readers ask for.
struct AviStreamHeader {
    DWORD fccType { 0 };
    DWORD fccHandler { 0 };
    DWORD dwFlags { 0 };
    WORD wPriority { 0 };
    WORD wLanguage { 0 };
    DWORD dwInitialFrames { 0 };
    DWORD dwScale { 0 };
    DWORD dwRate { 0 };
    DWORD dwStart { 0 };
    DWORD dwLength { 0 };
    DWORD dwSuggestedBufferSize { 0 };
    DWORD dwQuality { 0 };
    DWORD dwSampleSize { 0 };
    RECT rcFrame { };
};

struct AviChunk {
    uint64_t offset { 0 };  // of the data, past the chunk header
    uint32_t size { 0 };
    DWORD id { 0 };         // the chunk id; 0 for an empty sample in place of a bad index entry
};

struct AviStream {
    AviStreamHeader header;
    std::wstring name;
    std::vector<AviChunk> chunks;
    std::vector<uint64_t> chunkStarts;  // byte position of each chunk within the stream's data
    uint64_t totalBytes { 0 };

    // Samples present: one per chunk or index entry, or the data's size in units of a fixed
    // sample size.
    uint64_t Length() const;
};

class AviIndex {
public:
    ~AviIndex();
    AviIndex(const AviIndex&) = delete;
    AviIndex& operator=(const AviIndex&) = delete;

    // Null when the file can't be opened or is no AVI.
    static std::unique_ptr<AviIndex> Open(const std::wstring& path);

    const std::vector<AviStream>& Streams() const { return m_streams; }

    // Sample n (from 0) of stream s: its size, or its bytes.
    bool SampleSize(size_t s, uint64_t n, uint64_t count, uint64_t& bytes) const;
    bool ReadSamples(size_t s, uint64_t n, uint64_t count, std::span<uint8_t> out) const;

    // Bytes of the file read ahead of a stream's small chunks, which lie close together between
    // the other streams' chunks: reading such a stream in order costs one read per window
    // instead of one per chunk.
    struct ReadAhead {
        uint64_t begin { 0 };
        std::vector<uint8_t> bytes;
    };
    static constexpr uint64_t kReadAheadBytes = 256 << 10;
    static constexpr uint64_t kReadAheadGap = 16 << 10;   // of other data read past
    static constexpr uint32_t kReadAheadChunk = 16 << 10; // larger chunks are read alone
    // Sample n of stream s, which has no fixed sample size, through `window`.
    bool ReadSampleAhead(size_t s, uint64_t n, std::span<uint8_t> out, ReadAhead& window) const;

private:
    AviIndex() = default;
    struct Span {
        uint64_t begin { 0 };
        uint64_t end { 0 };
    };
    struct Chunk {
        DWORD id { 0 };
        DWORD size { 0 };
        DWORD listType { 0 };     // of a "LIST" chunk
        uint64_t data { 0 };      // offset of the data, past the header
        bool complete { false };  // all of its data lies inside the span walked
    };
    // After a chunk the walk goes on past it, into it (a list) or stops.
    enum class Step { Next, Enter, Stop };

    bool ReadAt(uint64_t offset, std::span<uint8_t> out) const;
    bool ReadFourCC(uint64_t offset, DWORD& value) const;
    void WalkChunks(uint64_t begin, uint64_t end, const std::function<Step(const Chunk&)>& visit) const;
    bool Parse();
    void ParseHeaderList(Span list);
    void ParseStreamList(Span list);
    bool IndexFromIdx1(Span idx1, uint64_t moviStart);
    bool NamesChunk(uint64_t header, DWORD id, DWORD size) const;
    void IndexFromMovi(Span movi);
    void AddChunk(size_t stream, const AviChunk& chunk);
    bool ReadChunk(const AviChunk& chunk, uint64_t skip, std::span<uint8_t> out) const;

    int m_fd { -1 };
    uint64_t m_size { 0 };
    std::vector<AviStream> m_streams;
};

} // namespace morvel::vfw
