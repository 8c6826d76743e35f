/*
 * Exercises the INI functions on real files in a scratch folder: lookups, defaults, truncation,
 * name lists, integers, edits, encodings and concurrent writers. A test writes raw bytes through
 * m_dir, calls the function with a Windows-style path from path(), and compares the returned value
 * or the raw bytes read back. Raw bytes matter because comments, blank lines, line endings and
 * encoding must outlast an edit. Read and List wrap the buffer handling for the tests. The fixture
 * is built anew for each test, so one test does not rely on another's files.
 */
#include "core/FileSystem.h"
#include "core/LastError.h"
#include "core/Profile.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// A byte string that may hold NULs.
template <size_t N>
std::string Bytes(const char (&literal)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps just the bytes written out: "a\0b" has N
    // = 4 and gives 3 bytes. Building the string from a plain pointer would stop at the first NUL.
    return std::string(literal, N - 1);
}

class Profile : public ::testing::Test {
protected:
    CString path(const char* name) const { return m_dir.WindowsFolder() + CString(name); }

    // Value and returned count of one read into a buffer of `size` characters.
    std::pair<CString, DWORD> Read(const wchar_t* section, const wchar_t* key, const wchar_t* fallback = L"", DWORD size = 260,
        const char* file = "info.ini")
    {
        // The fill keeps an untouched buffer from passing for an empty value. The call is told
        // size, one less than the allocation, so the last element lies outside what it may write.
        std::vector<wchar_t> buffer(size + 1, L'#');
        DWORD n = GetPrivateProfileString(section, key, fallback, buffer.data(), size, path(file));
        return { CString(buffer.data()), n };
    }

    // A NUL-separated list as returned for a null section or key.
    std::vector<CString> List(const wchar_t* section, DWORD size = 260)
    {
        std::vector<wchar_t> buffer(size, L'#');
        DWORD n = GetPrivateProfileString(section, nullptr, L"", buffer.data(), size, path("info.ini"));
        std::vector<CString> names;
        // Each step jumps over one name and its NUL, and an empty string ends the walk: for
        // One\0Two\0\0 the pointer stops at offsets 0, 4 and 8. A section without keys starts with
        // a NUL and gives an empty list. The loop relies on the closing double NUL, since it does
        // not look at n.
        for (const wchar_t* p = buffer.data(); *p; p += wcslen(p) + 1)
            names.emplace_back(p);
        EXPECT_LE(n, size);
        return names;
    }

    morvel::testing::ScratchFolder m_dir;
};

TEST_F(Profile, ReadingRules)
{
    // Path occurs twice and Theme has two sections, each pair differing in case, so the table can
    // tell the first match from the last.
    m_dir.Write("info.ini",
        "; settings\r\n"
        "[Theme]\r\n"
        "  Path  =  .\\Skins  \r\n"
        "SubPath=\"black\"\r\n"
        "Quoted=' padded '\r\n"
        "Half=\"open\r\n"
        "Empty=\r\n"
        "Equals=a=b\r\n"
        "path=second\r\n"
        "[ environment ]\r\n"
        "Volume=80\r\n"
        "[THEME]\r\n"
        "Extra=ignored\r\n");
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* expected;
    };
    const Case cases[] = {
        { L"Theme", L"Path", L".\\Skins" },       // blanks trimmed
        { L"theme", L"PATH", L".\\Skins" },       // names without case; the first match wins
        { L"Theme", L"SubPath", L"black" },       // one pair of quotes removed
        { L"Theme", L"Quoted", L" padded " },
        { L"Theme", L"Half", L"\"open" },
        { L"Theme", L"Empty", L"" },
        { L"Theme", L"Equals", L"a=b" },
        { L"Environment", L"Volume", L"80" },     // section names trimmed inside the brackets
        { L"Theme", L"Extra", L"dflt" },          // a later duplicate section is not read
        { L"Theme", L"Missing", L"dflt" },
        { L"Nowhere", L"Path", L"dflt" },
    };
    for (const Case& c : cases) {
        // A visible default separates a missing key, which gives dflt, from a key present with no
        // value, which gives an empty string.
        auto [value, count] = Read(c.section, c.key, L"dflt");
        EXPECT_EQ(value, c.expected) << CString(c.section) << "/" << CString(c.key);
        // The count leaves out the terminator, for defaults as well: dflt returns 4.
        EXPECT_EQ(count, static_cast<DWORD>(value.GetLength()));
    }
}

TEST_F(Profile, BuffersAndDefaults)
{
    m_dir.Write("info.ini", "[A]\nLong=0123456789\n");
    // The size includes the terminator: 5 leaves room for 0123, 11 is the exact fit for ten
    // digits, and 1 holds the NUL alone.
    EXPECT_EQ(Read(L"A", L"Long", L"", 5), std::make_pair(CString(L"0123"), DWORD { 4 }));
    EXPECT_EQ(Read(L"A", L"Long", L"", 11), std::make_pair(CString(L"0123456789"), DWORD { 10 }));
    EXPECT_EQ(Read(L"A", L"Long", L"", 1), std::make_pair(CString(L""), DWORD { 0 }));
    // Trailing blanks are cut from the default too, so ten characters come back as eight.
    EXPECT_EQ(Read(L"A", L"None", L"fallback  ", 260), std::make_pair(CString(L"fallback"), DWORD { 8 }));
    // A null default acts as an empty one, and below it a missing file acts like a missing key.
    EXPECT_EQ(Read(L"A", L"None", nullptr, 260), std::make_pair(CString(L""), DWORD { 0 }));
    EXPECT_EQ(Read(L"A", L"Long", L"x", 260, "missing.ini"), std::make_pair(CString(L"x"), DWORD { 1 }));
    EXPECT_EQ(GetPrivateProfileString(L"A", L"Long", L"", nullptr, 0, path("info.ini")), 0u);
}

TEST_F(Profile, Enumeration)
{
    m_dir.Write("info.ini", "[One]\na=1\n; note\nb=2\n[Two]\n[Three]\nc=3\n");
    EXPECT_EQ(List(nullptr), (std::vector<CString> { L"One", L"Two", L"Three" }));
    std::vector<wchar_t> keys(16);
    // The count covers a, NUL, b, NUL, which is 4, and leaves out the final NUL that closes the
    // list. The comment line between the two keys is not listed.
    EXPECT_EQ(GetPrivateProfileString(L"one", nullptr, L"", keys.data(), 16, path("info.ini")), 4u);
    EXPECT_EQ(std::wstring(keys.data(), 5), std::wstring(L"a\0b\0\0", 5));
    EXPECT_EQ(List(L"Two"), std::vector<CString> {});

    // A short buffer cuts the last name and still ends with two NULs.
    wchar_t small[6];
    // Two of the six characters are kept for the closing NULs, so four remain: One and its own
    // NUL. Nothing of Two fits, and the count is the size less 2.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, L"", small, 6, path("info.ini")), 4u);
    EXPECT_EQ(std::wstring(small, 6), std::wstring(L"One\0T\0", 6).substr(0, 4) + std::wstring(L"\0\0", 2));
}

TEST_F(Profile, Integers)
{
    m_dir.Write("info.ini", "[N]\na=42\nb= -7 \nc=0x1F\nd=12abc\ne=abc\nf=\n");
    struct Case {
        const wchar_t* key;
        int expected;
    };
    // A number is read up to the first character that does not fit, so 12abc gives 12 and abc
    // gives 0. The default of 5 applies to an empty value or a missing key, not to text without
    // digits.
    const Case cases[] = { { L"a", 42 }, { L"b", -7 }, { L"c", 31 }, { L"d", 12 }, { L"e", 0 }, { L"f", 5 }, { L"none", 5 } };
    // The function returns an unsigned number, so the cast is needed to compare b with -7.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(L"N", c.key, 5, path("info.ini"))), c.expected) << CString(c.key);
}

TEST_F(Profile, WritingKeepsTheRestOfTheFile)
{
    m_dir.Write("info.ini", "; keep me\r\n[Theme]\r\nPath=Skins\r\n\r\n[Environment]\r\nVolume=80\r\n");
    CString file = path("info.ini");
    // The key is matched without case and keeps the spelling it has in the file: the line stays
    // Path, not PATH.
    EXPECT_TRUE(WritePrivateProfileString(L"theme", L"PATH", L"Other", file));
    // A new key goes after the section's last entry and before the blank line that separates the
    // next section.
    EXPECT_TRUE(WritePrivateProfileString(L"Theme", L"SubPath", L"gray", file));
    EXPECT_TRUE(WritePrivateProfileString(L"New", L"Key", L"v", file));
    EXPECT_EQ(m_dir.Read("info.ini"),
        "; keep me\r\n[Theme]\r\nPath=Other\r\nSubPath=gray\r\n\r\n[Environment]\r\nVolume=80\r\n[New]\r\nKey=v\r\n");

    // A null value deletes the key, and a null key deletes the whole section. Deleting a section
    // that does not exist still succeeds. The blank line before Environment stays, as it belongs
    // to Theme.
    EXPECT_TRUE(WritePrivateProfileString(L"Theme", L"Path", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString(L"Environment", nullptr, nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString(L"Nowhere", nullptr, nullptr, file));
    EXPECT_EQ(m_dir.Read("info.ini"), "; keep me\r\n[Theme]\r\nSubPath=gray\r\n\r\n[New]\r\nKey=v\r\n");
    EXPECT_EQ(Read(L"Theme", L"SubPath").first, L"gray");
    EXPECT_EQ(Read(L"Theme", L"Path", L"gone").first, L"gone");
}

TEST_F(Profile, PrivateEntriesGoInOneReplaceReadableByTheOwnerOnly)
{
    const auto mode = [this](const char* name) {
        // The structure starts zeroed, so a failed stat yields mode 0 and fails the comparison
        // with 0600.
        struct stat st {};
        stat((m_dir.Path() / name).c_str(), &st);
        return st.st_mode & 07777;
    };
    const morvel::ProfileEntry entries[] = { { L"Theme", L"SubPath", L"gray" }, { L"Environment", L"GpsPopup", L"0" } };
    ASSERT_TRUE(morvel::WritePrivateProfileEntries(path("new.ini"), entries));
    EXPECT_EQ(m_dir.Read("new.ini"), "[Theme]\r\nSubPath=gray\r\n[Environment]\r\nGpsPopup=0\r\n");
    EXPECT_EQ(mode("new.ini"), 0600u);

    // A file others could read becomes private; its other keys stay.
    m_dir.Write("info.ini", "[Server]\r\nFtpPw=secret\r\n[Theme]\r\nSubPath=black\r\n");
    chmod((m_dir.Path() / "info.ini").c_str(), 0644);
    ASSERT_TRUE(morvel::WritePrivateProfileEntries(path("info.ini"), entries));
    EXPECT_EQ(m_dir.Read("info.ini"), "[Server]\r\nFtpPw=secret\r\n[Theme]\r\nSubPath=gray\r\n[Environment]\r\nGpsPopup=0\r\n");
    EXPECT_EQ(mode("info.ini"), 0600u);

    // One bad entry writes none of them.
    const std::string before = m_dir.Read("info.ini");
    // The valid entry comes first on purpose: a writer that applied entries one by one would
    // already have stored white before meeting the line break in the second.
    const morvel::ProfileEntry bad[] = { { L"Theme", L"SubPath", L"white" }, { L"Environment", L"GpsPopup", L"1\n[X]" } };
    EXPECT_FALSE(morvel::WritePrivateProfileEntries(path("info.ini"), bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_dir.Read("info.ini"), before);
    EXPECT_FALSE(morvel::WritePrivateProfileEntries(path("nofolder\\x.ini"), entries));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(Profile, WritingCreatesTheFileButNotTheFolder)
{
    // A new file is written as UTF-8 without a byte order mark and with CRLF line ends.
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"K", L"\uD55C\uAE00", path("new.ini")));
    EXPECT_EQ(m_dir.Read("new.ini"), "[S]\r\nK=\xED\x95\x9C\xEA\xB8\x80\r\n");
    EXPECT_FALSE(WritePrivateProfileString(L"S", L"K", L"v", path("nofolder\\x.ini")));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(PathFileExists(path("nofolder")));
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"K", nullptr, path("other.ini")));
    EXPECT_FALSE(PathFileExists(path("other.ini"))) << "deleting from a missing file creates nothing";
}

TEST_F(Profile, LineBreaksAreRefused)
{
    // Written as it stands, this value would open a section of its own. It is refused before the
    // file is created.
    EXPECT_FALSE(WritePrivateProfileString(L"S", L"K", L"a\r\n[Injected]\r\nx=1", path("info.ini")));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(PathFileExists(path("info.ini")));
}

TEST_F(Profile, EncodingsAreReadAndKept)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string afterWrite;
    };
    const std::string hangulUtf8 = "\xED\x95\x9C";
    // Each case stores the same character, U+D55C, in another encoding, and the added line must
    // use that encoding and the file's bare LF. In utf16.ini the character is 5C D5, low byte
    // first.
    const Case cases[] = {
        { "plain.ini", "[S]\nK=" + hangulUtf8 + "\n", "[S]\nK=" + hangulUtf8 + "\nW=" + hangulUtf8 + "\n" },
        { "bom.ini", "\xEF\xBB\xBF[S]\nK=" + hangulUtf8 + "\n", "\xEF\xBB\xBF[S]\nK=" + hangulUtf8 + "\nW=" + hangulUtf8 + "\n" },
        { "legacy.ini", "[S]\nK=\xC7\xD1\n", "[S]\nK=\xC7\xD1\nW=\xC7\xD1\n" },
        { "utf16.ini", Bytes("\xFF\xFE[\0S\0]\0\n\0K\0=\0\x5C\xD5\n\0"),
            Bytes("\xFF\xFE[\0S\0]\0\n\0K\0=\0\x5C\xD5\n\0W\0=\0\x5C\xD5\n\0") },
    };
    for (const Case& c : cases) {
        m_dir.Write(c.name, c.bytes);
        EXPECT_EQ(Read(L"S", L"K", L"", 260, c.name).first, L"\uD55C") << c.name;
        EXPECT_TRUE(WritePrivateProfileString(L"S", L"W", L"\uD55C", path(c.name)));
        EXPECT_EQ(m_dir.Read(c.name), c.afterWrite) << c.name;
    }

    // Bytes of no known encoding come back unchanged around an edit.
    m_dir.Write("odd.ini", "[S]\nK=\xFF\x80\xFE\n");
    // The new value is plain ASCII, so it can be added without knowing how to read the bytes of K.
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"W", L"x", path("odd.ini")));
    EXPECT_EQ(m_dir.Read("odd.ini"), "[S]\nK=\xFF\x80\xFE\nW=x\n");

    // Text the legacy code page cannot hold turns the file into UTF-8 rather than losing it.
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"E", L"\U0001F600", path("legacy.ini")));
    EXPECT_EQ(Read(L"S", L"E", L"", 260, "legacy.ini").first, L"\U0001F600");
    // K was stored in the legacy encoding by the loop above, so it must have been converted along
    // with the rest of the file to read the same now.
    EXPECT_EQ(Read(L"S", L"K", L"", 260, "legacy.ini").first, L"\uD55C");
}

TEST_F(Profile, ReadsSeeChangesMadeBehindTheirBack)
{
    m_dir.Write("info.ini", "[S]\nK=1\n");
    EXPECT_EQ(Read(L"S", L"K").first, L"1");
    // The new content is also one byte longer, so the file differs in size even if both writes
    // carry the same timestamp.
    m_dir.Write("info.ini", "[S]\nK=22\n");
    EXPECT_EQ(Read(L"S", L"K").first, L"22");
}

TEST_F(Profile, WritesReplaceTheFileWhole)
{
    m_dir.Write("info.ini", "[S]\nK=1\n");
    chmod((m_dir.Path() / "info.ini").c_str(), 0600);
    struct stat before {};
    stat((m_dir.Path() / "info.ini").c_str(), &before);
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"K", L"2", path("info.ini")));
    struct stat after {};
    stat((m_dir.Path() / "info.ini").c_str(), &after);
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number.
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file was renamed into place";
    EXPECT_EQ(after.st_mode & 0777, 0600u) << "permissions are kept";
    // No temporary file is left behind.
    size_t entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(Profile, ConcurrentWritersLoseNothing)
{
    // The file does not exist yet, so the threads also race to create it. An edit reads, changes
    // and rewrites the whole file; two overlapping edits would drop one of the keys unless they
    // take turns.
    CString file = path("info.ini");
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                CString key;
                key.Format(L"K%d_%d", t, i);
                // The result is not checked here, since a failed write shows up as a missing key
                // in the count of 4 * 10 names.
                WritePrivateProfileString(L"S", key, L"v", file);
            }
        });
    for (auto& writer : writers)
        writer.join();
    EXPECT_EQ(List(L"S", 4096).size(), 40u);
}

} // namespace
