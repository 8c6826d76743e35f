// Formatting a memory card as FAT32 by writing the file system's structures straight onto the
// raw volume. Only the system area is written (reserved sectors, both FATs, the root
// directory's cluster), never the data area, so a 32 GB card takes a few megabytes of writes.
// Runs synchronously on the caller's thread and reports its progress through trace output.
#pragma once

#include "Fat32Layout.h"
#include "Win32.h"
#include "volume/RawVolume.h"

// Formats the volume at `driveRoot` (a root from the removable drive list) when it is still the
// card listed as `listed`: 1 formatted, 0 failed. The volume is refused, with nothing written,
// when it cannot be claimed (mounted, in use, or on a disk with a claimed partition), when
// another card has taken its place, or when its size does not suit FAT32. A failed write or
// flush fails the format; success is reported only once everything is on the medium.
BOOL FormatProcess(const CString& driveRoot, const morvel::VolumeIdentity& listed);

// The steps of FormatProcess on a volume already claimed and checked: plan, clear, write,
// flush, partition type. 1 formatted, 0 failed; `driveText` only appears in the trace.
BOOL FormatOpenVolume(morvel::RawVolume& device, const CString& driveText);

// Writes `numberOfSectors` zero sectors from `firstSector` in bursts of at most 128 sectors:
// 0 done, -1 a write failed. The geometry is not used.
int zero_sectors(morvel::RawVolume& device, DWORD64 firstSector, DWORD bytesPerSector, DWORD numberOfSectors, const morvel::VolumeGeometry& geometry);
// Writes `numberOfSectors` sectors from `data` at `sector`; FALSE when positioning or writing fails.
BOOL write_sect(morvel::RawVolume& device, DWORD64 sector, DWORD bytesPerSector, const void* data, DWORD numberOfSectors);
BOOL SeekToSector(morvel::RawVolume& device, DWORD64 sector, DWORD bytesPerSector);

// The volume serial of the current local time.
DWORD GetVolumeId();
DWORD SectorsPerClusterFromKB(DWORD clusterKB, DWORD bytesPerSector);
// A cluster size by the disk's size in MiB: above 32,768 32 KB, above 16,384 16 KB, above 8,192
// 8 KB, above 512 4 KB, else one sector; in sectors.
DWORD DefaultSectorsPerCluster(DWORD64 diskSizeBytes, DWORD bytesPerSector);

// 1 for a "FAT32" volume, 0 for "exFAT", -1 for anything else or an unreadable one.
int CheckSystemType(const CString& driveRoot);
// TRUE for a removable drive; otherwise the drive type's name is traced.
BOOL CheckDriveType(const CString& driveRoot);
