/*
 * Checks the path helpers, the Windows file and folder calls, both ways of searching a folder and
 * the runtime's mkdir and access calls against real files. The fixture fills a scratch folder with
 * the same five entries before each of its tests, so a test may change them freely. Results are
 * looked at from two sides: the return value with its error code, and the names, bytes and
 * permission bits on disk. An error code has to be read before the next call that may replace it.
 */
#include "core/CFileFind.h"
#include "core/FileSystem.h"
#include "core/LastError.h"
#include "core/Path.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace {

using morvel::MatchesWildcard;

TEST(Path, SeparatorsAndAbsoluteness)
{
    EXPECT_EQ(morvel::NativePath(L"\\tmp\\Skins\\black\\"), "/tmp/Skins/black/");
    // Names come out as UTF-8: the one syllable becomes three bytes, and the backslash a slash.
    EXPECT_EQ(morvel::NativePath(L"rel\\\uD55C.ini"), "rel/\xED\x95\x9C.ini");
    EXPECT_TRUE(morvel::IsAbsolutePath(L"/opt"));
    EXPECT_TRUE(morvel::IsAbsolutePath(L"\\opt"));
    EXPECT_FALSE(morvel::IsAbsolutePath(L"Skins\\black"));
    EXPECT_FALSE(morvel::IsAbsolutePath(L""));
    // A separator is added only where the left part does not end in one.
    EXPECT_EQ(morvel::JoinPath(L"/a/", L"b"), L"/a/b");
    EXPECT_EQ(morvel::JoinPath(L"/a", L"b"), L"/a/b");
}

TEST(Path, Wildcards)
{
    struct Case {
        const wchar_t* pattern;
        const wchar_t* name;
        bool matches;
    };
    // Case is ignored. A closing ".*" also accepts a name without a dot, so "*.*" takes README and
    // "name.*" takes "name", while "*.avi" still needs its dot and refuses "avi". The pattern has
    // to cover the whole name: "a*b*c" fails on "aXXbYYbZZ" because nothing matches the final c.
    const Case cases[] = {
        { L"*.avi", L"clip.avi", true },
        { L"*.avi", L"CLIP.AVI", true },
        { L"*.avi", L"clip.avi.part", false },
        { L"*.avi", L"avi", false },
        { L"*.*", L"README", true },
        { L"*.*", L".", true },
        { L"*", L"anything.at.all", true },
        { L"name.*", L"name", true },
        { L"name.*", L"name.txt", true },
        { L"?.ini", L"a.ini", true },
        { L"?.ini", L"ab.ini", false },
        { L"*_F.mp4", L"20240101_120000_F.MP4", true },
        { L"*_F.mp4", L"20240101_120000_R.mp4", false },
        { L"ConfigPos.ini", L"configpos.INI", true },
        { L"a*b*c", L"aXXbYYbZZc", true },
        { L"a*b*c", L"aXXbYYbZZ", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << CString(c.pattern) << " / " << CString(c.name);
}

// Gives each test a folder with four files and one subfolder; m_dir is the root the tests build
// their paths from.
class FileSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written out of order and in mixed case, so a sorted, case-blind listing cannot come from
        // creation order. The contents differ in length, 2 bytes against 1, which tells the two
        // clips apart after a copy.
        m_dir.Write("b.AVI", "bb");
        m_dir.Write("a.avi", "a");
        m_dir.Write("notes.txt", "n");
        m_dir.Write("README", "r");
        CreateDirectory(m_dir.WindowsFolder() + L"Skins", nullptr);
    }

    // Collects the names a pattern finds, in the order the search delivers them. With no match it
    // returns an empty list and leaves the last error for the caller, which the "*.mp4" check
    // relies on.
    std::vector<CString> List(const wchar_t* pattern)
    {
        std::vector<CString> names;
        WIN32_FIND_DATA data;
        HANDLE search = FindFirstFile(m_dir.WindowsFolder() + pattern, &data);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        // FindFirstFile has already delivered an entry, so the name is stored before the next one
        // is asked for.
        do
            names.emplace_back(data.cFileName);
        while (FindNextFile(search, &data));
        // Read before FindClose, which may set an error of its own.
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        FindClose(search);
        return names;
    }

    morvel::testing::ScratchFolder m_dir;
};

TEST_F(FileSystem, FindFirstFileWithWildcards)
{
    using Names = std::vector<CString>;
    EXPECT_EQ(List(L"*.avi"), (Names { L"a.avi", L"b.AVI" }));
    // The dot entries come first and the rest is sorted without regard to case; by character code
    // README and Skins would stand before a.avi.
    EXPECT_EQ(List(L"*.*"), (Names { L".", L"..", L"a.avi", L"b.AVI", L"notes.txt", L"README", L"Skins" }));
    EXPECT_EQ(List(L"readme"), (Names { L"README" })) << "an exact name finds its spelling on disk";
    EXPECT_EQ(List(L"*.mp4"), Names {});
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    WIN32_FIND_DATA data;
    // A missing folder is told apart from a folder without a match: path not found here, file not
    // found above.
    EXPECT_EQ(FindFirstFile(m_dir.WindowsFolder() + L"missing\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    HANDLE search = FindFirstFile(m_dir.WindowsFolder() + L"b.avi", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 2u);
    EXPECT_FALSE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // The low half of a FILETIME wraps after about 429 seconds, so a present-day time has a high
    // half other than 0.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(search);
    search = FindFirstFile(m_dir.WindowsFolder() + L"Skins", &data);
    EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(search);
    // The handle was closed one line earlier; a second close is refused.
    EXPECT_FALSE(FindClose(search));
}

TEST_F(FileSystem, CFileFindWalk)
{
    CFileFind finder;
    std::vector<CString> files, folders;
    BOOL more = finder.FindFile(m_dir.WindowsFolder() + L"*.*");
    // FindNextFile makes the next match current and returns whether another follows. The entry
    // therefore has to be handled even when the result is FALSE, or the last match would be lost.
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        (finder.IsDirectory() ? folders : files).push_back(finder.GetFilePath());
    }
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0], m_dir.WindowsFolder() + L"a.avi");
    EXPECT_EQ(folders, std::vector<CString> { m_dir.WindowsFolder() + L"Skins" });

    EXPECT_FALSE(finder.FindFile(m_dir.WindowsFolder() + L"*.zip"));
    EXPECT_TRUE(finder.FindFile(m_dir.WindowsFolder() + L"notes.txt"));
    EXPECT_FALSE(finder.FindNextFile()) << "the only match is the last one";
    // The FALSE above only meant that no match follows: notes.txt is current, and its title and
    // length can be read.
    EXPECT_EQ(finder.GetFileTitle(), L"notes");
    EXPECT_EQ(finder.GetLength(), 1u);
}

// A copy larger than CopyFile's block of 1 MiB arrives whole; a failed copy leaves the earlier copy and no
// temporary file behind.
TEST_F(FileSystem, CopyFileInBlocksKeepsAnEarlierCopyOnFailure)
{
    // 5 << 19 is 2.5 MiB, so with the 17 extra bytes the copy takes two full blocks and a partial
    // third.
    std::string recording((size_t(5) << 19) + 17, '\0');
    // The pattern repeats every 256 bytes and shifts by one every 4096, so data that lands in the
    // wrong page of a block shows up.
    for (size_t i = 0; i < recording.size(); ++i)
        recording[i] = static_cast<char>(i * 7 + i / 4096);
    m_dir.Write("long.avi", recording);
    // A mode other than the usual 0644 of a new file, to show that it comes from the source.
    chmod((m_dir.Path() / "long.avi").c_str(), 0640);
    const CString base = m_dir.WindowsFolder();
    ASSERT_TRUE(CopyFile(base + L"long.avi", base + L"Skins\\copy.avi", FALSE));
    EXPECT_EQ(m_dir.Read("Skins/copy.avi"), recording);
    struct stat st {};
    ASSERT_EQ(stat((m_dir.Path() / "Skins/copy.avi").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "a new copy takes the source's permissions";

    struct Case {
        const char* what;
        const wchar_t* from;
        const wchar_t* to;
        DWORD error;
    } const cases[] = {
        { "missing source", L"gone.avi", L"Skins\\copy.avi", ERROR_FILE_NOT_FOUND },
        { "a folder as source", L"Skins", L"Skins\\copy.avi", ERROR_ACCESS_DENIED },
        { "a missing target folder", L"long.avi", L"nowhere\\copy.avi", ERROR_PATH_NOT_FOUND },
    };
    // Overwriting is allowed in these calls, so the earlier copy survives because the copy failed,
    // not because its target existed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CopyFile(base + c.from, base + c.to, FALSE));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(m_dir.Read("Skins/copy.avi"), recording);
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path() / "Skins"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string> { "copy.avi" }) << "no temporary file stays";
}

// The steps depend on their order: c.avi starts as a copy of a.avi, is overwritten from b.AVI,
// moves into Skins and is deleted there, which leaves the folder empty for RemoveDirectory at the
// end.
TEST_F(FileSystem, CreateCopyMoveDelete)
{
    CString base = m_dir.WindowsFolder();
    EXPECT_FALSE(CreateDirectory(base + L"Skins", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectory(base + L"x\\y", nullptr)) << "parents are not created";
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    // TRUE means fail if the target exists: it passes while c.avi is new, then refuses and keeps
    // "a". FALSE replaces it with "bb".
    EXPECT_TRUE(CopyFile(base + L"a.avi", base + L"c.avi", TRUE));
    EXPECT_EQ(m_dir.Read("c.avi"), "a");
    EXPECT_FALSE(CopyFile(base + L"b.AVI", base + L"c.avi", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(m_dir.Read("c.avi"), "a");
    EXPECT_TRUE(CopyFile(base + L"b.AVI", base + L"c.avi", FALSE));
    EXPECT_EQ(m_dir.Read("c.avi"), "bb");
    EXPECT_FALSE(CopyFile(base + L"none", base + L"d.avi", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // A move does not replace an existing target, and its error differs from the one CopyFile
    // gives.
    EXPECT_FALSE(MoveFile(base + L"c.avi", base + L"a.avi"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFile(base + L"c.avi", base + L"Skins\\c.avi"));
    EXPECT_EQ(m_dir.Read("Skins/c.avi"), "bb");

    EXPECT_EQ(GetFileAttributes(base + L"Skins"), FILE_ATTRIBUTE_DIRECTORY);
    // INVALID_FILE_ATTRIBUTES has all bits set, so a 0 here also shows that the file exists.
    EXPECT_EQ(GetFileAttributes(base + L"Skins\\c.avi") & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(GetFileAttributes(base + L"gone"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Without any write bit the file is reported as read-only.
    chmod((m_dir.Path() / "notes.txt").c_str(), 0444);
    EXPECT_TRUE(GetFileAttributes(base + L"notes.txt") & FILE_ATTRIBUTE_READONLY);

    EXPECT_TRUE(DeleteFile(base + L"Skins\\c.avi"));
    EXPECT_FALSE(PathFileExists(base + L"Skins\\c.avi"));
    EXPECT_FALSE(DeleteFile(base + L"Skins\\c.avi"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // DeleteFile refuses a folder even when it is empty.
    EXPECT_FALSE(DeleteFile(base + L"Skins"));
    EXPECT_TRUE(RemoveDirectory(base + L"Skins"));
}

TEST(ModuleFileName, NamesThisProgram)
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    CString name(path);
    // The returned length leaves out the terminator.
    EXPECT_EQ(name.GetLength(), static_cast<int>(length));
    EXPECT_EQ(name.Mid(name.ReverseFind(L'/') + 1), L"platform_core_tests");

    wchar_t small[5];
    // A buffer that is too small gets 4 characters and a terminator, and the call returns the
    // buffer size instead of the length.
    EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(small[4], L'\0');
    EXPECT_EQ(CString(small), name.Left(4));
}

} // namespace

// _wmkdir returns -1 and sets errno, while _waccess_s returns the error code itself.
TEST_F(FileSystem, RuntimeMkdirAndAccess)
{
    const CString base = m_dir.WindowsFolder();
    EXPECT_EQ(_wmkdir(base + L"made"), 0);
    EXPECT_EQ(_waccess_s(base + L"made", 0), 0);
    EXPECT_EQ(_wmkdir(base + L"made"), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(_wmkdir(base + L"no\\such"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_waccess_s(base + L"no\\such", 0), ENOENT);
    // Mode 6 is read (4) plus write (2).
    EXPECT_EQ(_waccess_s(base + L"a.avi", 6), 0);
    EXPECT_EQ(_waccess_s(base + L"a.avi", 1), EINVAL) << "execute is not a mode of the runtime call";
}
