/*
 * Checks how CDriveTable lists removable drives, picks a default and formats the chosen row. A
 * table gets its drives from a function passed to its constructor and takes them over in Read, so
 * a test changes the source and reads again. The list tests use made-up drives; the last one
 * registers image files, formats one through the table and then examines both.
 */
#include "DriveTable.h"
#include "testing/DiskImages.h"
#include "volume/ImageVolume.h"

#include <gtest/gtest.h>

namespace {

using morvel::RemovableDrive;
using namespace morvel::testing;

struct ChoiceCase {
    const char* name;
    std::vector<const wchar_t*> fileSystems;
    int choice;
};

std::vector<RemovableDrive> Drives(const std::vector<const wchar_t*>& fileSystems)
{
    std::vector<RemovableDrive> drives;
    const wchar_t* roots[] = { L"/dev/sdb1", L"/dev/sdc1", L"/dev/sdd1", L"/dev/mmcblk0p1" };
    // Device numbers start at 1 and follow the row, so they still tell drives apart when the roots
    // repeat after the fourth.
    for (size_t i = 0; i < fileSystems.size(); ++i)
        drives.push_back({ roots[i % 4], fileSystems[i], { i + 1, 0, 1ull << 34, "", "" } });
    return drives;
}

TEST(DriveTableTest, TheFirstDriveOrTheLastExfatOneIsChosen)
{
    // The match on "exFAT" is exact and a later one wins: exFAT, NTFS, exFAT, FAT gives row 2.
    // Without a match the choice is row 0, or -1 when there are no rows.
    const ChoiceCase cases[] = {
        { "FAT32 then exFAT", { L"FAT32", L"exFAT" }, 1 },
        { "exFAT then FAT32", { L"exFAT", L"FAT32" }, 0 },
        { "two FAT32", { L"FAT32", L"FAT32" }, 0 },
        { "two exFAT", { L"exFAT", L"NTFS", L"exFAT", L"FAT" }, 2 },
        { "letter case counts", { L"FAT32", L"EXFAT" }, 0 },
        { "none", {}, -1 },
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDriveTable table([&] { return Drives(c.fileSystems); });
        table.Read();
        EXPECT_EQ(table.GetDefaultChoice(), c.choice);
    }
}

TEST(DriveTableTest, ItemTextsAndARefreshAfterACardIsPulled)
{
    std::vector<RemovableDrive> present = Drives({ L"FAT32", L"exFAT" });
    // The source captures the vector by reference, so the erase below reaches the table at its
    // next Read.
    CDriveTable table([&] { return present; });
    table.Read();
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetItemText(0), L"/dev/sdb1   ::   FAT32");
    EXPECT_EQ(table.GetItemText(1), L"/dev/sdc1   ::   exFAT");
    EXPECT_EQ(table.GetItemText(2), L"");
    EXPECT_EQ(table.GetItemText(-1), L"");
    EXPECT_EQ(table.GetDrive(1)->Identity.Device, 2u);

    present.erase(present.begin());
    table.Read();
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetItemText(0), L"/dev/sdc1   ::   exFAT");
    EXPECT_EQ(table.GetDefaultChoice(), 0);

    present.assign(40, present.front());
    table.Read();
    EXPECT_EQ(table.GetCount(), CDriveTable::kMaxDrives);
}

TEST(DriveTableTest, NoDriveFormatsNothing)
{
    CDriveTable table([] { return std::vector<RemovableDrive> {}; });
    table.Read();
    // The default choice is -1 here, so a negative row and a row past the end are both refused.
    EXPECT_EQ(table.Format(table.GetDefaultChoice()), FALSE);
    EXPECT_EQ(table.Format(0), FALSE);
}

TEST(DriveTableTest, TheChosenCardIsFormattedAndListedAsFat32Afterwards)
{
    if (FindTool("mkfs.fat").empty() || FindTool("fsck.fat").empty())
        GTEST_SKIP() << "dosfstools is not installed";
    ScratchFolder folder;
    std::vector<std::wstring> roots;
    for (const char* name : { "a.img", "b.img" }) {
        MakeSparseImage(folder / name, 4195362ull * 512);
        ASSERT_EQ(RunTool({ "mkfs.fat", "-F", "16", (folder / name).string() }).ExitCode, 0);
        morvel::ImageVolumeDesc desc;
        desc.Path = (folder / name).wstring();
        morvel::RegisterImageVolume(desc);
        roots.push_back(desc.Path);
    }
    // One MiB covers the whole system area of a card this size, 1,122 sectors or 574,464 bytes, so
    // formatting the wrong card would show.
    const std::vector<uint8_t> untouched = ReadBytes(folder / "a.img", 0, 1 << 20);

    CDriveTable table([] { return morvel::EnumRemovableDrives({}); });
    table.Read();
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetItemText(1), CString(roots[1].c_str()) + L"   ::   FAT");
    EXPECT_EQ(table.Format(1), TRUE);
    table.Read();
    EXPECT_EQ(table.GetItemText(1), CString(roots[1].c_str()) + L"   ::   FAT32");
    EXPECT_EQ(RunTool({ "fsck.fat", "-n", (folder / "b.img").string() }).ExitCode, 0);
    EXPECT_EQ(ReadBytes(folder / "a.img", 0, 1 << 20), untouched);

    for (const std::wstring& root : roots)
        morvel::UnregisterImageVolume(root);
}

} // namespace
