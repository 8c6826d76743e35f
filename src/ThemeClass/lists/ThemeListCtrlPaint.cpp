// One row of the list control: its fill, every cell framed with its text, button cells raised
// or pressed, and the check box in front.
#include "ThemeListCtrl.h"

#include "ThemeDraw.h"

namespace {

UINT AlignmentOf(int column, int format)
{
    if (column == 0)
        return DT_CENTER;
    // The justification bits.
    switch (format & 0x3) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

constexpr COLORREF kLight = 0xC0C0C0;
constexpr COLORREF kDark = 0x808080;

} // namespace

void CThemeListCtrl::PaintButtonCell(CDC* dc, const CRect& cell, bool pressed)
{
    const COLORREF leftTop = pressed ? kDark : kLight;
    const COLORREF rightBottom = pressed ? kLight : kDark;
    for (int ring = 0; ring < 3; ++ring)
        gf_DrawRectOutline(cell.left + ring, cell.top + ring, cell.right - ring, cell.bottom - ring, leftTop, leftTop, rightBottom,
            rightBottom, dc);
}

void CThemeListCtrl::PaintRowCheck(CDC* dc, int row, const CRect& bounds)
{
    const int left = bounds.left;
    const int top = bounds.top;
    dc->Rectangle(left + 5, top + 2, left + 17, top + 13);
    const bool checked = IsRowChecked(row) != FALSE;
    if (m_bCheckLoaded) {
        BITMAP info {};
        m_bmpCheck.GetBitmap(&info);
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(&m_bmpCheck);
        const int half = info.bmWidth / 2;
        dc->BitBlt(left + 6, top + 3, half, info.bmHeight, &memory, checked ? half : 0, 0, SRCCOPY);
        memory.SelectObject(old);
        return;
    }
    dc->FillSolidRect(left + 6, top + 3, 11, 11, RGB(255, 255, 255));
    gf_DrawRectOutline(left + 6, top + 3, left + 16, top + 13, 0x000000, 0x000000, kLight, kLight, dc);
    if (checked) {
        gf_DrawLine(left + 9, top + 6, left + 14, top + 11, 0x000000, 2, dc);
        gf_DrawLine(left + 9, top + 11, left + 14, top + 6, 0x000000, 2, dc);
    }
}

void CThemeListCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const int row = static_cast<int>(drawItem->itemID);
    LVITEM item {};
    item.mask = LVIF_IMAGE | LVIF_STATE;
    item.iItem = row;
    item.stateMask = 0xFFFF;
    GetItem(&item);
    const CRect bounds = drawItem->rcItem;
    const int saved = dc->SaveDC();

    const ST_ROW_COLOR* rowColor = FindRowColor(row);
    const bool selected = (item.state & LVIS_SELECTED) != 0;
    COLORREF text;
    if (selected) {
        dc->FillSolidRect(&bounds, rowColor ? rowColor->crColor : m_crSelectBack);
        text = m_crSelectFont;
        dc->SetBkColor(m_crSelectBack);
    } else {
        const bool even = row % 2 == 0;
        dc->FillSolidRect(&bounds, rowColor ? rowColor->crColor : even ? m_crNormal1Back : m_crNormal2Back);
        text = even ? m_crNormal1Font : m_crNormal2Font;
    }

    CBrush frame(m_crFrame);
    CFont* oldFont = dc->SelectObject(&m_CellFont);
    dc->SetBkMode(TRANSPARENT);
    int x = bounds.left;
    LVCOLUMN column {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    for (int col = 0; GetColumn(col, &column); ++col) {
        const int width = column.cx;
        CRect framed(x, bounds.top - 1, x + width + 1, bounds.bottom);
        dc->FrameRect(&framed, &frame);
        CRect cell(x, bounds.top, x + width, bounds.bottom);
        COLORREF cellText = text;
        if (const ST_CELL_COLOR* color = FindCellColor(row, col)) {
            cellText = color->crText;
            if (color->crBack != 0)
                dc->FillSolidRect(&cell, color->crBack);
        }
        dc->SetTextColor(cellText);
        CString label = GetItemText(row, col);
        dc->DrawText(label, &cell, AlignmentOf(col, column.fmt) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (GetColumnType(col) == kColumnButton)
            PaintButtonCell(dc, CRect(x, bounds.top, x + width - 1, bounds.bottom - 2), m_ptPressedButton == CPoint(col, row));
        x += width;
    }
    dc->SelectObject(oldFont);
    if (m_bCheckBoxOn)
        PaintRowCheck(dc, row, bounds);
    dc->RestoreDC(saved);
}
