// The grid at scale: a 100,000 x 20 grid in a 1280 x 720 window paged and repainted at the top,
// the middle and the bottom; a sort of 100,000 random texts; select all and clear, auto-sizing
// the rows and deleting them at 10,000 and 100,000 rows; and the memory a large grid takes.
#include "ThemeGrid.h"

#include "Afx.h"
#include "backends/headless/HeadlessBackend.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <random>
#include <string>

namespace {

// Measures how the grid performs when large, drawing through a headless backend so that no real
// display is needed. Each benchmark creates a Screen, has it build and fill a grid, and then times
// the loop over its state; setup that must be repeated inside the loop is put between PauseTiming
// and ResumeTiming. Pump empties the message queue after a grid is filled, so that work left over
// from the setup is not counted in the first pass.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// Bytes the allocator has handed out and not taken back.
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// The backend must be installed before the first window is created and removed only after the last
// one is destroyed, which fixes the order in both the constructor and the destructor.
struct Screen {
    Screen()
    {
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr, nullptr);
    }
    ~Screen()
    {
        // The grid may already be gone here, as MemoryOfALargeGrid releases it itself.
        if (grid)
            grid->DestroyWindow();
        grid.reset();
        host.DestroyWindow();
        morvel::Backend::Install(nullptr);
    }
    // A grid filling the window, one header row and column, every cell with a short text.
    CThemeGrid& Make(int rows, int cols = 20)
    {
        // This frees any grid made earlier, so a reference returned by a previous call is no
        // longer valid.
        grid = std::make_unique<CThemeGrid>();
        grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &host, 1);
        grid->SetRowCount(rows);
        grid->SetColCount(cols);
        grid->SetFixedRowCount(1);
        grid->SetFixedColCount(1);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                grid->SetCellText(row, col, CString(std::to_wstring(row * 31 + col)));
        grid->UpdateScrollBars();
        Pump();
        return *grid;
    }
    CWnd host;
    std::unique_ptr<CThemeGrid> grid;
};

void PageDownAndRepaint(benchmark::State& state)
{
    Screen screen;
    CThemeGrid& grid = screen.Make(100000);
    // 0 is the top, 1 the middle and 2 the bottom. With nMax 1000 and nPage 100 the last starts at
    // 800, leaving a whole page to move into.
    const int place = static_cast<int>(state.range(0));
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
    ::GetScrollInfo(grid.GetSafeHwnd(), SB_VERT, &info);
    // Top, middle, and a page above the bottom.
    const int start = place == 0 ? 0 : (place == 1 ? info.nMax / 2 : info.nMax - 2 * static_cast<int>(info.nPage));
    for (auto _ : state) {
        // Going back to the start on each pass keeps the page moves alike; otherwise they would
        // drift towards the end of the grid.
        grid.SetScrollPos32(SB_VERT, start);
        grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        // UpdateWindow paints at once, so the drawing falls inside the timed pass.
        grid.UpdateWindow();
    }
    state.SetLabel(place == 0 ? "top" : (place == 1 ? "middle" : "bottom"));
}
BENCHMARK(PageDownAndRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void SortByColumnOfRandomTexts(benchmark::State& state)
{
    Screen screen;
    // One header row plus 100000 rows to sort, and one fixed column plus the sorted one.
    CThemeGrid& grid = screen.Make(100001, 2);
    // The fixed seed gives the same sequence of texts on every run.
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        // The column is refilled before each sort, because SortRows returns early when the rows
        // are already in order.
        for (int row = 1; row <= 100000; ++row)
            grid.SetCellText(row, 1, CString(std::to_wstring(random())));
        state.ResumeTiming();
        grid.SortByColumn(1, TRUE);
    }
}
BENCHMARK(SortByColumnOfRandomTexts)->Unit(benchmark::kMillisecond);

void SelectAllAndClear(benchmark::State& state)
{
    Screen screen;
    CThemeGrid& grid = screen.Make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        grid.SelectAllCells();
        grid.ClearSelection();
    }
    // 19 is the default 20 columns less the fixed one, so 10000 rows are reported as 190000 cells.
    state.counters["cells"] = static_cast<double>(state.range(0)) * 19;
}
BENCHMARK(SelectAllAndClear)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void AutoSizeRows(benchmark::State& state)
{
    Screen screen;
    CThemeGrid& grid = screen.Make(static_cast<int>(state.range(0)));
    for (auto _ : state)
        grid.AutoSizeRows();
}
BENCHMARK(AutoSizeRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void DeleteNonFixedRows(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting uses the grid up, so each pass builds a new one, with a selection in it, while
        // the clock is stopped.
        CThemeGrid& grid = screen.Make(static_cast<int>(state.range(0)));
        grid.SelectRange(5, 1, 50, 10);
        state.ResumeTiming();
        grid.DeleteNonFixedRows();
    }
}
BENCHMARK(DeleteNonFixedRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

void MemoryOfALargeGrid(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        // Taken after the Screen exists, so the backend and the host window are not counted.
        const double before = HeapInUse();
        screen.Make(100000);
        state.counters["MiB"] = (HeapInUse() - before) / (1024.0 * 1024.0);
        // Row, column and window overhead is spread over the 2000000 cells: growth of 128000000
        // bytes would show as 64 per cell.
        state.counters["bytes_per_cell"] = (HeapInUse() - before) / (100000.0 * 20.0);
        screen.grid->DestroyWindow();
        screen.grid.reset();
    }
}
BENCHMARK(MemoryOfALargeGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
