// Painting: through the off-screen buffer, corner, header columns, header rows, normal cells,
// then the grid lines; and the redrawing and invalidating of single cells, rows and blocks.
#include "ThemeGrid.h"

#include "GridMemDC.h"
#include "ThemeDraw.h"

#include <algorithm>
#include <cstring>

namespace {

// Compares every byte, including those after the end of the face name. A difference there merely
// costs an extra font, as CellFont then makes its own.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b) { return std::memcmp(&a, &b, sizeof(LOGFONTW)) == 0; }

// Selects a cell's font for the scope: the grid font object when the cell shares the grid's
// LOGFONT, else one made for it.
class CellFont {
public:
    CellFont(CDC* dc, const LOGFONTW& wanted, const LOGFONTW& grid, CFont& gridFont) : m_dc(dc)
    {
        CFont* font = &gridFont;
        if (!gridFont.GetSafeHandle() || !SameFont(wanted, grid)) {
            m_own.CreateFontIndirect(&wanted);
            font = &m_own;
        }
        m_old = dc->SelectObject(font);
    }
    // The old font goes back before m_own is destroyed, since GDI must not lose a font that is
    // still selected.
    ~CellFont() { m_dc->SelectObject(m_old); }

private:
    CDC* m_dc;
    CFont m_own;
    CFont* m_old { nullptr };
};

// The raised frame of a header cell: light along the top and down the left, dark down the right
// and along the bottom.
void RaisedFrame(CDC* dc, const CRect& rect, COLORREF light, COLORREF dark)
{
    CPen lightPen(PS_SOLID, 1, light), darkPen(PS_SOLID, 1, dark);
    CPen* old = dc->SelectObject(&lightPen);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.left, rect.top);
    dc->LineTo(rect.left, rect.bottom);
    dc->SelectObject(&darkPen);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->LineTo(rect.left, rect.bottom);
    dc->SelectObject(old);
}

} // namespace

void CThemeGrid::OnPaint()
{
    CPaintDC paint(this);
    if (m_bDoubleBuffer) {
        MemDC buffer(&paint);
        PaintGrid(&buffer);
    } else {
        PaintGrid(&paint);
    }
}

// Claims the background as erased, because PaintGrid fills it; a separate erase would flicker.
BOOL CThemeGrid::OnEraseBkgnd(CDC*) { return TRUE; }

// The order matters: cells fill over the background and over the pixels of the grid lines, so the
// lines come last.
void CThemeGrid::PaintGrid(CDC* dc)
{
    CRect clip;
    if (dc->GetClipBox(&clip) == ERROR)
        return;
    EraseGridBackground(dc);

    CRect area;
    const CCellBlock visible = GetVisibleCellBlock(&area);
    const int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();

    // Walks rows (or columns) from `first` to `last`, starting at `start`, against the clip
    // span [low, high]: a row below the clip ends the walk, one above it is skipped.
    auto walk = [](const GridSizes& sizes, int first, int last, int start, int low, int high, auto each) {
        // The position advances over skipped items too, so later ones land correctly. Starting at
        // 20 with sizes of 20 and a clip of 45 to 70, the item at 20 is skipped, those at 40 and
        // 60 are painted, and the one at 80 ends the walk.
        int at = start;
        for (int i = first; i <= last; ++i) {
            const int size = sizes.Get(i);
            if (at > high)
                break;
            if (at + size - 1 >= low)
                each(i, at, size);
            at += size;
        }
    };
    auto paintFixed = [&](int rowFirst, int rowLast, int rowStart, int colFirst, int colLast, int colStart) {
        walk(m_RowHeights, rowFirst, rowLast, rowStart, clip.top, clip.bottom, [&](int row, int y, int h) {
            // The rectangles include their last pixel: a column 80 wide at x 100 spans 100 to 179.
            walk(m_ColWidths, colFirst, colLast, colStart, clip.left, clip.right,
                [&](int col, int x, int w) { PaintFixedCell(dc, row, col, CRect(x, y, x + w - 1, y + h - 1)); });
        });
    };
    // The corner, all of it; the header columns of the shown rows; the header rows over the
    // shown columns.
    for (int row = 0, y = 0; row < m_nFixedRows; y += GetRowHeight(row), ++row)
        for (int col = 0, x = 0; col < m_nFixedCols; x += GetColumnWidth(col), ++col)
            PaintFixedCell(dc, row, col, CRect(x, y, x + GetColumnWidth(col) - 1, y + GetRowHeight(row) - 1));
    paintFixed(visible.minRow, visible.maxRow, fixedHeight, 0, m_nFixedCols - 1, 0);
    paintFixed(0, m_nFixedRows - 1, 0, visible.minCol, visible.maxCol, fixedWidth);

    walk(m_RowHeights, visible.minRow, visible.maxRow, fixedHeight, clip.top, clip.bottom, [&](int row, int y, int h) {
        walk(m_ColWidths, visible.minCol, visible.maxCol, fixedWidth, clip.left, clip.right,
            [&](int col, int x, int w) { PaintNormalCell(dc, row, col, CRect(x, y, x + w - 1, y + h - 1)); });
    });

    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 0, m_crGridLine))
        return;
    CPen* old = dc->SelectObject(&pen);
    // m_nGridLines is 1 for horizontal lines, 2 for vertical and 3 for both. A line takes the last
    // pixel of its cell: with headers 40 wide and a first column of 80, it stands at x 119.
    if (m_nGridLines == 2 || m_nGridLines == 3) {
        int x = fixedWidth;
        for (int col = visible.minCol; col <= visible.maxCol && col >= 0; ++col) {
            x += GetColumnWidth(col);
            dc->MoveTo(x - 1, fixedHeight);
            dc->LineTo(x - 1, area.bottom);
        }
    }
    if (m_nGridLines == 1 || m_nGridLines == 3) {
        int y = fixedHeight;
        for (int row = visible.minRow; row <= visible.maxRow && row >= 0; ++row) {
            y += GetRowHeight(row);
            dc->MoveTo(fixedWidth, y - 1);
            dc->LineTo(area.right, y - 1);
        }
    }
    dc->SelectObject(old);
}

void CThemeGrid::EraseGridBackground(CDC* dc)
{
    CRect clip, area;
    if (dc->GetClipBox(&clip) == ERROR)
        return;
    GetVisibleCellBlock(&area);
    const int w = GetFixedColumnWidth(), h = GetFixedRowHeight();
    if (clip.left < w && clip.top < area.bottom)
        dc->FillSolidRect(CRect(clip.left, clip.top, w, area.bottom), m_crFixedBack);
    if (clip.top < h && clip.right > w && clip.left < area.right)
        dc->FillSolidRect(CRect(w - 1, clip.top, area.right, h), m_crFixedBack);
    CRect normal;
    if (normal.IntersectRect(clip, CRect(w, h, area.right, area.bottom)))
        dc->FillSolidRect(normal, m_crNormalBack);
    // The space right of the cells is filled over the clip's full height, so the strip below them
    // stops at area.right and the corner is not filled twice.
    if (area.right < clip.right)
        dc->FillSolidRect(CRect(area.right, clip.top, clip.right, clip.bottom), m_crBack);
    if (area.bottom < clip.bottom && clip.left < area.right)
        dc->FillSolidRect(CRect(clip.left, area.bottom, area.right, clip.bottom), m_crBack);
}

BOOL CThemeGrid::PaintFixedCell(CDC* dc, int row, int col, CRect rect)
{
    const CGridCell* cell = CellAt(row, col);
    if (!m_bAllowDraw || !cell)
        return FALSE;
    const CRect whole = rect;
    // A column in a group gives the upper half of its header to the group's caption. A cell from 0
    // to 39 keeps 20 to 39 for itself, and the caption below comes out as 0 to 19; whole keeps the
    // full height for that sum.
    int first = 0, last = 0;
    CString groupName;
    const bool grouped = FindColGroup(col, nullptr, &first, &last, &groupName);
    if (grouped)
        rect.top = rect.top + (rect.bottom - rect.top) / 2 + 1;

    if (!dc->IsPrinting())
        dc->FillSolidRect(rect, cell->backColor == GRID_CLR_DEFAULT ? m_crFixedBack : cell->backColor);
    dc->SetTextColor(cell->textColor == GRID_CLR_DEFAULT ? m_crFixedText : cell->textColor);

    const int saved = dc->SaveDC();
    // Headers in line with the focus cell are drawn sunken and semibold. The weight is changed in
    // a copy, so the cell's stored font is untouched.
    const bool focusHeader = IsValidCell(m_idCurrentCell) && (row == m_idCurrentCell.row || col == m_idCurrentCell.col);
    LOGFONTW logfont = *GetCellFont(row, col);
    if (focusHeader)
        logfont.lfWeight = FW_SEMIBOLD;
    CellFont font(dc, logfont, m_LogFont, m_Font);

    if (!focusHeader) {
        RaisedFrame(dc, rect, m_crFixedFrameLT, m_crFixedFrameRB);
    } else {
        // DrawEdge leaves out the right and bottom limits, hence one pixel more than the inclusive
        // rect.
        CRect edge(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        dc->DrawEdge(edge, BDR_SUNKENINNER, BF_RECT);
    }
    rect.DeflateRect(1, 1);

    dc->SetBkMode(TRANSPARENT);
    rect.DeflateRect(m_nMargin, 0);
    IMAGEINFO info {};
    // With an image list, image is an index into it. Without one, zero or more means a check box,
    // ticked when nonzero, and a negative value means nothing is drawn. Either way the text starts
    // right of the picture.
    if (m_pCheckImageList && cell->image >= 0 && m_pCheckImageList->GetImageInfo(cell->image, &info)) {
        m_pCheckImageList->Draw(dc, cell->image, rect.TopLeft(), ILD_NORMAL);
        rect.left += m_nMargin + (info.rcImage.right - info.rcImage.left) + 1;
    } else if (!m_pCheckImageList && cell->image >= 0) {
        DrawCheckBox(dc, rect, cell->image != 0);
        rect.left += m_nMargin + 11;
    }
    dc->DrawText(cell->text, rect, cell->format);

    if (grouped) {
        // The caption spans the group's shown header cells in the upper half.
        const int half = (whole.bottom - whole.top) / 2;
        CRect r1, r2;
        // Each grouped header cell redraws the whole caption, so repainting one of them cannot
        // leave it cut. With the group's first column scrolled out, it starts at the first shown
        // one: a group from 2 with column 4 leftmost starts at 4.
        if (GetCellRect(0, std::max(first, GetTopLeftNonFixedCell().col), &r1) && GetCellRect(0, last, &r2)) {
            CRect caption(r1.left, r1.top, r2.right, r1.bottom - half - 1);
            dc->FillSolidRect(caption, m_crFixedBack);
            RaisedFrame(dc, caption, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            caption.DeflateRect(1, 1);
            CellFont captionFont(dc, m_LogFont, m_LogFont, m_Font);
            dc->SetTextColor(m_crFixedText);
            dc->DrawText(groupName, caption, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
    }
    dc->RestoreDC(saved);
    return TRUE;
}

BOOL CThemeGrid::PaintNormalCell(CDC* dc, int row, int col, CRect rect)
{
    const CGridCell* cell = CellAt(row, col);
    if (!m_bAllowDraw || !cell)
        return FALSE;
    COLORREF back = m_crNormalBack;
    COLORREF text = cell->textColor == GRID_CLR_DEFAULT ? m_crNormalText : cell->textColor;
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    // FillSolidRect leaves out the right and bottom limits; without the extra pixel the old
    // contents would show at those edges.
    const CRect grown(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    const bool printing = dc->IsPrinting();
    // Focus wins over selection, and the colour callback is asked only for a cell drawn as
    // neither. Printing ignores both states, so such cells print like ordinary ones.
    if ((cell->state & GRID_CELL_FOCUSED) && !printing) {
        dc->FillSolidRect(grown, back);
        dc->SelectStockObject(BLACK_PEN);
        dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(rect);
        rect.DeflateRect(1, 1);
    } else if ((cell->state & GRID_CELL_SELECTED) && !printing) {
        dc->FillSolidRect(grown, GetSysColor(COLOR_HIGHLIGHT));
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        if (m_pfnBackCallback)
            m_pfnBackCallback(OwnerWnd(), row, col, &back);
        dc->FillSolidRect(grown, back);
    }
    // Just an outline, so it shows on top of whichever background was chosen above.
    if ((cell->state & GRID_CELL_DROPHILITED) && !printing) {
        dc->SelectStockObject(BLACK_PEN);
        dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(rect);
    }
    dc->SetTextColor(text);
    CellFont font(dc, *GetCellFont(row, col), m_LogFont, m_Font);
    rect.DeflateRect(m_nMargin, 0);
    IMAGEINFO info {};
    if (m_pCheckImageList && cell->image >= 0 && m_pCheckImageList->GetImageInfo(cell->image, &info)) {
        const int height = info.rcImage.bottom - info.rcImage.top;
        CPoint at = rect.TopLeft();
        // A 16 pixel image in a height of 20 moves down 2; one that is too tall stays at the top.
        if (height < rect.Height())
            at.y += (rect.Height() - height) / 2;
        m_pCheckImageList->Draw(dc, cell->image, at, ILD_NORMAL);
        rect.left += m_nMargin + (info.rcImage.right - info.rcImage.left) + 1;
    } else if (!m_pCheckImageList && cell->image >= 0) {
        DrawCheckBox(dc, rect, cell->image != 0);
        rect.left += m_nMargin + 11;
    }
    dc->DrawText(cell->text, rect, cell->format);
    dc->RestoreDC(saved);
    return TRUE;
}

void CThemeGrid::DrawCheckBox(CDC* dc, CRect rect, BOOL checked)
{
    // An 11 pixel box, one pixel in from the left and centred vertically: in a height of 20 it
    // starts 4 below the top. The painters move their text by the same 11.
    const CRect box(rect.left + 1, rect.top + (rect.Height() - 11) / 2, rect.left + 12, rect.top + (rect.Height() - 11) / 2 + 11);
    dc->FillSolidRect(box, RGB(255, 255, 255));
    gf_DrawRectOutline(box.left, box.top, box.right - 1, box.bottom - 1, 0, 0, 0x00C0C0C0, 0x00C0C0C0, dc);
    if (checked) {
        gf_DrawLine(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3, 0, 2, dc);
        gf_DrawLine(box.left + 3, box.bottom - 3, box.right - 3, box.top + 3, 0, 2, dc);
    }
}

// Draws at once, outside OnPaint, and returns FALSE if drawing is off or the cell is not shown. A
// caller with many cells passes its own device context; otherwise one is fetched and released
// here, and if that fails the cell is invalidated to be painted later.
BOOL CThemeGrid::RedrawCell(int row, int col, CDC* dc)
{
    CRect rect;
    if (!m_bAllowDraw || !IsCellVisible(row, col) || !GetCellRect(row, col, &rect))
        return FALSE;
    CDC* own = nullptr;
    if (!dc) {
        own = GetDC();
        if (!own) {
            CRect grown(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
            InvalidateRect(&grown, TRUE);
            return TRUE;
        }
        dc = own;
    }
    BOOL done = FALSE;
    if (IsCellFixed(row, col)) {
        done = PaintFixedCell(dc, row, col, rect);
    } else {
        done = PaintNormalCell(dc, row, col, rect);
        // PaintNormalCell has just filled over the lines on the cell's right and bottom pixels, so
        // they are drawn again. LineTo omits its end point, hence the extra pixel.
        CPen pen(PS_SOLID, 0, m_crGridLine);
        CPen* old = dc->SelectObject(&pen);
        if (m_nGridLines == 1 || m_nGridLines == 3) {
            dc->MoveTo(rect.left, rect.bottom);
            dc->LineTo(rect.right + 1, rect.bottom);
        }
        if (m_nGridLines == 2 || m_nGridLines == 3) {
            dc->MoveTo(rect.right, rect.top);
            dc->LineTo(rect.right, rect.bottom + 1);
        }
        dc->SelectObject(old);
    }
    if (own)
        ReleaseDC(own);
    return done;
}

BOOL CThemeGrid::RedrawRow(int row)
{
    CDC* dc = GetSafeHwnd() ? GetDC() : nullptr;
    BOOL all = TRUE;
    for (int col = 0; col < m_nCols; ++col)
        all = RedrawCell(row, col, dc) && all;
    if (dc)
        ReleaseDC(dc);
    return all;
}

BOOL CThemeGrid::RedrawColumn(int col)
{
    CDC* dc = GetSafeHwnd() ? GetDC() : nullptr;
    BOOL all = TRUE;
    for (int row = 0; row < m_nRows; ++row)
        all = RedrawCell(row, col, dc) && all;
    if (dc)
        ReleaseDC(dc);
    return all;
}

BOOL CThemeGrid::InvalidateCell(const CCellID& cell)
{
    CRect rect;
    if (!GetSafeHwnd() || !m_bAllowDraw || !IsCellVisible(cell) || !GetCellRect(cell, &rect))
        return FALSE;
    // InvalidateRect leaves out the right and bottom limits, while the cell's rectangle includes
    // them.
    rect.right += 1;
    rect.bottom += 1;
    InvalidateRect(&rect, TRUE);
    return TRUE;
}

BOOL CThemeGrid::InvalidateBlock(const CCellBlock& block)
{
    if (!GetSafeHwnd() || !m_bAllowDraw)
        return FALSE;
    // Cut down to the shown cells; a block scrolled wholly out of view gives FALSE.
    const CCellBlock shown = block.Intersect(GetVisibleCellBlock());
    CRect rect;
    if (!IsValidBlock(shown) || !GetBlockRect(shown, &rect))
        return FALSE;
    rect.right += 1;
    rect.bottom += 1;
    InvalidateRect(&rect, TRUE);
    return TRUE;
}

void CThemeGrid::SetRedraw(BOOL allow, BOOL resetScrollBars)
{
    // Changes made while drawing was off were not painted, so switching it back on repaints
    // everything. Switching on twice does not.
    if (allow && !m_bAllowDraw && GetSafeHwnd())
        Invalidate();
    m_bAllowDraw = allow;
    if (resetScrollBars)
        UpdateScrollBars();
}

void CThemeGrid::OnSysColorChange()
{
    Default();
    if (m_bSysColorsKnown) {
        // A grid colour that still equals the old system colour takes the new one, while a
        // different, custom colour stays. This must run before the remembered values are replaced
        // below. The first call has nothing to compare with and just records them.
        auto follow = [](COLORREF& color, COLORREF remembered, int index) {
            if (color == remembered)
                color = GetSysColor(index);
        };
        follow(m_crNormalText, m_crSysWindowText, COLOR_WINDOWTEXT);
        follow(m_crNormalBack, m_crSysWindow, COLOR_WINDOW);
        follow(m_crBack, m_crSysBtnShadow, COLOR_BTNSHADOW);
        follow(m_crFixedText, m_crSysWindowText, COLOR_WINDOWTEXT);
        follow(m_crFixedBack, m_crSysBtnFace, COLOR_BTNFACE);
    }
    m_crSysWindowText = GetSysColor(COLOR_WINDOWTEXT);
    m_crSysWindow = GetSysColor(COLOR_WINDOW);
    m_crSysBtnFace = GetSysColor(COLOR_BTNFACE);
    m_crSysBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    m_bSysColorsKnown = true;
}

void CThemeGrid::OnSettingChange(UINT, LPCTSTR)
{
    OnSysColorChange();
    // The wheel setting is cached for OnMouseWheel, so it has to be read again here.
    m_nRowsPerWheelNotch = GetWheelScrollLines();
}
