// Saving the grid to and loading it from comma-separated text files.
#include "GridTextFile.h"
#include "ThemeGrid.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Lines are handed to the file in blocks of about this many characters.
constexpr size_t kWriteBlock = 64 * 1024;
constexpr UINT kLoadedColumnFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The most cells a loaded file may make: a 100,000-line file of 20 fields has room, a few
// kilobytes of commas and empty lines (every line as wide as the widest) do not.
constexpr size_t kMaxLoadedCells = size_t(1) << 22;
constexpr wchar_t kTooManyCells[] = L"it would make more than 4194304 cells, the most a grid takes from a file.";
static_assert(kMaxLoadedCells == 4194304, "the message names the limit");

// A file that is not loaded for its size: the user is told why, the grid stays as it was.
BOOL ReportNotLoaded(const CString& fileName, const wchar_t* why)
{
    const CString text = fileName + L" was not loaded: " + why;
    TRACE_AT("CThemeGrid::LoadFromText", L"%s; the grid is unchanged\n", text.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL ReportFileError(DWORD osError, const CString& fileName)
{
    CFileException error;
    error.Set(osError, fileName);
    error.ReportError();
    return FALSE;
}

} // namespace

BOOL CThemeGrid::SaveAsText(LPCTSTR fileName)
{
    if (!fileName || !*fileName)
        return ReportFileError(ERROR_INVALID_NAME, CString());
    const CString target(fileName);
    const CString temporary = target + L".saving";
    CStdioFile file;
    CFileException error;
    if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &error))
        return ReportFileError(static_cast<DWORD>(error.m_lOsError), target);

    bool written = true;
    grid::GridRecord fields(static_cast<size_t>(m_nCols));
    std::wstring block;
    for (int row = 0; row < m_nRows && written; ++row) {
        for (int col = 0; col < m_nCols; ++col)
            fields[static_cast<size_t>(col)] = GetCellText(row, col);
        grid::AppendRecordLine(fields, block);
        if (block.size() >= kWriteBlock || row == m_nRows - 1) {
            written = file.WriteString(block.c_str());
            block.clear();
        }
    }
    file.Flush();
    file.Close();
    if (!written) {
        TRACE_AT("CThemeGrid::SaveAsText", L"writing %s failed (%u); the file is unchanged\n", target.GetString(), GetLastError());
        DeleteFileW(temporary);
        return FALSE;
    }
    if (!MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING)) {
        const DWORD failure = GetLastError();
        DeleteFileW(temporary);
        return ReportFileError(failure, target);
    }
    return TRUE;
}

BOOL CThemeGrid::LoadFromText(LPCTSTR fileName)
{
    CStdioFile file;
    CFileException error;
    if (!file.Open(fileName, CFile::modeRead | CFile::typeText, &error)) {
        error.ReportError();
        return FALSE;
    }
    return LoadFromText(file);
}

BOOL CThemeGrid::LoadFromText(CStdioFile& file)
{
    const CString name = file.GetFilePath();
    try {
        std::vector<grid::GridRecord> records;
        switch (grid::ReadRecords(file, records, kMaxLoadedCells)) {
        case grid::ReadResult::Complete:
            break;
        case grid::ReadResult::ReadFailed:
            TRACE_AT("CThemeGrid::LoadFromText", L"reading %s failed (%u); the grid is unchanged\n", name.GetString(), GetLastError());
            return FALSE;
        case grid::ReadResult::TooManyCells:
            return ReportNotLoaded(name, kTooManyCells);
        }
        ReplaceWithRecords(records);
        return TRUE;
    } catch (const std::bad_alloc&) {
        return ReportNotLoaded(name, L"there is not enough memory for its cells.");
    }
}

void CThemeGrid::ReplaceWithRecords(std::vector<grid::GridRecord>& records)
{
    // Everything is built aside first, so that running out of memory leaves the grid as it was.
    // The first line's fields head the columns and each later line is a row; every row is as
    // wide as the longest line. Check columns start unchecked.
    size_t cols = 0;
    for (const grid::GridRecord& record : records)
        cols = std::max(cols, record.size());
    const size_t rows = cols ? records.size() : 0;
    std::vector<std::vector<std::unique_ptr<CGridCell>>> cells(rows);
    for (size_t row = 0; row < rows; ++row) {
        grid::GridRecord& record = records[row];
        cells[row].reserve(cols);
        for (size_t col = 0; col < cols; ++col) {
            std::unique_ptr<CGridCell> cell(NewCell(static_cast<int>(row), static_cast<int>(col)));
            cell->format = kLoadedColumnFormat;
            if (col < record.size())
                cell->text = std::move(record[col]);
            if (IsCheckColumn(static_cast<int>(col)))
                cell->image = 0;
            cells[row].push_back(std::move(cell));
        }
    }
    std::vector<std::unique_ptr<CColInfoObject>> info;
    info.reserve(cols);
    GridSizes widths;
    widths.Assign(static_cast<int>(cols), 0);
    for (size_t col = 0; col < cols; ++col) {
        info.push_back(std::make_unique<CColInfoObject>());
        widths.Set(static_cast<int>(col), static_cast<int>(std::max<LONG>(MeasureHeading(cells[0][col]->text, TRUE).cx, 0)));
    }
    // A row inserted under its heading is as high as that heading; single lines all measure alike.
    GridSizes heights;
    heights.Assign(static_cast<int>(rows), static_cast<int>(std::max<LONG>(MeasureHeading(L"Ag", TRUE).cy, 0)));
    if (rows)
        heights.Set(0, m_nDefCellHeight);

    const BOOL redraw = m_bAllowDraw;
    SetRedraw(FALSE);
    DeleteAllCells();
    m_Rows = std::move(cells);
    m_ColInfo = std::move(info);
    m_ColWidths = std::move(widths);
    m_RowHeights = std::move(heights);
    m_nRows = static_cast<int>(rows);
    m_nCols = static_cast<int>(cols);
    SetRedraw(redraw);
    AutoSizeCols();
}
