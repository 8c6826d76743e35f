// One magnifier round, the library's way (zoom, then low-light enhancement) against
// OpenCV scaling the same square with the same interpolation.
#include "MorvelDll.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

namespace {

// Sources and results are both this size, so one buffer size serves for all of them.
constexpr int kSide = MORVEL_OUTPUT_SIDE;

// A dim, textured picture like a night frame: gradients with a little noise.
std::vector<unsigned char> nightPicture()
{
    std::vector<unsigned char> picture(MORVEL_OUTPUT_BYTES);
    // A fixed seed gives every benchmark the same picture in every run.
    std::uint32_t noise = 12345;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            for (int c = 0; c < 3; ++c) {
                noise = noise * 1664525u + 1013904223u;
                // The gradient stays below 90 and the top four noise bits add 0 to 15, so a byte
                // is at most 104 and the cast loses nothing.
                picture[(y * kSide + x) * 3 + c] = static_cast<unsigned char>((x / 4 + y / 5 + 20 * c) % 90 + (noise >> 28));
            }
        }
    }
    return picture;
}

// Repeats the library's choice of square for the OpenCV runs. The two must stay in step, or the
// benchmarks would scale different areas.
int squareSide(int zoom)
{
    return zoom == 1 ? 100 : zoom == 2 ? 200 : kSide;
}

// The kind of interpolation matches, but not the exact bytes: OpenCV aligns pixel centres, while
// the library samples at i x side / 300.
int interpolation(int method)
{
    return method == MORVEL_RESIZE_CUBIC ? cv::INTER_CUBIC : cv::INTER_LINEAR;
}

// Buffers are filled and allocated before the loop, so only the two library calls are timed.
void BM_ResizeImgAndGetEnhancement(benchmark::State& state)
{
    const int zoom = int(state.range(0));
    const int method = int(state.range(1));
    const std::vector<unsigned char> source = nightPicture();
    std::vector<unsigned char> zoomed(MORVEL_OUTPUT_BYTES), enhanced(MORVEL_OUTPUT_BYTES);
    for (auto _ : state) {
        ResizeImg(source.data(), zoomed.data(), kSide, kSide, kSide / 2, kSide / 2, zoom, method);
        // The zoomed picture is exactly 300 x 300, so the window starts at (0, 0) and covers all
        // of it.
        GetEnhancement(zoomed.data(), enhanced.data(), kSide, kSide, kSide / 2, kSide / 2);
        // This and the next line make the compiler assume the result is read, so the writes cannot
        // be dropped.
        benchmark::DoNotOptimize(enhanced.data());
        benchmark::ClobberMemory();
    }
}

// The zoom alone, to show its share of the full round above.
void BM_ResizeImg(benchmark::State& state)
{
    const int zoom = int(state.range(0));
    const int method = int(state.range(1));
    const std::vector<unsigned char> source = nightPicture();
    std::vector<unsigned char> zoomed(MORVEL_OUTPUT_BYTES);
    for (auto _ : state) {
        ResizeImg(source.data(), zoomed.data(), kSide, kSide, kSide / 2, kSide / 2, zoom, method);
        benchmark::DoNotOptimize(zoomed.data());
        benchmark::ClobberMemory();
    }
}

// Takes no arguments, since the window is 300 x 300 whatever the zoom or method.
void BM_GetEnhancement(benchmark::State& state)
{
    const std::vector<unsigned char> source = nightPicture();
    std::vector<unsigned char> enhanced(MORVEL_OUTPUT_BYTES);
    for (auto _ : state) {
        GetEnhancement(source.data(), enhanced.data(), kSide, kSide, kSide / 2, kSide / 2);
        benchmark::DoNotOptimize(enhanced.data());
        benchmark::ClobberMemory();
    }
}

// Third argument: OpenCV's worker threads, 1 for one thread like the magnifier's,
// -1 for OpenCV's default pool.
void BM_OpenCvResize(benchmark::State& state)
{
    const int zoom = int(state.range(0));
    const int method = int(state.range(1));
    // The setting is global to OpenCV, so it is put back after the loop to keep it from leaking
    // into later benchmarks.
    cv::setNumThreads(int(state.range(2)));
    std::vector<unsigned char> pixels = nightPicture();
    // The Mat only wraps the vector's memory, so pixels must outlive it.
    const cv::Mat source(kSide, kSide, CV_8UC3, pixels.data());
    const int side = squareSide(zoom);
    // The same square as the library takes around centre 150: it starts at 100 for side 100, at 50
    // for side 200 and at 0 for side 300.
    const cv::Rect square((kSide - side) / 2, (kSide - side) / 2, side, side);
    // Already of the final size and type, so cv::resize reuses the memory instead of allocating
    // inside the timed loop.
    cv::Mat zoomed(kSide, kSide, CV_8UC3);
    for (auto _ : state) {
        cv::resize(source(square), zoomed, cv::Size(kSide, kSide), 0, 0, interpolation(method));
        benchmark::DoNotOptimize(zoomed.data);
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(-1);
}

// The same amount of work done with OpenCV: the scaling, a histogram of the middle
// channel and a level table applied to every channel. At zoom 3 cv::resize only copies,
// so this is the fair partner of the library's zoom plus enhancement there.
void BM_OpenCvResizeHistogramLut(benchmark::State& state)
{
    const int zoom = int(state.range(0));
    cv::setNumThreads(1);
    std::vector<unsigned char> pixels = nightPicture();
    const cv::Mat source(kSide, kSide, CV_8UC3, pixels.data());
    const int side = squareSide(zoom);
    const cv::Rect square((kSide - side) / 2, (kSide - side) / 2, side, side);
    cv::Mat zoomed(kSide, kSide, CV_8UC3), enhanced(kSide, kSide, CV_8UC3), histogram;
    cv::Mat levels(1, 256, CV_8U);
    // A fixed ramp from 16 at v = 0 to 239 at v = 255. It is not derived from the histogram, so
    // building a table is not part of the timing.
    for (int v = 0; v < 256; ++v)
        levels.at<unsigned char>(v) = static_cast<unsigned char>(16 + v * 224 / 256);
    const int channels[] = { 1 };
    const int bins[] = { 256 };
    // The upper bound is exclusive, so 256 bins over [0, 256) give one bin per level.
    const float range[] = { 0, 256 };
    const float* ranges[] = { range };
    for (auto _ : state) {
        cv::resize(source(square), zoomed, cv::Size(kSide, kSide), 0, 0, cv::INTER_LINEAR);
        // The empty Mat is the mask and means that every pixel counts.
        cv::calcHist(&zoomed, 1, channels, cv::Mat(), histogram, 1, bins, ranges);
        cv::LUT(zoomed, levels, enhanced);
        benchmark::DoNotOptimize(enhanced.data);
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(-1);
}

}

// Three zooms times two methods make six runs.
BENCHMARK(BM_ResizeImgAndGetEnhancement)
    ->ArgNames({ "zoom", "method" })
    ->ArgsProduct({ { 1, 2, 3 }, { MORVEL_RESIZE_BILINEAR, MORVEL_RESIZE_CUBIC } })
    ->Unit(benchmark::kMicrosecond);
// The thread setting doubles the runs to twelve.
BENCHMARK(BM_OpenCvResize)
    ->ArgNames({ "zoom", "method", "threads" })
    ->ArgsProduct({ { 1, 2, 3 }, { MORVEL_RESIZE_BILINEAR, MORVEL_RESIZE_CUBIC }, { 1, -1 } })
    ->Unit(benchmark::kMicrosecond);
// DenseRange includes both ends, so zooms 1, 2 and 3 run.
BENCHMARK(BM_OpenCvResizeHistogramLut)->ArgName("zoom")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResizeImg)
    ->ArgNames({ "zoom", "method" })
    ->ArgsProduct({ { 1, 2, 3 }, { MORVEL_RESIZE_BILINEAR, MORVEL_RESIZE_CUBIC } })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetEnhancement)->Unit(benchmark::kMicrosecond);
