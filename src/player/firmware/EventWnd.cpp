/*
 * Loads three bitmaps once at construction and layers them on every paint: top strip, body band,
 * then the icon with its transparent colour left out.
 */
#include "EventWnd.h"

BEGIN_MESSAGE_MAP(CEventWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CEventWnd::CEventWnd()
{
    m_bmpIcon.LoadBitmap(kIconBitmap);
    m_bmpTop.LoadBitmap(kTopBitmap);
    m_bmpBody.LoadBitmap(kBodyBitmap);
}

CEventWnd::CEventWnd(const CBitmap&) { }

CEventWnd::~CEventWnd()
{
    m_bmpBody.DeleteObject();
    m_bmpTop.DeleteObject();
    m_bmpIcon.DeleteObject();
}

int CEventWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CEventWnd::OnPaint()
{
    // Constructed before the early return below, so a window without an icon still validates its
    // paint region and is not asked to paint endlessly.
    CPaintDC dc(this);
    BITMAP icon {};
    if (!m_bmpIcon.GetSafeHandle() || !m_bmpIcon.GetBitmap(&icon))
        return;
    const int w = icon.bmWidth;
    const int h = icon.bmHeight;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* first = memory.SelectObject(&m_bmpTop);
    dc.StretchBlt(0, 0, w, 10, &memory, 0, 0, 1, 1, SRCCOPY);
    // Row 10 stays as it was: the body starts one row below the top strip.
    memory.SelectObject(&m_bmpBody);
    dc.StretchBlt(0, 11, w, h - 10, &memory, 0, 0, 1, 20, SRCCOPY);
    memory.SelectObject(&m_bmpIcon);
    dc.TransparentBlt(0, 0, w, h, &memory, 0, 0, w, h, RGB(255, 0, 255));
    // Puts the original bitmap back, so no member bitmap is still selected when the memory DC goes
    // away.
    memory.SelectObject(first);
}
