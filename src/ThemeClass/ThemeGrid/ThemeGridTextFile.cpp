// Saving the grid to and loading it from comma-separated text files.
#include "GridTextFile.h"
#include "ThemeGrid.h"

#include <algorithm>

namespace {

// Lines are handed to the file in blocks of about this many characters.
constexpr size_t kWriteBlock = 64 * 1024;
constexpr UINT kLoadedColumnFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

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
    std::vector<grid::GridRecord> records;
    if (!grid::ReadRecords(file, records)) {
        TRACE_AT("CThemeGrid::LoadFromText", L"reading %s failed (%u); the grid is unchanged\n", file.GetFilePath().GetString(), GetLastError());
        return FALSE;
    }
    size_t cols = 0;
    for (const grid::GridRecord& record : records)
        cols = std::max(cols, record.size());

    // The same grid as inserting each heading as a column and each line as a row, built in
    // one go: the first line's fields head the columns, each later line is a row.
    const BOOL redraw = m_bAllowDraw;
    SetRedraw(FALSE);
    DeleteAllCells();
    if (cols > 0) {
        const int rows = static_cast<int>(records.size());
        SetColCount(static_cast<int>(cols));
        SetRowCount(rows);
        for (int col = 0; col < m_nCols; ++col) {
            const grid::GridRecord& headings = records.front();
            const CString heading = static_cast<size_t>(col) < headings.size() ? headings[static_cast<size_t>(col)] : CString();
            SetCellText(0, col, heading);
            m_ColWidths.Set(col, static_cast<int>(std::max<LONG>(MeasureHeading(heading, TRUE).cx, 0)));
        }
        // A row inserted under its heading is as high as that heading; single lines all measure alike.
        const int rowHeight = static_cast<int>(std::max<LONG>(MeasureHeading(L"Ag", TRUE).cy, 0));
        for (int row = 0; row < rows; ++row) {
            const grid::GridRecord& record = records[static_cast<size_t>(row)];
            for (int col = 0; col < m_nCols; ++col) {
                if (row > 0 && static_cast<size_t>(col) < record.size())
                    SetCellText(row, col, record[static_cast<size_t>(col)]);
                SetCellFormat(row, col, kLoadedColumnFormat);
            }
            if (row > 0)
                m_RowHeights.Set(row, rowHeight);
        }
    }
    SetRedraw(redraw);
    AutoSizeCols();
    return TRUE;
}
