// Saving the grid to comma-separated text and loading it back: round trips of generated grids,
// the bytes on disk, files from elsewhere, and failures that must leave file and grid alone.
#include "GridFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace grid::testing {
namespace {

using Table = std::vector<std::vector<std::wstring>>;

// Moves tables of strings through a grid and a file in a temporary folder that each test gets for
// itself. GridOf fills a grid from a table and TableOf reads one back, so whole grids compare with
// a plain ==. Save tests look at the bytes written, and load tests write bytes first and compare
// the resulting table. Failure tests compare the grid or the old file with its earlier content,
// and the save tests also check that no ".saving" file stays behind.
class GridTextFileTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "grid-text-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself, so it needs a writable
        // buffer, and it creates the folder under a name not yet in use.
        m_dir = mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_dir);
        GridFixture::TearDown();
    }
    CString PathOf(const std::string& name) const { return CString::FromUtf8((m_dir / name).string()); }
    void WriteBytes(const std::string& name, const std::string& bytes) const { std::ofstream(m_dir / name, std::ios::binary) << bytes; }
    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The first row sets the column count, so the table must be rectangular. One row and one
    // column are fixed, cut down to zero for an empty table, which gives a grid of 0 by 0.
    CThemeGrid& GridOf(const Table& table)
    {
        const int cols = table.empty() ? 0 : static_cast<int>(table.front().size());
        const int rows = static_cast<int>(table.size());
        CThemeGrid& grid = MakeGrid(rows, cols, 400, 300, std::min(rows, 1), std::min(cols, 1));
        for (size_t r = 0; r < table.size(); ++r)
            for (size_t c = 0; c < table[r].size(); ++c)
                grid.SetCellText(static_cast<int>(r), static_cast<int>(c), table[r][c].c_str());
        return grid;
    }
    // Fixed cells are read like the others, so headings are part of the comparison. A grid without
    // rows gives an empty table.
    static Table TableOf(const CThemeGrid& grid)
    {
        Table table(static_cast<size_t>(grid.GetRowCount()));
        for (int r = 0; r < grid.GetRowCount(); ++r)
            for (int c = 0; c < grid.GetColCount(); ++c)
                table[static_cast<size_t>(r)].push_back(grid.GetCellText(r, c).str());
        return table;
    }
    // A fresh grid loaded from `name`.
    Table Load(const std::string& name)
    {
        CThemeGrid& grid = MakeGrid(0, 0);
        EXPECT_TRUE(grid.LoadFromText(PathOf(name)));
        return TableOf(grid);
    }

    std::filesystem::path m_dir;
};

TEST_F(GridTextFileTest, GeneratedGridsComeBackCellForCell)
{
    std::wstring longField;
    // Every third character is Hangul and takes three bytes in UTF-8, so the 5000 characters
    // become 8334 bytes: 1667 times 3 plus 3333 letters. This shows up a length counted in the
    // wrong unit.
    for (int i = 0; i < 5000; ++i)
        longField += static_cast<wchar_t>(i % 3 == 0 ? L'\uD55C' : L'a' + i % 26);
    struct Case {
        const char* name;
        Table table;
    };
    // The line break case holds a bare \n, a \r\n and a lone \r, and each must come back as it
    // was, not merged into one kind.
    const Case cases[] = {
        { "plain", { { L"Name", L"Size", L"Date" }, { L"a", L"1", L"2024" }, { L"b", L"2", L"2025" } } },
        { "commas and quotes", { { L"h,1", L"\"h2\"" }, { L"a,b,c", L"say \"hi\"" }, { L"\"", L"," } } },
        { "line breaks", { { L"x", L"y" }, { L"two\nlines", L"crlf\r\ninside" }, { L"lone\rcr", L"\n" } } },
        { "hangul", { { L"\uD30C\uC77C", L"\uD06C\uAE30" }, { L"\uC804\uBC29", L"\uD6C4\uBC29,\uCE74\uBA54\uB77C" } } },
        { "5000 characters", { { L"h", L"long" }, { L"x", longField } } },
        { "empty cells", { { L"", L"", L"" }, { L"", L"mid", L"" }, { L"a", L"", L"" } } },
        { "spaces kept", { { L" lead", L"trail " }, { L"  ", L"\t" } } },
        { "heading only", { { L"only", L"heading" } } },
        { "empty grid", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GridOf(c.table).SaveAsText(PathOf("grid.csv")));
        // Saving what was loaded gives the same file: no row is added on the way.
        const std::string first = ReadBytes("grid.csv");
        // The target starts with a different shape and old text, so a load that only overwrites
        // the cells it needs would leave rows, columns or "old" behind and fail the comparison.
        // The empty grid case needs all three rows to go.
        CThemeGrid& loaded = MakeGrid(3, 3);
        loaded.SetCellText(2, 2, L"old");
        ASSERT_TRUE(loaded.LoadFromText(PathOf("grid.csv")));
        EXPECT_EQ(TableOf(loaded), c.table);
        ASSERT_TRUE(loaded.SaveAsText(PathOf("grid.csv")));
        EXPECT_EQ(ReadBytes("grid.csv"), first);
        EXPECT_FALSE(std::filesystem::exists(m_dir / "grid.csv.saving"));
    }
}

TEST_F(GridTextFileTest, FieldsAreQuotedOnlyWhenTheyNeedIt)
{
    ASSERT_TRUE(GridOf({ { L"Name", L"Note" }, { L"a,b", L"say \"hi\"" }, { L"x\ny", L"\uD55C" } }).SaveAsText(PathOf("out.csv")));
    // A comma, a quote or a line break puts a field in quotes, and quotes inside are doubled. The
    // \n in the cell is \r\n on disk. Hangul is written as UTF-8 without quotes, and the file
    // starts directly with the first field, with no byte order mark.
    EXPECT_EQ(ReadBytes("out.csv"), "Name,Note\r\n\"a,b\",\"say \"\"hi\"\"\"\r\n\"x\r\ny\",\xED\x95\x9C\r\n");
}

TEST_F(GridTextFileTest, FilesFromElsewhereLoad)
{
    const std::string longLine(1500, 'z');
    struct Case {
        const char* name;
        std::string bytes;
        Table table;
    };
    // The cp949 bytes are not valid UTF-8, since C7 would need a continuation byte and D1 is none,
    // so the loader has to tell the encodings apart without a mark. The widest line sets the
    // column count: with lines of 1, 3 and 1 fields all rows get 3 columns, the missing cells
    // being empty. A quote left open takes in the rest of the file, line breaks included.
    const Case cases[] = {
        { "two fields, two lines", "A,B\r\n1,2\r\n3,4\r\n", { { L"A", L"B" }, { L"1", L"2" }, { L"3", L"4" } } },
        { "lf without last newline", "A,B\n1,2", { { L"A", L"B" }, { L"1", L"2" } } },
        { "utf-8 with mark", "\xEF\xBB\xBF\xED\x95\x9C,b\r\n", { { L"\uD55C", L"b" } } },
        { "cp949", "\xC7\xD1,\xB1\xDB\r\nx,y\r\n", { { L"\uD55C", L"\uAE00" }, { L"x", L"y" } } },
        { "a line longer than 1023 characters", "h\r\n" + longLine + "\r\nend\r\n",
            { { L"h" }, { std::wstring(longLine.begin(), longLine.end()) }, { L"end" } } },
        { "extra fields add columns", "A\r\n1,2,3\r\n4\r\n", { { L"A", L"", L"" }, { L"1", L"2", L"3" }, { L"4", L"", L"" } } },
        { "empty fields count", "A,,C\r\n,,\r\n", { { L"A", L"", L"C" }, { L"", L"", L"" } } },
        { "quote never closed", "A,\"open\r\nrest", { { L"A", L"open\nrest" } } },
        { "text after a closing quote", "\"a\"b,c\r\n", { { L"ab", L"c" } } },
        { "empty file", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("in.csv", c.bytes);
        EXPECT_EQ(Load("in.csv"), c.table);
    }
}

TEST_F(GridTextFileTest, LoadedColumnsAreCentredAndSizedToTheirCells)
{
    WriteBytes("in.csv", "A,B\r\nshort,a much longer text than the heading\r\n");
    CThemeGrid& grid = MakeGrid(0, 0);
    ASSERT_TRUE(grid.LoadFromText(PathOf("in.csv")));
    EXPECT_EQ(grid.GetCellFormat(1, 1), static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    // Both columns have a one-letter heading, so the difference in width can only come from the
    // cell below.
    EXPECT_GT(grid.GetColumnWidth(1), grid.GetColumnWidth(0));
}

TEST_F(GridTextFileTest, OpenFailuresAreShownAndChangeNothing)
{
    const Table before { { L"keep", L"me" }, { L"1", L"2" } };
    CThemeGrid& grid = GridOf(before);
    // The key is pressed before the call because the failure shows a message that waits for an
    // answer inside the call.
    PressKey(VK_RETURN);
    EXPECT_FALSE(grid.LoadFromText(PathOf("missing.csv")));
    EXPECT_NE(traceText().find(PathOf("missing.csv").str() + L": The system cannot find the file specified."), std::wstring::npos);
    EXPECT_EQ(TableOf(grid), before);

    PressKey(VK_RETURN);
    EXPECT_FALSE(grid.SaveAsText(PathOf("no-such-folder/out.csv")));
    // Only the path and the separator are checked here, leaving the system's reason open, unlike
    // the missing file above.
    EXPECT_NE(traceText().find(PathOf("no-such-folder/out.csv").str() + L": "), std::wstring::npos);

    // A folder where the file should go stays a folder.
    std::filesystem::create_directory(m_dir / "taken");
    PressKey(VK_RETURN);
    EXPECT_FALSE(grid.SaveAsText(PathOf("taken")));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "taken"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "taken.saving"));
}

// Loaded into a grid that holds data: files cut short or with mixed line ends replace it; files
// that would make more cells than a grid takes from a file are refused with a message and
// leave it as it was. Short lines cost as much as the longest, so a few kilobytes of commas
// and empty lines are refused as soon as the shape is too large.
TEST_F(GridTextFileTest, LoadsIntoAGridHoldingDataReplaceItOnlyWhenWhole)
{
    const Table before { { L"keep", L"me" }, { L"1", L"2" } };
    const std::string commas4000(4000, ',');
    const std::string commas20000(20000, ',');
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Table> loaded; // none: refused
    };
    // The limit is 4194304 cells, counted as lines times the widest line. One line of 20,001
    // fields fits, but the same line followed by empty ones up to 300 rows makes 6,000,300 cells.
    // The last case lies just above the limit: 2,100 lines of 2,000 fields are 4,200,000 cells,
    // while 2,097 such lines would still fit.
    const Case cases[] = {
        { "mixed line ends", "A,B\r\n1,2\n3,4\r\n\n5,6", Table { { L"A", L"B" }, { L"1", L"2" }, { L"3", L"4" }, { L"", L"" }, { L"5", L"6" } } },
        { "cut in a line", "A,B\r\n1,2\r\n3", Table { { L"A", L"B" }, { L"1", L"2" }, { L"3", L"" } } },
        { "cut in a quoted field", "A,B\r\n1,\"two\r\nli", Table { { L"A", L"B" }, { L"1", L"two\nli" } } },
        { "one line of 20,000 commas", commas20000, Table { std::vector<std::wstring>(20001) } },
        { "4,000 commas and 4,000 empty lines", commas4000 + std::string(4000, '\n'), std::nullopt },
        { "20,000 commas and 300 empty lines", commas20000 + std::string(300, '\n'), std::nullopt },
        { "one line of 5,000,000 commas", std::string(5000000, ','), std::nullopt },
        { "2,100 lines of 2,000 fields", [] {
             std::string line(1999, ',');
             std::string text;
             for (int i = 0; i < 2100; ++i)
                 text += line + "\n";
             return text;
         }(), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("in.csv", c.bytes);
        CThemeGrid& grid = GridOf(before);
        // Gives the focus a known place: a refused load must leave it at (1, 1), and a completed
        // one must reset it to no cell.
        grid.SetCurrentCell(1, 1);
        // The search below starts from here. Each case uses the same path, so a message from an
        // earlier case would otherwise satisfy the check.
        const size_t traced = traceText().size();
        if (!c.loaded) {
            PressKey(VK_RETURN); // answers the message
            EXPECT_FALSE(grid.LoadFromText(PathOf("in.csv")));
            EXPECT_NE(traceText().find(PathOf("in.csv").str() + L" was not loaded: it would make more than 4194304 cells", traced),
                std::wstring::npos);
            EXPECT_EQ(TableOf(grid), before);
            EXPECT_EQ(grid.GetFixedRowCount(), 1);
            EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 1));
            continue;
        }
        EXPECT_TRUE(grid.LoadFromText(PathOf("in.csv")));
        EXPECT_EQ(TableOf(grid), *c.loaded);
        EXPECT_EQ(grid.GetFocusCell(), CCellID());
    }
}

TEST_F(GridTextFileTest, AReadErrorMidwayLeavesTheGridAsItWas)
{
    // Our own memory read through /proc/self/mem: one page of lines, then an unmapped page
    // on which the read fails.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    auto* memory = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(memory, MAP_FAILED);
    ASSERT_EQ(munmap(memory + page, page), 0);
    std::string lines;
    // Whole lines of six bytes fill the page as far as they fit, and the rest is padded with x.
    // With a page of 4096 bytes that is 682 lines and 4 padding bytes, so valid data runs right up
    // to the unmapped page and the error comes after many good lines.
    while (lines.size() + 6 < page)
        lines += "1,2,3\n";
    lines.resize(page, 'x');
    std::copy(lines.begin(), lines.end(), memory);

    const Table before { { L"keep", L"me" }, { L"1", L"2" } };
    CThemeGrid& grid = GridOf(before);
    CStdioFile file;
    ASSERT_TRUE(file.Open(L"/proc/self/mem", CFile::modeRead));
    // In /proc/self/mem the file offset is the address in this process, so seeking to the buffer
    // makes the loader read it.
    file.Seek(static_cast<LONGLONG>(reinterpret_cast<uintptr_t>(memory)), CFile::begin);
    EXPECT_FALSE(grid.LoadFromText(file));
    // Shows that the load stopped on the read error and not at an ordinary end of file.
    EXPECT_TRUE(file.ReadFailed());
    EXPECT_EQ(TableOf(grid), before);
    munmap(memory, page);
}

TEST_F(GridTextFileTest, AFailedWriteLeavesTheOldFileIntact)
{
    WriteBytes("grid.csv", "old,file\r\n1,2\r\n");
    // Each row takes 51 bytes on disk, five fields of 9 plus four commas and the line end, so
    // about 102,000 bytes are to be written, far beyond the limit set below.
    Table big(2000, std::vector<std::wstring>(5, L"some text"));
    CThemeGrid& grid = GridOf(big);

    // The file-size limit makes writes past 4 KB fail as on a full disk.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the save can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the handler are restored, since the
    // limit applies to the whole process, including files the test run itself writes.
    const BOOL saved_ok = grid.SaveAsText(PathOf("grid.csv"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadBytes("grid.csv"), "old,file\r\n1,2\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "grid.csv.saving"));
}

} // namespace
} // namespace grid::testing
