/*
 * Redirects drawing to a bitmap, or borrows the printer's handle.
 */
#include "GridMemDC.h"

MemDC::MemDC(CDC* target) : m_pDC(target)
{
    m_bMemDC = !target->IsPrinting();
    if (!m_bMemDC) {
        m_hDC = target->GetSafeHdc();
        return;
    }
    target->GetClipBox(&m_rect);
    CreateCompatibleDC(target);
    m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    // Callers keep using target coordinates: with a clip box at (40, 20), that point lands on
    // bitmap pixel (0, 0).
    SetWindowOrg(m_rect.left, m_rect.top);
}

MemDC::~MemDC()
{
    if (m_bMemDC) {
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
        SelectObject(m_oldBitmap);
    } else {
        // The handle was borrowed from the target.
        m_hDC = nullptr;
    }
}
