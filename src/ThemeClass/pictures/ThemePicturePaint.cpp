// The picture control's painting: the off-screen picture by fill type, then the caption.
#include "SkinPosition.h"
#include "ThemeCaption.h"
#include "ThemeDraw.h"
#include "ThemePicture.h"

#include <algorithm>

void CThemePicture::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

void CThemePicture::Paint(CDC* dc)
{
    // The caption goes over the background, and the picture lock is already released when it is
    // drawn.
    CRect client;
    GetClientRect(&client);
    DrawBackground(dc, client);
    DrawCaption(dc);
}

void CThemePicture::DrawBackground(CDC* dc, const CRect& r)
{
    // The animation thread draws into m_dcPicture under this lock; holding it through the blits
    // keeps a half-drawn frame off the screen.
    std::lock_guard guard(m_Lock);
    if (!m_dcPicture.GetSafeHdc())
        return;
    CDC* source = &m_dcPicture;
    const int w = m_szPicture.cx;
    const int h = m_szPicture.cy;
    switch (m_Property.nBackImageFillType) {
    case 0: {
        // Nine cells: corners at their size, edges stretched one way, the centre both ways.
        const int cw = w - 2 > 100 ? 50 : w / 3;
        // A height of 300 splits into 50, 200, 50; one of 90, not above 102, into thirds of 30.
        const int ch = h - 2 > 100 ? 50 : h / 3;
        const int xs[4] = { 0, cw, w - cw, w };
        const int ys[4] = { 0, ch, h - ch, h };
        const int xd[4] = { r.left, r.left + cw, r.right - cw, r.right };
        const int yd[4] = { r.top, r.top + ch, r.bottom - ch, r.bottom };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const int dw = xd[column + 1] - xd[column], dh = yd[row + 1] - yd[row];
                const int sw = xs[column + 1] - xs[column], sh = ys[row + 1] - ys[row];
                // A control narrower than its two corners gives a negative middle: width 80 with
                // corners of 50 makes 30 - 50 = -20. StretchBlt would mirror such a cell, so it is
                // skipped.
                if (dw > 0 && dh > 0 && sw > 0 && sh > 0)
                    dc->StretchBlt(xd[column], yd[row], dw, dh, source, xs[column], ys[row], sw, sh, SRCCOPY);
            }
        }
        break;
    }
    case 1: dc->StretchBlt(0, 0, r.Width(), r.Height(), source, 0, 0, w, h, SRCCOPY); break;
    case 2:
        // An empty picture would never advance y or x, hence the size test. Tiles at the right and
        // bottom edges are cut to fit.
        for (int y = 0; w > 0 && h > 0 && y < r.bottom; y += h)
            for (int x = 0; x < r.right; x += w)
                dc->BitBlt(x, y, std::min(w, r.right - x), std::min(h, r.bottom - y), source, 0, 0, SRCCOPY);
        break;
    case 3: {
        const UINT align = m_Property.nBackImageAlignFormat;
        // Right wins over centre, and with neither flag the picture starts at 0. A 100 wide
        // picture in a 200 wide control is centred at 100 - 50 = 50.
        const int left = (align & DT_RIGHT) ? r.right - w : (align & DT_CENTER) ? r.CenterPoint().x - w / 2 : 0;
        const int top = (align & DT_BOTTOM) ? r.bottom - h : (align & DT_VCENTER) ? r.CenterPoint().y - h / 2 : 0;
        dc->BitBlt(left, top, w, h, source, 0, 0, SRCCOPY);
        break;
    }
    default: break;
    }
}

void CThemePicture::DrawCaption(CDC* dc)
{
    const ST_SKIN_PROPERTY& p = m_Property;
    CRect rect = gf_GetOffsetRect(p.rcCaptionArea.left, p.rcCaptionArea.top, p.rcCaptionArea.right, p.rcCaptionArea.bottom, this);
    // A caption area without a positive right and bottom edge means the whole client area.
    if (rect.right <= 0 || rect.bottom <= 0)
        GetClientRect(&rect);
    ThemeCaptionStyle style;
    style.fontSize = p.nFontSize;
    style.bold = p.nFontBold;
    style.color = p.crFont;
    style.shadow = p.crShadow;
    style.format = p.nAlignFormat;
    ThemeDrawCaption(dc, p.strCaption, rect, style);
}
