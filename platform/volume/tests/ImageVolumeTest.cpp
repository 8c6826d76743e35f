/*
 * Checks volumes opened on image files, from the geometry they report to the writes, locks and
 * identities they allow. Each test lays out a sparse file in a scratch folder, registers it
 * through the fixture, opens it by the root it got back and then reads the file itself to see what
 * reached it. The registry is shared by the whole process, so the fixture empties it after each
 * test. Partition figures are given in sectors of 512 bytes and multiplied out to bytes for the
 * description.
 */
#include "core/LastError.h"
#include "testing/DiskImages.h"
#include "volume/ImageVolume.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

namespace morvel {
namespace {

using namespace morvel::testing;

constexpr uint64_t kMiB = 1024 * 1024;

class ImageVolumeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The registry outlives the fixture, so roots left in it would still be there for the next
        // test. This runs before m_folder is destroyed.
        for (const ImageVolumeDesc& desc : RegisteredImageVolumes())
            UnregisterImageVolume(desc.Root);
    }

    // Registers a file of the scratch folder and returns the root to open it by: the one the
    // description names, or else the file's full path.
    std::wstring Register(const std::string& name, ImageVolumeDesc desc = {})
    {
        desc.Path = (m_folder / name).wstring();
        RegisterImageVolume(desc);
        return desc.Root.empty() ? desc.Path : desc.Root;
    }

    ScratchFolder m_folder;
};

TEST_F(ImageVolumeTest, WholeCardImageReportsItsSizeAndDefaultGeometry)
{
    MakeSparseImage(m_folder / "card.img", 64 * kMiB);
    const std::wstring root = Register("card.img");

    auto volume = OpenVolume(root, VolumeAccess::Exclusive);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->SectorSize(), 512u);
    EXPECT_EQ(volume->Length(), 64 * kMiB);
    EXPECT_EQ(volume->Geometry().SectorsPerTrack, 63u);
    EXPECT_EQ(volume->Geometry().Heads, 255u);
    EXPECT_EQ(volume->PartitionStart(), 0u);
    EXPECT_EQ(volume->TableStyle(), PartitionTableStyle::None);
    EXPECT_EQ(volume->Identity().Size, 64 * kMiB);
    // An image is identified by its file, so the inode is set here; it would be 0 for a block
    // device.
    EXPECT_NE(volume->Identity().Inode, 0u);
    EXPECT_FALSE(volume->HasMbrEntry());
}

// The volume covers sectors 2048 to 6143, that is bytes 1 MiB to 3 MiB of the file, and the next
// partition begins at sector 6144, directly after it. A write that runs over by a single byte
// would therefore land in a neighbour.
TEST_F(ImageVolumeTest, WritesStayInsideThePartitionAndNeverPassItsEnd)
{
    MakeSparseImage(m_folder / "disk.img", 8 * kMiB);
    WriteMbr(m_folder / "disk.img", { { 0x83, 2048, 4096 }, { 0x83, 6144, 8192 } });
    ImageVolumeDesc desc;
    desc.PartitionStart = 2048 * 512;
    desc.PartitionLength = 4096 * 512;
    const std::wstring root = Register("disk.img", desc);

    auto volume = OpenVolume(root, VolumeAccess::Exclusive);
    ASSERT_TRUE(volume);
    const std::vector<uint8_t> mark(512, 0xA5);
    ASSERT_TRUE(volume->SetPosition(0));
    ASSERT_TRUE(volume->Write(mark.data(), mark.size()));
    // Offset 0 of the volume is byte 1,048,576 of the file, so the mark has to show up there.
    EXPECT_EQ(ReadBytes(m_folder / "disk.img", 2048 * 512, 512), mark);

    // The last sector is writable; one byte more reaches the next partition and is refused.
    ASSERT_TRUE(volume->SetPosition(volume->Length() - 512));
    EXPECT_TRUE(volume->Write(mark.data(), 512));
    // From 511 bytes before the end, 512 bytes would finish one byte past it.
    ASSERT_TRUE(volume->SetPosition(volume->Length() - 511));
    EXPECT_FALSE(volume->Write(mark.data(), 512));
    EXPECT_FALSE(volume->SetPosition(volume->Length() + 1));
    // The neighbour's first sector still holds the zeros of the sparse file, so the refused write
    // left nothing behind there.
    EXPECT_EQ(ReadBytes(m_folder / "disk.img", 6144 * 512, 512), std::vector<uint8_t>(512, 0));
}

// The volume's entry is deliberately the second one in the table: code that changed the first
// entry, whatever its start, would fail here.
TEST_F(ImageVolumeTest, MbrTypeGoesOnlyIntoTheEntryStartingAtTheVolume)
{
    MakeSparseImage(m_folder / "disk.img", 8 * kMiB);
    WriteMbr(m_folder / "disk.img", { { 0x83, 6144, 8192 }, { 0x07, 2048, 4096 } });
    ImageVolumeDesc desc;
    desc.PartitionStart = 2048 * 512;
    desc.PartitionLength = 4096 * 512;
    const std::wstring root = Register("disk.img", desc);

    auto volume = OpenVolume(root, VolumeAccess::Exclusive);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->TableStyle(), PartitionTableStyle::Mbr);
    ASSERT_TRUE(volume->HasMbrEntry());
    ASSERT_TRUE(volume->SetMbrPartitionType(0x0C));
    const auto sector = ReadBytes(m_folder / "disk.img", 0, 512);
    // The MBR's table starts at byte 446 with 16 bytes to an entry and the type at byte 4 of each,
    // so the two types are at bytes 450 and 466. The first must keep its old value.
    EXPECT_EQ(sector[446 + 4], 0x83);
    EXPECT_EQ(sector[446 + 16 + 4], 0x0C);
}

TEST_F(ImageVolumeTest, NoEntryAtTheVolumeOrAGptLeavesSectorZeroAlone)
{
    struct Case {
        const char* name;
        bool gpt;
    };
    for (const Case& c : { Case { "mbr-elsewhere", false }, Case { "gpt", true } }) {
        SCOPED_TRACE(c.name);
        const auto path = m_folder / c.name;
        MakeSparseImage(path, 8 * kMiB);
        // The GPT range names its last sector inclusively: 2048 to 6143 is the same 4096 sectors
        // the description gives. In the MBR case the only entry starts at sector 4096, inside the
        // volume but not at its first sector, which is not enough to match.
        if (c.gpt)
            WriteGpt(path, 512, 8 * kMiB / 512, { { 2048, 6143 } });
        else
            WriteMbr(path, { { 0x83, 4096, 2048 } });
        ImageVolumeDesc desc;
        desc.PartitionStart = 2048 * 512;
        desc.PartitionLength = 4096 * 512;
        const std::wstring root = Register(c.name, desc);
        const auto before = ReadBytes(path, 0, 512);

        auto volume = OpenVolume(root, VolumeAccess::Exclusive);
        ASSERT_TRUE(volume);
        EXPECT_EQ(volume->TableStyle(), c.gpt ? PartitionTableStyle::Gpt : PartitionTableStyle::Mbr);
        EXPECT_FALSE(volume->HasMbrEntry());
        EXPECT_FALSE(volume->SetMbrPartitionType(0x0C));
        // The whole sector is compared, so a change outside the type byte would be noticed too.
        EXPECT_EQ(ReadBytes(path, 0, 512), before);
    }
}

TEST_F(ImageVolumeTest, AVolumeInUseIsRefusedForWritingButCanBeDescribed)
{
    MakeSparseImage(m_folder / "card.img", 4 * kMiB);
    const std::wstring root = Register("card.img");

    auto first = OpenVolume(root, VolumeAccess::Exclusive);
    ASSERT_TRUE(first);
    // Cleared first, so that the code read below can only come from the refused open.
    SetLastError(0);
    EXPECT_FALSE(OpenVolume(root, VolumeAccess::Exclusive));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // Describing a volume takes no lock, so it works while the first object still holds its own.
    EXPECT_TRUE(OpenVolume(root, VolumeAccess::ReadOnly));
    // Destroying the object gives up the lock; otherwise the next refusal could not be put down to
    // the other holder.
    first.reset();

    // Another program's lock on the file.
    const int holder = open((m_folder / "card.img").c_str(), O_RDONLY | O_CLOEXEC);
    // A flock lock belongs to the open file, not to the process, so this separate descriptor
    // stands in for another program.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_FALSE(OpenVolume(root, VolumeAccess::Exclusive));
    // Closing the only descriptor of that open file drops its lock, and the volume can be claimed
    // again.
    close(holder);
    EXPECT_TRUE(OpenVolume(root, VolumeAccess::Exclusive));
}

// Writes are counted from 1: with FailingWrite at 2 the first succeeds, the second fails and the
// third succeeds again, so the fault strikes once. The flush fault is independent of that count.
TEST_F(ImageVolumeTest, InjectedFaultsFailTheNthWriteAndTheFlush)
{
    MakeSparseImage(m_folder / "card.img", 4 * kMiB);
    ImageVolumeDesc desc;
    desc.FailingWrite = 2;
    desc.FailFlush = true;
    const std::wstring root = Register("card.img", desc);

    auto volume = OpenVolume(root, VolumeAccess::Exclusive);
    ASSERT_TRUE(volume);
    const std::vector<uint8_t> sector(512, 1);
    EXPECT_TRUE(volume->Write(sector.data(), sector.size()));
    EXPECT_FALSE(volume->Write(sector.data(), sector.size()));
    EXPECT_TRUE(volume->Write(sector.data(), sector.size()));
    EXPECT_FALSE(volume->Flush());
}

TEST_F(ImageVolumeTest, IdentityTellsAnotherCardOfTheSameSizeApart)
{
    MakeSparseImage(m_folder / "card.img", 4 * kMiB);
    const std::wstring root = Register("card.img");
    // Opens the volume afresh for each call. The lambda returns the identity by value, which
    // matters because the volume it came from is gone when the call ends.
    const auto identity = [&] { return OpenVolume(root, VolumeAccess::ReadOnly)->Identity(); };
    const VolumeIdentity listed = identity();
    EXPECT_EQ(identity(), listed) << "opening and reading change nothing";

    // Another card in the reader: a new file under the same name, which may be given the inode
    // the removed one had.
    std::filesystem::remove(m_folder / "card.img");
    MakeSparseImage(m_folder / "other.img", 1 * kMiB);
    MakeSparseImage(m_folder / "card.img", 4 * kMiB);
    const VolumeIdentity swapped = identity();
    // Size is the same as before, so the difference has to come from the inode, its generation or
    // the change time.
    EXPECT_NE(swapped, listed);

    // Another card's image copied over this one: same inode, same size.
    {
        std::ofstream copy(m_folder / "card.img", std::ios::binary | std::ios::trunc);
        copy << "another card";
    }
    // Truncating and rewriting keeps the inode, and this restores the length to 4 MiB, so neither
    // of those fields can tell the two apart. The change time still can.
    std::filesystem::resize_file(m_folder / "card.img", 4 * kMiB);
    const VolumeIdentity copied = identity();
    EXPECT_EQ(copied.Inode, swapped.Inode);
    EXPECT_EQ(copied.Size, swapped.Size);
    EXPECT_NE(copied, swapped);

    // The same card grown.
    MakeSparseImage(m_folder / "card.img", 8 * kMiB);
    // The length alone differs here, 8 MiB against 4 MiB.
    EXPECT_NE(identity(), copied);
}

// The partition would run from 2 MiB to 6 MiB in a file of 4 MiB, so the open fails even though
// its root is registered. The bare file name fails for another reason: the root is the full path,
// and only that was registered.
TEST_F(ImageVolumeTest, UnknownRootsAndPartitionsPastTheFileAreNotOpened)
{
    MakeSparseImage(m_folder / "card.img", 4 * kMiB);
    ImageVolumeDesc desc;
    desc.PartitionStart = 2 * kMiB;
    desc.PartitionLength = 4 * kMiB;
    const std::wstring root = Register("card.img", desc);

    EXPECT_FALSE(OpenVolume(root, VolumeAccess::ReadOnly));
    SetLastError(0);
    EXPECT_FALSE(OpenVolume(L"card.img", VolumeAccess::ReadOnly));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(OpenVolume(L"", VolumeAccess::Exclusive));
}

} // namespace
} // namespace morvel
