/*
 * Checks which volumes count as removable, first against a made-up sysfs tree and then against
 * disk images registered as volumes. For the tree, each test disk becomes a folder of attribute
 * files plus links, and only the resulting list of device paths is compared. For the images, a
 * file is created, formatted with mkfs.fat if asked, and registered; the drive list and the Win32
 * volume calls must then describe it. Registrations outlive a single test object, so the fixture
 * removes them after each test.
 */
#include "shell/RemovableDrives.h"
#include "testing/DiskImages.h"
#include "volume/ImageVolume.h"

#include <gtest/gtest.h>

#include <fstream>

namespace morvel {
namespace {

using namespace morvel::testing;
namespace fs = std::filesystem;

// A made-up kernel listing of block devices: class/block holds links into devices/, where each
// disk folder holds its attributes and its partitions' folders.
class FakeSysfs {
public:
    // The listing folder exists from the start, so a tree without disks is empty and not missing.
    explicit FakeSysfs(const fs::path& root) : m_root(root) { fs::create_directories(ClassBlock()); }

    fs::path ClassBlock() const { return m_root / "class" / "block"; }

    // Values are kept as text because they go into the attribute files as they stand.
    struct Disk {
        std::string Bus; // where the disk hangs: "pci0000:00/ata1", "pci0000:00/usb2/2-1", "mmc_host/mmc0"
        std::string Name;
        std::string Removable { "0" };
        // The kernel counts in sectors of 512 bytes whatever the disk uses, so 62333952 stands for
        // 31,914,983,424 bytes.
        std::string Size { "62333952" };
        // Left empty, no type file is written, as for loop0 below.
        std::string DeviceType;
        std::vector<std::pair<std::string, int>> Partitions;
    };

    void Add(const Disk& disk)
    {
        // For sdb below this gives devices/pci0000:00/usb1/1-2/host2/block/sdb. The bus appears in
        // this path alone, so it can be learned only by following the link made further down.
        const fs::path folder = m_root / "devices" / disk.Bus / "block" / disk.Name;
        fs::create_directories(folder / "device");
        Write(folder / "removable", disk.Removable);
        Write(folder / "size", disk.Size);
        if (!disk.DeviceType.empty())
            Write(folder / "device" / "type", disk.DeviceType);
        fs::create_directory_symlink(folder, ClassBlock() / disk.Name);
        // A partition's folder lies inside its disk's folder, but its link stands beside the
        // disk's link, so the class folder itself does not show which belongs to which.
        for (const auto& [name, number] : disk.Partitions) {
            fs::create_directories(folder / name);
            Write(folder / name / "partition", std::to_string(number));
            fs::create_directory_symlink(folder / name, ClassBlock() / name);
        }
    }

private:
    // Kernel attributes end with a newline, so code that reads them has to cope with one here too.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text << "\n"; }

    fs::path m_root;
};

TEST(RemovableDrivesTest, RemovableUsbAndSdDisksAreListedByTheirVolumes)
{
    ScratchFolder folder;
    FakeSysfs sysfs(folder.Path());
    sysfs.Add({ "pci0000:00/ata1/host0", "sda", "0", "500118192", "0", { { "sda1", 1 }, { "sda2", 2 } } });
    // The partitions are given with 10 before 2, so the expected order cannot come from the order
    // of creation. As they exist, the disk itself is not listed.
    sysfs.Add({ "pci0000:00/usb1/1-2/host2", "sdb", "1", "62333952", "0", { { "sdb10", 10 }, { "sdb2", 2 } } });
    // The removable flag is 0, yet the disk is expected because it hangs on USB. Having no
    // partitions, it is listed as a whole.
    sysfs.Add({ "pci0000:00/usb2/2-1/host3", "sdc", "0", "31116288", "0", {} });
    sysfs.Add({ "pci0000:00/usb2/2-2/host4", "sdd", "1", "0", "0", {} });   // a reader without a card
    sysfs.Add({ "pci0000:00/ata2/host1", "sr0", "1", "2097152", "5", {} });  // optical drive
    // Also flagged 0; here the type SD is what sets the card apart from the eMMC below.
    sysfs.Add({ "mmc_host/mmc0/mmc0:aaaa", "mmcblk0", "0", "62333952", "SD", { { "mmcblk0p1", 1 } } });
    sysfs.Add({ "mmc_host/mmc1/mmc1:0001", "mmcblk1", "0", "61071360", "MMC", { { "mmcblk1p1", 1 } } }); // built-in eMMC
    // Flagged removable, but the type MMC still keeps it out.
    sysfs.Add({ "mmc_host/mmc1/mmc1:0001", "mmcblk1boot0", "1", "8192", "MMC", {} });
    sysfs.Add({ "virtual", "loop0", "0", "2048", "", {} });

    // Partitions sort by number: plain text order would put sdb10 before sdb2.
    const std::vector<std::wstring> expected = { L"/dev/mmcblk0p1", L"/dev/sdb2", L"/dev/sdb10", L"/dev/sdc" };
    EXPECT_EQ(RemovableVolumePaths(sysfs.ClassBlock()), expected);
    EXPECT_TRUE(RemovableVolumePaths(folder / "missing").empty());
}

class RegisteredImagesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const ImageVolumeDesc& desc : RegisteredImageVolumes())
            UnregisterImageVolume(desc.Root);
    }

    // A card image made by mkfs.fat with the given FAT width, label and serial.
    std::wstring MakeCard(const std::string& name, uint64_t bytes, const char* fatBits, const char* label, const char* serial)
    {
        const fs::path path = m_folder / name;
        // The file needs its full size first, because mkfs.fat is run without a size and formats
        // what is there.
        MakeSparseImage(path, bytes);
        // Without a FAT width the image stays blank; label and serial are then not read and may be
        // null.
        if (fatBits) {
            const ToolResult made = RunTool({ "mkfs.fat", "-F", fatBits, "-n", label, "-i", serial, path.string() });
            EXPECT_EQ(made.ExitCode, 0) << made.Output;
        }
        ImageVolumeDesc desc;
        desc.Path = path.wstring();
        RegisterImageVolume(desc);
        return path.wstring();
    }

    ScratchFolder m_folder;
};

TEST_F(RegisteredImagesTest, ImagesWithAFileSystemAreListedWithItsName)
{
    // Asked before any image is made, so a machine without the tool skips the test and does not
    // fail it.
    if (FindTool("mkfs.fat").empty())
        GTEST_SKIP() << "mkfs.fat is not installed";
    const std::wstring fat32 = MakeCard("a-fat32.img", 64 << 20, "32", "CARD", "1234ABCD");
    const std::wstring fat16 = MakeCard("b-fat16.img", 32 << 20, "16", "OLD", "0000BEEF");
    MakeCard("c-blank.img", 32 << 20, nullptr, nullptr, nullptr);

    const std::vector<RemovableDrive> drives = EnumRemovableDrives({});
    // Three images are registered, but the blank one has no file system and is left out.
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].Root, fat32);
    EXPECT_EQ(drives[0].FileSystem, L"FAT32");
    // The serial given to mkfs.fat as 1234ABCD comes back in two halves joined by a dash.
    EXPECT_EQ(drives[0].Identity.Uuid, "1234-ABCD");
    EXPECT_EQ(drives[0].Identity.Size, 64u << 20);
    EXPECT_EQ(drives[1].Root, fat16);
    // FAT16 is reported as plain "FAT", without its width; only FAT32 carries the number.
    EXPECT_EQ(drives[1].FileSystem, L"FAT");
}

TEST_F(RegisteredImagesTest, VolumeInformationAndDriveTypes)
{
    if (FindTool("mkfs.fat").empty())
        GTEST_SKIP() << "mkfs.fat is not installed";
    const std::wstring card = MakeCard("card.img", 64 << 20, "32", "DASHCAM", "1234ABCD");
    const std::wstring blank = MakeCard("blank.img", 8 << 20, nullptr, nullptr, nullptr);

    // The question marks would still be there if the call succeeded without filling its buffers.
    wchar_t label[32] = L"?";
    // Six characters are exactly "FAT32" and its terminator.
    wchar_t name[6] = L"?";
    DWORD serial = 0;
    DWORD longest = 0;
    ASSERT_TRUE(GetVolumeInformationW(card.c_str(), label, 32, &serial, &longest, nullptr, name, 6));
    EXPECT_STREQ(label, L"DASHCAM");
    EXPECT_STREQ(name, L"FAT32");
    EXPECT_EQ(serial, 0x1234ABCDu);
    EXPECT_EQ(longest, 255u);
    // A short buffer gets what fits.
    wchar_t shortName[4];
    // Four characters hold "FAT" and the terminator; the call still succeeds. Outputs that are not
    // wanted are passed as null.
    ASSERT_TRUE(GetVolumeInformationW(card.c_str(), nullptr, 0, nullptr, nullptr, nullptr, shortName, 4));
    EXPECT_STREQ(shortName, L"FAT");
    EXPECT_FALSE(GetVolumeInformationW(blank.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name, 6));

    // The drive type depends on what the path names: a registered image is removable, an ordinary
    // folder is fixed, and a missing or empty path has no root.
    EXPECT_EQ(GetDriveTypeW(card.c_str()), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveTypeW(m_folder.Path().wstring().c_str()), DRIVE_FIXED);
    EXPECT_EQ(GetDriveTypeW((m_folder / "none").wstring().c_str()), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveTypeW(L""), DRIVE_NO_ROOT_DIR);
}

} // namespace
} // namespace morvel
