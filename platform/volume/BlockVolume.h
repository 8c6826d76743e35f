// Memory cards in the machine's readers: Linux block devices, a whole disk or one partition.
#pragma once

#include "volume/RawVolume.h"

#include <memory>
#include <string>

namespace morvel {

// For writing, the partition's disk is first claimed exclusively and let go, so that a disk
// holding any mounted, swap or otherwise claimed partition (the system disk) is refused; then
// the volume itself is claimed for as long as the object lives.
std::unique_ptr<RawVolume> OpenBlockVolume(const std::wstring& path, VolumeAccess access);

} // namespace morvel
