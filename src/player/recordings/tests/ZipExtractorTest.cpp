/*
 * Runs the zip extraction against archives written on the spot with minizip and judges it by the
 * result and by what then lies on disk. Each test works in its own temporary root, with the
 * archive in a "package" folder one level down, so that a file that climbs out of the folder is
 * still seen. Most of the tests go through CFileManage::ExtractZipFile, which answers 1 or 0, and
 * the last calls ExtractZipArchive with limits of its own. The helpers at the top write archives,
 * read files back and list the tree.
 */
#include "FileManage.h"
#include "ZipExtractor.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One archive entry as WriteZip stores it. For a symlink the content is the link's target, and
// method 0 stores the bytes unpacked.
struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink { false };
    int method { Z_DEFLATED };
};

// Writes the entries in the given order, so a test can put a good entry before and after a bad
// one. The function must return void for ASSERT to compile, and a failed ASSERT leaves only this
// function, not the test that called it.
void WriteZip(const fs::path& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info {};
        // Made on a Unix host, so that the mode in the high attribute bits counts.
        uLong madeBy = (3 << 8) | 20;
        // The Unix mode sits in the upper 16 bits: a plain file gives 0100644, so 0x81A40000, and
        // a link 0120777, so 0xA1FF0000. A folder entry such as "docs/" gets a plain file's mode
        // too; only its trailing slash marks it as a folder.
        info.external_fa = static_cast<uLong>(entry.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644)) << 16;
        // The negative window size asks for raw deflate data without a zlib header, which is what
        // a zip entry holds.
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, entry.method,
                      Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0),
            ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, without which the file is no readable archive.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// A file that is missing reads as an empty string, so comparing with text that is not empty also
// proves that the file exists.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ZipExtractorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs a writable buffer and the string then
        // holds the real path.
        std::string pattern = (fs::temp_directory_path() / "morvel-zip-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_folder = m_root / "package";
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Everything below the root except the archive, as relative paths.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
            if (entry.path().extension() != ".zip")
                names.push_back(fs::relative(entry.path(), m_root).string());
        }
        // Directory iteration has no set order. The sort goes by byte value, which puts capitals
        // first: "package/FIRMWARE.BIN" comes before "package/docs".
        std::ranges::sort(names);
        return names;
    }

    fs::path m_root;
    fs::path m_folder;
};

// Covers overwriting an existing file, backslashes as separators, a leading "./" and a parent
// folder, docs/a, that has no entry of its own. The "end" after 100000 equal bytes shows up a lost
// or misplaced tail, and the listing shows that nothing extra stays behind.
TEST_F(ZipExtractorTest, ExtractsEveryEntryBesideTheArchive)
{
    fs::path archive = m_folder / "fw.zip";
    WriteZip(archive, { { "FIRMWARE.BIN", std::string(100000, 'x') + "end" }, { "docs/", "" }, { "docs\\readme.txt", "hello" },
                          { "./docs/a/b.txt", "deep" } });
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the extraction starts.
    std::ofstream(m_folder / "FIRMWARE.BIN") << "old firmware";

    EXPECT_EQ(CFileManage::ExtractZipFile(archive.c_str()), 1);
    EXPECT_EQ(ReadFile(m_folder / "FIRMWARE.BIN"), std::string(100000, 'x') + "end");
    EXPECT_EQ(ReadFile(m_folder / "docs" / "readme.txt"), "hello");
    EXPECT_EQ(ReadFile(m_folder / "docs" / "a" / "b.txt"), "deep");
    EXPECT_EQ(Listing(), (std::vector<std::string> { "package", "package/FIRMWARE.BIN", "package/docs", "package/docs/a",
                             "package/docs/a/b.txt", "package/docs/readme.txt" }));
}

// One refused entry makes the whole result 0, yet the entries around it are still unpacked.
// "docs/../../escape2.txt" starts inside the folder but ends in the root, and the listing shows
// that not even its docs folder is made.
TEST_F(ZipExtractorTest, RefusesEntriesThatLeaveTheFolderAndLinks)
{
    fs::path archive = m_folder / "evil.zip";
    WriteZip(archive, { { "good.txt", "good" }, { "../escape.txt", "bad" }, { "docs/../../escape2.txt", "bad" },
                          { "/tmp/absolute.txt", "bad" }, { "\\absolute2.txt", "bad" }, { "C:\\drive.txt", "bad" },
                          { "link", "/etc/passwd", true }, { "after.txt", "after" } });

    EXPECT_EQ(CFileManage::ExtractZipFile(archive.c_str()), 0);
    EXPECT_EQ(ReadFile(m_folder / "good.txt"), "good");
    EXPECT_EQ(ReadFile(m_folder / "after.txt"), "after");
    // symlink_status looks at the link itself. Following it would test the target, and a dangling
    // link would pass as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder / "link")));
    EXPECT_EQ(Listing(), (std::vector<std::string> { "package", "package/after.txt", "package/good.txt" }));
}

// The entry below the linked docs folder must fail, which gives the 0, while file.txt is still
// written. Its link points to a file that does not exist, so writing through it would create
// target.txt in "elsewhere" and the emptiness check would notice.
TEST_F(ZipExtractorTest, NeverFollowsLinksAlreadyInTheFolder)
{
    fs::create_directories(m_root / "elsewhere");
    fs::create_directory_symlink(m_root / "elsewhere", m_folder / "docs");
    fs::create_symlink(m_root / "elsewhere" / "target.txt", m_folder / "file.txt");
    fs::path archive = m_folder / "fw.zip";
    WriteZip(archive, { { "docs/inside.txt", "bad" }, { "file.txt", "replaced" } });

    EXPECT_EQ(CFileManage::ExtractZipFile(archive.c_str()), 0);
    EXPECT_TRUE(fs::is_empty(m_root / "elsewhere"));
    // The link itself is replaced by the entry's file.
    EXPECT_FALSE(fs::is_symlink(m_folder / "file.txt"));
    EXPECT_EQ(ReadFile(m_folder / "file.txt"), "replaced");
}

// A wrong byte shows only in the entry's CRC, once its data has been read, so the old file has to
// survive until then. The listing also rules out a partial file left beside it.
TEST_F(ZipExtractorTest, ADamagedEntryLeavesTheFileItWouldReplace)
{
    fs::path archive = m_folder / "fw.zip";
    WriteZip(archive, { { "FIRMWARE.BIN", std::string(1000, 'n'), false, 0 } });
    // Stored data starts after the 30-byte local header and the name; change one byte of it.
    {
        // Opening for both reading and writing keeps the archive's content, where writing alone
        // would truncate it. The block closes the stream before the extraction reads the file.
        std::fstream zip(archive, std::ios::in | std::ios::out | std::ios::binary);
        // The name "FIRMWARE.BIN" has 12 characters, so this is offset 542, byte 500 of the
        // content. As the entry is stored, the byte there is a plain 'n'.
        zip.seekp(30 + 12 + 500);
        zip.put('X');
    }
    std::ofstream(m_folder / "FIRMWARE.BIN") << "old firmware";

    EXPECT_EQ(CFileManage::ExtractZipFile(archive.c_str()), 0);
    EXPECT_EQ(ReadFile(m_folder / "FIRMWARE.BIN"), "old firmware");
    EXPECT_EQ(Listing(), (std::vector<std::string> { "package", "package/FIRMWARE.BIN" }));
}

TEST_F(ZipExtractorTest, FailsOnAMissingOrDamagedArchive)
{
    EXPECT_EQ(CFileManage::ExtractZipFile((m_folder / "missing.zip").c_str()), 0);
    std::ofstream(m_folder / "junk.zip") << "not a zip archive";
    EXPECT_EQ(CFileManage::ExtractZipFile((m_folder / "junk.zip").c_str()), 0);
}

// Bytes that deflate cannot shrink, as a firmware image's compressed parts.
std::string Incompressible(size_t size)
{
    std::string bytes(size, '\0');
    // A xorshift generator: the fixed seed gives the same bytes on each run, and it must not be 0,
    // because the state would then stay 0.
    uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state);
    }
    return bytes;
}

// Puts small entries ahead of the one that breaks a limit, so a check made only on reaching that
// entry would already have left docs behind. In the ratio case 8 MiB of zeros pack to a few KiB,
// near 1000 to 1. In the total case 1.5 MiB of unpackable bytes exceed 1 MiB while the ratio stays
// near 1.
TEST_F(ZipExtractorTest, AnArchiveThatUnpacksPastTheLimitsWritesNothing)
{
    constexpr uint64_t MiB = 1 << 20;
    const ZipLimits smallTotal { 1 * MiB, 100, 1 * MiB, 0 };
    // The last value is about 8 EiB, more than a disk has free, so the case fails on whatever
    // machine runs it although its archive holds five bytes.
    const ZipLimits noFreeSpace { 256 * MiB, 100, 1 * MiB, UINT64_MAX / 2 };
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
        ZipLimits limits;
        bool extracted;
    } cases[] = {
        // A firmware image: packed parts and a run of padding, about 1.3 to 1.
        { "a firmware image", { { "docs/", "" }, { "docs/readme.txt", "notes" }, { "FIRMWARE.BIN", Incompressible(3 * MiB) + std::string(MiB, '\xFF') } },
            kFirmwareZipLimits, true },
        { "past the ratio", { { "docs/", "" }, { "docs/readme.txt", "notes" }, { "FIRMWARE.BIN", std::string(8 * MiB, '\0') } },
            kFirmwareZipLimits, false },
        { "past the total", { { "docs/readme.txt", "notes" }, { "FIRMWARE.BIN", Incompressible(MiB) }, { "FIRMWARE2.BIN", Incompressible(MiB / 2) } },
            smallTotal, false },
        { "past the disk's free space", { { "docs/readme.txt", "notes" } }, noFreeSpace, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder, or the files of the case before would show up in
        // the listing.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        const fs::path archive = m_folder / "fw.zip";
        WriteZip(archive, c.entries);
        std::ofstream(m_folder / "FIRMWARE.BIN") << "old firmware";

        EXPECT_EQ(ExtractZipArchive(archive.wstring(), c.limits), c.extracted);
        if (c.extracted) {
            // Relies on FIRMWARE.BIN being the last entry of a case that is expected to extract.
            EXPECT_EQ(ReadFile(m_folder / "FIRMWARE.BIN"), c.entries.back().content);
            EXPECT_EQ(ReadFile(m_folder / "docs" / "readme.txt"), "notes");
        } else {
            EXPECT_EQ(ReadFile(m_folder / "FIRMWARE.BIN"), "old firmware");
            EXPECT_EQ(Listing(), (std::vector<std::string> { "package", "package/FIRMWARE.BIN" }));
        }
    }
}

} // namespace
