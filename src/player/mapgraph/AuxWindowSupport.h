// What the map and G-sensor windows share: their place beside the main window at start, their
// keys, and the drag that sticks to the edges of the work area.
#pragma once

#include "Afx.h"

// The main window's side of the map window's exit: the map stays closed for the rest of the
// recording. The main window answers when it implements this.
class IMapWindowOwner {
public:
    virtual void SetMapEnabled(BOOL enabled) = 0;

protected:
    ~IMapWindowOwner() = default;
};

// The application's side of the windows' place at start: the rectangle they align with. The
// application object answers when it implements this.
class IPopupAnchor {
public:
    virtual CRect GetPopupAnchorRect() const = 0;

protected:
    ~IPopupAnchor() = default;
};

namespace player {

// Keeps the window's client size and moves it so that its right edge meets the application's
// pop-up anchor's right edge and its top the anchor's top.
void MoveToPopupAnchor(CWnd& window);

// TRUE when the auxiliary window takes the message itself: every key press is dropped and
// Alt+F4 minimises instead of closing.
BOOL FilterAuxWindowKeys(CWnd& window, const MSG& msg);

// The start of a drag by the client area: the system moves the window from `grip` on.
void BeginCaptionDrag(CWnd& window, CPoint grip);

// WM_MOVING: the proposed rectangle follows the grab point and sticks to the edges of the
// nearest monitor's work area.
void SnapMovingWindow(CWnd& window, CPoint grip, LPRECT proposed);

} // namespace player
