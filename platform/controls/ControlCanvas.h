// The paint DC of a standard control for one WM_PAINT: text and background colours as the
// parent chooses them through WM_CTLCOLOR* (system colours when it does not), the background
// filled, the control's font selected. The paint ends when the canvas goes.
#pragma once

#include "gdi/Gdi.h"

#include <string>

namespace morvel {

class ControlCanvas {
public:
    // askParent: the WM_CTLCOLOR* message to send, or 0 to fill with the default background;
    // fillBackground false leaves the background to the caller.
    ControlCanvas(HWND control, UINT askParent, int textColorIndex, int backColorIndex, bool fillBackground = true);
    ~ControlCanvas();
    ControlCanvas(const ControlCanvas&) = delete;
    ControlCanvas& operator=(const ControlCanvas&) = delete;

    HDC dc() const { return m_dc; }
    const RECT& client() const { return m_client; }
    void Fill(const RECT& rect, COLORREF color) const;
    void Text(const std::wstring& text, RECT rect, UINT format) const;

private:
    HWND m_control;
    PAINTSTRUCT m_paint {};
    HDC m_dc { nullptr };
    RECT m_client {};
    HGDIOBJ m_oldFont { nullptr };
};

std::wstring WindowTextOf(HWND hwnd);

} // namespace morvel
