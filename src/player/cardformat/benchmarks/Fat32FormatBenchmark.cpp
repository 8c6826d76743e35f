// Formatting a 32 GB card image: only its system area (15,312 sectors) is written.
#include "Fat32Format.h"
#include "testing/DiskImages.h"
#include "volume/ImageVolume.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Format32GigabyteCard(benchmark::State& state)
{
    morvel::testing::ScratchFolder folder;
    const auto image = folder / "32gb.img";
    morvel::testing::MakeSparseImage(image, 62333952ull * 512);
    morvel::ImageVolumeDesc desc;
    desc.Path = image.wstring();
    morvel::RegisterImageVolume(desc);

    for (auto _ : state) {
        // Opening and closing the volume count towards the measured time. The handle goes out of
        // scope at the end of each round, before the next exclusive open.
        auto volume = morvel::OpenVolume(desc.Path, morvel::VolumeAccess::Exclusive);
        if (!volume || !FormatOpenVolume(*volume, desc.Path.c_str())) {
            state.SkipWithError("format failed");
            break;
        }
    }
    // The rate counts the sectors written, 32 reserved + 2 x 7608 FAT + 64 root = 15,312, not the
    // card's full size.
    state.SetBytesProcessed(int64_t(state.iterations()) * 15312 * 512);
    morvel::UnregisterImageVolume(desc.Path);
}
BENCHMARK(BM_Format32GigabyteCard)->Unit(benchmark::kMillisecond);

} // namespace
