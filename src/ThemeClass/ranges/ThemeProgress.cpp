/*
 * Paints a horizontal bar directly from the values in m_Property. The setters write that struct,
 * and WM_PAINT reads it back through GetShare, which turns range and position into a fraction.
 * GetBarRight makes a pixel edge of the fraction and GetColorSet picks a colour set from it. The
 * bar is painted first, then the outline, then the text, so later layers lie on top. SetPos and
 * SetColorChangePercent request a repaint themselves; a value stored by another setter shows at
 * the next paint.
 */
#include "ThemeProgress.h"

#include "ThemeCaption.h"
#include "ThemeDraw.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CThemeProgress, CWnd)

BEGIN_MESSAGE_MAP(CThemeProgress, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CThemeProgress::CThemeProgress() { ResetSkin(); }

CThemeProgress::~CThemeProgress() = default;

BOOL CThemeProgress::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Restores the look only: range, position, colour change percent, unit text and name keep their
// values. No repaint is requested.
void CThemeProgress::ResetSkin()
{
    ST_SKIN_PROPERTY& p = m_Property;
    const COLORREF set1[3] = { RGB(85, 189, 66), RGB(42, 173, 19), RGB(100, 219, 19) };
    const COLORREF set2[3] = { RGB(222, 183, 54), RGB(213, 165, 3), RGB(255, 198, 0) };
    std::copy(std::begin(set1), std::end(set1), p.crBar[0]);
    std::copy(std::begin(set2), std::end(set2), p.crBar[1]);
    p.nGradient = 0;
    p.nOutlineThick = 1;
    p.crOutlineLT = 0x000000;
    p.crOutlineRB = 0x000000;
    p.crBack = 0x7F7F7F;
    p.nDrawText = 0;
    p.nFontSize = 12;
    p.nFontBold = 0;
    p.crFont = 0xFFFFFF;
    p.crShadow = kSkinKeyColor;
    p.rcSkinPos.SetRect(-1, -1, -1, -1);
}

void CThemeProgress::SetBarColor(COLORREF color)
{
    SetBar1Color(color);
    SetBar2Color(color);
}

// Up, down and outline all get the one colour, so the flat bar shows neither a split nor a frame
// of its own.
void CThemeProgress::SetBar1Color(COLORREF color) { std::fill(std::begin(m_Property.crBar[0]), std::end(m_Property.crBar[0]), color); }

void CThemeProgress::SetBar2Color(COLORREF color) { std::fill(std::begin(m_Property.crBar[1]), std::end(m_Property.crBar[1]), color); }

void CThemeProgress::SetToolTipText(CString text)
{
    // While the tip has no window, the text goes in together with the owner; after that only the
    // text is replaced.
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
    else
        m_ToolTip.ReplaceTipText(text);
}

void CThemeProgress::SetColorChangePercent(double percent)
{
    m_Property.dColorChangePercent = percent;
    // Invalidate needs a window, and the setter may be called before Create. FALSE skips erasing,
    // since the bar and the back colour together cover the inner area.
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeProgress::SetRange(int minimum, int maximum)
{
    m_Property.nRangeMin = minimum;
    m_Property.nRangeMax = maximum;
}

// Either pointer may be null when the caller wants only one end.
void CThemeProgress::GetRange(int* minimum, int* maximum) const
{
    if (minimum)
        *minimum = m_Property.nRangeMin;
    if (maximum)
        *maximum = m_Property.nRangeMax;
}

// The position is stored unclamped, and GetPos and the printed text return it raw. With a range of
// 0 to 100, position 130 draws a full bar but prints 130.
void CThemeProgress::SetPos(int position)
{
    m_Property.nPos = position;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeProgress::SetBarColorSets(COLORREF set1, COLORREF set2, double percent)
{
    SetBar1Color(set1);
    SetBar2Color(set2);
    m_Property.dColorChangePercent = percent;
}

void CThemeProgress::SetAllBarColors(COLORREF up1, COLORREF down1, COLORREF outline1, COLORREF up2, COLORREF down2, COLORREF outline2,
    double percent)
{
    // Rows are the sets and columns are up, down and outline, the same order as crBar, so each row
    // can be copied whole.
    const COLORREF colors[2][3] = { { up1, down1, outline1 }, { up2, down2, outline2 } };
    for (int set = 0; set < 2; ++set)
        std::copy(std::begin(colors[set]), std::end(colors[set]), m_Property.crBar[set]);
    m_Property.dColorChangePercent = percent;
}

// A non-zero gradient selects the gradient painter, which blends from the down colour of set 1 to
// the down colour of set 2.
void CThemeProgress::SetGradientColors(int gradient, COLORREF set1, COLORREF set2)
{
    m_Property.nGradient = gradient;
    SetBar1Color(set1);
    SetBar2Color(set2);
}

void CThemeProgress::SetOutlineAndBackColor(COLORREF leftTop, COLORREF rightBottom, int thickness, COLORREF back)
{
    m_Property.crOutlineLT = leftTop;
    m_Property.crOutlineRB = rightBottom;
    m_Property.nOutlineThick = thickness;
    m_Property.crBack = back;
}

double CThemeProgress::GetShare() const
{
    const ST_SKIN_PROPERTY& p = m_Property;
    if (p.nRangeMax <= p.nRangeMin)
        return 0.0; // an empty or reversed range draws an empty bar
    // Widened before the subtraction, because the distance between two distant int limits may not
    // fit an int. The check above keeps the divisor above zero and the limits in the order
    // std::clamp requires.
    const double span = static_cast<double>(p.nRangeMax) - p.nRangeMin;
    const double position = std::clamp(static_cast<double>(p.nPos), static_cast<double>(p.nRangeMin), static_cast<double>(p.nRangeMax));
    return (position - p.nRangeMin) / span;
}

// A negative thickness counts as 0. A thickness over half the client turns the rectangle inside
// out: 6 in a height of 10 gives top 6 and bottom 4. Callers therefore test for an empty rectangle
// or clamp the width.
CRect CThemeProgress::GetInnerRect() const
{
    CRect inner;
    GetClientRect(&inner);
    const int thickness = std::max(m_Property.nOutlineThick, 0);
    inner.DeflateRect(thickness, thickness);
    return inner;
}

// The result is an exclusive edge, rounded down. A client 200 wide with outline 1 leaves 198 inner
// pixels; a share of 0.7 gives 138.6, cut to 138, so the bar ends at 139.
int CThemeProgress::GetBarRight() const
{
    const CRect inner = GetInnerRect();
    return inner.left + static_cast<int>(std::max(inner.Width(), 0) * GetShare());
}

// The threshold itself still belongs to set 1. With the default of 90 and a range of 0 to 100,
// position 70 takes set 1 and 95 takes set 2.
int CThemeProgress::GetColorSet() const { return GetShare() * 100.0 <= m_Property.dColorChangePercent ? 0 : 1; }

CString CThemeProgress::GetValueText() const
{
    CString text;
    text.Format(L"%d", m_Property.nPos);
    if (!m_Property.strTextUnit.IsEmpty())
        text += m_Property.strTextUnit;
    return text;
}

LRESULT CThemeProgress::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CThemeProgress::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

void CThemeProgress::Paint(CDC* dc)
{
    if (m_Property.nGradient)
        DrawGradientBar(dc);
    else
        DrawFlatBar(dc);
    DrawOutline(dc);
    if (m_Property.nDrawText)
        DrawValueText(dc);
}

void CThemeProgress::DrawFlatBar(CDC* dc)
{
    const CRect inner = GetInnerRect();
    if (inner.IsRectEmpty())
        return;
    const int right = GetBarRight();
    const COLORREF* set = m_Property.crBar[GetColorSet()];
    // With an odd height the lower half gets the extra row: 19 rows split into 9 and 10.
    const int middle = inner.top + inner.Height() / 2;
    dc->FillSolidRect(inner.left, inner.top, right - inner.left, middle - inner.top, set[0]);
    dc->FillSolidRect(inner.left, middle, right - inner.left, inner.bottom - middle, set[1]);
    // The outline takes the last pixel inside the bar, not the exclusive edge, hence the -1 on
    // both ends.
    gf_DrawRectOutline(inner.left, inner.top, right - 1, inner.bottom - 1, set[2], set[2], set[2], set[2], dc);
    if (right < inner.right)
        dc->FillSolidRect(right, inner.top, inner.right - right, inner.Height(), m_Property.crBack);
}

void CThemeProgress::DrawGradientBar(CDC* dc)
{
    const CRect inner = GetInnerRect();
    if (inner.IsRectEmpty())
        return;
    // The blend spans the whole inner width and the unfilled part is painted over afterwards. Each
    // pixel thus keeps its colour as the position moves, and the bar uncovers more or less of a
    // fixed gradient.
    GradientFill(inner.left, inner.top, inner.right, inner.bottom, m_Property.crBar[0][1], m_Property.crBar[1][1], 0, dc);
    const int right = GetBarRight();
    if (right < inner.right)
        dc->FillSolidRect(right, inner.top, inner.right - right, inner.Height(), m_Property.crBack);
}

void CThemeProgress::GradientFill(int left, int top, int right, int bottom, COLORREF from, COLORREF to, int vertical, CDC* dc)
{
    auto vertex = [](int x, int y, COLORREF color) {
        TRIVERTEX v {};
        v.x = x;
        v.y = y;
        // TRIVERTEX channels are 16 bits wide, so the 8-bit value goes into the high byte: 42
        // (0x2A) becomes 0x2A00.
        v.Red = static_cast<COLOR16>(GetRValue(color) << 8);
        v.Green = static_cast<COLOR16>(GetGValue(color) << 8);
        v.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
        v.Alpha = 0;
        return v;
    };
    TRIVERTEX vertices[2] = { vertex(left, top, from), vertex(right, bottom, to) };
    // The mesh names its corners by index: vertex 0 is the upper left, vertex 1 the lower right.
    GRADIENT_RECT mesh { 0, 1 };
    dc->GradientFill(vertices, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void CThemeProgress::DrawOutline(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // One-pixel frames nest inwards from the client edge; thickness 2 on a width of 100 draws
    // columns 0 and 99, then 1 and 98. Zero or less draws none, matching GetInnerRect.
    for (int i = 0; i < m_Property.nOutlineThick; ++i)
        gf_DrawRectOutline(client.left + i, client.top + i, client.right - 1 - i, client.bottom - 1 - i, m_Property.crOutlineLT,
            m_Property.crOutlineLT, m_Property.crOutlineRB, m_Property.crOutlineRB, dc);
}

void CThemeProgress::DrawValueText(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    ThemeCaptionStyle style;
    style.fontSize = m_Property.nFontSize;
    style.bold = m_Property.nFontBold;
    style.color = m_Property.crFont;
    style.shadow = m_Property.crShadow;
    style.format = DT_CENTER | DT_VCENTER;
    ThemeDrawCaption(dc, GetValueText(), client, style);
}

void CThemeProgress::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Below 8 pixels in either direction neither the repaint nor the tip update is done.
    if (cx >= 8 && cy >= 8) {
        Invalidate(TRUE);
        m_ToolTip.OnOwnerSize(cx, cy);
    }
}

void CThemeProgress::OnDestroy()
{
    CWnd::OnDestroy();
    m_ToolTip.OnOwnerDestroy();
}
