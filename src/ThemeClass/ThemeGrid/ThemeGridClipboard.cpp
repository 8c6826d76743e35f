// Cut, copy and paste of cell texts as CF_TEXT, clearing the selection, and the command updates
// of the Edit commands.
#include "ThemeGrid.h"

#include <algorithm>
#include <cwctype>

namespace {

// A comma splits fields just as a tab does, so "1,5" pasted into the grid fills two cells, 1 and
// 5. A space does not split, so "red wine" stays in one cell.
bool IsSeparator(wchar_t c) { return c == L'\t' || c == L',' || c == L'\n'; }

// White space goes at both ends. A field of nothing but blanks becomes an empty string, which
// turns the single space that MakeClipboardData writes for an empty cell back into an empty cell.
// A carriage return before a line feed is cut off here too.
CString Trimmed(const wchar_t* first, const wchar_t* last)
{
    while (first < last && std::iswspace(static_cast<wint_t>(*first)))
        ++first;
    while (last > first && std::iswspace(static_cast<wint_t>(last[-1])))
        --last;
    return CString(first, static_cast<int>(last - first));
}

// The text of a CF_TEXT block: up to its first 0 byte, which need not be there. Nothing when
// the bytes are not text in the ANSI code page.
bool ReadTextBlock(HGLOBAL block, std::wstring& text)
{
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return false;
    const SIZE_T size = GlobalSize(block);
    // The allocated size can exceed the text, so the search for the 0 byte is bounded by
    // GlobalSize and ends there when none is found. The cap at INT_MAX is needed because
    // MultiByteToWideChar takes its length as an int.
    const int length = static_cast<int>(std::min<SIZE_T>(std::find(bytes, bytes + size, '\0') - bytes, INT_MAX));
    bool ok = true;
    text.clear();
    // MultiByteToWideChar fails on a length of 0, so an empty block skips the conversion and
    // counts as readable, empty text.
    if (length > 0) {
        // The first call only measures. With MB_ERR_INVALID_CHARS a bad byte makes it return 0,
        // which is how unreadable text is noticed. The length is passed explicitly, so the count
        // includes no terminator.
        const int count = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, length, nullptr, 0);
        ok = count > 0;
        if (ok) {
            text.resize(static_cast<size_t>(count));
            MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, length, text.data(), count);
        }
    }
    GlobalUnlock(block);
    return ok;
}

} // namespace

// Builds the tab-separated text of the smallest block around the selection, for copy, cut and drag
// alike. The caller gets a new data source, or null when nothing is selected or a step fails. With
// A and C selected in a row and B between them not, the line is "A", two tabs, "C".
COleDataSource* CThemeGrid::MakeClipboardData()
{
    const CCellBlock block = GetSelectedCellBlock();
    if (!IsValidBlock(block))
        return nullptr;
    constexpr UINT flags = GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT;
    CSharedFile file(flags);
    std::wstring line;
    std::string bytes;
    for (int row = block.minRow; row <= block.maxRow; ++row) {
        line.clear();
        for (int col = block.minCol; col <= block.maxCol; ++col) {
            if (col > block.minCol)
                line += L'\t';
            if (GetCellState(row, col) & GRID_CELL_SELECTED) {
                const CString text = GetCellText(row, col);
                // An empty cell is written as a space because the paste treats a run of separators
                // as one. Without it the cell would take no column and the fields after it would
                // move left.
                line += text.IsEmpty() ? L" " : text.GetString();
            }
        }
        if (row < block.maxRow)
            line += L'\n';
        // The explicit length keeps a 0 byte out of each converted row. The one that ends the
        // CF_TEXT block is written after the loop; one written earlier would cut the text off for
        // the reader.
        const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
        bytes.resize(static_cast<size_t>(std::max(size, 0)));
        if (size > 0)
            WideCharToMultiByte(CP_THREAD_ACP, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(), size, nullptr, nullptr);
        if (!file.Write(bytes.data(), static_cast<UINT>(bytes.size())))
            return nullptr;
    }
    const char end = '\0';
    if (!file.Write(&end, 1))
        return nullptr;
    // The length is read first, because Detach takes the memory away from the file.
    const auto length = static_cast<SIZE_T>(file.GetLength());
    HGLOBAL memory = file.Detach();
    if (!memory)
        return nullptr;
    // The file's buffer can be larger than what was written, so the block is cut to the exact
    // length. After Detach the memory belongs to this function, and a failed GlobalReAlloc leaves
    // the old block allocated, hence the GlobalFree below.
    HGLOBAL sized = GlobalReAlloc(memory, length, flags);
    if (!sized) {
        GlobalFree(memory);
        return nullptr;
    }
    auto* source = new COleDataSource;
    // From here the data source owns the block, so it must not be freed here.
    source->CacheGlobalData(CF_TEXT, sized);
    return source;
}

void CThemeGrid::CopySelection()
{
    if (COleDataSource* source = MakeClipboardData())
        source->SetClipboard();
}

// In a grid that is not editable this does not even copy. Read-only cells in the selection are
// copied, but ClearSelectedText leaves them filled.
void CThemeGrid::CutSelection()
{
    if (!m_bEditable)
        return;
    // The cells are emptied only once the clipboard holds their texts.
    COleDataSource* source = MakeClipboardData();
    if (source && source->SetClipboard())
        ClearSelectedText();
}

void CThemeGrid::ClearSelectedText()
{
    if (!m_bEditable)
        return;
    // The ids are copied before any cell is touched: the parent is notified inside the loop, and a
    // change to the selection there would upset an iteration over m_SelectedCells.
    std::vector<CCellID> cells;
    cells.reserve(m_SelectedCells.size());
    for (const auto& [key, cell] : m_SelectedCells)
        cells.push_back(cell);
    // Sorted by row, then column, so the parent hears of the cells in reading order.
    std::sort(cells.begin(), cells.end(), [](const CCellID& a, const CCellID& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    for (const CCellID& id : cells) {
        CGridCell* cell = CellAt(id.row, id.col);
        if (!cell || (cell->state & GRID_CELL_READONLY))
            continue;
        // The parent gets the same begin and end pair as for an edit in place, around each cell
        // that is emptied. Cells skipped above send nothing.
        NotifyParent(id.row, id.col, LVN_GRID_BEGINLABELEDIT);
        DeleteCell(cell, id.row, id.col);
        SetModified(TRUE, id.row, id.col);
        NotifyParent(id.row, id.col, LVN_GRID_ENDLABELEDIT);
    }
    Invalidate();
}

void CThemeGrid::PasteAtCurrentCell()
{
    if (!m_bEditable)
        return;
    // With no valid current cell the paste starts at the first scrolled cell in view. That one is
    // invalid too when there are no scrolled rows or columns, and then nothing happens.
    CCellID target = m_idCurrentCell;
    if (!IsValidCell(target))
        target = GetTopLeftNonFixedCell();
    if (!IsValidCell(target))
        return;
    COleDataObject data;
    if (data.AttachClipboard())
        PasteClipboardData(target.row, target.col, &data);
}

// Lines go to rows and fields to columns, starting at the given cell, for both paste and drop.
// With "a", tab, "b", line feed, "c" at (2,1), a goes to (2,1), b to (2,2) and c to (3,1).
// Whatever would lie past the last row or column is dropped; the grid does not grow.
BOOL CThemeGrid::PasteClipboardData(int row, int col, COleDataObject* data)
{
    if (!IsValidCell(row, col) || !m_bEditable || (GetCellState(row, col) & GRID_CELL_READONLY) || !data || !data->IsDataAvailable(CF_TEXT))
        return FALSE;
    // GetGlobalData hands over a block that the caller must free, so it is released as soon as the
    // text is read, whether readable or not.
    HGLOBAL block = data->GetGlobalData(CF_TEXT);
    if (!block)
        return FALSE;
    std::wstring text;
    const bool readable = ReadTextBlock(block, text);
    GlobalFree(block);
    if (!readable) {
        TRACE_AT("CThemeGrid::PasteClipboardData", L"the clipboard text is not in the ANSI code page; nothing pasted\n");
        return FALSE;
    }

    const wchar_t* at = text.c_str();
    const wchar_t* const end = at + text.size();
    for (int r = 0; row + r < m_nRows; ++r) {
        const wchar_t* lineEnd = std::find(at, end, L'\n');
        // An empty line before a line break stands for one blank field.
        const std::wstring blank = L" ";
        const wchar_t* first = at;
        const wchar_t* last = lineEnd;
        if (first == last && lineEnd != end) {
            first = blank.c_str();
            last = first + 1;
        }
        int c = 0;
        for (const wchar_t* token = first; token < last;) {
            while (token < last && IsSeparator(*token))
                ++token;
            if (token == last)
                break;
            const wchar_t* tokenEnd = std::find_if(token, last, IsSeparator);
            // The column counter moves on for read-only cells as well, so the fields after them
            // keep their columns.
            const int targetCol = col + c++;
            if (targetCol >= m_nCols)
                break;
            const int targetRow = row + r;
            // Read-only cells keep their text wherever they lie in the pasted block.
            if (!(GetCellState(targetRow, targetCol) & GRID_CELL_READONLY)) {
                NotifyParent(targetRow, targetCol, LVN_GRID_BEGINLABELEDIT);
                SetCellText(targetRow, targetCol, Trimmed(token, tokenEnd));
                SetModified(TRUE, targetRow, targetCol);
                NotifyParent(targetRow, targetCol, LVN_GRID_ENDLABELEDIT);
                SetCellState(targetRow, targetCol, GetCellState(targetRow, targetCol) & ~GRID_CELL_SELECTED);
            }
            token = tokenEnd;
        }
        if (lineEnd == end)
            break;
        at = lineEnd + 1;
    }
    Invalidate();
    return TRUE;
}

void CThemeGrid::OnUpdateEditCopy(CCmdUI* cmdUI)
{
    const CCellBlock block = GetSelectedCellBlock();
    cmdUI->Enable(IsValidBlock(block) && block.Count() > 0);
}

void CThemeGrid::OnUpdateEditCut(CCmdUI* cmdUI)
{
    const CCellBlock block = GetSelectedCellBlock();
    cmdUI->Enable(m_bEditable && IsValidBlock(block) && block.Count() > 0);
}

// The paste command depends on the current cell, not on the selection. The check asks which
// formats are available without opening the clipboard.
void CThemeGrid::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    const CCellID focus = m_idCurrentCell;
    cmdUI->Enable(IsValidCell(focus) && m_bEditable && !(GetCellState(focus.row, focus.col) & GRID_CELL_READONLY)
                  && IsClipboardFormatAvailable(CF_TEXT));
}
