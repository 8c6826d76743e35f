/*
 * Wraps one WM_PAINT of an owner-drawn control: construction begins the paint, destruction ends
 * it, and DrawItem calls in between have the parent draw into the same DC.
 */
#include "controls/OwnerDraw.h"

#include "gdi/Gdi.h"

namespace morvel {

struct OwnerDrawPaint::Paint {
    PAINTSTRUCT ps {};
    HDC dc { nullptr };
};

OwnerDrawPaint::OwnerDrawPaint(HWND control) : m_control(control), m_paint(std::make_unique<Paint>())
{
    m_paint->dc = BeginPaint(control, &m_paint->ps);
}

// Defined here, where Paint is complete, because unique_ptr needs the full type to delete it.
OwnerDrawPaint::~OwnerDrawPaint()
{
    EndPaint(m_control, &m_paint->ps);
}

RECT OwnerDrawPaint::ClientRect() const
{
    RECT client {};
    GetClientRect(m_control, &client);
    return client;
}

RECT OwnerDrawPaint::PaintRect() const { return m_paint->ps.rcPaint; }

void OwnerDrawPaint::DrawItem(UINT ctlType, UINT itemId, UINT itemState, const RECT& rect, ULONG_PTR itemData) const
{
    HWND parent = GetParent(m_control);
    if (!parent)
        return;
    // The caller passes item-specific state; disabled and focus come from the control itself.
    if (!IsWindowEnabled(m_control))
        itemState |= ODS_DISABLED;
    if (GetFocus() == m_control)
        itemState |= ODS_FOCUS;
    auto id = static_cast<UINT>(GetDlgCtrlID(m_control));
    DRAWITEMSTRUCT item { ctlType, id, itemId, ODA_DRAWENTIRE, itemState, m_control, m_paint->dc, rect, itemData };
    // Sending is synchronous, so the struct on the stack outlives the parent's use of it.
    SendMessageW(parent, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
}

} // namespace morvel
