/*
 * Paints a list header off screen and shows it in one copy, which avoids flicker. OnLayout fixes
 * the height and moves the list's rows down to match; OnPaint draws the background, then each
 * item's edges, body and caption into a CMyMemDC. The strips are loaded on the first paint and
 * kept as members, so they outlive the DC they are selected into.
 */
#include "SkinHeaderCtrl.h"

#include "ResourceIds.h"

CMyMemDC::CMyMemDC(CDC* pTargetDC, const CRect& rcArea) : m_pTargetDC(pTargetDC), m_rcArea(rcArea)
{
    CreateCompatibleDC(pTargetDC);
    m_pBitmap = std::make_unique<CBitmap>();
    // Made from the target, because a fresh memory DC holds a 1 x 1 monochrome bitmap and would
    // give a monochrome one.
    m_pBitmap->CreateCompatibleBitmap(pTargetDC, rcArea.Width(), rcArea.Height());
    m_pOldBitmap = SelectObject(m_pBitmap.get());
}

CMyMemDC::~CMyMemDC()
{
    // The copy must come before the old bitmap is put back, while the drawing is still selected.
    // The target DC has to be alive here.
    m_pTargetDC->BitBlt(m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height(), this, 0, 0, SRCCOPY);
    SelectObject(m_pOldBitmap);
    DeleteDC();
}

IMPLEMENT_DYNAMIC(CSkinHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CSkinHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(HDM_LAYOUT, &CSkinHeaderCtrl::OnLayout)
END_MESSAGE_MAP()

LRESULT CSkinHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (!layout || !layout->prc || !layout->pwpos)
        return result;
    m_nHeight = kHeight;
    layout->pwpos->cy = kHeight;
    layout->prc->top = kHeight;
    return result;
}

void CSkinHeaderCtrl::LoadStrips()
{
    if (m_bStripsLoaded)
        return;
    // Set before loading, so the strips are loaded once; LoadBitmap into a CBitmap that already
    // holds a bitmap trips an MFC assertion.
    m_bStripsLoaded = true;
    m_bmpRight.LoadBitmap(IDB_HEADER_RIGHT);
    m_bmpMiddle.LoadBitmap(IDB_HEADER_MIDDLE);
    m_bmpLeft.LoadBitmap(IDB_HEADER_LEFT);
}

void CSkinHeaderCtrl::OnPaint()
{
    CPaintDC paintDC(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Declared after paintDC so that it is destroyed first and can still copy to it.
    CMyMemDC dc(&paintDC, rcClient);
    CDC work;
    work.CreateCompatibleDC(&paintDC);
    LoadStrips();

    dc.FillSolidRect(&rcClient, kFillColor);
    CBitmap* pOld = work.SelectObject(&m_bmpMiddle);
    dc.StretchBlt(rcClient.left + 2, 0, rcClient.Width(), kHeight, &work, 0, 0, 1, kHeight, SRCCOPY);

    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        CRect r;
        GetItemRect(i, &r);
        HDITEMW item {};
        wchar_t text[256] = {};
        item.mask = HDI_TEXT | HDI_ORDER;
        item.pszText = text;
        item.cchTextMax = 255;
        GetItem(i, &item);

        // iOrder is the item's place on screen, which differs from the index i once columns are
        // reordered.
        if (item.iOrder == 0) {
            work.SelectObject(&m_bmpLeft);
            dc.BitBlt(r.left, r.top, 2, kHeight, &work, 0, 0, SRCCOPY);
        } else {
            // The separator between two items, in the header's own fill colour.
            dc.FillSolidRect(r.left - 1, r.top, 2, kHeight, kFillColor);
            work.SelectObject(&m_bmpMiddle);
            dc.BitBlt(r.left + 1, r.top, 1, kHeight, &work, 0, 0, SRCCOPY);
        }
        work.SelectObject(&m_bmpMiddle);
        dc.StretchBlt(r.left + 2, 0, r.Width() - 4, kHeight, &work, 0, 0, 1, kHeight, SRCCOPY);
        work.SelectObject(&m_bmpRight);
        dc.BitBlt(r.right - 2, 0, 2, kHeight, &work, 0, 0, SRCCOPY);

        DRAWITEMSTRUCT draw {};
        draw.CtlType = ODT_HEADER;
        draw.itemID = static_cast<UINT>(i);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hwndItem = m_hWnd;
        draw.hDC = paintDC.GetSafeHdc();
        draw.rcItem = r;
        DrawItem(&draw);

        CFont font;
        font.CreateFont(15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
            DEFAULT_QUALITY, DEFAULT_PITCH, L"나눔 고딕");
        CFont* pOldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(m_clrText);
        CRect rcText = r;
        rcText.DeflateRect(2, 2);
        dc.DrawText(text, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The font is local to this pass and must leave the DC before it is destroyed.
        dc.SelectObject(pOldFont);
    }
    work.SelectObject(pOld);
}
