// Unpacks a zip archive into the folder that holds it.
#pragma once

#include <cstdint>
#include <string_view>

// How much one archive may unpack to. A broken or hostile archive (a "zip bomb") is refused
// before it fills the disk.
struct ZipLimits {
    // All entries together.
    uint64_t maxTotalBytes;
    // Unpacked bytes per byte of the archive, counted once the entries pass `ratioFloorBytes`
    // (small text entries pack far tighter than any firmware image).
    uint64_t maxRatio;
    uint64_t ratioFloorBytes;
    // Free space the unpacking must leave on the archive's disk.
    uint64_t freeSpaceReserve;
};

// A firmware package holds one image of the camera's flash (tens of MB; no camera carries more
// than 128 MB of flash) and a few small files: twice the largest flash is more than any
// package needs. Firmware images pack at 1.1 to 20 to 1 even where long runs of padding fill
// them; deflate itself can reach 1032 to 1, which only a crafted archive does.
inline constexpr ZipLimits kFirmwareZipLimits { 256ull << 20, 100, 1ull << 20, 64ull << 20 };

// True when every entry was extracted. Entries that name a place outside the folder (an
// absolute name, a drive, a ".." step) and links are refused and count as failures; links
// already in the folder are never followed, and a file is replaced only by a complete entry.
// Entries are written beside their names and moved into place once all are read: when the
// archive would unpack past the limits (declared or actual sizes), nothing is moved, every
// file and folder it wrote is removed, and the result is false.
bool ExtractZipArchive(std::wstring_view archivePath, const ZipLimits& limits = kFirmwareZipLimits);
