// Owner-drawn controls paint by asking their parent: one WM_DRAWITEM per item, with the paint
// DC of the control's WM_PAINT.
#pragma once

#include "controls/ControlDefs.h"

#include <memory>

namespace morvel {

class OwnerDrawPaint {
public:
    explicit OwnerDrawPaint(HWND control);
    ~OwnerDrawPaint();
    OwnerDrawPaint(const OwnerDrawPaint&) = delete;
    OwnerDrawPaint& operator=(const OwnerDrawPaint&) = delete;

    // Sends WM_DRAWITEM for one item to the parent.
    void DrawItem(UINT ctlType, UINT itemId, UINT itemState, const RECT& rect, ULONG_PTR itemData) const;
    RECT ClientRect() const;
    // The part of the client area this paint has to cover.
    RECT PaintRect() const;

private:
    struct Paint;

    HWND m_control;
    std::unique_ptr<Paint> m_paint;
};

} // namespace morvel
