// What a volume holds, as libblkid recognises it: the file system and its UUID, and the
// partition table style of a whole disk.
#pragma once

#include "volume/VolumeTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace morvel {

// Probes `size` bytes at `offset` of an open file; nullopt when no file system is recognised
// (no medium, a raw or damaged card) or the bytes cannot be read.
std::optional<ProbedFileSystem> ProbeFileSystem(int fd, uint64_t offset, uint64_t size);

// The partition table of a whole disk (or disk image) of `size` bytes.
PartitionTableStyle ProbeTableStyle(int fd, uint64_t size);

// The name users know a file system by: "FAT32", "FAT", "exFAT", "NTFS", else libblkid's own.
std::wstring FileSystemName(const ProbedFileSystem& fileSystem);

} // namespace morvel
