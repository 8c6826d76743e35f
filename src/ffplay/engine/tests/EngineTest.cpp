/*
 * Runs the engine with the test's thread serving as its UI thread. SetUp creates the main and
 * channel windows before FFMPInit, and TearDown goes the other way: channels, engine, then
 * windows. In between, WaitFor is the message loop: it keeps the main window's messages from
 * WM_USER up in m_posted, where Posted and PostedCount find them, and dispatches the others. A
 * test that neither waits nor serves leaves its windows' posted messages unhandled. A separate
 * test covers an engine that fails to start.
 */
#include "EngineTest.h"

#include <SDL/SDL.h>

extern "C" {
#include <libavutil/time.h>
}

namespace morvel::testing {

namespace {

HWND make_window(const wchar_t* title, int x)
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"EngineTestWindow";
    // From the second call on, registration fails because the class exists already; the result is
    // ignored and the window is created by class name.
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"EngineTestWindow", title, WS_POPUP | WS_VISIBLE, x, 0, 160, 120, nullptr, nullptr,
        nullptr, nullptr);
}

} // namespace

void EngineTest::SetUp()
{
    PlatformTest::SetUp();
    Fixtures();
    m_main = make_window(kMainWindowTitle, 0);
    for (int channel = 0; channel < kChannels; ++channel)
        m_channels[channel] = make_window(L"", 200 + channel * 170);
    PumpUntilIdle();
    g_screen_cx = 320;
    g_screen_cy = 240;
    ASSERT_EQ(FFMPInit(m_channels[0], m_channels[1], m_channels[2], m_channels[3]), 1);
    // The main window is not passed to FFMPInit, so this checks that the engine found it, which is
    // why it is created first.
    ASSERT_EQ(g_main_hwnd.load(), m_main);
}

void EngineTest::TearDown()
{
    for (int channel = 0; channel < kChannels; ++channel)
        Close(channel);
    FFMPUninit();
    for (HWND window : m_channels)
        DestroyWindow(window);
    DestroyWindow(m_main);
    g_main_hwnd = nullptr;
    g_model_name.Set("");
    PlatformTest::TearDown();
}

// The channel's previous state is overwritten, so Close it before opening another file there.
VideoState* EngineTest::Open(const std::string& file, int channel, int audioDisable)
{
    m_states[channel] = FFMPOpen(file.c_str(), L"", 0, 0, audioDisable, channel);
    return m_states[channel];
}

void EngineTest::Close(int channel)
{
    FFMPClose(m_states[channel]);
    // Cleared so that TearDown does not close the same state a second time.
    m_states[channel] = nullptr;
}

bool EngineTest::WaitFor(const std::function<bool()>& done, double seconds)
{
    const int64_t end = av_gettime_relative() + int64_t(seconds * 1e6);
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == m_main && msg.message >= WM_USER)
                m_posted.push_back(msg);
            else
                DispatchMessageW(&msg);
        }
        // Tested after the queue is emptied, so the condition sees messages that have already
        // arrived.
        if (done())
            return true;
        if (av_gettime_relative() > end)
            return done();
        SDL_Delay(5);
    }
}

void EngineTest::Serve(double seconds)
{
    WaitFor([] { return false; }, seconds);
}

int EngineTest::PostedCount(UINT message) const { return int(Posted(message).size()); }

std::vector<MSG> EngineTest::Posted(UINT message) const
{
    std::vector<MSG> found;
    for (const MSG& msg : m_posted)
        if (msg.message == message)
            found.push_back(msg);
    return found;
}

// Channel 0 without a window: its renderer cannot start, the user is told in an application
// modal box with OK, and the engine starts normally afterwards.
class EngineStartFailure : public PlatformTest { };

TEST_F(EngineStartFailure, ARendererThatCannotStartShowsTheBox)
{
    HWND channels[kChannels] = {};
    for (int channel = 1; channel < kChannels; ++channel)
        channels[channel] = make_window(L"", 200 + channel * 170);
    // The key is pressed beforehand because the modal box holds this thread inside FFMPInit until
    // it is answered.
    PressKey(VK_RETURN);
    EXPECT_EQ(FFMPInit(nullptr, channels[1], channels[2], channels[3]), 0);
    EXPECT_NE(traceText().find(L"MessageBox \"\": The DirectX renderer does not support this SYSTEM!"), std::wstring::npos);

    channels[0] = make_window(L"", 200);
    g_screen_cx = 320;
    g_screen_cy = 240;
    EXPECT_EQ(FFMPInit(channels[0], channels[1], channels[2], channels[3]), 1);
    FFMPUninit();
    for (HWND window : channels)
        DestroyWindow(window);
}

} // namespace morvel::testing
