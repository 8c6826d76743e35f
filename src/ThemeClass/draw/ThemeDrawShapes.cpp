// Outlines, lines, bevels, rounded rectangles and ellipses in skin colours.
#include "ThemeDraw.h"

#include <algorithm>

namespace {

// A pen or brush made for one call, selected while it lives.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object), m_old(object ? SelectObject(dc, object) : nullptr) { }
    ~Selected()
    {
        if (!m_object)
            return;
        SelectObject(m_dc, m_old);
        DeleteObject(m_object);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_object;
    HGDIOBJ m_old;
};

HDC Hdc(CDC* dc) { return dc ? dc->GetSafeHdc() : nullptr; }

void LineWithPen(HDC dc, int x, int y, COLORREF color)
{
    Selected pen(dc, CreatePen(PS_SOLID, 1, color));
    LineTo(dc, x, y);
}

} // namespace

void gf_DrawRectOutline(int left, int top, int right, int bottom, COLORREF leftColor, COLORREF topColor, COLORREF rightColor,
    COLORREF bottomColor, CDC* dc)
{
    HDC hdc = Hdc(dc);
    if (!hdc || right < left || bottom < top)
        return;
    // Each line starts where the last one ended, so every pixel of the closed border is drawn.
    MoveToEx(hdc, left, bottom, nullptr);
    LineWithPen(hdc, left, top, leftColor);
    LineWithPen(hdc, right, top, topColor);
    LineWithPen(hdc, right, bottom, rightColor);
    LineWithPen(hdc, left, bottom, bottomColor);
}

void gf_DrawLine(int x1, int y1, int x2, int y2, COLORREF color, int width, CDC* dc)
{
    HDC hdc = Hdc(dc);
    if (!hdc)
        return;
    Selected pen(hdc, CreatePen(PS_SOLID, width, color));
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
}

void gf_DrawFilledRect(CDC* dc, COLORREF fill, COLORREF leftTopColor, COLORREF rightBottomColor, int thickness, CRect rect)
{
    HDC hdc = Hdc(dc);
    if (!hdc || rect.IsRectEmpty())
        return;
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
    // The rings run on the rectangle's last row and column, inward; a ring that would cross
    // itself ends the bevel.
    --rect.right;
    --rect.bottom;
    for (int ring = 0; ring < thickness && rect.left <= rect.right && rect.top <= rect.bottom; ++ring) {
        MoveToEx(hdc, rect.left, rect.bottom, nullptr);
        LineWithPen(hdc, rect.left, rect.top, leftTopColor);
        LineWithPen(hdc, rect.right, rect.top, leftTopColor);
        LineWithPen(hdc, rect.right, rect.bottom, rightBottomColor);
        LineWithPen(hdc, rect.left, rect.bottom, rightBottomColor);
        rect.DeflateRect(1, 1, 1, 1);
    }
}

void gf_DrawRoundRect(CDC* dc, COLORREF fill, COLORREF penColor, int penWidth, int round, CRect rect)
{
    HDC hdc = Hdc(dc);
    if (!hdc || rect.IsRectEmpty())
        return;
    // A wide pen is centred on the outline: move the outline in so that it stays inside.
    const int half = std::max(penWidth / 2, 0);
    const int inner = std::max(penWidth % 2 == 0 ? half - 1 : half, 0);
    rect.left += half;
    rect.top += half;
    rect.right -= inner;
    rect.bottom -= inner;
    Selected brush(hdc, CreateSolidBrush(fill));
    Selected pen(hdc, CreatePen(PS_SOLID, penWidth, penColor));
    RoundRect(hdc, rect.left, rect.top, rect.right, rect.bottom, round, round);
}

void ThemeDrawBackColor(CDC* dc, COLORREF fill, COLORREF outlineLT, COLORREF outlineRB, int thickness, int round, const CRect& rect)
{
    if (round > 0)
        gf_DrawRoundRect(dc, fill, outlineLT, thickness, round, rect);
    else
        gf_DrawFilledRect(dc, fill, outlineLT, outlineRB, thickness, rect);
}

void gf_DrawEllipse(int left, int top, int right, int bottom, COLORREF penColor, int penWidth, COLORREF fill, CDC* dc)
{
    HDC hdc = Hdc(dc);
    if (!hdc || right <= left || bottom <= top)
        return;
    Selected brush(hdc, CreateSolidBrush(fill));
    Selected pen(hdc, CreatePen(PS_SOLID, penWidth, penColor));
    Ellipse(hdc, left, top, right, bottom);
}
