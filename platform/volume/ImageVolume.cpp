/*
 * Keeps a process-wide table of image files and opens them as raw volumes with optional injected
 * faults. Registration only stores a description; the file is opened when OpenImageVolume copies
 * that description out of the table and passes it to ImageVolume::Open, which locks, checks and
 * probes it. One mutex guards the table, and opened volumes don't refer back to it, so replacing
 * or removing an entry leaves them as they are.
 */
#include "volume/ImageVolume.h"

#include "core/LastError.h"
#include "core/Utf.h"
#include "volume/FileSystemProbe.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {
namespace {

struct Registry {
    std::mutex Mutex;
    std::map<std::wstring, ImageVolumeDesc> Images;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Zero where the file system keeps no generation (or does not say).
uint64_t InodeGeneration(int fd)
{
    int generation = 0;
    if (ioctl(fd, FS_IOC_GETVERSION, &generation) != 0)
        return 0;
    // Going through uint32_t keeps a negative generation from being sign-extended: -1 becomes
    // 4294967295.
    return static_cast<uint32_t>(generation);
}

class ImageVolume final : public RawVolume {
public:
    static std::unique_ptr<RawVolume> Open(const ImageVolumeDesc& desc, VolumeAccess access);

    bool Write(const void* data, size_t size) override
    {
        // The count starts at 1, so 0 means no failure. With 3, the third write fails before
        // touching the file or the position, and the fourth goes through again.
        // SetMbrPartitionType writes directly and is not counted.
        if (++m_writes == m_failingWrite)
            return FailWith(ERROR_NOT_READY);
        return RawVolume::Write(data, size);
    }

    bool Flush() override
    {
        if (m_failFlush)
            return FailWith(ERROR_NOT_READY);
        return RawVolume::Flush();
    }

private:
    int m_writes { 0 };
    int m_failingWrite { 0 };
    bool m_failFlush { false };
};

std::unique_ptr<RawVolume> ImageVolume::Open(const ImageVolumeDesc& desc, VolumeAccess access)
{
    const bool exclusive = access == VolumeAccess::Exclusive;
    auto volume = std::make_unique<ImageVolume>();
    volume->m_fd = open(WideToUtf8(desc.Path).c_str(), (exclusive ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (volume->m_fd < 0) {
        FailWithErrno(errno);
        return nullptr;
    }
    // LOCK_NB turns a held lock into an immediate sharing violation instead of a wait. The lock
    // lasts until the descriptor is closed with the volume.
    if (exclusive && flock(volume->m_fd, LOCK_EX | LOCK_NB) != 0) {
        FailWith(errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : ErrorFromErrno(errno));
        return nullptr;
    }
    struct stat info {};
    if (fstat(volume->m_fd, &info) != 0) {
        FailWithErrno(errno);
        return nullptr;
    }
    const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
    // std::min keeps the subtraction from wrapping when the start lies past the end. A
    // 10,485,760-byte file with a start of 1,048,576 gives 9,437,184.
    const uint64_t length = desc.PartitionLength ? desc.PartitionLength : fileSize - std::min(fileSize, desc.PartitionStart);
    // The start is tested first so that fileSize - PartitionStart can't wrap. A sector size of 0
    // would later be a divisor in the MBR lookup.
    if (desc.SectorSize == 0 || desc.PartitionStart > fileSize || length > fileSize - desc.PartitionStart) {
        FailWith(ERROR_INVALID_PARAMETER);
        return nullptr;
    }

    volume->m_fdOffset = desc.PartitionStart;
    // The image is its own disk, so both members hold the same descriptor and the base destructor
    // closes it once.
    volume->m_diskFd = volume->m_fd;
    volume->m_sectorSize = desc.SectorSize;
    volume->m_length = length;
    if (desc.Geometry.SectorsPerTrack && desc.Geometry.Heads)
        volume->m_geometry = desc.Geometry;
    volume->m_partitionStart = desc.PartitionStart;
    volume->m_tableStyle = desc.PartitionStart ? ProbeTableStyle(volume->m_fd, fileSize) : PartitionTableStyle::None;
    volume->m_identity.Device = static_cast<uint64_t>(info.st_dev);
    volume->m_identity.Inode = static_cast<uint64_t>(info.st_ino);
    volume->m_identity.Generation = InodeGeneration(volume->m_fd);
    volume->m_identity.ChangedNs = int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    volume->m_identity.Size = length;
    volume->m_fileSystem = ProbeFileSystem(volume->m_fd, desc.PartitionStart, length);
    if (volume->m_fileSystem)
        volume->m_identity.Uuid = volume->m_fileSystem->Uuid;
    volume->m_failingWrite = desc.FailingWrite;
    volume->m_failFlush = desc.FailFlush;
    return volume;
}

} // namespace

void RegisterImageVolume(ImageVolumeDesc desc)
{
    if (desc.Root.empty())
        desc.Root = desc.Path;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    // The key is copied into the map before the assignment moves desc away.
    registry.Images[desc.Root] = std::move(desc);
}

void UnregisterImageVolume(const std::wstring& root)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    registry.Images.erase(root);
}

std::vector<ImageVolumeDesc> RegisteredImageVolumes()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    std::vector<ImageVolumeDesc> images;
    for (const auto& [root, desc] : registry.Images)
        images.push_back(desc);
    return images;
}

bool IsImageVolume(const std::wstring& root)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    return registry.Images.contains(root);
}

std::unique_ptr<RawVolume> OpenImageVolume(const std::wstring& root, VolumeAccess access)
{
    ImageVolumeDesc desc;
    {
        // The lock covers just the lookup, so opening and probing the file don't hold up other
        // users of the table.
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.Mutex);
        auto found = registry.Images.find(root);
        if (found == registry.Images.end()) {
            FailWith(ERROR_PATH_NOT_FOUND);
            return nullptr;
        }
        desc = found->second;
    }
    return ImageVolume::Open(desc, access);
}

} // namespace morvel
