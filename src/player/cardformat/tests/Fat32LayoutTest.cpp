/*
 * Checks the arithmetic and the sector contents behind a FAT32 format without touching a volume.
 * PlanFat32 turns a byte count and sector size into a layout or an error, and the builders turn
 * that layout into the boot, FSInfo and first FAT sectors, whose bytes are compared at fixed
 * offsets. Tables pin the values at each limit, and a random sweep checks the rules that every
 * accepted layout has to keep.
 */
#include "Fat32Format.h"
#include "Fat32Layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

DWORD Le32(const std::vector<BYTE>& bytes, size_t at)
{
    DWORD value;
    // memcpy allows fields at odd offsets, such as the serial at byte 67. It takes the bytes in
    // the machine's own order, so the helper relies on a little-endian host.
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

WORD Le16(const std::vector<BYTE>& bytes, size_t at)
{
    WORD value;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

TEST(Fat32LayoutTest, CalcFatSizeOfThe32GigabyteCard)
{
    // 7608 sectors of 128 entries hold 973,824, enough for 973,729 clusters and the two reserved
    // entries. 7607 sectors would hold only 973,696.
    EXPECT_EQ(CalcFatSize(62333952, 32, 64, 2, 512), 7608u);
    // Computed in 64 bits: 4 x T overflows 32 bits from a 1 GiB sector count on.
    EXPECT_EQ(CalcFatSize(0xFFFFFFFE, 32, 64, 2, 512), 524161u);
}

// fatSize and clusters are compared only when error is None; rows that expect an error leave them
// at 0.
struct LayoutCase {
    const char* name;
    DWORD64 sectors;
    DWORD bytesPerSector;
    Fat32LayoutError error;
    DWORD fatSize;
    DWORD clusters;
};

TEST(Fat32LayoutTest, LayoutsAndTheLimitsOfEachCheck)
{
    using E = Fat32LayoutError;
    // The smallest card works out as 4195362 - 32 - 2 x 513 = 4194304 sectors, exactly 65,536
    // clusters of 64. One sector fewer leaves 65,535 whole clusters, which is refused.
    const LayoutCase cases[] = {
        { "32 GB card", 62333952, 512, E::None, 7608, 973729 },
        { "smallest accepted", 4195362, 512, E::None, 513, 65536 },
        { "one sector fewer", 4195361, 512, E::TooFewClusters, 0, 0 },
        { "smallest with 4096-byte sectors", 4194466, 4096, E::None, 65, 65536 },
        { "one 4096-byte sector fewer", 4194465, 4096, E::TooFewClusters, 0, 0 },
        { "largest sector count", 0xFFFFFFFE, 512, E::None, 524161, 67092483 },
        { "sector count too big", 0xFFFFFFFF, 512, E::TooBig, 0, 0 },
        { "smallest sector count", 65536, 512, E::TooFewClusters, 0, 0 },
        { "too small", 65535, 512, E::TooSmall, 0, 0 },
        { "empty", 0, 512, E::TooSmall, 0, 0 },
        // The size rule leaves this FAT one entry short of the last cluster; it gets one more sector.
        { "FAT one entry short", 2563853466, 512, E::None, 312895, 40050431 },
        { "520-byte sectors", 62333952, 520, E::BadSectorSize, 0, 0 },
        { "no sector size", 62333952, 0, E::BadSectorSize, 0, 0 },
        { "8192-byte sectors", 62333952, 8192, E::BadSectorSize, 0, 0 },
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A partial last sector is not part of the volume.
        const Fat32Plan plan = PlanFat32(c.sectors * c.bytesPerSector + (c.bytesPerSector ? c.bytesPerSector - 1 : 0), c.bytesPerSector);
        EXPECT_EQ(plan.Error, c.error);
        if (c.error != E::None)
            continue;
        EXPECT_EQ(plan.Layout.TotalSectors, c.sectors);
        // For the "FAT one entry short" row, 312,894 sectors give 40,050,432 entries, but
        // 40,050,431 clusters need 40,050,433. The extra sector makes it 312,895 and the cluster
        // count stays the same.
        EXPECT_EQ(plan.Layout.FatSize, c.fatSize);
        EXPECT_EQ(plan.Layout.ClusterCount, c.clusters);
    }
}

TEST(Fat32LayoutTest, PositionsOfThe32GigabyteCard)
{
    const Fat32Layout layout = PlanFat32(62333952ull * 512, 512).Layout;
    EXPECT_EQ(layout.FreeClusters(), 973728u);
    EXPECT_EQ(layout.FirstFatSector(), 32u);
    EXPECT_EQ(layout.SecondFatSector(), 32u + 7608);
    EXPECT_EQ(layout.RootSector(), 32u + 2 * 7608);
    EXPECT_EQ(layout.SystemSectors(), 15312u);
}

// Every layout accepted anywhere in the range fits its volume and has a FAT entry for each cluster.
TEST(Fat32LayoutTest, EveryAcceptedLayoutIsConsistent)
{
    // The fixed seed makes each run test the same volumes, so a failure can be repeated.
    std::mt19937_64 random(29);
    for (DWORD bytesPerSector : { 512u, 1024u, 2048u, 4096u }) {
        for (int i = 0; i < 200000; ++i) {
            // The sum runs from 65,536 to 0xFFFFFFFE, the range of sector counts that are neither
            // too small nor too big.
            const DWORD64 sectors = 65536 + random() % (0xFFFFFFFFull - 65536);
            const Fat32Plan plan = PlanFat32(sectors * bytesPerSector, bytesPerSector);
            if (plan.Error != Fat32LayoutError::None)
                continue;
            const Fat32Layout& l = plan.Layout;
            // A FAT entry takes 4 bytes, and the first two belong to no cluster, hence the + 2.
            ASSERT_GE(DWORD64(l.FatSize) * bytesPerSector / 4, DWORD64(l.ClusterCount) + 2) << sectors << " x " << bytesPerSector;
            ASSERT_LE(DWORD64(l.RootSector()) + DWORD64(l.ClusterCount) * 64, sectors) << sectors << " x " << bytesPerSector;
            // One more cluster must not fit. Together with the check above, this rules out both
            // running past the end and leaving a whole cluster unused. The 64 sectors per cluster
            // apply to all four sector sizes.
            ASSERT_GT(DWORD64(l.RootSector()) + DWORD64(l.ClusterCount + 1) * 64, sectors) << sectors << " x " << bytesPerSector;
        }
    }
}

TEST(Fat32LayoutTest, BootSectorFields)
{
    const Fat32Layout layout = PlanFat32(62333952ull * 512, 512).Layout;
    // The geometry, hidden sector count and serial are passed in rather than planned; they are
    // expected at bytes 24, 26, 28 and 67 below.
    const std::vector<BYTE> boot = BuildBootSector(layout, { 32, 64 }, 8192, 0x12345678);
    ASSERT_EQ(boot.size(), 512u);
    const std::vector<BYTE> jump = { 0xEB, 0x58, 0x90 };
    EXPECT_EQ(std::vector<BYTE>(boot.begin(), boot.begin() + 3), jump);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&boot[3]), 8), "MSWIN4.1");
    struct Field {
        size_t offset;
        int size;
        DWORD value;
    };
    const Field fields[] = {
        { 11, 2, 512 }, { 13, 1, 64 }, { 14, 2, 32 }, { 16, 1, 2 }, { 17, 2, 0 }, { 19, 2, 0 }, { 21, 1, 0xF8 }, { 22, 2, 0 },
        { 24, 2, 32 }, { 26, 2, 64 }, { 28, 4, 8192 }, { 32, 4, 62333952 }, { 36, 4, 7608 }, { 40, 2, 0 }, { 42, 2, 0 },
        { 44, 4, 2 }, { 48, 2, 1 }, { 50, 2, 6 }, { 64, 1, 0x80 }, { 65, 1, 0 }, { 66, 1, 0x29 }, { 67, 4, 0x12345678 },
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(f.size == 4 ? Le32(boot, f.offset) : f.size == 2 ? Le16(boot, f.offset) : boot[f.offset], f.value);
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&boot[71]), 11), "NO NAME    ");
    // The explicit length keeps the three NUL bytes, which a plain string literal would lose; the
    // field is padded with zeros, not spaces.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&boot[82]), 8), std::string("FAT32\0\0\0", 8));
    EXPECT_TRUE(std::all_of(boot.begin() + 52, boot.begin() + 64, [](BYTE b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(boot.begin() + 90, boot.begin() + 510, [](BYTE b) { return b == 0; }));
    EXPECT_EQ(boot[510], 0x55);
    EXPECT_EQ(boot[511], 0xAA);
}

TEST(Fat32LayoutTest, LargeSectorsCarryTheSignatureTwice)
{
    const Fat32Layout layout = PlanFat32(4194466ull * 4096, 4096).Layout;
    const std::vector<BYTE> boot = BuildBootSector(layout, {}, 0, 1);
    ASSERT_EQ(boot.size(), 4096u);
    EXPECT_EQ(Le16(boot, 11), 4096);
    EXPECT_EQ(boot[510], 0x55);
    EXPECT_EQ(boot[511], 0xAA);
    // The signature is at byte 510 whatever the sector size, and a larger sector repeats it in its
    // own last two bytes.
    EXPECT_EQ(boot[4094], 0x55);
    EXPECT_EQ(boot[4095], 0xAA);
    EXPECT_EQ(BuildFsInfoSector(layout).size(), 4096u);
    EXPECT_EQ(BuildFirstFatSector(layout).size(), 4096u);
}

TEST(Fat32LayoutTest, FsInfoAndFirstFatSector)
{
    const Fat32Layout layout = PlanFat32(62333952ull * 512, 512).Layout;
    const std::vector<BYTE> info = BuildFsInfoSector(layout);
    EXPECT_EQ(Le32(info, 0), 0x41615252u);
    EXPECT_EQ(Le32(info, 484), 0x61417272u);
    EXPECT_EQ(Le32(info, 488), 973728u);
    // Cluster numbers start at 2 and the root directory has taken that one, so the search for free
    // space begins at 3.
    EXPECT_EQ(Le32(info, 492), 3u);
    // Stored little-endian, this value is 00 00 55 AA, which puts the usual signature at bytes 510
    // and 511.
    EXPECT_EQ(Le32(info, 508), 0xAA550000u);
    EXPECT_EQ(info[510], 0x55);
    EXPECT_EQ(info[511], 0xAA);

    const std::vector<BYTE> fat = BuildFirstFatSector(layout);
    EXPECT_EQ(Le32(fat, 0), 0x0FFFFFF8u);
    EXPECT_EQ(Le32(fat, 4), 0x0FFFFFFFu);
    // The third entry belongs to cluster 2 and ends its chain, as the root directory is a single
    // cluster. The zeros after it mark free clusters.
    EXPECT_EQ(Le32(fat, 8), 0x0FFFFFFFu);
    EXPECT_TRUE(std::all_of(fat.begin() + 12, fat.end(), [](BYTE b) { return b == 0; }));
}

TEST(Fat32LayoutTest, VolumeIdFromTheTime)
{
    // 2024-03-15 13:45:30.250: low 15 + 0x300 + 25 + 0x1E00, high 45 + 0xD00 + 2024.
    SYSTEMTIME time { 2024, 3, 5, 15, 13, 45, 30, 250 };
    // The third SYSTEMTIME field is the weekday and doesn't enter the sum. Low is 0x2128 and high
    // is 0x1515, giving 0x15152128; milliseconds count in hundredths of a second.
    EXPECT_EQ(MakeVolumeId(time), (DWORD(45 + 0xD00 + 2024) << 16) | DWORD(15 + 0x300 + 25 + 0x1E00));
    // Each half is kept to 16 bits.
    time = { 65000, 12, 0, 31, 23, 59, 59, 999 };
    // The high half adds up to 70,947, which is cut to 5,411.
    EXPECT_EQ(MakeVolumeId(time), (DWORD((59 + 0x1700 + 65000) & 0xFFFF) << 16) | DWORD(31 + 0xC00 + 99 + 0x3B00));
}

TEST(Fat32LayoutTest, ClusterSizeRules)
{
    struct Case {
        DWORD64 bytes;
        DWORD bytesPerSector;
        DWORD sectors;
    };
    constexpr DWORD64 MiB = 1024 * 1024;
    // Each limit belongs to the smaller size: 32,768 MiB still gives 32 sectors, and one MiB more
    // gives 64. With 4096-byte sectors the 32 KB cluster of a 64 GiB volume is 8 sectors.
    const Case cases[] = {
        { 64 * 1024 * MiB, 512, 64 }, { 32768 * MiB + MiB, 512, 64 }, { 32768 * MiB, 512, 32 }, { 16385 * MiB, 512, 32 },
        { 16384 * MiB, 512, 16 },     { 8193 * MiB, 512, 16 },         { 8192 * MiB, 512, 8 },   { 513 * MiB, 512, 8 },
        { 512 * MiB, 512, 1 },        { 64 * 1024 * MiB, 4096, 8 },    { 512 * MiB, 4096, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultSectorsPerCluster(c.bytes, c.bytesPerSector), c.sectors) << c.bytes / MiB << " MiB";
    EXPECT_EQ(SectorsPerClusterFromKB(32, 512), 64u);
    EXPECT_EQ(SectorsPerClusterFromKB(4, 4096), 1u);
}

} // namespace
