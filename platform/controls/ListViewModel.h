// Rows, columns and item states of a report-style list view, without a window.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <vector>

namespace morvel {

class ListViewModel {
public:
    struct Column {
        int format { 0 };
        int width { 0 };
        std::wstring text;
    };
    struct Row {
        std::vector<std::wstring> texts; // one per sub-item, grown on demand
        UINT state { 0 };
        LPARAM param { 0 };
        int image { 0 };
    };
    // A state change the control reports with LVN_ITEMCHANGED.
    struct StateChange {
        int item;
        UINT oldState;
        UINT newState;
    };

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    const Column* ColumnAt(int index) const;
    Column* ColumnAt(int index);
    int InsertColumn(int index, Column column); // -1 when it fails
    bool DeleteColumn(int index);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const Row* RowAt(int index) const;
    Row* RowAt(int index);
    // At index (clamped to the end); returns the new row's index.
    int InsertRow(int index, std::wstring text, LPARAM param);
    bool DeleteRow(int index);
    void DeleteAllRows() { m_rows.clear(); }

    const std::wstring& Text(int row, int subItem) const;
    bool SetText(int row, int subItem, std::wstring text);

    // Applies (state & mask) to one row or to every row (-1); returns the rows that changed.
    std::vector<StateChange> SetState(int row, UINT state, UINT mask);
    // With LVS_SINGLESEL, selecting one row clears the others.
    std::vector<StateChange> Select(int row, bool single);
    int NextItem(int start, UINT flags) const;
    int SelectedCount() const;

private:
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
};

} // namespace morvel
