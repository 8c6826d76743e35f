// Loading and sorting the recordings of a full card.
#include "FileListLoader.h"
#include "FileManage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// One-minute front and rear recordings, mostly normal with some event and parking ones,
// in the scattered order a folder listing gives.
std::vector<CString> CardPaths(int count)
{
    static const wchar_t* const kCategories[] = { L"normal", L"normal", L"normal", L"normal", L"normal", L"normal", L"event",
        L"normal", L"parking", L"normal" };
    std::vector<CString> paths;
    for (int moment = 0; static_cast<int>(paths.size()) < count; ++moment) {
        // Moments lie one or two minutes apart (0, 1, 3, 4, 6, ...), so no two share a minute and
        // no path comes up twice, which the list would refuse. 960 moments fill a day: 960 * 3 / 2
        // = 1440 minutes.
        int minutes = moment * 3 / 2;
        int day = 1 + minutes / (24 * 60);
        int hour = minutes / 60 % 24;
        int minute = minutes % 60;
        // Picked by moment, not by file, so the front and rear of one moment share a category:
        // moment 6 is an event pair, moment 8 a parking pair.
        const wchar_t* category = kCategories[moment % 10];
        for (const wchar_t* channel : { L"F", L"R" }) {
            wchar_t path[128];
            std::swprintf(path, 128, L"/media/card/%ls/2019-01-%02d-%02dh-%02dm-%02ds_%ls_%ls.mp4", category, day, hour, minute,
                moment % 60, channel, category);
            paths.emplace_back(path);
        }
    }
    // Paths are added in pairs, so an odd count overshoots by one: 5 makes 6, and the last rear
    // file is cut off.
    paths.resize(static_cast<size_t>(count));
    // The fixed seed gives the same order on each run, so timings can be compared.
    std::shuffle(paths.begin(), paths.end(), std::mt19937(42));
    return paths;
}

// Adds to whatever the list already holds. InitList must have been called on it, since additions
// are refused before that.
void Load(CFileManage& list, const std::vector<CString>& paths)
{
    CFileListLoader loader(list);
    for (const CString& path : paths)
        loader.AddFile(path);
}

void BM_ParseNames(benchmark::State& state)
{
    std::vector<CString> paths = CardPaths(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const CString& path : paths)
            benchmark::DoNotOptimize(CFileListLoader::ParseFileName(path));
    }
    state.SetComplexityN(state.range(0));
}

void BM_AddRecordings(benchmark::State& state)
{
    std::vector<CString> paths = CardPaths(static_cast<int>(state.range(0)));
    CFileManage list;
    list.InitList();
    for (auto _ : state) {
        // A path already listed is refused, so without emptying the list the second iteration
        // would time nothing but refusals. The emptying counts in the measured time.
        list.RemoveAll();
        Load(list, paths);
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.SetComplexityN(state.range(0));
}

template <bool ByDate>
void BM_Sort(benchmark::State& state)
{
    CFileManage list;
    list.InitList();
    Load(list, CardPaths(static_cast<int>(state.range(0))));
    bool ascending = true;
    for (auto _ : state) {
        // Each click on the column turns the order round.
        benchmark::DoNotOptimize(ascending ? list.SortByLessTest(ByDate) : list.SortByGreaterTest(ByDate));
        // From the second iteration on, each sort starts from the exact reverse of the order it
        // has to reach.
        ascending = !ascending;
    }
    state.SetComplexityN(state.range(0));
}

// Files dropped on a list that a date sort has reordered still find their places at once.
void BM_DropOnSortedList(benchmark::State& state)
{
    // Twice the paths, cut in half after the shuffle, so the dropped files fall between the listed
    // ones instead of after them.
    std::vector<CString> paths = CardPaths(static_cast<int>(state.range(0)) * 2);
    std::vector<CString> listed(paths.begin(), paths.begin() + state.range(0));
    std::vector<CString> dropped(paths.begin() + state.range(0), paths.end());
    CFileManage list;
    list.InitList();
    for (auto _ : state) {
        // Refilling and sorting the list is kept out of the time, which covers the drop alone.
        state.PauseTiming();
        list.RemoveAll();
        Load(list, listed);
        list.SortByLessTest(TRUE);
        state.ResumeTiming();
        Load(list, dropped);
    }
    state.SetComplexityN(state.range(0));
}

void BM_LoadAndSortBoth(benchmark::State& state)
{
    std::vector<CString> paths = CardPaths(static_cast<int>(state.range(0)));
    CFileManage list;
    list.InitList();
    for (auto _ : state) {
        list.RemoveAll();
        Load(list, paths);
        list.SortByLessTest(TRUE);
        list.SortByLessTest(FALSE);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

// With no curve named, Complexity() picks the best fit for the times over the sizes passed to
// SetComplexityN.
BENCHMARK(BM_ParseNames)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_AddRecordings)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Sort<true>)->Name("BM_SortByDate")->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Sort<false>)->Name("BM_SortByName")->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DropOnSortedList)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadAndSortBoth)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
