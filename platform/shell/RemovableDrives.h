// Removable drives: the memory cards in the machine's readers and USB-attached disks. Linux has
// no drive letters, so a drive's root is its device path ("/dev/sdb1"); card images that tests
// register (volume/ImageVolume.h) are listed as removable drives under their own roots.
#pragma once

#include "core/WinTypes.h"
#include "volume/VolumeTypes.h"

#include <string>
#include <vector>

namespace morvel {

struct RemovableDrive {
    std::wstring Root;       // what OpenVolume and FormatProcess take
    std::wstring FileSystem; // "FAT32", "exFAT", "NTFS", "FAT", or libblkid's name of another
    VolumeIdentity Identity; // to check, before writing, that the card is still the one listed
};

// Disks count as removable when the kernel says so, when they are SD cards, or when they hang
// off USB; optical drives never do. Of such a disk its partitions are the volumes, or the whole
// disk when it has none. `classBlock` is where the kernel lists block devices.
std::vector<std::wstring> RemovableVolumePaths(const std::string& classBlock = "/sys/class/block");

// Every removable volume holding a recognised file system, block devices in name order first,
// then registered images. A volume that cannot be read (no card in the reader, a raw or damaged
// card, no permission) is not listed.
std::vector<RemovableDrive> EnumRemovableDrives(const std::vector<std::wstring>& blockVolumes = RemovableVolumePaths());

constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;

// A registered image or a removable disk's volume: DRIVE_REMOVABLE; an optical drive:
// DRIVE_CDROM; another block device or an existing folder: DRIVE_FIXED; else DRIVE_NO_ROOT_DIR.
UINT GetDriveTypeW(LPCWSTR root);

// The volume's label, serial (FAT and exFAT) and file-system name, read from the volume itself;
// FALSE when it cannot be opened or holds no recognised file system. The maximum name length
// and flags answer 255 and 0.
BOOL GetVolumeInformationW(LPCWSTR root, LPWSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber, LPDWORD maximumComponentLength,
                           LPDWORD fileSystemFlags, LPWSTR fileSystemName, DWORD fileSystemNameSize);

} // namespace morvel
