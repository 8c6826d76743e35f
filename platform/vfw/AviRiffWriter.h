// The AVI file layout behind AVIFile writing. Streams are declared first; the headers go out with
// the first sample and are written again, complete, by Finish. Each RIFF part ends with an
// OpenDML standard index per stream; the first also carries the legacy "idx1" index, and the
// stream headers carry OpenDML super indices over every part, so readers of either kind find
// every sample. Not thread-safe: the owner serialises.
#pragma once

#include "vfw/AviFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace morvel::vfw {

class AviRiffWriter {
public:
    // Creates or truncates the file; null when it can't be opened for writing.
    static std::unique_ptr<AviRiffWriter> Create(const std::filesystem::path& path, uint64_t riffLimit);
    ~AviRiffWriter();
    AviRiffWriter(const AviRiffWriter&) = delete;
    AviRiffWriter& operator=(const AviRiffWriter&) = delete;

    // Index of the new stream, or -1 once samples have been written.
    int AddStream(const AVISTREAMINFOW& info);
    HRESULT SetFormat(int stream, std::span<const uint8_t> format);
    // One chunk holding `samples` samples at `position`. Video positions past the end are reached
    // through empty frames; positions before it are refused.
    HRESULT WriteSample(int stream, int64_t position, std::span<const uint8_t> data, int64_t samples, bool keyFrame);
    // Writes the indices and the final headers; later writes fail. Safe to call twice.
    HRESULT Finish();

    int64_t Length(int stream) const;
    const AVISTREAMINFOW& Info(int stream) const;

private:
    struct IndexEntry {
        uint64_t offset; // of the chunk's header in the file
        uint32_t size;
        bool key;
    };
    struct SuperEntry {
        uint64_t offset;
        uint32_t size;
        uint32_t duration;
    };
    struct Stream {
        AVISTREAMINFOW info {};
        std::vector<uint8_t> format;
        uint32_t chunkId { 0 };
        int64_t length { 0 }; // samples written, empty frames included
        uint32_t largestChunk { 0 };
        std::vector<IndexEntry> partEntries; // chunks of the current RIFF part
        uint32_t partDuration { 0 };
        std::vector<SuperEntry> super;
        uint64_t strhOffset { 0 };
        uint64_t indxOffset { 0 };
    };

    explicit AviRiffWriter(std::FILE* file, uint64_t riffLimit);

    bool Put(const void* data, size_t size);
    bool PutU16(uint16_t value);
    bool PutU32(uint32_t value);
    bool PutU64(uint64_t value);
    bool PutFourCC(const char* code);
    bool PatchU32(uint64_t offset, uint32_t value);
    uint64_t Tell() const { return m_position; }
    bool SeekTo(uint64_t offset);

    HRESULT WriteHeaders();
    HRESULT WriteChunk(Stream& stream, std::span<const uint8_t> data, bool keyFrame);
    HRESULT OpenPart();
    HRESULT ClosePart();
    bool WriteStandardIndex(Stream& stream);
    bool WriteLegacyIndex();
    HRESULT Fail(HRESULT error);

    std::FILE* m_file { nullptr };
    uint64_t m_position { 0 };
    uint64_t m_riffLimit;
    std::vector<Stream> m_streams;
    bool m_headersWritten { false };
    bool m_finished { false };
    HRESULT m_error { AVIERR_OK };

    uint64_t m_riffStart { 0 };  // offset of the current part's "RIFF"
    uint64_t m_moviStart { 0 };  // offset of the current part's "LIST"
    std::vector<IndexEntry> m_legacy; // chunks of the first part, in file order
    std::vector<int> m_legacyStream;
    uint64_t m_firstMovi { 0 };  // offset of the first "movi" fourcc, the base of "idx1"
    int m_parts { 0 };
    uint32_t m_firstPartFrames { 0 };
    uint32_t m_firstRiffBytes { 0 };
};

} // namespace morvel::vfw
