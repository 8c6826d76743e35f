// The grid every picture test shows: 200 rows and 12 columns with a header row and a header
// column, a check column with both marks, a captioned column group, a selected block and the
// focus, narrow enough that the back beyond the last column shows.
#pragma once

#include "ThemeGrid.h"

#include <string>

namespace grid::testing {

constexpr RECT kSceneHost { 40, 40, 680, 440 };
constexpr RECT kSceneGrid { 10, 10, 610, 370 };
constexpr int kSceneCheckColumn = 2;

inline void BuildScene(CThemeGrid& grid, CWnd& host, UINT id)
{
    grid.Create(0x50810000, kSceneGrid, &host, id);
    grid.SetRowCount(200);
    grid.SetColCount(12);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    grid.SetCellWidth(44);
    grid.SetColumnWidth(0, 40);
    grid.SetCheckColumn(kSceneCheckColumn);
    const int group[] = { 4, 5, 6 };
    grid.AddColGroup(group, 3, L"Group");
    for (int col = 1; col < 12; ++col)
        grid.SetCellText(0, col, CString(L"C") + CString(std::to_wstring(col)));
    for (int row = 1; row < 200; ++row) {
        grid.SetCellText(row, 0, CString(std::to_wstring(row)));
        for (int col = 3; col < 12; ++col)
            grid.SetCellText(row, col, CString(std::to_wstring(row * 100 + col)));
        if (row % 3 == 0)
            grid.SetCellImage(row, kSceneCheckColumn, 1);
    }
    grid.SetCellTextColor(2, 3, RGB(200, 0, 0));
    grid.UpdateScrollBars();
    grid.SetCurrentCell(4, 3);
    grid.SelectRange(6, 5, 8, 7);
}

} // namespace grid::testing
