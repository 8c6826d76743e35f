/*
 * Runs FormatProcess on sparse image files that stand in for removable cards and compares the
 * bytes on the image with what the layout prescribes. A test registers an image, takes the
 * identity the drive list would hold, and passes both the root and that identity to FormatProcess,
 * which must refuse a card that no longer matches. Successful formats are checked against the
 * sector builders and by fsck.fat and mtools; refusals are checked by unchanged bytes or by an
 * image that still has no allocated blocks.
 */
#include "Fat32Format.h"
#include "core/Trace.h"
#include "testing/DiskImages.h"
#include "volume/ImageVolume.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace morvel;
using namespace morvel::testing;
namespace fs = std::filesystem;

class Fat32FormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mtools otherwise wants the boot sector's geometry to match the image's size.
        setenv("MTOOLS_SKIP_CHECK", "1", 1);
    }

    void TearDown() override
    {
        // Registrations outlive a test. TearDown also runs after a failed ASSERT, so a test that
        // stops early leaves no card behind for the next one.
        for (const ImageVolumeDesc& desc : RegisteredImageVolumes())
            UnregisterImageVolume(desc.Root);
    }

    // mcopy stands for the whole mtools package, which also brings the mdir and mtype used by
    // ExpectFilesRoundTrip.
    static bool HaveTools() { return !FindTool("fsck.fat").empty() && !FindTool("mcopy").empty(); }

    // A blank card image of `sectors` sectors registered as a removable drive.
    std::wstring MakeCard(const std::string& name, DWORD64 sectors, DWORD bytesPerSector = 512, ImageVolumeDesc desc = {})
    {
        // A sparse image starts without allocated data blocks, which lets AllocatedBytes show
        // later whether, and roughly how much, the format wrote.
        MakeSparseImage(m_folder / name, sectors * bytesPerSector);
        // The path and sector size replace whatever the caller's descriptor held; its other
        // settings, such as the failing write, are kept. The path also serves as the drive's root.
        desc.Path = (m_folder / name).wstring();
        desc.SectorSize = bytesPerSector;
        RegisterImageVolume(desc);
        return desc.Path;
    }

    // The identity a drive list would have recorded before the user pressed the button. If the
    // volume can't be opened the result is an empty identity, not a failure of the test.
    static VolumeIdentity Listed(const std::wstring& root)
    {
        auto volume = OpenVolume(root, VolumeAccess::ReadOnly);
        return volume ? volume->Identity() : VolumeIdentity {};
    }

    static void ExpectFsckClean(const fs::path& image)
    {
        // With -n fsck.fat only reports and repairs nothing, so the check leaves the image as the
        // format made it.
        const ToolResult fsck = RunTool({ "fsck.fat", "-n", image.string() });
        EXPECT_EQ(fsck.ExitCode, 0) << fsck.Output;
    }

    // Copies a file onto the volume ("image" or "image@@offset") and reads it back.
    void ExpectFilesRoundTrip(const std::string& volume)
    {
        const fs::path source = m_folder / "clip.txt";
        std::ofstream(source) << "front and rear, 2024-03-15 13:45:30\n";
        const ToolResult copy = RunTool({ "mcopy", "-i", volume, source.string(), "::/CLIP.TXT" });
        ASSERT_EQ(copy.ExitCode, 0) << copy.Output;
        const ToolResult listing = RunTool({ "mdir", "-i", volume, "::/" });
        EXPECT_EQ(listing.ExitCode, 0) << listing.Output;
        EXPECT_NE(listing.Output.find("CLIP"), std::string::npos) << listing.Output;
        const ToolResult back = RunTool({ "mtype", "-i", volume, "::/CLIP.TXT" });
        EXPECT_EQ(back.Output, "front and rear, 2024-03-15 13:45:30\n");
    }

    // The system area on the image against the sectors the layout builds.
    static void ExpectStructures(const fs::path& image, uint64_t volumeStart, DWORD64 volumeSectors, DWORD bytesPerSector, DWORD hidden)
    {
        // The expected sectors come from the same planner and builders the layout tests cover.
        // What is tested here is that each one lands at its place on the image. volumeStart is in
        // bytes, while hidden and the argument of sector() are in sectors.
        const Fat32Layout layout = PlanFat32(volumeSectors * bytesPerSector, bytesPerSector).Layout;
        auto sector = [&](DWORD64 n) { return ReadBytes(image, volumeStart + n * bytesPerSector, bytesPerSector); };
        const std::vector<BYTE> boot = sector(0);
        DWORD serial;
        // The serial changes from one format to the next, so it is taken from the image at byte 67
        // and fed into the expected sector. All the other boot sector bytes are still compared.
        std::memcpy(&serial, boot.data() + 67, 4);
        const std::vector<BYTE> expectedBoot = BuildBootSector(layout, VolumeGeometry {}, hidden, serial);
        EXPECT_EQ(boot, expectedBoot);
        // Sectors 6 and 7 hold the backups of the boot sector and FSInfo, and both must equal
        // their originals.
        EXPECT_EQ(sector(6), expectedBoot);
        EXPECT_EQ(sector(1), BuildFsInfoSector(layout));
        EXPECT_EQ(sector(7), BuildFsInfoSector(layout));
        EXPECT_EQ(sector(layout.FirstFatSector()), BuildFirstFatSector(layout));
        EXPECT_EQ(sector(layout.SecondFatSector()), BuildFirstFatSector(layout));
        EXPECT_EQ(sector(layout.RootSector()), std::vector<BYTE>(bytesPerSector, 0));
    }

    ScratchFolder m_folder;
};

struct CardCase {
    const char* name;
    DWORD64 sectors;
    DWORD bytesPerSector;
    bool formats;
};

TEST_F(Fat32FormatTest, CardsAcrossTheSizeClasses)
{
    if (!HaveTools())
        GTEST_SKIP() << "dosfstools and mtools are not installed";
    // In "fat-one-entry-short" a FAT of 513 sectors has 65,664 entries, but the 65,663 clusters
    // need two more than their number, 65,665. With 514 sectors there are 65,662 clusters and
    // 65,792 entries. "too-few-clusters" yields only 32,759 clusters, under the minimum of 65,536.
    const CardCase cases[] = {
        { "smallest-accepted", 4195362, 512, true },
        { "fat-one-entry-short", 4203490, 512, true },
        { "8gb", 15523840, 512, true },
        { "32gb", 62333952, 512, true },
        { "128gb", 249737216, 512, true },
        { "4096-byte-sectors", 4194466, 4096, true },
        { "too-small", 65535, 512, false },
        { "too-few-clusters", 2097152, 512, false },
        { "4096-too-few-clusters", 4194465, 4096, false },
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring root = MakeCard(std::string(c.name) + ".img", c.sectors, c.bytesPerSector);
        const fs::path image = root;
        const BOOL result = FormatProcess(root.c_str(), Listed(root));
        EXPECT_EQ(result, c.formats ? 1 : 0);
        // The size has to be judged before the first clearing write, so a refused image still has
        // no allocated blocks.
        if (!c.formats) {
            EXPECT_EQ(AllocatedBytes(image), 0u) << "a refused card was written";
        }
        // Without a formatted volume the checks below would only add follow-on failures.
        if (result != 1)
            continue;
        ExpectStructures(image, 0, c.sectors, c.bytesPerSector, 0);
        ExpectFsckClean(image);
        ExpectFilesRoundTrip(image.string());
        // The second check runs after mcopy has written to the volume, so it covers the allocation
        // done with the new FATs and FSInfo.
        ExpectFsckClean(image);
        fs::remove(image);
    }
}

TEST_F(Fat32FormatTest, OnlyTheSystemAreaOfA32GigabyteCardIsWritten)
{
    TraceCapture trace;
    const std::wstring root = MakeCard("32gb.img", 62333952);
    ASSERT_EQ(FormatProcess(root.c_str(), Listed(root)), 1);

    // This is 7,839,744 bytes. The margin of 1 MiB on either side allows for the host file system
    // allocating in blocks of its own.
    const uint64_t systemArea = 15312ull * 512;
    EXPECT_LE(AllocatedBytes(root), systemArea + (1 << 20));
    EXPECT_GE(AllocatedBytes(root), systemArea - (1 << 20));
    // The size line counts in units of 10^9 bytes, rounded down. 62333952 - 32 - 2 x 7608 leaves
    // 62318704 sectors, which is 973729 whole clusters of 64; the root directory takes one,
    // leaving 973728 free.
    for (const wchar_t* line : { L"Size : 31GB 62333952 sectors", L"32 Reserved Sectors, 7608 Sectors per FAT, 2 fats", L"973729 Total clusters",
                                 L"973728 Free Clusters", L"Clearing out 15312 sectors", L"FormatProcess :: Done" })
        EXPECT_NE(trace.text().find(line), std::wstring::npos) << line;
}

// A disk image of `diskSectors` with one FAT32-sized partition at sector 2048 and a marked
// region after it that must survive.
struct PartitionedDisk {
    static constexpr DWORD64 kStart = 2048;
    static constexpr DWORD64 kSectors = 4195362;
    static constexpr DWORD64 kDiskSectors = kStart + kSectors + 4096;
    // A byte offset, unlike the three constants above it, which count sectors.
    static constexpr uint64_t kAfter = (kStart + kSectors) * 512;
};

TEST_F(Fat32FormatTest, MbrPartitionIsMarkedFat32AndHisNeighbourKeepsItsType)
{
    if (!HaveTools())
        GTEST_SKIP() << "dosfstools and mtools are not installed";
    const fs::path disk = m_folder / "mbr.img";
    MakeSparseImage(disk, PartitionedDisk::kDiskSectors * 512);
    // The neighbour sits in the first table entry although it lies later on the disk. The
    // formatter therefore has to find its entry by start sector and can't take the first one.
    WriteMbr(disk, { { 0x07, PartitionedDisk::kStart + PartitionedDisk::kSectors, 2048 }, { 0x83, PartitionedDisk::kStart, PartitionedDisk::kSectors } });
    const std::vector<uint8_t> marks(4096, 0x5A);
    WriteBytes(disk, PartitionedDisk::kAfter, marks);
    std::vector<uint8_t> expectedMbr = ReadBytes(disk, 0, 512);
    // The table begins at byte 446, entries are 16 bytes long and the type is at byte 4 of an
    // entry. So byte 466, the second entry's type, goes from 0x83 to 0x0C, and no other byte of
    // the sector may change.
    expectedMbr[446 + 16 + 4] = 0x0C;

    ImageVolumeDesc desc;
    // The root differs from the image's path here, so the drive has to be found by its registered
    // name.
    desc.Root = L"card-mbr";
    desc.Path = disk.wstring();
    desc.PartitionStart = PartitionedDisk::kStart * 512;
    desc.PartitionLength = PartitionedDisk::kSectors * 512;
    RegisterImageVolume(desc);
    ASSERT_EQ(FormatProcess(L"card-mbr", Listed(L"card-mbr")), 1);

    EXPECT_EQ(ReadBytes(disk, 0, 512), expectedMbr);
    EXPECT_EQ(ReadBytes(disk, PartitionedDisk::kAfter, marks.size()), marks);
    ExpectStructures(disk, desc.PartitionStart, PartitionedDisk::kSectors, 512, PartitionedDisk::kStart);
    const fs::path partition = m_folder / "mbr-partition.img";
    // fsck.fat gets the partition as an image of its own, while mtools reaches it inside the disk
    // through the "@@" byte offset.
    CopySparseRange(disk, desc.PartitionStart, desc.PartitionLength, partition);
    ExpectFsckClean(partition);
    ExpectFilesRoundTrip(disk.string() + "@@" + std::to_string(desc.PartitionStart));
}

TEST_F(Fat32FormatTest, GptPartitionIsFormattedAndTheTablesLeftAlone)
{
    if (!HaveTools())
        GTEST_SKIP() << "dosfstools and mtools are not installed";
    const fs::path disk = m_folder / "gpt.img";
    MakeSparseImage(disk, PartitionedDisk::kDiskSectors * 512);
    // The last sector of a GPT entry is inclusive, hence the -1.
    WriteGpt(disk, 512, PartitionedDisk::kDiskSectors, { { PartitionedDisk::kStart, PartitionedDisk::kStart + PartitionedDisk::kSectors - 1 } });
    // These 34 sectors are the protective MBR, the GPT header and 32 sectors of partition entries.
    const std::vector<uint8_t> tables = ReadBytes(disk, 0, 34 * 512);

    ImageVolumeDesc desc;
    desc.Path = disk.wstring();
    desc.PartitionStart = PartitionedDisk::kStart * 512;
    desc.PartitionLength = PartitionedDisk::kSectors * 512;
    RegisterImageVolume(desc);
    ASSERT_EQ(FormatProcess(desc.Path.c_str(), Listed(desc.Path)), 1);

    EXPECT_EQ(ReadBytes(disk, 0, 34 * 512), tables);
    ExpectStructures(disk, desc.PartitionStart, PartitionedDisk::kSectors, 512, PartitionedDisk::kStart);
    const fs::path partition = m_folder / "gpt-partition.img";
    CopySparseRange(disk, desc.PartitionStart, desc.PartitionLength, partition);
    ExpectFsckClean(partition);
    ExpectFilesRoundTrip(disk.string() + "@@" + std::to_string(desc.PartitionStart));
}

TEST_F(Fat32FormatTest, MbrWithoutAnEntryAtTheVolumeIsRefusedBeforeWriting)
{
    const fs::path disk = m_folder / "mbr.img";
    MakeSparseImage(disk, PartitionedDisk::kDiskSectors * 512);
    // The entry starts 8 sectors into the volume and ends where the volume ends. Overlap is not
    // enough: without an entry starting at sector 2048 the format must refuse.
    WriteMbr(disk, { { 0x83, PartitionedDisk::kStart + 8, PartitionedDisk::kSectors - 8 } });
    const std::vector<uint8_t> marks(1 << 20, 0x5A);
    // The marks fill the first MiB of the volume, more than its 574,464-byte system area, so even
    // the first clearing write would damage them.
    WriteBytes(disk, PartitionedDisk::kStart * 512, marks);
    const std::vector<uint8_t> mbr = ReadBytes(disk, 0, 512);

    ImageVolumeDesc desc;
    desc.Path = disk.wstring();
    desc.PartitionStart = PartitionedDisk::kStart * 512;
    desc.PartitionLength = PartitionedDisk::kSectors * 512;
    RegisterImageVolume(desc);
    EXPECT_EQ(FormatProcess(desc.Path.c_str(), Listed(desc.Path)), 0);
    EXPECT_EQ(ReadBytes(disk, 0, 512), mbr);
    EXPECT_EQ(ReadBytes(disk, desc.PartitionStart, marks.size()), marks);
}

TEST_F(Fat32FormatTest, AFailedWriteOrFlushFailsTheFormat)
{
    // The smallest card's system area is 1,122 sectors: nine clearing writes, then the boot
    // sector, FSInfo, their backups and the two FAT sectors (writes 10 to 15).
    struct Case {
        const char* name;
        int failingWrite;
        bool failFlush;
        BOOL result;
        const wchar_t* line;
    };
    // Writes count from 1, and 0 means that none fails. Write 9 failing in zero_sectors and write
    // 10 in write_sect pins the border between clearing and writing structures; success with 16
    // shows that the format makes no more than 15 writes.
    const Case cases[] = {
        { "first clearing write", 1, false, 0, L"zero_sectors :: Failed to write" },
        { "last clearing write", 9, false, 0, L"zero_sectors :: Failed to write" },
        { "boot sector", 10, false, 0, L"write_sect :: Failed to write" },
        { "second FAT", 15, false, 0, L"write_sect :: Failed to write" },
        { "flush", 0, true, 0, L"Failed to flush device" },
        { "past the last write", 16, false, 1, L"FormatProcess :: Done" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps an earlier "Done" line from satisfying the checks
        // below.
        TraceCapture trace;
        ImageVolumeDesc desc;
        desc.FailingWrite = c.failingWrite;
        desc.FailFlush = c.failFlush;
        const std::wstring root = MakeCard("card.img", 4195362, 512, desc);
        EXPECT_EQ(FormatProcess(root.c_str(), Listed(root)), c.result);
        EXPECT_NE(trace.text().find(c.line), std::wstring::npos) << c.line;
        // The "Done" line must appear exactly when the format succeeds, so a failed flush after
        // all the writes can't be reported as finished.
        EXPECT_EQ(trace.text().find(L"FormatProcess :: Done") != std::wstring::npos, c.result == 1);
    }
}

TEST_F(Fat32FormatTest, AnotherCardThanTheOneListedIsNotTouched)
{
    if (FindTool("mkfs.fat").empty())
        GTEST_SKIP() << "mkfs.fat is not installed";
    const std::wstring root = MakeCard("card.img", 4195362);
    const fs::path image = root;
    ASSERT_EQ(RunTool({ "mkfs.fat", "-F", "32", "-i", "11112222", image.string() }).ExitCode, 0);
    const VolumeIdentity listed = Listed(root);
    // Proves that the serial is part of the listed identity; the next step depends on that,
    // because only the serial tells the two cards apart.
    ASSERT_EQ(listed.Uuid, "1111-2222");

    // Same reader, same size, another card.
    ASSERT_EQ(RunTool({ "mkfs.fat", "-F", "32", "-i", "33334444", image.string() }).ExitCode, 0);
    const std::vector<uint8_t> before = ReadBytes(image, 0, 1 << 20);
    EXPECT_EQ(FormatProcess(root.c_str(), listed), 0);
    EXPECT_EQ(ReadBytes(image, 0, 1 << 20), before);

    // A blank card of another size in its place.
    fs::remove(image);
    // 4,300,000 sectors is above the smallest accepted size of 4,195,362, so the refusal comes
    // from the changed identity and not from the card's size.
    MakeSparseImage(image, 4300000ull * 512);
    EXPECT_EQ(FormatProcess(root.c_str(), listed), 0);
    EXPECT_EQ(AllocatedBytes(image), 0u);
}

TEST_F(Fat32FormatTest, AVolumeInUseOrNoDriveFormatsNothing)
{
    TraceCapture trace;
    const std::wstring root = MakeCard("card.img", 4195362);
    const VolumeIdentity listed = Listed(root);
    const int holder = open(fs::path(root).c_str(), O_RDONLY | O_CLOEXEC);
    // A flock lock belongs to the open file description, so this one conflicts with the format's
    // own open even within the same process.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_EQ(FormatProcess(root.c_str(), listed), 0);
    close(holder);
    EXPECT_NE(trace.text().find(L"Failed to open device"), std::wstring::npos);
    // 32 is the Win32 code for a sharing violation, reported here although the lock is a POSIX
    // one.
    EXPECT_NE(trace.text().find(L"GetLastError :: 32"), std::wstring::npos);

    EXPECT_EQ(FormatProcess(L"", listed), 0);
    EXPECT_EQ(FormatProcess(L"/nowhere/card.img", listed), 0);
    // The image itself, by its path but not registered as a drive.
    UnregisterImageVolume(root);
    // The file still exists and matches the listed identity; its missing registration alone must
    // stop the format.
    EXPECT_EQ(FormatProcess(root.c_str(), listed), 0);
    EXPECT_NE(trace.text().find(L"is not a removable drive"), std::wstring::npos);
    EXPECT_EQ(AllocatedBytes(root), 0u);
}

TEST_F(Fat32FormatTest, DriveTestsOfTheSettingsDialog)
{
    if (FindTool("mkfs.fat").empty())
        GTEST_SKIP() << "mkfs.fat is not installed";
    const std::wstring root = MakeCard("card.img", 4195362);
    EXPECT_EQ(CheckSystemType(root.c_str()), -1); // blank
    ASSERT_EQ(FormatProcess(root.c_str(), Listed(root)), 1);
    EXPECT_EQ(CheckSystemType(root.c_str()), 1);
    // FAT16 written over the FAT32 card brings the answer back to -1, so 1 stands for FAT32 and
    // not for any file system at all.
    ASSERT_EQ(RunTool({ "mkfs.fat", "-F", "16", fs::path(root).string() }).ExitCode, 0);
    EXPECT_EQ(CheckSystemType(root.c_str()), -1);

    TraceCapture trace;
    EXPECT_TRUE(CheckDriveType(root.c_str()));
    EXPECT_FALSE(CheckDriveType(m_folder.Path().wstring().c_str()));
    EXPECT_NE(trace.text().find(L"CheckDriveType :: DRIVE_FIXED"), std::wstring::npos);
}

} // namespace
