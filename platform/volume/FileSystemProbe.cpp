/*
 * Wraps libblkid to answer two questions about a byte range: which file system it holds and which
 * partition table it carries. Both go through NewProbe for a handle that frees itself, then switch
 * on just the detection chain they need. A failure at any step reads as nothing recognised, not as
 * an error.
 */
#include "volume/FileSystemProbe.h"

#include "core/Utf.h"

#include <blkid/blkid.h>

#include <memory>

namespace morvel {
namespace {

struct ProbeDeleter {
    void operator()(blkid_probe probe) const { blkid_free_probe(probe); }
};
using ProbePtr = std::unique_ptr<std::remove_pointer_t<blkid_probe>, ProbeDeleter>;

ProbePtr NewProbe(int fd, uint64_t offset, uint64_t size)
{
    ProbePtr probe(blkid_new_probe());
    // libblkid takes a size of 0 as everything up to the end of the device, so an empty range has
    // to be refused here.
    if (!probe || size == 0)
        return nullptr;
    if (blkid_probe_set_device(probe.get(), fd, static_cast<blkid_loff_t>(offset), static_cast<blkid_loff_t>(size)) != 0)
        return nullptr;
    return probe;
}

std::string LookUp(blkid_probe probe, const char* name)
{
    const char* value = nullptr;
    size_t length = 0;
    if (blkid_probe_lookup_value(probe, name, &value, &length) != 0 || !value)
        return {};
    // Copied because the value belongs to the probe and goes away with it.
    return std::string(value); // length counts the terminator
}

} // namespace

std::optional<ProbedFileSystem> ProbeFileSystem(int fd, uint64_t offset, uint64_t size)
{
    ProbePtr probe = NewProbe(fd, offset, size);
    if (!probe)
        return std::nullopt;
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_TYPE | BLKID_SUBLKS_VERSION | BLKID_SUBLKS_UUID | BLKID_SUBLKS_LABEL | BLKID_SUBLKS_USAGE);
    blkid_probe_enable_partitions(probe.get(), 0);
    // Safe probing refuses a volume that carries two contradicting signatures.
    if (blkid_do_safeprobe(probe.get()) != 0)
        return std::nullopt;
    // RAID members, encrypted containers and swap areas also have signatures; their usage differs,
    // so they are not reported as file systems.
    if (LookUp(probe.get(), "USAGE") != "filesystem")
        return std::nullopt;
    ProbedFileSystem found;
    found.Type = LookUp(probe.get(), "TYPE");
    found.Version = LookUp(probe.get(), "VERSION");
    found.Uuid = LookUp(probe.get(), "UUID");
    found.Label = LookUp(probe.get(), "LABEL");
    if (found.Type.empty())
        return std::nullopt;
    return found;
}

PartitionTableStyle ProbeTableStyle(int fd, uint64_t size)
{
    ProbePtr probe = NewProbe(fd, 0, size);
    if (!probe)
        return PartitionTableStyle::None;
    blkid_probe_enable_superblocks(probe.get(), 0);
    blkid_probe_enable_partitions(probe.get(), 1);
    blkid_partlist partitions = blkid_probe_get_partitions(probe.get());
    // The list and the table belong to the probe, so nothing is freed here, and a null at one step
    // is passed on to the check below.
    blkid_parttable table = partitions ? blkid_partlist_get_table(partitions) : nullptr;
    const char* type = table ? blkid_parttable_get_type(table) : nullptr;
    if (!type)
        return PartitionTableStyle::None;
    const std::string style(type);
    if (style == "dos")
        return PartitionTableStyle::Mbr;
    if (style == "gpt")
        return PartitionTableStyle::Gpt;
    return PartitionTableStyle::None;
}

std::wstring FileSystemName(const ProbedFileSystem& fileSystem)
{
    // libblkid reports the FAT variants under one type and tells them apart by version, so FAT16
    // gives "FAT".
    if (fileSystem.Type == "vfat")
        return fileSystem.Version == "FAT32" ? L"FAT32" : L"FAT";
    if (fileSystem.Type == "exfat")
        return L"exFAT";
    if (fileSystem.Type == "ntfs")
        return L"NTFS";
    return Utf8ToWide(fileSystem.Type);
}

} // namespace morvel
