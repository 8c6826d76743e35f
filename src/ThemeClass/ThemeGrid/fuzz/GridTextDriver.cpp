/*
 * Writes the input bytes to a file, loads that file into a new grid under the hidden host window
 * and adds up the length of every cell. The host is reused between calls, while the grid is made
 * anew and the file overwritten. A grid that cannot be created, or more characters than input
 * bytes, aborts the process.
 */
#include "GridTextDriver.h"

#include "ThemeGrid.h"

#include "core/Path.h"

#include <cstdlib>
#include <fstream>

GridTextHost::GridTextHost()
{
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.lpszClassName = L"GridTextHost";
    ::RegisterClassExW(&wc);
    CreateEx(0, L"GridTextHost", L"Grid", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr);
}

GridTextHost::~GridTextHost() { DestroyWindow(); }

int DriveGridTextFile(const uint8_t* data, size_t size, const CString& folder, GridTextHost& host)
{
    const CString file = folder + L"grid.csv";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loader opens it.
    std::ofstream(morvel::NativePath(file.view()), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    CThemeGrid grid;
    if (!grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 77))
        std::abort();
    const int rows = grid.LoadFromText(file) ? grid.GetRowCount() : -1;
    size_t characters = 0;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColCount(); ++col)
            characters += static_cast<size_t>(grid.GetCellText(row, col).GetLength());
    // Every character of a cell came from the file.
    if (characters > size)
        std::abort();
    grid.DestroyWindow();
    return rows;
}
