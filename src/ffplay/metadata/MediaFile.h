// A recording opened for reading at 64-bit offsets. Every read is bounded by the size the
// file had when it was opened, so a hostile size field can only make a read fail.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

class MediaFile {
public:
    MediaFile() = default;
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    // Only regular files open: a device or a pipe named by a hostile path could block.
    bool Open(const std::wstring& path);
    bool IsOpen() const { return m_fd >= 0; }
    uint64_t Size() const { return m_size; }

    bool Contains(uint64_t offset, uint64_t length) const { return offset <= m_size && length <= m_size - offset; }

    // Fills all of out from offset, or fails.
    bool ReadAt(uint64_t offset, std::span<uint8_t> out) const;
    std::optional<uint32_t> ReadBE32(uint64_t offset) const;
    std::optional<uint64_t> ReadBE64(uint64_t offset) const;

    // Hands visit(i, bytes) each extent that lies wholly in the file, in order. Extents that
    // follow one another closely are read together, at most kRunBytes at a time, so that a
    // table of small samples costs a few reads instead of one each.
    struct Extent {
        uint64_t offset { 0 };
        size_t size { 0 };
    };
    static constexpr uint64_t kRunBytes = 1 << 20;
    static constexpr uint64_t kRunGap = 16 << 10;  // what is read past, between two extents
    void ReadEach(std::span<const Extent> extents, const std::function<void(size_t, std::span<const uint8_t>)>& visit) const;

private:
    int m_fd { -1 };
    uint64_t m_size { 0 };
};
