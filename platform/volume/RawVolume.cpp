/*
 * Does the byte-level work common to block devices and images, and picks between the two when
 * opening. Offsets given to SetPosition and Read count from the volume's start and are shifted by
 * m_fdOffset, while the MBR methods use m_diskFd and count from the disk's start. Writing is
 * sequential from m_position, which SetPosition and Write keep at or below m_length; Read takes
 * its own offset and leaves the position alone.
 */
#include "volume/RawVolume.h"

#include "core/LastError.h"
#include "volume/BlockVolume.h"
#include "volume/ImageVolume.h"

#include <cerrno>
#include <unistd.h>

namespace morvel {
namespace {

// The MBR: four 16-byte entries from byte 446, the signature 55 AA at 510.
constexpr size_t kMbrEntries = 446;
constexpr size_t kMbrEntrySize = 16;
constexpr size_t kMbrEntryType = 4;
constexpr size_t kMbrEntryFirstSector = 8;
constexpr size_t kMbrEntrySectorCount = 12;

uint32_t ReadLe32(const uint8_t* p)
{
    // The bytes 00 08 00 00 give 2048. Widening first keeps a high last byte from being shifted
    // into the sign bit of an int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool ReadFully(int fd, uint64_t offset, void* data, size_t size)
{
    auto* bytes = static_cast<uint8_t*>(data);
    while (size > 0) {
        const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // pread may return less than asked, hence the loop; 0 means the end came before the
        // request was filled, which counts as an I/O error.
        if (got <= 0) {
            FailWithErrno(got < 0 ? errno : EIO);
            return false;
        }
        bytes += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteFully(int fd, uint64_t offset, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t put = pwrite(fd, bytes, size, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            FailWithErrno(put < 0 ? errno : ENOSPC);
            return false;
        }
        bytes += put;
        offset += static_cast<uint64_t>(put);
        size -= static_cast<size_t>(put);
    }
    return true;
}

// The primary entry that starts at `firstSector`, or -1.
int FindMbrEntry(const uint8_t (&sector)[512], uint64_t firstSector)
{
    if (sector[510] != 0x55 || sector[511] != 0xAA)
        return -1;
    for (int i = 0; i < 4; ++i) {
        const uint8_t* entry = sector + kMbrEntries + i * kMbrEntrySize;
        if (entry[kMbrEntryType] != 0 && ReadLe32(entry + kMbrEntrySectorCount) != 0 && ReadLe32(entry + kMbrEntryFirstSector) == firstSector)
            return i;
    }
    return -1;
}

} // namespace

RawVolume::~RawVolume()
{
    if (m_diskFd >= 0 && m_diskFd != m_fd)
        close(m_diskFd);
    if (m_fd >= 0)
        close(m_fd);
}

bool RawVolume::SetPosition(uint64_t offset)
{
    if (offset > m_length)
        return FailWith(ERROR_INVALID_PARAMETER);
    m_position = offset;
    return true;
}

bool RawVolume::Write(const void* data, size_t size)
{
    // Can't wrap, because the position stays within the length. If the write fails the position
    // doesn't move, though part of the data may already be in place.
    if (size > m_length - m_position)
        return FailWith(ERROR_INVALID_PARAMETER);
    if (!WriteFully(m_fd, m_fdOffset + m_position, data, size))
        return false;
    m_position += size;
    return true;
}

bool RawVolume::Read(uint64_t offset, void* data, size_t size) const
{
    if (offset > m_length || size > m_length - offset)
        return FailWith(ERROR_INVALID_PARAMETER);
    return ReadFully(m_fd, m_fdOffset + offset, data, size);
}

bool RawVolume::Flush()
{
    if (fsync(m_fd) != 0)
        return FailWithErrno(errno);
    return true;
}

bool RawVolume::HasMbrEntry() const
{
    uint8_t sector[512];
    if (m_tableStyle != PartitionTableStyle::Mbr || m_diskFd < 0 || !ReadFully(m_diskFd, 0, sector, sizeof sector))
        return false;
    // MBR entries count in logical sectors: a start at byte 1,048,576 is sector 2048 with 512-byte
    // sectors and 256 with 4096-byte ones.
    return FindMbrEntry(sector, m_partitionStart / m_sectorSize) >= 0;
}

bool RawVolume::SetMbrPartitionType(uint8_t type)
{
    uint8_t sector[512];
    if (m_tableStyle != PartitionTableStyle::Mbr || m_diskFd < 0)
        return FailWith(ERROR_NOT_SUPPORTED);
    if (!ReadFully(m_diskFd, 0, sector, sizeof sector))
        return false;
    const int entry = FindMbrEntry(sector, m_partitionStart / m_sectorSize);
    if (entry < 0)
        return FailWith(ERROR_NOT_SUPPORTED);
    // For entry 1 this is 446 + 16 + 4 = 466. Only the type byte is rewritten, so the boot code
    // and the other entries stay as they are.
    const uint64_t offset = kMbrEntries + entry * kMbrEntrySize + kMbrEntryType;
    if (!WriteFully(m_diskFd, offset, &type, 1))
        return false;
    if (fsync(m_diskFd) != 0)
        return FailWithErrno(errno);
    return true;
}

std::unique_ptr<RawVolume> OpenVolume(const std::wstring& root, VolumeAccess access)
{
    // Images come first, so one registered under a /dev/ root is opened in place of the device.
    if (IsImageVolume(root))
        return OpenImageVolume(root, access);
    if (root.starts_with(L"/dev/"))
        return OpenBlockVolume(root, access);
    FailWith(ERROR_PATH_NOT_FOUND);
    return nullptr;
}

} // namespace morvel
