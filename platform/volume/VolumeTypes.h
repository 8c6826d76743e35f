// The plain records describing a volume.
#pragma once

#include <cstdint>
#include <string>

namespace morvel {

enum class PartitionTableStyle {
    None, // the volume is the whole disk
    Mbr,
    Gpt,
};

// Cylinder-head-sector figures for the boot sector; 63 and 255 when the device reports none.
struct VolumeGeometry {
    uint32_t SectorsPerTrack { 63 };
    uint32_t Heads { 255 };
};

// A file system as libblkid recognises it.
struct ProbedFileSystem {
    std::string Type;    // "vfat", "exfat", "ntfs", "ext4", ...
    std::string Version; // "FAT32", "FAT16", "FAT12" for vfat
    std::string Uuid;    // for FAT and exFAT the volume serial, "ABCD-1234"
    std::string Label;
};

// What tells one card from another: kept when a volume is listed and compared before it is
// written, so that a card swapped in the reader meanwhile is never formatted by mistake.
struct VolumeIdentity {
    uint64_t Device { 0 }; // block device number, or the image file's file-system device
    uint64_t Inode { 0 };  // the image file's inode; 0 for a block device
    uint64_t Size { 0 };   // the volume's length in bytes
    std::string Uuid;      // the file system's UUID or serial; empty when it has none
    std::string Serial;    // the medium's own serial, where the device reports one
    // A file system hands a removed file's inode to the next new file, and an image copied over
    // another keeps its inode: the inode's generation and the file's change time tell them apart.
    uint64_t Generation { 0 }; // the image file's inode generation; 0 where the file system has none
    int64_t ChangedNs { 0 };   // the image file's change time in nanoseconds; 0 for a block device

    bool operator==(const VolumeIdentity&) const = default;
};

} // namespace morvel
