// The one test fixture of the platform layer and everything above it. The test's thread is the
// UI thread; time is virtual; the screen is headless; input is synthetic but goes through hit
// testing, capture and focus like real input.
#pragma once

#include "backends/headless/HeadlessBackend.h"
#include "core/Trace.h"
#include "user/InputEvent.h"
#include "user/User.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace morvel {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Retrieves, translates and dispatches until nothing is left; fails the test past `limit`
    // messages (a window that never validates its WM_PAINT, a message loop feeding itself).
    int PumpUntilIdle(int limit = 100000);
    // Moves virtual time on, stopping at every timer that falls due so that each fires in order.
    void AdvanceClock(uint64_t milliseconds);

    void SetMonitors(std::vector<MonitorDesc> monitors);
    HeadlessBackend& backend() { return *m_backend; }

    // Input at screen points; the Client forms take a point in a window's client area.
    void MouseMove(POINT screen);
    void MouseDown(POINT screen, MouseButton button = MouseButton::Left);
    void MouseUp(POINT screen, MouseButton button = MouseButton::Left);
    void Click(POINT screen, MouseButton button = MouseButton::Left);
    void Wheel(POINT screen, int notches);
    static POINT ClientToScreenPoint(HWND hwnd, int x, int y);
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);
    void PressKey(int virtualKey);
    void TypeText(const std::wstring& text);

    // A pixel of the window's client area as 0xAARRGGBB.
    static uint32_t PixelAt(HWND hwnd, int x, int y);
    static bool SavePng(HWND hwnd, const std::string& path);

    // Everything traced since the test began, from any thread.
    std::wstring traceText() const { return m_trace ? m_trace->text() : std::wstring(); }

private:
    HeadlessBackend* m_backend { nullptr };
    std::unique_ptr<TraceCapture> m_trace;
};

} // namespace morvel
