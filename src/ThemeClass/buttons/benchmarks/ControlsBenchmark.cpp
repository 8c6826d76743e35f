// Repainting skinned controls: a 1280 x 720 dialog of 40 strip buttons painted whole, and the
// redraw of one button as the mouse comes onto it.
#include "ThemeButton.h"
#include "FixtureSkin.h"

#include "Afx.h"
#include "backends/headless/HeadlessBackend.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A four-block strip, 48 x 32 a block, with magenta corners.
std::string WriteStrip()
{
    // The process id in the name keeps benchmark processes running side by side from overwriting
    // each other's strip.
    const auto path = std::filesystem::temp_directory_path() / ("controls_bench_" + std::to_string(getpid()) + ".bmp");
    skin::testing::WriteBmp(path, 192, 32, [](int x, int y) {
        // Marks a 2 x 2 square in each corner of each block: columns 0, 1, 46 and 47 by rows 0, 1,
        // 30 and 31.
        const bool corner = (x % 48 < 2 || x % 48 > 45) && (y < 2 || y > 29);
        return corner ? RGB(255, 0, 255) : RGB(200 - x % 48, 120, (40 * (x / 48) + y) % 256);
    });
    return path.string();
}

// Counts its paints, so that the figures show every button was drawn.
class CountingButton : public CThemeButton {
public:
    // One count shared by all the buttons; a benchmark that reports it must zero it after building
    // the dialog.
    static inline int64_t s_paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++s_paints;
        return CThemeButton::WindowProc(message, wParam, lParam);
    }
};

struct Dialog {
    Dialog()
    {
        // The backend has to be in place before the first window is created, and is taken away
        // last in the destructor.
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        host.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr, nullptr);
        const std::string strip = WriteStrip();
        for (int i = 0; i < 40; ++i) {
            auto button = std::make_unique<CountingButton>();
            // Eight columns by five rows. The last button, i = 39, starts at 1105, 560 and ends at
            // 1245, 604, so all 40 lie inside the 1280 x 720 host.
            const int x = 20 + (i % 8) * 155;
            const int y = 40 + (i / 8) * 130;
            button->Create(WS_CHILD | WS_VISIBLE, CRect(x, y, x + 140, y + 44), &host, 1000 + i);
            button->SetBackImage(CString(strip.c_str()));
            button->SetCaption(L"Button\\ncaption");
            buttons.push_back(std::move(button));
        }
        std::filesystem::remove(strip);
        // Handles the messages left over from creation here, outside the timed loop.
        Pump();
    }
    ~Dialog()
    {
        // Children go before their parent, and both before the backend they live on.
        buttons.clear();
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
    std::vector<std::unique_ptr<CountingButton>> buttons;
};

void RepaintDialogOf40StripButtons(benchmark::State& state)
{
    Dialog dialog;
    // Drops the paints made while the dialog was set up.
    CountingButton::s_paints = 0;
    for (auto _ : state) {
        dialog.host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // Comes to 40 when each button paints once per repaint.
    state.counters["button_paints_per_repaint"] = static_cast<double>(CountingButton::s_paints) / static_cast<double>(state.iterations());
}
BENCHMARK(RepaintDialogOf40StripButtons)->Unit(benchmark::kMillisecond);

void HoverRedrawOfOneButton(benchmark::State& state)
{
    Dialog dialog;
    CThemeButton& button = *dialog.buttons[17];
    for (auto _ : state) {
        // Sent directly, with no mouse movement or hover delay, so the loop times the state change
        // and its paint.
        button.SendMessage(WM_MOUSEHOVER);
        button.UpdateWindow();
        button.SendMessage(WM_MOUSELEAVE);
        button.UpdateWindow();
    }
    // Two redraws per pass, one for hover and one for leave, reported as a rate per second.
    state.counters["redraws"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(HoverRedrawOfOneButton)->Unit(benchmark::kMicrosecond);

} // namespace
