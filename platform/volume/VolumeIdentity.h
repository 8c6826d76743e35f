// What tells one card from another: kept when a volume is listed and compared before it is
// written, so that a card swapped in the reader meanwhile is never formatted by mistake.
#pragma once

#include <cstdint>
#include <string>

namespace morvel {

struct VolumeIdentity {
    uint64_t Device { 0 };  // block device number, or the image file's file-system device
    uint64_t Inode { 0 };   // the image file's inode; 0 for a block device
    uint64_t Size { 0 };    // the volume's length in bytes
    std::string Uuid;       // the file system's UUID or serial, as the prober reads it
    std::string Serial;     // the medium's own serial, where the device reports one

    bool operator==(const VolumeIdentity&) const = default;
};

} // namespace morvel
