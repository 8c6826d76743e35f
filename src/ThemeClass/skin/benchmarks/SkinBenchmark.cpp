// The skin toolkit's costly paths: a nine-grid and tiled blocks over a 1280 x 720 memory
// context, and reading one section of a skin file.
#include "ThemeDialog.h"
#include "ThemeDraw.h"
#include "ThemePath.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Fills a 32-bit picture with magenta wherever x + y is a multiple of 7, such as x 3, y 4. The
// other pixels have blue fixed at 90, so none of them can equal the magenta 0xFFFF00FF.
std::unique_ptr<CBitmap> Image(int width, int height)
{
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[static_cast<size_t>(y) * width + x] = (x + y) % 7 == 0 ? 0xFFFF00FFu : 0xFF000000u | (x * 3 % 256) << 16 | (y * 5 % 256) << 8 | 90;
    auto bitmap = std::make_unique<CBitmap>();
    bitmap->CreateBitmap(width, height, 1, 32, bits.data());
    return bitmap;
}

// A memory context over a 1280 x 720 bitmap, as a double-buffered paint draws into.
struct Target {
    Target()
    {
        dc.CreateCompatibleDC(nullptr);
        pixels.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        old = SelectObject(dc.GetSafeHdc(), pixels.GetSafeHandle());
    }
    // The body runs before the members are destroyed, so the bitmap is out of the context by the
    // time `pixels` and then `dc` go.
    ~Target() { SelectObject(dc.GetSafeHdc(), old); }
    CDC dc;
    CBitmap pixels;
    HGDIOBJ old { nullptr };
};

void NineGrid300(benchmark::State& state)
{
    Target target;
    auto image = Image(300, 300);
    for (auto _ : state)
        gf_DrawImageNineGrid(&target.dc, image.get(), 0, 0, kWidth, kHeight);
    // Counts destination pixels, 921,600 for each iteration, so the reported rate can be compared
    // with that of TiledBlock.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(NineGrid300)->Unit(benchmark::kMillisecond);

// The argument is the tile side. The strip holds four blocks next to each other and the second is
// laid: for side 8 that is x 8 to 16 of a 32 x 8 picture.
void TiledBlock(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Target target;
    auto strip = Image(side * 4, side);
    for (auto _ : state)
        gf_DrawBlockTiled(&target.dc, strip.get(), CRect(side, 0, 2 * side, side), CRect(0, 0, kWidth, kHeight));
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
// Side 1 is the extreme case of 921,600 tiles; side 8 needs 160 x 90 = 14,400.
BENCHMARK(TiledBlock)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// The same picture laid one colour-keyed copy per tile, for comparison.
void TiledBlockCopyPerTile(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Target target;
    auto strip = Image(side * 4, side);
    for (auto _ : state) {
        // Side 8 divides both 1280 and 720, so no tile crosses the edge and each iteration makes
        // 14,400 calls.
        for (int y = 0; y < kHeight; y += side)
            for (int x = 0; x < kWidth; x += side)
                gf_DrawTransparentBlock(strip.get(), CRect(side, 0, 2 * side, side), CRect(x, y, x + side, y + side), &target.dc);
    }
}
BENCHMARK(TiledBlockCopyPerTile)->Arg(8)->Unit(benchmark::kMillisecond);

// 1,000 reads spread over the keys of one section of ConfigValue.ini.
void ReadSection(benchmark::State& state)
{
    // The process id keeps the folders of benchmarks running at the same time apart.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("skin-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const CString theme = CString::FromUtf8(folder.string()) + L"/";
    std::vector<CString> keys;
    for (int i = 0; i < 40; ++i) {
        CString key;
        key.Format(L"Btn%d(FontSize)", i);
        keys.push_back(key);
        CString value;
        value.Format(L"%d", 10 + i);
        WritePrivateProfileStringW(L"DlgConfig", key, value, theme + L"ConfigValue.ini");
    }
    // The reader finds ConfigValue.ini through this global, so it must be set before the timed
    // loop.
    g_strThemePath = theme;
    for (auto _ : state) {
        int sum = 0;
        // Goes through the 40 keys 25 times.
        for (int i = 0; i < 1000; ++i) {
            int value = 0;
            CThemeDialog::GetConfigValue(L"DlgConfig", keys[static_cast<size_t>(i) % keys.size()], &value);
            sum += value;
        }
        // Keeps the compiler from dropping the reads because their sum is unused.
        benchmark::DoNotOptimize(sum);
    }
    g_strThemePath.Empty();
    std::filesystem::remove_all(folder);
}
BENCHMARK(ReadSection)->Unit(benchmark::kMillisecond);

} // namespace
