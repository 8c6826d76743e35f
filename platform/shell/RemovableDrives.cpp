/*
 * Finds removable volumes through the kernel's block-device tree in sysfs and describes them by
 * opening them read-only. RemovableVolumePaths turns disks into device paths, and
 * EnumRemovableDrives adds the registered images and keeps what has a recognised file system.
 * GetDriveTypeW goes the other way, from a path to its disk, and shares the same tests for optical
 * and removable disks. GetVolumeInformationW reads the label, serial and file-system name from one
 * opened volume.
 */
#include "shell/RemovableDrives.h"

#include "core/LastError.h"
#include "core/Utf.h"
#include "volume/FileSystemProbe.h"
#include "volume/ImageVolume.h"
#include "volume/RawVolume.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace morvel {
namespace {

namespace fs = std::filesystem;

// Gives the first line without trailing spaces or carriage returns, so "SD  " compares equal to
// "SD". A missing or unreadable file gives an empty string, which makes the callers' comparisons
// fail quietly.
std::string ReadLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// Either sign is enough: a kernel name such as sr0, or device type 5, the SCSI code for CD and DVD
// drives.
bool IsOpticalDisk(const fs::path& disk)
{
    return disk.filename().string().starts_with("sr") || ReadLine(disk / "device" / "type") == "5";
}

bool IsRemovableDisk(const fs::path& disk)
{
    // Must come first, because optical drives can carry the removable flag or hang off USB as
    // well.
    if (IsOpticalDisk(disk))
        return false;
    if (ReadLine(disk / "removable") == "1")
        return true;
    // Cards in a built-in SD slot are not flagged removable; internal eMMC reports "MMC".
    const std::string name = disk.filename().string();
    if (name.starts_with("mmcblk") && ReadLine(disk / "device" / "type") == "SD")
        return true;
    std::error_code error;
    // Entries in the class folder are symbolic links. Only the resolved path names the buses above
    // the disk, such as ".../usb2/2-1/.../block/sdb".
    const std::string place = fs::canonical(disk, error).string();
    return !error && place.find("/usb") != std::string::npos;
}

// The disk a block device belongs to, found through /sys/dev/block; empty when unknown.
fs::path DiskOfDevice(dev_t number)
{
    std::error_code error;
    // Device 8:17 resolves to a path ending in "sdb/sdb1"; that folder has a "partition" file, so
    // its parent "sdb" is the disk. Device 8:16 resolves to "sdb" itself and is returned
    // unchanged.
    const fs::path device = fs::canonical(fs::path("/sys/dev/block") / (std::to_string(major(number)) + ":" + std::to_string(minor(number))), error);
    if (error)
        return {};
    return fs::exists(device / "partition", error) ? device.parent_path() : device;
}

// Cuts the text to fit and still terminates it: "CARD1" into 4 characters becomes "CAR". A null
// buffer or a size of 0 is skipped, which lets callers omit outputs they don't want.
std::wstring CopyOut(LPWSTR buffer, DWORD size, const std::wstring& text)
{
    if (buffer && size > 0) {
        const size_t count = std::min<size_t>(text.size(), size - 1);
        std::wmemcpy(buffer, text.data(), count);
        buffer[count] = L'\0';
    }
    return text;
}

} // namespace

std::vector<std::wstring> RemovableVolumePaths(const std::string& classBlockFolder)
{
    const fs::path classBlock(classBlockFolder);
    std::vector<std::string> disks;
    std::error_code error;
    // With the error argument, a folder that cannot be opened yields no entries, and so an empty
    // list.
    for (const fs::directory_entry& entry : fs::directory_iterator(classBlock, error)) {
        const fs::path disk = entry.path();
        const std::string name = disk.filename().string();
        // The class folder lists partitions beside their disks; they are gathered per disk below.
        // The boot and rpmb areas of an eMMC chip appear as devices of their own and hold no user
        // volume.
        if (fs::exists(disk / "partition", error) || name.find("boot") != std::string::npos || name.find("rpmb") != std::string::npos)
            continue;
        // A reader without a card still shows up as a disk, with size 0.
        if (ReadLine(disk / "size") == "0" || !IsRemovableDisk(disk))
            continue;
        disks.push_back(name);
    }
    std::sort(disks.begin(), disks.end());

    std::vector<std::wstring> volumes;
    for (const std::string& name : disks) {
        std::vector<std::pair<int, std::string>> partitions;
        // Resolved because the partitions are subfolders of the real device folder.
        const fs::path disk = fs::canonical(classBlock / name, error);
        for (const fs::directory_entry& entry : fs::directory_iterator(disk, error)) {
            if (fs::exists(entry.path() / "partition", error))
                partitions.emplace_back(std::atoi(ReadLine(entry.path() / "partition").c_str()), entry.path().filename().string());
        }
        // Pairs compare by number first, so sdb2 comes before sdb10, which sorting by name would
        // reverse.
        std::sort(partitions.begin(), partitions.end());
        if (partitions.empty())
            volumes.push_back(Utf8ToWide("/dev/" + name));
        for (const auto& [number, partition] : partitions)
            volumes.push_back(Utf8ToWide("/dev/" + partition));
    }
    return volumes;
}

std::vector<RemovableDrive> EnumRemovableDrives(const std::vector<std::wstring>& blockVolumes)
{
    std::vector<std::wstring> roots = blockVolumes;
    for (const ImageVolumeDesc& image : RegisteredImageVolumes())
        roots.push_back(image.Root);

    std::vector<RemovableDrive> drives;
    for (const std::wstring& root : roots) {
        auto volume = OpenVolume(root, VolumeAccess::ReadOnly);
        // One volume that fails to open or has no known file system is passed over without ending
        // the listing.
        if (!volume || !volume->FileSystem())
            continue;
        drives.push_back({ root, FileSystemName(*volume->FileSystem()), volume->Identity() });
    }
    return drives;
}

UINT GetDriveTypeW(LPCWSTR root)
{
    if (!root || !*root)
        return DRIVE_NO_ROOT_DIR;
    // Images are recognised by their registered root before the path is looked up on the host.
    if (IsImageVolume(root))
        return DRIVE_REMOVABLE;
    struct stat info {};
    if (stat(WideToUtf8(root).c_str(), &info) != 0)
        return DRIVE_NO_ROOT_DIR;
    // Any folder counts as fixed, whatever device it is mounted from.
    if (S_ISDIR(info.st_mode))
        return DRIVE_FIXED;
    if (!S_ISBLK(info.st_mode))
        return DRIVE_UNKNOWN;
    // st_rdev is the device that the node stands for; st_dev would be the file system holding the
    // node.
    const fs::path disk = DiskOfDevice(info.st_rdev);
    if (disk.empty())
        return DRIVE_UNKNOWN;
    if (IsOpticalDisk(disk))
        return DRIVE_CDROM;
    if (disk.filename().string().starts_with("zram") || disk.filename().string().starts_with("ram"))
        return DRIVE_RAMDISK;
    return IsRemovableDisk(disk) ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

BOOL GetVolumeInformationW(LPCWSTR root, LPWSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber, LPDWORD maximumComponentLength,
                           LPDWORD fileSystemFlags, LPWSTR fileSystemName, DWORD fileSystemNameSize)
{
    auto volume = root ? OpenVolume(root, VolumeAccess::ReadOnly) : nullptr;
    if (!volume)
        return FALSE;
    if (!volume->FileSystem())
        return FailWith(ERROR_NOT_READY);
    const ProbedFileSystem& fileSystem = *volume->FileSystem();
    CopyOut(volumeName, volumeNameSize, Utf8ToWide(fileSystem.Label));
    CopyOut(fileSystemName, fileSystemNameSize, FileSystemName(fileSystem));
    if (serialNumber) {
        // FAT and exFAT serials read "ABCD-1234".
        std::string hex = fileSystem.Uuid;
        // "ABCD-1234" becomes "ABCD1234" and gives 0xABCD1234. An identifier that does not leave
        // eight characters, such as a full 32-digit UUID, gives 0.
        std::erase(hex, '-');
        *serialNumber = hex.size() == 8 ? static_cast<DWORD>(std::strtoul(hex.c_str(), nullptr, 16)) : 0;
    }
    if (maximumComponentLength)
        *maximumComponentLength = 255;
    if (fileSystemFlags)
        *fileSystemFlags = 0;
    return TRUE;
}

} // namespace morvel
