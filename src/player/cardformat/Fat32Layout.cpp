/*
 * Works out where the parts of a FAT32 file system go on a volume and builds their sector images,
 * as plain computation without a device. PlanFat32 comes first: it checks the sector and volume
 * sizes, settles the FAT size and cluster count, and returns an error or a layout. The Build
 * functions do not check the layout again, so they should get only one whose plan has no error.
 */
#include "Fat32Layout.h"

#include <cstring>

namespace {

constexpr DWORD64 kMinTotalSectors = 65536;
constexpr DWORD64 kMaxTotalSectors = 0xFFFFFFFE;
constexpr DWORD64 kMinClusters = 65536;
constexpr DWORD64 kMaxClusters = 0x0FFFFFFF;
// Cluster numbers start at 2: a FAT holds two reserved entries before the first cluster's.
constexpr DWORD64 kReservedFatEntries = 2;

// Sectors after the last whole cluster stay unused. When the reserved sectors and FATs do not fit,
// the answer is 0, since the unsigned subtraction would wrap to a huge count.
DWORD ClusterCountFor(DWORD totalSectors, DWORD fatSize)
{
    const DWORD64 systemSectors = FAT32_RESERVED_SECTORS + DWORD64(FAT32_NUMBER_OF_FATS) * fatSize;
    if (totalSectors < systemSectors)
        return 0;
    return static_cast<DWORD>((totalSectors - systemSectors) / FAT32_SECTORS_PER_CLUSTER);
}

// An entry takes 4 bytes and a started sector counts as whole: 1,048,319 clusters need 4 x
// 1,048,321 = 4,193,284 bytes, which is 8191 sectors of 512.
DWORD64 FatSectorsNeeded(DWORD clusterCount, DWORD bytesPerSector)
{
    return (4 * (clusterCount + kReservedFatEntries) + bytesPerSector - 1) / bytesPerSector;
}

} // namespace

// Each cluster costs its data bytes plus 4 bytes in every FAT, which gives the quotient; the 1
// added rounds up. The two reserved entries are not counted. `totalSectors` must not be below
// `reservedSectors`, as the difference is unsigned.
DWORD CalcFatSize(DWORD64 totalSectors, DWORD reservedSectors, DWORD sectorsPerCluster, DWORD numberOfFats, DWORD bytesPerSector)
{
    const DWORD64 numerator = 4 * (totalSectors - reservedSectors);
    const DWORD64 denominator = DWORD64(sectorsPerCluster) * bytesPerSector + 4 * DWORD64(numberOfFats);
    return static_cast<DWORD>(numerator / denominator + 1);
}

Fat32Plan PlanFat32(DWORD64 volumeBytes, DWORD bytesPerSector)
{
    Fat32Plan plan;
    Fat32Layout& layout = plan.Layout;
    if (bytesPerSector != 512 && bytesPerSector != 1024 && bytesPerSector != 2048 && bytesPerSector != 4096) {
        plan.Error = Fat32LayoutError::BadSectorSize;
        return plan;
    }
    const DWORD64 totalSectors = volumeBytes / bytesPerSector;
    if (totalSectors < kMinTotalSectors || totalSectors > kMaxTotalSectors) {
        plan.Error = totalSectors < kMinTotalSectors ? Fat32LayoutError::TooSmall : Fat32LayoutError::TooBig;
        return plan;
    }
    layout.BytesPerSector = bytesPerSector;
    layout.TotalSectors = static_cast<DWORD>(totalSectors);
    layout.FatSize = CalcFatSize(totalSectors, FAT32_RESERVED_SECTORS, FAT32_SECTORS_PER_CLUSTER, FAT32_NUMBER_OF_FATS, bytesPerSector);
    layout.ClusterCount = ClusterCountFor(layout.TotalSectors, layout.FatSize);
    // The FAT size rule can fall one entry short of the last cluster's; a sector more covers it
    // (and leaves at most one cluster fewer).
    if (FatSectorsNeeded(layout.ClusterCount, bytesPerSector) > layout.FatSize) {
        ++layout.FatSize;
        layout.ClusterCount = ClusterCountFor(layout.TotalSectors, layout.FatSize);
    }

    // A volume that passed the sector check can still fail here: 1 GiB has 2,097,152 sectors of
    // 512 bytes, which make fewer than 32,768 clusters.
    if (layout.ClusterCount < kMinClusters)
        plan.Error = Fat32LayoutError::TooFewClusters;
    else if (layout.ClusterCount > kMaxClusters)
        plan.Error = Fat32LayoutError::TooManyClusters;
    else if (FatSectorsNeeded(layout.ClusterCount, bytesPerSector) > layout.FatSize)
        plan.Error = Fat32LayoutError::FatTooSmall;
    return plan;
}

std::vector<BYTE> BuildBootSector(const Fat32Layout& layout, const morvel::VolumeGeometry& geometry, DWORD hiddenSectors, DWORD volumeId)
{
    // Fields not set below stay zero. FAT32 needs that for wRootEntCnt, wTotSec16 and wFATSz16,
    // whose zeros send readers to dRootClus, dTotSec32 and dFATSz32.
    FAT32_BOOT_SECTOR boot {};
    static constexpr BYTE kJump[3] = { 0xEB, 0x58, 0x90 };
    std::memcpy(boot.sJmpBoot, kJump, sizeof kJump);
    std::memcpy(boot.sOEMName, "MSWIN4.1", 8);
    boot.wBytsPerSec = static_cast<WORD>(layout.BytesPerSector);
    boot.bSecPerClus = static_cast<BYTE>(FAT32_SECTORS_PER_CLUSTER);
    boot.wRsvdSecCnt = static_cast<WORD>(FAT32_RESERVED_SECTORS);
    boot.bNumFATs = static_cast<BYTE>(FAT32_NUMBER_OF_FATS);
    boot.bMedia = 0xF8;
    boot.wSecPerTrk = static_cast<WORD>(geometry.SectorsPerTrack);
    boot.wNumHeads = static_cast<WORD>(geometry.Heads);
    boot.dHiddSec = hiddenSectors;
    boot.dTotSec32 = layout.TotalSectors;
    boot.dFATSz32 = layout.FatSize;
    boot.dRootClus = FAT32_ROOT_CLUSTER;
    boot.wFSInfo = static_cast<WORD>(FAT32_FSINFO_SECTOR);
    boot.wBkBootSec = static_cast<WORD>(FAT32_BACKUP_BOOT_SECTOR);
    boot.bDrvNum = 0x80;
    boot.bBootSig = 0x29;
    boot.dBS_VolID = volumeId;
    std::memcpy(boot.sVolLab, "NO NAME    ", 11);
    std::memcpy(boot.sBS_FilSysType, "FAT32\0\0\0", 8);

    std::vector<BYTE> sector(layout.BytesPerSector, 0);
    std::memcpy(sector.data(), &boot, sizeof boot);
    // The signature sits at offset 510 whatever the sector size; larger sectors carry it in their
    // last two bytes as well.
    sector[510] = 0x55;
    sector[511] = 0xAA;
    if (layout.BytesPerSector != 512) {
        sector[layout.BytesPerSector - 2] = 0x55;
        sector[layout.BytesPerSector - 1] = 0xAA;
    }
    return sector;
}

std::vector<BYTE> BuildFsInfoSector(const Fat32Layout& layout)
{
    FAT32_FSINFO info {};
    info.dLeadSig = 0x41615252;
    info.dStrucSig = 0x61417272;
    info.dFree_Count = layout.FreeClusters();
    info.dNxt_Free = FAT32_ROOT_CLUSTER + 1;
    info.dTrailSig = 0xAA550000;
    std::vector<BYTE> sector(layout.BytesPerSector, 0);
    std::memcpy(sector.data(), &info, sizeof info);
    return sector;
}

std::vector<BYTE> BuildFirstFatSector(const Fat32Layout& layout)
{
    // Entry 0 repeats the boot sector's media byte 0xF8 in its low byte; the other two are
    // end-of-chain marks.
    static constexpr DWORD kEntries[3] = { 0x0FFFFFF8, 0x0FFFFFFF, 0x0FFFFFFF };
    std::vector<BYTE> sector(layout.BytesPerSector, 0);
    std::memcpy(sector.data(), kEntries, sizeof kEntries);
    return sector;
}

// Day 15, month 3, second 42 and 250 ms give a low word of 15 + 768 + 10,752 + 25 = 11,560, or
// 0x2D28.
DWORD MakeVolumeId(const SYSTEMTIME& time)
{
    const WORD low = static_cast<WORD>(time.wDay + (time.wMonth << 8) + time.wMilliseconds / 10 + (time.wSecond << 8));
    const WORD high = static_cast<WORD>(time.wMinute + (time.wHour << 8) + time.wYear);
    return low + (DWORD(high) << 16);
}
