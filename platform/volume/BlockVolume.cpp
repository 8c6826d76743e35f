/*
 * Opens a Linux block device as a raw volume and records its size, geometry and identity. Opening
 * goes from stat to sysfs, which tells a partition from a whole disk, then to claiming and size
 * queries, and finally to probing for table style and file system. When a required step fails, the
 * error is recorded and null returned, and the half-built volume closes its descriptors on the way
 * out.
 */
#include "volume/BlockVolume.h"

#include "core/LastError.h"
#include "core/Utf.h"
#include "volume/FileSystemProbe.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace morvel {
namespace {

namespace fs = std::filesystem;

// A file that is missing or unreadable gives an empty string; for the partition start, strtoull
// then yields 0.
std::string ReadSysfsLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n'))
        line.pop_back();
    return line;
}

// Where a block device sits in sysfs, and for a partition its disk and first sector.
struct SysfsPlace {
    fs::path Device;
    bool IsPartition { false };
    fs::path Disk;
    uint64_t Start512 { 0 }; // in 512-byte units, whatever the sector size
};

bool FindInSysfs(dev_t number, SysfsPlace& place)
{
    std::error_code error;
    // The link is named by device number, so a device path that is itself a symlink still
    // resolves. For 8:1 it leads to a directory such as sda/sda1, whose parent is the disk's.
    const fs::path link = fs::path("/sys/dev/block") / (std::to_string(major(number)) + ":" + std::to_string(minor(number)));
    place.Device = fs::canonical(link, error);
    if (error)
        return false;
    place.IsPartition = fs::exists(place.Device / "partition", error);
    place.Disk = place.IsPartition ? place.Device.parent_path() : place.Device;
    if (place.IsPartition)
        place.Start512 = std::strtoull(ReadSysfsLine(place.Device / "start").c_str(), nullptr, 10);
    return true;
}

class BlockVolume final : public RawVolume {
public:
    static std::unique_ptr<RawVolume> Open(const std::string& path, VolumeAccess access);
};

std::unique_ptr<RawVolume> Fail(int error)
{
    FailWithErrno(error);
    return nullptr;
}

std::unique_ptr<RawVolume> BlockVolume::Open(const std::string& path, VolumeAccess access)
{
    const bool exclusive = access == VolumeAccess::Exclusive;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return Fail(errno);
    if (!S_ISBLK(info.st_mode))
        return Fail(EINVAL);
    SysfsPlace place;
    if (!FindInSysfs(info.st_rdev, place))
        return Fail(ENODEV);
    const std::string diskPath = "/dev/" + place.Disk.filename().string();

    if (exclusive && place.IsPartition) {
        // Claiming the disk fails while any of its partitions is claimed by a mount, swap,
        // a device mapper or RAID member, or another formatter.
        const int disk = open(diskPath.c_str(), O_RDONLY | O_EXCL | O_CLOEXEC);
        if (disk < 0)
            return Fail(errno);
        // Has to be let go before the open below: while the disk is held exclusively, the kernel
        // refuses an exclusive claim on its partitions.
        close(disk);
    }

    auto volume = std::make_unique<BlockVolume>();
    volume->m_fd = open(path.c_str(), (exclusive ? O_RDWR | O_EXCL : O_RDONLY) | O_CLOEXEC);
    if (volume->m_fd < 0)
        return Fail(errno);

    int sectorSize = 0;
    uint64_t length = 0;
    if (ioctl(volume->m_fd, BLKSSZGET, &sectorSize) != 0 || sectorSize <= 0 || ioctl(volume->m_fd, BLKGETSIZE64, &length) != 0)
        return Fail(errno ? errno : EIO);
    volume->m_sectorSize = static_cast<uint32_t>(sectorSize);
    volume->m_length = length;

    // Geometry is optional; a device that reports none, or zeros, keeps the volume's defaults.
    hd_geometry geometry {};
    if (ioctl(volume->m_fd, HDIO_GETGEO, &geometry) == 0 && geometry.sectors && geometry.heads)
        volume->m_geometry = { geometry.sectors, geometry.heads };

    if (place.IsPartition) {
        // A start of 2048 becomes byte 1,048,576, also on a disk with 4096-byte sectors.
        volume->m_partitionStart = place.Start512 * 512;
        // Opened without O_EXCL, because the claim already held on the partition would make an
        // exclusive open of its disk fail.
        volume->m_diskFd = open(diskPath.c_str(), (exclusive ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        uint64_t diskLength = 0;
        if (volume->m_diskFd < 0 || ioctl(volume->m_diskFd, BLKGETSIZE64, &diskLength) != 0)
            return Fail(errno ? errno : EIO);
        volume->m_tableStyle = ProbeTableStyle(volume->m_diskFd, diskLength);
    }

    volume->m_identity.Device = static_cast<uint64_t>(info.st_rdev);
    volume->m_identity.Size = length;
    volume->m_fileSystem = ProbeFileSystem(volume->m_fd, 0, length);
    if (volume->m_fileSystem)
        volume->m_identity.Uuid = volume->m_fileSystem->Uuid;
    // SD and MMC cards carry a serial of their own.
    volume->m_identity.Serial = ReadSysfsLine(place.Disk / "device" / "serial");
    return volume;
}

} // namespace

std::unique_ptr<RawVolume> OpenBlockVolume(const std::wstring& path, VolumeAccess access)
{
    return BlockVolume::Open(WideToUtf8(path), access);
}

} // namespace morvel
