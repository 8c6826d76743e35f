/*
 * Checks the parts of the FTP client that work without a server: splitting paths, computing
 * progress, building listing keys and handling local folders. The path and progress tests run
 * tables of cases through static functions, and the listing test feeds entries to a client that
 * was never connected. The local tests build small trees in a scratch folder, with symbolic links
 * that must not be followed. The local listing also adds to a global byte count, so its test
 * compares against the value read beforehand.
 */
#include "VeskFtp.h"
#include "VeskFtpNames.h"

#include "testing/LoopbackPeer.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(VeskFtpPaths, FolderAndFileNameOfPath)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
    };
    // A root file has the folder "/", while a bare name has an empty one, so the two stay
    // distinct. One trailing separator is dropped before the split: "/fw/" is read as "/fw" and
    // gives "/" and "fw". In "a//" one slash goes and the other stays in the name instead of
    // splitting it.
    const Case cases[] = {
        { L"/fw/a.zip", L"/fw", L"a.zip" },
        { L"/a.zip", L"/", L"a.zip" },
        { L"a.zip", L"", L"a.zip" },
        { L"C:\\fw\\a.zip", L"C:\\fw", L"a.zip" },
        { L"/fw/", L"/", L"fw" },
        { L"a//", L"", L"a/" },
        { L"", L"", L"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.path).ToUtf8());
        EXPECT_EQ(CVeskFtp::GetFolderOfPath(c.path), c.folder);
        EXPECT_EQ(CVeskFtp::GetFileNameOfPath(c.path), c.name);
    }
}

TEST(VeskFtpProgress, SpeedPercentAndRemainingTime)
{
    struct Case {
        ULONGLONG total, done;
        DWORD start, now;
        int bytesPerSecond, percent, hours, minutes, seconds;
    };
    // Speeds are expected in whole units, not exact bytes. In the first row 1000000 bytes are 976
    // units of 1024; over 4 s that is 244 a second, or 249856 bytes. In the second, 500000000
    // bytes are 476 units of 1048576; over 100 s that is 4 a second, or 4194304 bytes. A speed or
    // total of 0 leaves the remaining time at 0 rather than dividing by it.
    const Case cases[] = {
        { 50000000, 1000000, 0, 4000, 249856, 2, 0, 3, 15 },
        { 3000000000ull, 500000000, 0, 100000, 4194304, 16, 0, 9, 56 },
        { 10000000, 2000000, 0, 4000, 0, 20, 0, 0, 0 },          // 1 unit in 4 s truncates to 0
        { 10000000, 500, 0, 99, 0, 0, 0, 0, 0 },                 // under 100 ms: no speed yet
        { 0, 500, 0, 5000, 100, 0, 0, 0, 0 },                    // unknown total
        { 1000, 1000, 0xFFFFFF00u, 0x00000300u, 976, 100, 0, 0, 0 }, // the tick count wrapped: 1024 ms
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.done);
        CVeskFtp::TransferState state {};
        wcscpy(state.szName, L"/tmp/a.zip");
        state.nTotalBytes = c.total;
        state.nDoneBytes = c.done;
        state.dwStartTick = c.start;
        state.dwCurrentTick = c.now;
        CVeskFtp::ProgressInfo info;
        // Filling the result with 0x55 first makes a field that CalcProgress leaves unset fail,
        // even where the expected value is 0.
        memset(&info, 0x55, sizeof info);
        CVeskFtp::CalcProgress(&state, &info);
        EXPECT_STREQ(info.szName, L"/tmp/a.zip");
        EXPECT_EQ(info.nBytesPerSecond, c.bytesPerSecond);
        EXPECT_EQ(info.nPercent, c.percent);
        EXPECT_EQ(info.nRemainHours, c.hours);
        EXPECT_EQ(info.nRemainMinutes, c.minutes);
        EXPECT_EQ(info.nRemainSeconds, c.seconds);
    }
}

TEST(VeskFtpProgress, RemainingTimeSplit)
{
    // One byte a second for `remaining` more bytes: the remaining time is that many seconds.
    struct Case {
        ULONGLONG remaining;
        int hours, minutes, seconds;
    };
    // The rows sit on and beside the minute and hour limits. They also fix how the split rounds:
    // 61 seconds are expected as 1 minute 0 seconds, and 3661 as 1 hour 1 minute 0 seconds.
    const Case cases[] = {
        { 59, 0, 0, 59 }, { 60, 0, 1, 0 }, { 61, 0, 1, 0 }, { 3600, 1, 0, 0 }, { 5400, 1, 30, 0 }, { 3661, 1, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        CVeskFtp::TransferState state {};
        state.nDoneBytes = 1000;
        state.nTotalBytes = 1000 + c.remaining;
        state.dwCurrentTick = 1000000; // 1000 bytes in 1000 s
        CVeskFtp::ProgressInfo info {};
        CVeskFtp::CalcProgress(&state, &info);
        EXPECT_EQ(info.nRemainHours, c.hours);
        EXPECT_EQ(info.nRemainMinutes, c.minutes);
        EXPECT_EQ(info.nRemainSeconds, c.seconds);
    }
}

TEST(VeskFtpListing, KeysAndHostileNames)
{
    CVeskFtp ftp;
    CVeskFtp::FileMap map;
    // Gives back the key under which the entry is filed, or an empty text if the name is refused.
    // The default size of 5 lets the repeated "a.zip" with size 99 be told from the first.
    const auto add = [&](const wchar_t* folder, const char* name, bool isFolder, uint64_t size = 5) {
        morvel::net::FtpEntry entry;
        entry.name = name;
        entry.folder = isFolder;
        entry.size = size;
        return ftp.AddFileInfo(folder, entry, &map);
    };
    EXPECT_EQ(add(L"/fw", "a.zip", false), L"/fw/a.zip");
    // The key gets a leading slash that the folder lacked and loses the trailing one of the
    // entry's name. With the folder "/" the next case must not double the slash.
    EXPECT_EQ(add(L"fw", "sub/", true), L"/fw/sub");
    EXPECT_EQ(add(L"/", "root.bin", false), L"/root.bin");
    EXPECT_EQ(add(L"/fw", "\xED\x95\x9C.bin", false), L"/fw/\uD55C.bin");
    EXPECT_EQ(add(L"/fw", "a.zip", false, 99), L"/fw/a.zip");
    EXPECT_EQ(map.at(L"/fw/a.zip").nSize, 5u) << "an existing key is kept";
    // A name must be a single plain part. Separators or dots could lead out of the listed folder,
    // and a line break could end one FTP command and begin another.
    for (const char* hostile : { "", ".", "..", "../escape.bin", "sub/inner.bin", "back\\slash.bin", "bell\x07.bin", "line\r\nDELE x" })
        EXPECT_TRUE(add(L"/fw", hostile, false).IsEmpty()) << hostile;
    EXPECT_TRUE(add(L"/fw", "../../up", true).IsEmpty());
    EXPECT_TRUE(add(L"/fw", std::string(1100, 'x').c_str(), false).IsEmpty()) << "never cut to fit";
    // Five calls were accepted but "a.zip" came twice, so four keys remain; the refused names left
    // nothing behind.
    EXPECT_EQ(map.size(), 4u);
    std::vector<CString> keys;
    for (const auto& [key, info] : map)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<CString> { L"/fw/a.zip", L"/fw/sub", L"/fw/\uD55C.bin", L"/root.bin" }));
}

TEST(VeskFtpLocal, MakeLocalDirectory)
{
    morvel::testing::ScratchFolder scratch;
    const CString base = CString::FromUtf8(scratch.Path().string());
    // The results differ by cause: 1 when the folder exists at the end, -1 for an empty path, and
    // 0 when it cannot be made, as below a plain file.
    EXPECT_EQ(CVeskFtp::MakeLocalDirectory(base), 1);
    EXPECT_EQ(CVeskFtp::MakeLocalDirectory(L""), -1);
    // Backslashes separate folders here too, and the doubled and trailing ones add no empty level.
    EXPECT_EQ(CVeskFtp::MakeLocalDirectory(base + L"\\a\\\\b\\c\\"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "a/b/c"));
    scratch.Write("file", "x");
    EXPECT_EQ(CVeskFtp::MakeLocalDirectory(base + L"/file/sub"), 0);
}

TEST(VeskFtpLocal, ListingsAddUpAndSkipLinkedFolders)
{
    morvel::testing::ScratchFolder scratch;
    scratch.Write("tree/a.bin", std::string(10, 'a'));
    scratch.Write("tree/sub/b.bin", std::string(20, 'b'));
    scratch.Write("outside/c.bin", std::string(40, 'c'));
    std::filesystem::create_directory_symlink(scratch / "outside", scratch / "tree/link");
    // This link points back to its own ancestor, so a walk that followed links would go round in
    // circles.
    std::filesystem::create_directory_symlink(scratch / "tree", scratch / "tree/sub/loop");
    const CString tree = CString::FromUtf8((scratch / "tree").string());

    // The total is global and other listings in the same process may have raised it, so the test
    // checks the increase and not the value.
    const ULONGLONG before = g_nLocalListingBytes;
    CVeskFtp::FileMap first;
    EXPECT_EQ(CVeskFtp::ListLocalFolder(tree, &first), before + 30);
    // The three entries are a.bin, sub and sub/b.bin. Both links are left out altogether, and the
    // 40 bytes behind the first are missing from the sum of 10 + 20.
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(CVeskFtp::GetListingSize(&first), 30u);
    EXPECT_EQ(first.count(tree + L"/sub"), 1u);
    EXPECT_EQ(first.at(tree + L"/sub").bFolder, 1);
    CVeskFtp::FileMap second;
    EXPECT_EQ(CVeskFtp::ListLocalFolder(tree, &second), before + 60) << "the running total is never reset";
}

TEST(VeskFtpLocal, SafeTargets)
{
    morvel::testing::ScratchFolder scratch;
    scratch.Write("dest/real/x", "x");
    std::filesystem::create_directory_symlink("/tmp", scratch / "dest/link");
    const CString dest = CString::FromUtf8((scratch / "dest").string());
    // The target itself need not exist, nor need its folders, as the next case shows. What counts
    // is that no part is a link, "..", or empty.
    EXPECT_TRUE(IsSafeLocalTarget(dest, L"real/new.bin"));
    EXPECT_TRUE(IsSafeLocalTarget(dest, L"new/deeper/new.bin"));
    EXPECT_FALSE(IsSafeLocalTarget(dest, L"link/new.bin"));
    EXPECT_FALSE(IsSafeLocalTarget(dest, L"../new.bin"));
    EXPECT_FALSE(IsSafeLocalTarget(dest, L"real//new.bin"));
    EXPECT_FALSE(IsSafeLocalTarget(dest, L""));
}

} // namespace
