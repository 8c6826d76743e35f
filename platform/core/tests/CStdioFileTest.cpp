/*
 * Checks line-based file reading and writing against real files in a scratch folder. Tests put raw
 * bytes on disk, read them through the class and compare the decoded lines, or write through the
 * class and compare the raw bytes. Further tests mix line reads with byte reads and seeks, and
 * tell a read error from the end of the file.
 */
#include "core/CStdioFile.h"
#include "core/LastError.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects lines until ReadString returns false. Since that happens at the end and on an error
// alike, ReadFailed is checked afterwards to show that the loop really reached the end.
std::vector<std::wstring> ReadLines(const CString& path, UINT flags = 0)
{
    CStdioFile file;
    EXPECT_TRUE(file.Open(path, CFile::modeRead | flags));
    std::vector<std::wstring> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.str());
    EXPECT_FALSE(file.ReadFailed());
    return lines;
}

TEST(CStdioFile, ReadsWholeLinesInEveryEncoding)
{
    const std::string longLine(100000, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::wstring> lines;
    };
    // The cases fix how the encoding is chosen: a UTF-8 mark is dropped, valid UTF-8 works without
    // one, and other bytes are read as CP949. Bytes that fit neither become one character each
    // with the same value, so FF stays U+00FF. That case gives explicit lengths because its text
    // contains a null. A final newline ends the last line and does not start an empty one.
    const Case cases[] = {
        { "crlf", "one\r\ntwo\r\n", { L"one", L"two" } },
        { "lf", "one\ntwo\n", { L"one", L"two" } },
        { "mixed ends, empty lines", "a\r\n\nb\r\n\r\n", { L"a", L"", L"b", L"" } },
        { "last line without newline", "one\r\ntwo", { L"one", L"two" } },
        { "lone CR stays in the line", "a\rb\n", { L"a\rb" } },
        { "long line", longLine + "\r\nend", { std::wstring(longLine.begin(), longLine.end()), L"end" } },
        { "utf-8 with mark", "\xEF\xBB\xBF\xED\x95\x9C,\xEA\xB8\x80\r\n", { L"\uD55C,\uAE00" } },
        { "mark only", "\xEF\xBB\xBF", {} },
        { "utf-8 without mark", "\xED\x95\x9C\xEA\xB8\x80\n", { L"\uD55C\uAE00" } },
        { "cp949", "\xC7\xD1\xB1\xDB\r\nabc\r\n\xC7\xD1\n", { L"\uD55C\uAE00", L"abc", L"\uD55C" } },
        { "binary bytes", std::string("\x00\xFF\x80\x01\n\xFE", 6), { std::wstring(L"\x00\xFF\x80\x01", 4), L"\xFE" } },
        { "empty file", "", {} },
        { "one newline", "\n", { L"" } },
    };
    morvel::testing::ScratchFolder dir;
    for (const Case& c : cases) {
        // The same name is rewritten for each case, so c.name in the failure message tells which
        // one broke.
        dir.Write("t.txt", c.bytes);
        EXPECT_EQ(ReadLines(dir.WindowsFolder() + L"t.txt"), c.lines) << c.name;
    }
}

TEST(CStdioFile, LinesLongerThanTheReadChunkKeepTheirCharacters)
{
    // A multibyte character split across two reads of the file still decodes whole.
    std::string hangul;
    // Each character takes three bytes, so a line is 120000 bytes long. The leading x puts the
    // first line's characters at offsets 1, 4, 7 and so on, while the second line starts at
    // 120003, a multiple of three. The two lines therefore meet a given chunk boundary at
    // different alignments.
    for (int i = 0; i < 40000; ++i)
        hangul += "\xED\x95\x9C";
    morvel::testing::ScratchFolder dir;
    dir.Write("t.txt", "x" + hangul + "\r\n" + hangul);
    auto lines = ReadLines(dir.WindowsFolder() + L"t.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"x" + std::wstring(40000, L'\uD55C'));
    EXPECT_EQ(lines[1], std::wstring(40000, L'\uD55C'));
}

TEST(CStdioFile, BinaryModeKeepsCarriageReturns)
{
    morvel::testing::ScratchFolder dir;
    dir.Write("t.txt", "a\r\nb");
    // The newline still ends a line in binary mode; just the carriage return before it is no
    // longer removed.
    EXPECT_EQ(ReadLines(dir.WindowsFolder() + L"t.txt", CFile::typeBinary), (std::vector<std::wstring> { L"a\r", L"b" }));
}

TEST(CStdioFile, WritesCrLfInUtf8AndReadsItBack)
{
    morvel::testing::ScratchFolder dir;
    CString path = dir.WindowsFolder() + L"w.txt";
    CStdioFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    EXPECT_TRUE(file.WriteString(L"\uD55C,a\n"));
    // The newline inside the string is expanded too, and no newline is added after the final c.
    EXPECT_TRUE(file.WriteString(L"b\nc"));
    file.Close();
    EXPECT_EQ(dir.Read("w.txt"), "\xED\x95\x9C,a\r\nb\r\nc");

    // modeCreate empties the existing file, so none of the earlier text remains. In binary mode
    // the newline is written unchanged.
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    EXPECT_TRUE(file.WriteString(L"x\ny"));
    file.Close();
    EXPECT_EQ(dir.Read("w.txt"), "x\ny");

    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    EXPECT_FALSE(file.WriteString(L"no"));
}

TEST(CStdioFile, BufferReadsComeInPiecesWithTheirNewline)
{
    morvel::testing::ScratchFolder dir;
    dir.Write("t.txt", "abcdef\r\ngh");
    CStdioFile file;
    ASSERT_TRUE(file.Open(dir.WindowsFolder() + L"t.txt", CFile::modeRead));
    // Room for four characters and the terminator. A longer line comes in pieces, and a piece
    // ending in \n marks the end of its line: abcd, then ef\n.
    wchar_t buffer[5];
    std::vector<std::wstring> pieces;
    while (file.ReadString(buffer, 5))
        pieces.push_back(buffer);
    EXPECT_EQ(pieces, (std::vector<std::wstring> { L"abcd", L"ef\n", L"gh" }));
}

TEST(CStdioFile, ReadsAndSeeksMixWithLines)
{
    morvel::testing::ScratchFolder dir;
    dir.Write("t.txt", "line1\nline2\nline3\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(dir.WindowsFolder() + L"t.txt", CFile::modeReadWrite));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // The position counts the bytes handed out, here the six of line1 and its newline, however far
    // the class has read ahead.
    EXPECT_EQ(file.GetPosition(), 6u);
    char bytes[3] = {};
    // Continues right after the line just read: two bytes move the position to 8, and the next
    // ReadString returns the rest of line2 and stops at 12.
    EXPECT_EQ(file.Read(bytes, 2), 2u);
    EXPECT_EQ(std::string(bytes, 2), "li");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"ne2");
    // Lands at offset 12, the first byte of line3, and overwrites it without inserting.
    EXPECT_TRUE(file.Write("X", 1));
    file.Seek(0, CFile::begin);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"line1");
    file.Close();
    EXPECT_EQ(dir.Read("t.txt"), "line1\nline2\nXine3\n");
}

TEST(CStdioFile, ErrorsAreToldApartFromTheEnd)
{
    morvel::testing::ScratchFolder dir;
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(dir.WindowsFolder() + L"missing.txt", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(error.GetErrorMessage(), dir.WindowsFolder() + L"missing.txt: The system cannot find the file specified.");

    // A missing folder is reported with the same cause as a missing file.
    EXPECT_FALSE(file.Open(dir.WindowsFolder() + L"no\\such\\folder.txt", CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);

    // Memory at address 0 is never mapped: the first read fails with an I/O error.
    ASSERT_TRUE(file.Open(L"/proc/self/mem", CFile::modeRead));
    CString line;
    // The return value is the same as at the end of a file; ReadFailed and the last error tell the
    // two apart.
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(file.ReadFailed());
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
}

} // namespace
