// Printing the grid to PDF and PostScript through the scripted print dialog, read back with
// the poppler tools: pages, texts, and the jobs that must print one page or nothing.
#include "GridFixture.h"
#include "shell/ShellHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace grid::testing {
namespace {

// A test builds a grid with TextGrid, and Print queues a file path as the dialog's answer before
// calling PrintGrid, which would otherwise find no answer waiting. The output lands in a temporary
// folder made anew for each test. Pages and PageText then run a command-line tool on the file
// through RunCommand, which returns what the tool wrote, or an empty string when the pipe cannot
// be opened. Tests that expect no output check the folder and the trace text instead.
std::string RunCommand(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    std::array<char, 4096> buffer {};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), n);
    return out;
}

class GridPrintTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "grid-print-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer, and it creates the folder under that unique name.
        m_dir = mkdtemp(pattern.data());
        auto shell = std::make_unique<morvel::ScriptedShellHost>();
        // Ownership moves to ShellHost on the next line, so a plain pointer is kept for queueing
        // answers. It must not be used once TearDown has installed null.
        m_shell = shell.get();
        morvel::ShellHost::Install(std::move(shell));
    }
    void TearDown() override
    {
        morvel::ShellHost::Install(nullptr);
        // Setting this environment variable keeps the printed files for inspection, and their
        // folder is printed.
        if (!std::getenv("GRID_PRINT_KEEP"))
            std::filesystem::remove_all(m_dir);
        else
            std::printf("kept %s\n", m_dir.c_str());
        GridFixture::TearDown();
    }
    // A grid whose cell (r, c) reads "r<r>c<c>", the header row "Head<c>".
    CThemeGrid& TextGrid(int rows, int cols)
    {
        CThemeGrid& grid = MakeGrid(rows, cols);
        for (int c = 0; c < cols; ++c)
            grid.SetCellText(0, c, CString(L"Head" + std::to_wstring(c)));
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid.SetCellText(r, c, CString(L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)));
        return grid;
    }
    // Returns the path whether or not a file was written, so tests of failed jobs can check that
    // it does not exist.
    std::string Print(CThemeGrid& grid, const std::string& name)
    {
        const std::string path = (m_dir / name).string();
        m_shell->QueueAnswer(CString::FromUtf8(path).str());
        grid.PrintGrid();
        return path;
    }
    // Reads the number after "Pages:", whose six characters are skipped; atoi passes over the
    // padding. Returns -1 when the tool gave no such line, for instance because the file is
    // missing.
    static int Pages(const std::string& pdf)
    {
        const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null");
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }
    // Pages count from 1. The same number as first and last limits the output to one page, and the
    // lone dash sends the text to standard output.
    static std::string PageText(const std::string& pdf, int page)
    {
        return RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' - 2>/dev/null");
    }

    std::filesystem::path m_dir;
    morvel::ScriptedShellHost* m_shell { nullptr };
};

TEST_F(GridPrintTest, RowsGoOnPagesAsTheSplitSaysWithTheirTextsAsText)
{
    CThemeGrid& grid = TextGrid(300, 4);
    m_host.SetWindowText(L"Recordings");
    const std::string pdf = Print(grid, "grid.pdf");
    // Holds the first row of each page as the print job just split them, so it is read after
    // Print.
    const auto& pages = grid.GetPrintPageRows();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(Pages(pdf), static_cast<int>(pages.size()));

    // Each page holds rows up to the body and no more; the next row would not have fitted.
    for (size_t p = 0; p < pages.size(); ++p) {
        // A page ends before the next page's first row, and the last page ends at the row count.
        const int end = p + 1 < pages.size() ? pages[p + 1] : grid.GetRowCount();
        int used = 0;
        for (int r = pages[p]; r < end; ++r)
            used += grid.GetRowHeight(r);
        EXPECT_LE(used, grid.GetPageBodyHeight()) << p;
        if (end < grid.GetRowCount()) {
            EXPECT_GT(used + grid.GetRowHeight(end), grid.GetPageBodyHeight()) << p;
        }
    }

    const std::string first = PageText(pdf, 1);
    for (const char* expected : { "Head0", "Head3", "r1c0", "r1c3", "Recordings" })
        EXPECT_NE(first.find(expected), std::string::npos) << expected << "\n" << first;
    EXPECT_NE(first.find("Page 1 of " + std::to_string(pages.size())), std::string::npos) << first;
    const int last = static_cast<int>(pages.size());
    const std::string lastText = PageText(pdf, last);
    EXPECT_NE(lastText.find("r299c3"), std::string::npos);
    EXPECT_NE(lastText.find("Head0"), std::string::npos) << "the header rows repeat on every page";
    // Row 1 belongs to the first page alone. The search cannot hit rows such as 11 or 199, because
    // the c must follow directly after r1.
    EXPECT_EQ(lastText.find("r1c0"), std::string::npos);
}

TEST_F(GridPrintTest, AGridWithoutRowsBelowItsHeaderPrintsOnePage)
{
    CThemeGrid& grid = TextGrid(1, 3);
    const std::string pdf = Print(grid, "header.pdf");
    EXPECT_EQ(Pages(pdf), 1);
    EXPECT_NE(PageText(pdf, 1).find("Head2"), std::string::npos);
    EXPECT_NE(PageText(pdf, 1).find("Page 1 of 1"), std::string::npos);
}

TEST_F(GridPrintTest, ARowTallerThanThePageGetsAPageOfItsOwn)
{
    CThemeGrid& grid = TextGrid(6, 2);
    grid.SetRowHeight(3, 5000);
    // Text centred in a row of 5000 would sit about 2500 down and could miss the page, so this
    // cell is aligned to the top.
    grid.SetCellFormat(3, 1, DT_LEFT | DT_TOP | DT_SINGLELINE);
    const std::string pdf = Print(grid, "tall.pdf");
    // Rows 1 and 2 share the first page, row 3 fills the second alone, and rows 4 and 5 follow on
    // the third.
    ASSERT_EQ(grid.GetPrintPageRows(), (std::vector<int> { 1, 3, 4 }));
    EXPECT_EQ(Pages(pdf), 3);
    const std::string tall = PageText(pdf, 2);
    EXPECT_NE(tall.find("r3c1"), std::string::npos) << tall;
    EXPECT_EQ(tall.find("r4c1"), std::string::npos);
    EXPECT_NE(PageText(pdf, 3).find("r5c1"), std::string::npos);
}

TEST_F(GridPrintTest, JobsThatPrintNothing)
{
    // Header rows taller than the page leave no body: a clear message, no file.
    CThemeGrid& grid = TextGrid(5, 2);
    grid.SetRowHeight(0, 20000);
    // The key is queued before printing, because the message must be answered before PrintGrid can
    // return.
    PressKey(VK_RETURN);
    const std::string noBody = Print(grid, "nobody.pdf");
    EXPECT_FALSE(std::filesystem::exists(noBody));
    EXPECT_NE(traceText().find(L"no room for rows"), std::wstring::npos);

    // A cancelled dialog.
    m_shell->QueueAnswer(std::nullopt);
    // The header gets a normal height again, so that the cancelled dialog is the reason nothing is
    // printed.
    grid.SetRowHeight(0, 20);
    grid.PrintGrid();
    EXPECT_TRUE(std::filesystem::is_empty(m_dir));

    // An output that cannot be written.
    PressKey(VK_RETURN);
    EXPECT_FALSE(std::filesystem::exists(Print(grid, "no-such-folder/out.pdf")));
    EXPECT_NE(traceText().find(L"could not start the document"), std::wstring::npos);
}

TEST_F(GridPrintTest, PostScriptForAPsFile)
{
    CThemeGrid& grid = TextGrid(10, 2);
    const std::string ps = Print(grid, "grid.ps");
    std::ifstream in(ps, std::ios::binary);
    // Starts as four zero bytes, so a file that could not be opened fails the comparison with the
    // PostScript signature.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%!PS");
}

} // namespace
} // namespace grid::testing
