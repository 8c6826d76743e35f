// A recording opened for reading at 64-bit offsets. Every read is bounded by the size the
// file had when it was opened, so a hostile size field can only make a read fail.
#pragma once

#include <cstdint>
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

private:
    int m_fd { -1 };
    uint64_t m_size { 0 };
};
