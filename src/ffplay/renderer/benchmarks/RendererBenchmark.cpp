// Upload and display of a 1920 x 1080 'YV12' picture into a 1280 x 720 channel window, beside the
// reference: the same picture converted and scaled in one libswscale pass, bilinear.
#include <benchmark/benchmark.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <memory>
#include <vector>

#include "D3D9RenderImpl.h"
#include "ScreenSize.h"
#include "backends/headless/HeadlessBackend.h"
#include "start/PlatformStart.h"
#include "user/User.h"

namespace {

// Each picture copied into its surface (UploadYUV), or shown from where it lies (UploadYUVShared,
// the engine's way with decoded pictures).
template <bool Shared>
void UploadAndDisplay(benchmark::State& state)
{
    using namespace morvel;
    StartPlatform();
    Backend::Install(std::make_unique<HeadlessBackend>());
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"BenchmarkChannel";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"BenchmarkChannel", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr,
        nullptr, nullptr, nullptr);

    constexpr int W = 1920, H = 1080;
    g_screen_cx = W;
    g_screen_cy = H;
    {
        D3D9RenderImpl renderer;
        renderer.Initialize(window, 1);
        renderer.CreateVideoSurface(W, H, D3DFMT_YV12);
        renderer.SetFillWindow(1);
        renderer.SetVideoRect(0, 0, W, H);
        std::vector<BYTE> y(size_t(W) * H), u(size_t(W / 2) * (H / 2), 90), v(size_t(W / 2) * (H / 2), 240);
        for (size_t i = 0; i < y.size(); ++i)
            y[i] = BYTE(16 + i % 200);
        const int lineSizes[3] = { W, W / 2, W / 2 };
        // The planes outlive the renderer: their owner holds nothing.
        const auto owner = std::make_shared<int>();
        int index = 0;
        for (auto _ : state) {
            if constexpr (Shared)
                renderer.UploadYUVShared(index, y.data(), u.data(), v.data(), W, H, lineSizes, owner);
            else
                renderer.UploadYUV(index, y.data(), u.data(), v.data(), W, H, lineSizes);
            renderer.DisplaySurface(index);
            index ^= 1;
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    DestroyWindow(window);
    Backend::Install(nullptr);
}
// Timed and rated by the CPU time of the one thread: a loaded machine stretches the wall clock far more.
BENCHMARK_TEMPLATE(UploadAndDisplay, false)->Name("UploadAndDisplay")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(UploadAndDisplay, true)->Name("SharedUploadAndDisplay")->Unit(benchmark::kMillisecond);

void OnePassSwscaleBilinear(benchmark::State& state)
{
    constexpr int W = 1920, H = 1080, OutW = 1280, OutH = 720;
    std::vector<uint8_t> y(size_t(W) * H), u(size_t(W / 2) * (H / 2), 90), v(size_t(W / 2) * (H / 2), 240);
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = uint8_t(16 + i % 200);
    std::vector<uint8_t> out(size_t(OutW) * OutH * 4);
    SwsContext* context = sws_getContext(W, H, AV_PIX_FMT_YUV420P, OutW, OutH, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
        nullptr, nullptr);
    const uint8_t* in[3] = { y.data(), u.data(), v.data() };
    const int inStrides[3] = { W, W / 2, W / 2 };
    uint8_t* to[1] = { out.data() };
    const int toStrides[1] = { OutW * 4 };
    for (auto _ : state)
        sws_scale(context, in, inStrides, 0, H, to, toStrides);
    sws_freeContext(context);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(OnePassSwscaleBilinear)->Unit(benchmark::kMillisecond);

} // namespace
