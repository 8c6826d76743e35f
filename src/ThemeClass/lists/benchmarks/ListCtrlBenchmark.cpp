// The themed list control at size: repainting one page after a scroll of 1,000 and 10,000
// rows, and the header's exchange sort of 1,000 and 10,000 rows.
#include "HeadCtrl.h"
#include "ThemeListCtrl.h"

#include "Afx.h"
#include "backends/headless/HeadlessBackend.h"
#include "start/PlatformStart.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct ListWindow {
    explicit ListWindow(int rows)
    {
        morvel::StartPlatform();
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 790, 590), &host, 100);
        const wchar_t* headings[] = { L"NO", L"DATE", L"FILE", L"SIZE", L"CAMERA" };
        for (int c = 0; c < 5; ++c)
            list.InsertColumn(c, headings[c], LVCFMT_LEFT, 150);
        list.SetCheckBoxOn(1);
        std::mt19937 random(7);
        for (int r = 0; r < rows; ++r) {
            list.InsertItem(r, std::to_wstring(random() % 100000).c_str());
            list.SetItemText(r, 1, L"2026-12-17 11:20:05");
            list.SetItemText(r, 2, (L"REC_" + std::to_wstring(r) + L".MP4").c_str());
            list.SetItemText(r, 3, std::to_wstring(random() % 1000000).c_str());
            list.SetItemText(r, 4, r % 2 ? L"전방" : L"후방");
        }
        Pump();
    }
    ~ListWindow()
    {
        list.DestroyWindow();
        host.DestroyWindow();
        morvel::Backend::Install(nullptr);
    }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    CWnd host;
    CThemeListCtrl list;
};

// A page down and the repaint it causes, alternating through the middle of the list.
void RepaintPageAfterScroll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ListWindow window(rows);
    window.list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, rows / 2));
    bool down = true;
    for (auto _ : state) {
        window.list.SendMessage(WM_VSCROLL, down ? SB_PAGEDOWN : SB_PAGEUP);
        window.list.UpdateWindow();
        down = !down;
    }
    state.counters["rows_per_page"] = window.list.GetCountPerPage();
}
BENCHMARK(RepaintPageAfterScroll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A double click's sort of a numeric column (keys, exchange procedure, rows rewritten).
void HeaderSort(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ListWindow window(rows);
    window.list.SetSortType(3);
    for (auto _ : state)
        window.list.GetHeader().SortByColumn(0);
    state.counters["rows"] = rows;
}
BENCHMARK(HeaderSort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The exchange procedure alone on random texts and numbers.
void ExchangeOrder(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::mt19937 random(11);
    std::vector<HeadSortKey> keys;
    for (int r = 0; r < rows; ++r)
        keys.push_back(HeadSortKey::Of(r % 3 ? CString(std::to_wstring(random() % 100000).c_str()) : CString(L"text")));
    for (auto _ : state)
        benchmark::DoNotOptimize(CHeadCtrl::SortOrder(keys, 1));
}
BENCHMARK(ExchangeOrder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
