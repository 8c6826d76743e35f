// Image files standing in for memory cards: a test registers an image under a root, and from
// then on the drive list shows it as a removable volume and OpenVolume opens it like a device.
// An image is a whole card, or a disk with an MBR or GPT of which one partition is the volume.
#pragma once

#include "volume/RawVolume.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvel {

struct ImageVolumeDesc {
    std::wstring Root;           // the volume's root text; the image's path when empty
    std::wstring Path;           // the image file
    uint32_t SectorSize { 512 }; // logical sector size the "device" reports
    uint64_t PartitionStart { 0 };  // bytes; 0 for a whole-card image
    uint64_t PartitionLength { 0 }; // bytes; 0 runs to the end of the file
    VolumeGeometry Geometry { 0, 0 }; // 0 reports none (the volume then answers 63 and 255)

    // Faults to inject: the nth write of an opened volume fails (1 is the first; 0 none), the
    // flush fails.
    int FailingWrite { 0 };
    bool FailFlush { false };
};

// Registers (or replaces) an image under its root.
void RegisterImageVolume(ImageVolumeDesc desc);
void UnregisterImageVolume(const std::wstring& root);
std::vector<ImageVolumeDesc> RegisteredImageVolumes();
bool IsImageVolume(const std::wstring& root);

// The exclusive lock on an image is an advisory lock on the file: a test holding one stands for
// a volume in use.
std::unique_ptr<RawVolume> OpenImageVolume(const std::wstring& root, VolumeAccess access);

} // namespace morvel
