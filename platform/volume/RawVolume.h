// Raw access to one volume (a memory card, or a partition of one) for writing a file system
// directly. Offsets and lengths are bytes from the volume's first byte, 64 bits wide.
//
// A volume opened for writing is held exclusively: the kernel refuses the open while the volume
// is mounted or otherwise in use, and nobody else can claim it until the object is destroyed.
#pragma once

#include "volume/VolumeTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace morvel {

class RawVolume {
public:
    // Closes the volume, which releases the lock.
    virtual ~RawVolume();
    RawVolume(const RawVolume&) = delete;
    RawVolume& operator=(const RawVolume&) = delete;

    // Logical sector size and length in bytes.
    uint32_t SectorSize() const { return m_sectorSize; }
    uint64_t Length() const { return m_length; }
    VolumeGeometry Geometry() const { return m_geometry; }
    // Where the volume starts on its disk, in bytes; 0 for a whole disk.
    uint64_t PartitionStart() const { return m_partitionStart; }
    PartitionTableStyle TableStyle() const { return m_tableStyle; }
    const VolumeIdentity& Identity() const { return m_identity; }
    // The file system found on the volume when it was opened.
    const std::optional<ProbedFileSystem>& FileSystem() const { return m_fileSystem; }

    // Writes at the current position and moves past what was written. Fails (false, with the
    // last error set) on a short write and on anything that would reach past the volume's end.
    bool SetPosition(uint64_t offset);
    uint64_t Position() const { return m_position; }
    virtual bool Write(const void* data, size_t size);
    bool Read(uint64_t offset, void* data, size_t size) const;
    // Pushes everything written down to the medium.
    virtual bool Flush();

    // Whether the parent disk's MBR holds an entry starting at this volume's first sector.
    bool HasMbrEntry() const;
    // Sets the type byte of that entry, and of no other; false when there is none or the
    // write fails.
    bool SetMbrPartitionType(uint8_t type);

protected:
    RawVolume() = default;

    // The file the volume's bytes are read and written through, and where the volume starts in it.
    int m_fd { -1 };
    uint64_t m_fdOffset { 0 };
    // The file holding the parent disk's first sector: m_fd itself for an image, the disk's
    // device for a partition of a block device (-1 while not opened).
    int m_diskFd { -1 };

    uint32_t m_sectorSize { 512 };
    uint64_t m_length { 0 };
    VolumeGeometry m_geometry;
    uint64_t m_partitionStart { 0 };
    PartitionTableStyle m_tableStyle { PartitionTableStyle::None };
    VolumeIdentity m_identity;
    std::optional<ProbedFileSystem> m_fileSystem;

private:
    uint64_t m_position { 0 };
};

enum class VolumeAccess {
    ReadOnly,  // to describe a volume: no lock, nothing written
    Exclusive, // to format it: locked, writable
};

// Opens a volume by its root: a registered image's root, or a block device's path. Null on
// failure, with the last error set (ERROR_SHARING_VIOLATION when the volume or its disk is in use).
std::unique_ptr<RawVolume> OpenVolume(const std::wstring& root, VolumeAccess access);

} // namespace morvel
