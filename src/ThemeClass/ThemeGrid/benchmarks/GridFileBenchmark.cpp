// The grid's text files and printing at scale: saving and loading a 100,000 x 20 grid, and
// splitting 100,000 rows into pages and printing them all to PDF.
#include "ThemeGrid.h"

#include "Afx.h"
#include "backends/headless/HeadlessBackend.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Holds the backend, the host window and the file name for one benchmark. The grid comes later,
// from Make, because its size depends on the benchmark's argument.
struct Screen {
    Screen()
    {
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr, nullptr);
        // The process id keeps two runs at the same time from sharing one file.
        path = std::filesystem::temp_directory_path() / ("grid-bench-" + std::to_string(getpid()) + ".csv");
    }
    ~Screen()
    {
        // The grid pointer is empty until Make has run.
        if (grid)
            grid->DestroyWindow();
        grid.reset();
        host.DestroyWindow();
        morvel::Backend::Install(nullptr);
        // A benchmark that never wrote the file is fine here: removing a missing file is no error.
        std::filesystem::remove(path);
    }
    // The counts include the fixed row and column, which are filled as well. The returned
    // reference lasts until the next Make or the end of the Screen.
    CThemeGrid& Make(int rows, int cols)
    {
        grid = std::make_unique<CThemeGrid>();
        grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &host, 1);
        grid->SetRowCount(rows);
        grid->SetColCount(cols);
        grid->SetFixedRowCount(1);
        grid->SetFixedColCount(1);
        // Column 3 carries a comma in its text: row 2 gives 2 * 31 + 3, so "cell 65, quoted". The
        // 20-column and the 5-column grids both contain it.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                grid->SetCellText(row, col, CString(L"cell " + std::to_wstring(row * 31 + col) + (col == 3 ? L", quoted" : L"")));
        return *grid;
    }
    CString Path() const { return CString::FromUtf8(path.string()); }

    CWnd host;
    std::unique_ptr<CThemeGrid> grid;
    std::filesystem::path path;
};

void SaveAsText(benchmark::State& state)
{
    Screen screen;
    CThemeGrid& grid = screen.Make(static_cast<int>(state.range(0)), 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.SaveAsText(screen.Path()));
    // The size must be read while screen is alive, since its destructor deletes the file.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(screen.path));
}
BENCHMARK(SaveAsText)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

void LoadFromText(benchmark::State& state)
{
    Screen screen;
    // The file is written once from the grid that later loads it, outside the timed loop.
    screen.Make(static_cast<int>(state.range(0)), 20).SaveAsText(screen.Path());
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.grid->LoadFromText(screen.Path()));
    state.counters["rows"] = screen.grid->GetRowCount();
}
BENCHMARK(LoadFromText)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The page split alone: what each print job does once before its first page.
void PrintSplit(benchmark::State& state)
{
    Screen screen;
    CThemeGrid& grid = screen.Make(static_cast<int>(state.range(0)), 5);
    CDC dc;
    dc.Attach(CreatePrinterDC(L"/tmp/unused.pdf"));
    for (auto _ : state) {
        // A new CPrintInfo for each pass keeps page settings of one job out of the next.
        CPrintInfo info;
        grid.PrintBegin(&dc, &info);
        grid.PrintEnd(&dc, &info);
    }
    // This relies on the page rows still being there after PrintEnd.
    state.counters["pages"] = static_cast<double>(grid.GetPrintPageRows().size());
    dc.DeleteDC();
}
BENCHMARK(PrintSplit)->Arg(100000)->Unit(benchmark::kMillisecond);

void PrintToPdf(benchmark::State& state)
{
    Screen screen;
    CThemeGrid& grid = screen.Make(static_cast<int>(state.range(0)), 5);
    // Built on the per-process name, but ~Screen does not know this second file, so it is removed
    // at the end of the benchmark.
    const std::filesystem::path pdf = screen.path.string() + ".pdf";
    for (auto _ : state) {
        // Making and deleting the printer context lies inside the loop, so both count in the time
        // of a print.
        CDC dc;
        dc.Attach(CreatePrinterDC(CString::FromUtf8(pdf.string())));
        benchmark::DoNotOptimize(grid.PrintTo(&dc));
        dc.DeleteDC();
    }
    state.counters["pages"] = static_cast<double>(grid.GetPrintPageRows().size());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    std::filesystem::remove(pdf);
}
BENCHMARK(PrintToPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
