/*
 * Turns a removable volume into an empty FAT32 file system, with small helpers for drive types and
 * cluster sizes. FormatProcess decides whether the volume may be touched: it claims it, compares
 * its identity with the one listed, then hands the open device to FormatOpenVolume. That computes
 * a layout, builds the sector images in memory, clears the system area, writes the images over the
 * zeros, flushes, and marks an MBR partition last. The refusals come before the first write; a
 * failure after that leaves a partly written card.
 */
#include "Fat32Format.h"

#include <algorithm>

using morvel::PartitionTableStyle;
using morvel::RawVolume;
using morvel::VolumeAccess;
using morvel::VolumeGeometry;
using morvel::VolumeIdentity;

namespace {

constexpr DWORD kZeroBurstSectors = 128;

// The trace lines of a layout the card's size does not allow.
void TraceLayoutError(Fat32LayoutError error)
{
    switch (error) {
    case Fat32LayoutError::None:
        break;
    case Fat32LayoutError::BadSectorSize:
        TRACE(L"Failed to get device geometry\r\n");
        break;
    case Fat32LayoutError::TooSmall:
    case Fat32LayoutError::TooBig:
        TRACE(L"This drive is too small for FAT32 - there must be at least 64K clusters\r\n");
        TRACE(L"This drive is too big for FAT32 - max 2TB supported\r\n");
        break;
    case Fat32LayoutError::TooFewClusters:
    case Fat32LayoutError::TooManyClusters:
        TRACE(L"This drive has more than 2^28 clusters\r\n");
        TRACE(L"FAT32 must have at least 65536 clusters\r\n");
        TRACE(L"The cluster size is fixed at %d sectors\r\n", FAT32_SECTORS_PER_CLUSTER);
        TRACE(L"No cluster count in range fits this drive with it\r\n");
        break;
    case Fat32LayoutError::FatTooSmall:
        TRACE(L"This drive is too big for its FAT at this cluster size\r\n");
        break;
    }
}

} // namespace

BOOL FormatProcess(const CString& driveRoot, const VolumeIdentity& listed)
{
    if (driveRoot.IsEmpty()) {
        TRACE(L"FormatProcess :: no drive chosen\r\n");
        return 0;
    }
    // Only cards are formatted here, whoever the caller.
    if (morvel::GetDriveTypeW(driveRoot) != morvel::DRIVE_REMOVABLE) {
        TRACE(L"%s is not a removable drive; nothing written\r\n", driveRoot);
        return 0;
    }
    auto device = morvel::OpenVolume(driveRoot.GetString(), VolumeAccess::Exclusive);
    if (!device) {
        // Taken before the traces, since later calls may overwrite the thread's last error.
        const DWORD error = GetLastError();
        TRACE(L"Failed to open device\r\n");
        TRACE(L"Close any program or window using the card, unmount it, and make sure you may write to the device\r\n");
        TRACE(L"Are you SURE you're formatting the RIGHT DRIVE!!!\r\n");
        TRACE(L"GetLastError :: %d", error);
        return 0;
    }
    // Checked under the claim, so the card cannot change between the check and the writes.
    if (device->Identity() != listed) {
        TRACE(L"The card in %s is not the one listed; nothing written\r\n", driveRoot);
        return 0;
    }
    const BOOL formatted = FormatOpenVolume(*device, driveRoot);
    device.reset(); // releases the claim
    if (!formatted)
        return 0;
    TRACE(L"FormatProcess :: Done\r\n");
    // Lets the system look at the new file system before the caller lists the drives again.
    Sleep(500);
    return 1;
}

BOOL FormatOpenVolume(RawVolume& device, const CString& driveText)
{
    // Read once, so that the main boot sector, its backup and the trace show the same serial.
    const DWORD volumeId = GetVolumeId();
    const DWORD bytesPerSector = device.SectorSize();
    const Fat32Plan plan = PlanFat32(device.Length(), bytesPerSector);
    if (plan.Error != Fat32LayoutError::None) {
        TraceLayoutError(plan.Error);
        return 0;
    }
    const Fat32Layout& layout = plan.Layout;

    // Divided in 64 bits and compared before the cast to DWORD, which would otherwise cut off high
    // bits. A partition starting at byte 4,194,304 with 512-byte sectors gives 8192.
    const DWORD64 hiddenSectors = device.PartitionStart() / bytesPerSector;
    if (hiddenSectors > 0xFFFFFFFF) {
        TRACE(L"The partition starts beyond what the boot sector can record\r\n");
        return 0;
    }
    // An MBR partition is marked FAT32 after the writes; one whose entry cannot be found is
    // refused now, before anything is written.
    const bool setPartitionType = device.TableStyle() == PartitionTableStyle::Mbr;
    if (setPartitionType && !device.HasMbrEntry()) {
        TRACE(L"Failed to set parition info\r\n");
        return 0;
    }

    // The images are ready before the first write, so from here on only device failures stop the
    // format.
    const std::vector<BYTE> bootSector = BuildBootSector(layout, device.Geometry(), static_cast<DWORD>(hiddenSectors), volumeId);
    const std::vector<BYTE> fsInfo = BuildFsInfoSector(layout);
    const std::vector<BYTE> firstFatSector = BuildFirstFatSector(layout);

    TRACE(L"Size : %gGB %u sectors\r\n", static_cast<double>(device.Length() / 1000000000), layout.TotalSectors);
    TRACE(L"%d Bytes Per Sector, Cluster size %d bytes\r\n", bytesPerSector, FAT32_SECTORS_PER_CLUSTER * bytesPerSector);
    TRACE(L"Volume ID is %x:%x\r\n", volumeId >> 16, volumeId & 0xFFFF);
    TRACE(L"%d Reserved Sectors, %d Sectors per FAT, %d fats\r\n", FAT32_RESERVED_SECTORS, layout.FatSize, FAT32_NUMBER_OF_FATS);
    TRACE(L"%d Total clusters\r\n", layout.ClusterCount);
    TRACE(L"%d Free Clusters\r\n", layout.FreeClusters());
    TRACE(L"Formatting drive %s: ...\r\n", driveText);

    TRACE(L"Clearing out %d sectors for Reserved sectors, fats and root cluster...\n", layout.SystemSectors());
    // Clearing has to come before the placements, which lie inside this range and would be wiped.
    // The zeros also mark the FAT entries not set below as free and make the root directory empty.
    // A 32 GiB volume with 512-byte sectors has 32 + 2 x 8191 + 64 = 16,478 sectors to clear.
    if (zero_sectors(device, 0, bytesPerSector, layout.SystemSectors(), device.Geometry()) != 0) {
        TRACE(L"Fail to Initialising reserved sectors and FATs...\r\n");
        return 0;
    }

    TRACE(L"Initialising reserved sectors and FATs...\r\n");
    // Holds a reference, not a copy, so the vectors must outlive the array. Each is one sector
    // long, matching the count of 1 given to write_sect.
    struct Placement {
        DWORD sector;
        const std::vector<BYTE>& data;
    };
    // For a 32 GiB volume with 512-byte sectors these are sectors 0, 1, 6, 7, 32 and 8223. Both
    // FATs get the same image because they must be identical copies.
    const Placement placements[] = {
        { 0, bootSector },
        { FAT32_FSINFO_SECTOR, fsInfo },
        { FAT32_BACKUP_BOOT_SECTOR, bootSector },
        { FAT32_BACKUP_BOOT_SECTOR + FAT32_FSINFO_SECTOR, fsInfo },
        { layout.FirstFatSector(), firstFatSector },
        { layout.SecondFatSector(), firstFatSector },
    };
    for (const Placement& placement : placements) {
        if (!write_sect(device, placement.sector, bytesPerSector, placement.data.data(), 1))
            return 0;
    }
    // The card may be pulled the moment success is shown.
    if (!device.Flush()) {
        TRACE(L"Failed to flush device\r\n");
        return 0;
    }

    // Comes after the flush, so the partition entry names FAT32 only once the file system itself
    // has been flushed. Volumes without an MBR table skip it. A failure here returns 0 although
    // the file system is already written.
    if (setPartitionType && !device.SetMbrPartitionType(FAT32_PARTITION_TYPE_LBA)) {
        TRACE(L"Failed to set parition info\r\n");
        return 0;
    }
    return 1;
}

// Seeks once and then relies on each write moving the position forward by its own length. A failed
// burst ends the loop and leaves the earlier ones on the device.
int zero_sectors(RawVolume& device, DWORD64 firstSector, DWORD bytesPerSector, DWORD numberOfSectors, const VolumeGeometry&)
{
    const std::vector<BYTE> zeros(size_t(kZeroBurstSectors) * bytesPerSector, 0);
    LARGE_INTEGER frequency {};
    LARGE_INTEGER start {};
    LARGE_INTEGER end {};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);

    if (!SeekToSector(device, firstSector, bytesPerSector)) {
        TRACE(L"zero_sectors :: Failed to write\r\n");
        return -1;
    }
    for (DWORD remaining = numberOfSectors; remaining > 0;) {
        // The last burst takes what is left: 16,478 sectors go out as 128 bursts of 128 and one of
        // 94.
        const DWORD burst = std::min(remaining, kZeroBurstSectors);
        if (!device.Write(zeros.data(), size_t(burst) * bytesPerSector)) {
            TRACE(L"zero_sectors :: Failed to write\r\n");
            return -1;
        }
        remaining -= burst;
    }

    QueryPerformanceCounter(&end);
    const DWORD64 bytes = DWORD64(numberOfSectors) * bytesPerSector;
    const double seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    const double rate = seconds > 0 ? double(bytes) / (seconds * 1024 * 1024) : 0.0;
    TRACE(L"Wrote %I64d bytes in %.2f seconds, %.2f Megabytes/sec\r\n", bytes, seconds, rate);
    return 0;
}

BOOL write_sect(RawVolume& device, DWORD64 sector, DWORD bytesPerSector, const void* data, DWORD numberOfSectors)
{
    if (!SeekToSector(device, sector, bytesPerSector) || !device.Write(data, size_t(numberOfSectors) * bytesPerSector)) {
        TRACE(L"write_sect :: Failed to write\r\n");
        return FALSE;
    }
    return TRUE;
}

// The product is formed in 64 bits because `sector` is DWORD64; from sector 8,388,608 of 512 bytes
// the offset no longer fits in 32 bits.
BOOL SeekToSector(RawVolume& device, DWORD64 sector, DWORD bytesPerSector)
{
    return device.SetPosition(sector * bytesPerSector);
}

DWORD GetVolumeId()
{
    SYSTEMTIME now {};
    GetLocalTime(&now);
    return MakeVolumeId(now);
}

// 32 KB with 512-byte sectors gives 64. `bytesPerSector` must not be zero.
DWORD SectorsPerClusterFromKB(DWORD clusterKB, DWORD bytesPerSector)
{
    return clusterKB * 1024 / bytesPerSector;
}

// The bounds are exclusive: exactly 32 GiB is 32,768 MiB and still gets 16 KB, or 32 sectors of
// 512 bytes. PlanFat32 does not ask this; it uses the fixed FAT32_SECTORS_PER_CLUSTER.
DWORD DefaultSectorsPerCluster(DWORD64 diskSizeBytes, DWORD bytesPerSector)
{
    const DWORD64 mebibytes = diskSizeBytes / (1024 * 1024);
    DWORD clusterBytes = bytesPerSector;
    if (mebibytes > 32768)
        clusterBytes = 32 * 1024;
    else if (mebibytes > 16384)
        clusterBytes = 16 * 1024;
    else if (mebibytes > 8192)
        clusterBytes = 8 * 1024;
    else if (mebibytes > 512)
        clusterBytes = 4 * 1024;
    return clusterBytes / bytesPerSector;
}

// Decides by the file system name alone, without looking at the call's result. The comparison is
// exact and case-sensitive, so NTFS gives -1.
int CheckSystemType(const CString& driveRoot)
{
    wchar_t fileSystem[MAX_PATH] = L"";
    wchar_t volumeName[MAX_PATH] = L"";
    morvel::GetVolumeInformationW(driveRoot, volumeName, MAX_PATH, nullptr, nullptr, nullptr, fileSystem, MAX_PATH);
    TRACE(L"CheckSystemType :: %s", fileSystem);
    const CString name(fileSystem);
    if (name == L"FAT32")
        return 1;
    if (name == L"exFAT")
        return 0;
    return -1;
}

BOOL CheckDriveType(const CString& driveRoot)
{
    // Indexed by the GetDriveTypeW value, so the order must follow the DRIVE_ constants; a value
    // past the end falls back to the first name.
    static const wchar_t* const kNames[] = { L"DRIVE_UNKNOWN", L"DRIVE_NO_ROOT_DIR", L"DRIVE_REMOVABLE", L"DRIVE_FIXED",
                                             L"DRIVE_REMOTE", L"DRIVE_CDROM", L"DRIVE_RAMDISK" };
    const UINT type = morvel::GetDriveTypeW(driveRoot);
    if (type == morvel::DRIVE_REMOVABLE)
        return TRUE;
    TRACE(L"CheckDriveType :: %s", type < std::size(kNames) ? kNames[type] : kNames[0]);
    return FALSE;
}
