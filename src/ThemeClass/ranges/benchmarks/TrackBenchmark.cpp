// The slider and the animated picture at work: one drag step of a 600 x 20 three-piece slider
// (position, thumb move, repaint) and one frame of a 300 x 300 GIF (render on the picture's
// thread, then the paint of the control).
#include "ThemePicture.h"
#include "ThemeSlider.h"
#include "ThemeButton.h"
#include "FixtureSkin.h"

#include "Afx.h"
#include "backends/headless/HeadlessBackend.h"
#include "start/PlatformStart.h"
#include "testing/GifBuilder.h"
#include "user/Backend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A 24-bit BMP whose pixel (x, y) is `pixel(x, y)`, in the temporary folder.
CString WriteBmp(const std::string& name, int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
    // The process id keeps two runs at the same time from writing over each other's files.
    const auto path = std::filesystem::temp_directory_path() / ("track_bench_" + std::to_string(getpid()) + name);
    skin::testing::WriteBmp(path, width, height, pixel);
    return CString::FromUtf8(path.string());
}

// Platform, backend and main window for one benchmark. The backend must be in place before the
// window is created and may go only after it is destroyed. Each benchmark declares its Host first,
// so that it outlives the controls made on its window.
struct Host {
    Host()
    {
        morvel::StartPlatform();
        morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
        window.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    }
    ~Host()
    {
        window.DestroyWindow();
        morvel::Backend::Install(nullptr);
    }
    // Dispatches what is queued and returns as soon as the queue is empty; it does not wait for
    // further messages.
    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    CWnd window;
};

void DragStepOfThreePieceSlider(benchmark::State& state)
{
    Host host;
    CThemeSlider slider;
    slider.Create(WS_CHILD | WS_VISIBLE, CRect(100, 100, 700, 120), &host.window, 1000);
    // Index order used by the setters below: back left, middle, right, then progress left, middle,
    // right, then the thumb.
    std::vector<CString> files = {
        WriteBmp("bl.bmp", 6, 20, [](int x, int) { return RGB(80 + x, 80, 90); }),
        WriteBmp("bm.bmp", 2, 8, [](int, int) { return RGB(220, 220, 228); }),
        WriteBmp("br.bmp", 6, 20, [](int x, int) { return RGB(80, 80 + x, 90); }),
        WriteBmp("pl.bmp", 6, 20, [](int x, int) { return RGB(150 + x, 60, 10); }),
        WriteBmp("pm.bmp", 2, 8, [](int, int) { return RGB(230, 110, 40); }),
        WriteBmp("pr.bmp", 6, 20, [](int x, int) { return RGB(150, 60 + x, 10); }),
        WriteBmp("bar.bmp", 48, 20, [](int x, int y) { return RGB(x * 5, y * 10, 128); }),
    };
    // The middle images go in before the end pieces; SliderTest loads them in the same order and
    // arrives at draw type 4, the three-piece track.
    slider.SetBackImage(files[1]);
    slider.SetBackProgImage(files[4]);
    slider.SetBackLeftImage(files[0]);
    slider.SetBackProgLeftImage(files[3]);
    slider.SetBackRightImage(files[2]);
    slider.SetBackProgRightImage(files[5]);
    slider.SetBarImage(files[6]);
    for (const CString& file : files)
        std::filesystem::remove(file.ToUtf8());
    host.Pump();
    // The slider ignores thumb moves without a press before them, so without this message the loop
    // would time steps that do nothing.
    slider.SendMessage(WM_USER_BUTTON_LBUTTONDOWN, IDC_SLIDER_THUMB, MAKELPARAM(6, 10));
    host.Pump();
    // Target in the slider's client pixels. It runs 7, 14 and so on to 574, then wraps to 1, so
    // about one step in 83 is a long jump back.
    int x = 0;
    for (auto _ : state) {
        // A move of the mouse by 7 pixels within the thumb, as the thumb reports it.
        x = (x + 7) % 580;
        // Read again in each step because the reported point is relative to the thumb, which the
        // step before has moved. After a wrap x - thumb.left is negative.
        CRect thumb;
        slider.GetThumb()->GetWindowRect(&thumb);
        slider.ScreenToClient(&thumb);
        slider.SendMessage(WM_USER_BUTTON_MOUSEMOVE, IDC_SLIDER_THUMB, MAKELPARAM(x - thumb.left, 10));
        // Paints at once, so that the repaint of track and thumb falls inside the timed step.
        slider.UpdateWindow();
        slider.GetThumb()->UpdateWindow();
    }
    state.counters["position"] = slider.GetPos();
    slider.DestroyWindow();
}
BENCHMARK(DragStepOfThreePieceSlider)->Unit(benchmark::kMicrosecond);

// Lets the animation's thread draw one frame at a time.
class FrameGate {
public:
    // The returned function keeps a pointer to this gate, so the gate must live until the
    // picture's thread has stopped. It ignores the delay it is given: the frames run at the pace
    // of Next.
    CThemePicture::FrameWait Wait()
    {
        return [this](DWORD, HANDLE stop) {
            std::unique_lock lock(m_lock);
            ++m_arrivals;
            m_changed.notify_all();
            // Stop signals the event, not this condition: look at it now and then.
            while (m_open == 0) {
                // A timeout of 0 only tests the event. On a stop the function returns without
                // using up an opening.
                if (::WaitForSingleObject(stop, 0) == WAIT_OBJECT_0)
                    return;
                m_changed.wait_for(lock, std::chrono::milliseconds(1));
            }
            --m_open;
        };
    }
    // One more frame drawn: returns once the thread has drawn it and waits again.
    void Next()
    {
        std::unique_lock lock(m_lock);
        // Taken under the lock before the gate opens, so the arrival cannot slip past. With 1
        // arrival so far the target is 2: the thread passes, draws and comes back as the second.
        const int64_t target = m_arrivals + 1;
        ++m_open;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_arrivals >= target; });
    }
    // Needed before the first Next: if the thread had not arrived yet, Next would take that first
    // arrival for a finished frame.
    void WaitFirst()
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_arrivals >= 1; });
    }
private:
    // Guards both counters below; the condition variable announces a change of either.
    std::mutex m_lock;
    std::condition_variable m_changed;
    int64_t m_arrivals { 0 };
    int m_open { 0 };
};

void GifFrameOf300By300(benchmark::State& state)
{
    Host host;
    CThemePicture picture;
    picture.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &host.window, 1001);
    std::vector<morvel::testing::GifColor> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back({ uint8_t(i), uint8_t(255 - i), uint8_t(i * 7) });
    morvel::testing::GifBuilder gif(300, 300, palette);
    for (int frame = 0; frame < 4; ++frame) {
        auto f = morvel::testing::GifBuilder::Solid(0, 0, 300, 300, 0, 10, frame % 3);
        // A diagonal gradient that shifts by 40 per frame: pixel (10, 2) of frame 1 gets index 10
        // + 2 + 40 = 52.
        for (size_t i = 0; i < f.indices.size(); ++i)
            f.indices[i] = uint8_t((i % 300 + i / 300 + frame * 40) % 256);
        // The first frame has no transparent index; in the later ones index 5 lets the picture
        // below show through.
        f.transparent = frame ? 5 : -1;
        gif.Frame(f);
    }
    const std::vector<uint8_t> bytes = gif.Bytes();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    picture.LoadFromMemory(block, static_cast<DWORD>(bytes.size()));
    GlobalFree(block);
    FrameGate gate;
    // Set before Draw, so that the thread's first wait already ends up at the gate.
    picture.SetFrameWait(gate.Wait());
    picture.Draw();
    gate.WaitFirst();
    for (auto _ : state) {
        // Returns with the thread waiting again, so the time covers one frame drawn there and its
        // paint here.
        gate.Next();
        picture.UpdateWindow();
    }
    // Must come before the gate goes out of scope, because the thread may still be waiting inside
    // it.
    picture.Stop();
    picture.DestroyWindow();
}
BENCHMARK(GifFrameOf300By300)->Unit(benchmark::kMicrosecond);

} // namespace
