// FAT32 as the card formatter lays it out: 32 reserved sectors (boot sector 0, FSInfo 1, their
// backups 6 and 7), two FATs, 64 sectors per cluster whatever the card's size, and the root
// directory in cluster 2. The sector images are built here, apart from any device.
#pragma once

#include "Win32.h"
#include "volume/VolumeTypes.h"

#include <vector>

constexpr DWORD FAT32_RESERVED_SECTORS = 32;
constexpr DWORD FAT32_NUMBER_OF_FATS = 2;
constexpr DWORD FAT32_SECTORS_PER_CLUSTER = 64;
constexpr DWORD FAT32_ROOT_CLUSTER = 2;
constexpr DWORD FAT32_FSINFO_SECTOR = 1;
constexpr DWORD FAT32_BACKUP_BOOT_SECTOR = 6;
constexpr BYTE FAT32_PARTITION_TYPE_LBA = 0x0C;

#pragma pack(push, 1)
struct FAT32_BOOT_SECTOR {
    BYTE sJmpBoot[3];
    BYTE sOEMName[8];
    WORD wBytsPerSec;
    BYTE bSecPerClus;
    WORD wRsvdSecCnt;
    BYTE bNumFATs;
    WORD wRootEntCnt;
    WORD wTotSec16;
    BYTE bMedia;
    WORD wFATSz16;
    WORD wSecPerTrk;
    WORD wNumHeads;
    DWORD dHiddSec;
    DWORD dTotSec32;
    DWORD dFATSz32;
    WORD wExtFlags;
    WORD wFSVer;
    DWORD dRootClus;
    WORD wFSInfo;
    WORD wBkBootSec;
    BYTE Reserved[12];
    BYTE bDrvNum;
    BYTE Reserved1;
    BYTE bBootSig;
    DWORD dBS_VolID;
    BYTE sVolLab[11];
    BYTE sBS_FilSysType[8];
};

struct FAT32_FSINFO {
    DWORD dLeadSig;
    BYTE sReserved1[480];
    DWORD dStrucSig;
    DWORD dFree_Count;
    DWORD dNxt_Free;
    DWORD dReserved2[3];
    DWORD dTrailSig;
};
#pragma pack(pop)
static_assert(sizeof(FAT32_BOOT_SECTOR) == 90);
static_assert(sizeof(FAT32_FSINFO) == 512);

// Sectors of one FAT: 4 x (T - reserved) / (sectors per cluster x bps + 4 x FATs) + 1.
DWORD CalcFatSize(DWORD64 totalSectors, DWORD reservedSectors, DWORD sectorsPerCluster, DWORD numberOfFats, DWORD bytesPerSector);

enum class Fat32LayoutError {
    None,
    BadSectorSize,    // not 512, 1024, 2048 or 4096 bytes
    TooSmall,         // fewer than 65,536 sectors
    TooBig,           // 0xFFFFFFFF sectors or more
    TooFewClusters,   // fewer than 65,536 clusters
    TooManyClusters,  // more than 0x0FFFFFFF clusters
    FatTooSmall,      // the FAT cannot hold an entry for every cluster
};

struct Fat32Layout {
    DWORD BytesPerSector { 512 };
    DWORD TotalSectors { 0 };
    DWORD FatSize { 0 };      // sectors of one FAT
    DWORD ClusterCount { 0 };

    DWORD FreeClusters() const { return ClusterCount - 1; } // all but the root directory's
    DWORD FirstFatSector() const { return FAT32_RESERVED_SECTORS; }
    DWORD SecondFatSector() const { return FAT32_RESERVED_SECTORS + FatSize; }
    DWORD RootSector() const { return FAT32_RESERVED_SECTORS + FAT32_NUMBER_OF_FATS * FatSize; }
    // What a format writes: the reserved sectors, both FATs and the root directory's cluster.
    DWORD SystemSectors() const { return RootSector() + FAT32_SECTORS_PER_CLUSTER; }
};

struct Fat32Plan {
    Fat32LayoutError Error { Fat32LayoutError::None };
    Fat32Layout Layout;
};

// The layout of a volume of `volumeBytes` bytes (a partial last sector is left out).
Fat32Plan PlanFat32(DWORD64 volumeBytes, DWORD bytesPerSector);

// One sector (bps bytes) each.
std::vector<BYTE> BuildBootSector(const Fat32Layout& layout, const morvel::VolumeGeometry& geometry, DWORD hiddenSectors, DWORD volumeId);
std::vector<BYTE> BuildFsInfoSector(const Fat32Layout& layout);
// Entries 0 and 1 reserved, entry 2 the root directory's one-cluster chain.
std::vector<BYTE> BuildFirstFatSector(const Fat32Layout& layout);

// The volume serial of a moment: low word day + (month << 8) + ms / 10 + (second << 8), high
// word minute + (hour << 8) + year, each kept to 16 bits.
DWORD MakeVolumeId(const SYSTEMTIME& time);
