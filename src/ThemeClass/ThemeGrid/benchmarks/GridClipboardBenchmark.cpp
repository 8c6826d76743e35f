// Copying and pasting a 100,000 x 20 grid through the clipboard: the whole selection made into
// CF_TEXT and put on the (headless) clipboard, and that text pasted back from the top-left cell.
#include "ThemeGrid.h"

#include "Afx.h"
#include "backends/headless/HeadlessBackend.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;

struct Scene {
    Scene()
    {
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr, nullptr);
        grid = std::make_unique<CThemeGrid>();
        grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &host, 1);
        // Row 0 and column 0 become the fixed headers, so one extra of each leaves data cells 1 to
        // kRows and 1 to kCols.
        grid->SetRowCount(kRows + 1);
        grid->SetColCount(kCols + 1);
        grid->SetFixedRowCount(1);
        grid->SetFixedColCount(1);
        // Neighbouring rows differ by 31, more than the 20 columns, so no two cells hold the same
        // number.
        for (int row = 1; row <= kRows; ++row)
            for (int col = 1; col <= kCols; ++col)
                grid->SetCellText(row, col, CString(std::to_wstring(row * 31 + col)));
        grid->SelectAllCells();
    }
    ~Scene()
    {
        // The child window goes before its host, and both go before the backend they were created
        // under is removed.
        grid->DestroyWindow();
        grid.reset();
        host.DestroyWindow();
        morvel::Backend::Install(nullptr);
    }
    CWnd host;
    std::unique_ptr<CThemeGrid> grid;
};

void CopyAll(benchmark::State& state)
{
    // Filling and selecting happen here, outside the loop, so only the copy is timed.
    Scene scene;
    for (auto _ : state)
        scene.grid->CopySelection();
    state.counters["bytes"] = static_cast<double>(morvel::ClipboardText().value_or(L"").size());
}
BENCHMARK(CopyAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void PasteAll(benchmark::State& state)
{
    Scene scene;
    scene.grid->CopySelection();
    scene.grid->ClearSelection();
    scene.grid->SetCurrentCell(1, 1);
    for (auto _ : state)
        scene.grid->PasteAtCurrentCell();
    // Gives 1 when the bottom right cell reads 3100020 (100000 * 31 + 20), the text it was filled
    // with.
    state.counters["last"] = scene.grid->GetCellText(kRows, kCols) == CString(std::to_wstring(kRows * 31 + kCols)) ? 1 : 0;
}
BENCHMARK(PasteAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
