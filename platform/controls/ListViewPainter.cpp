/*
 * Paints a report list: background first, then rows from top to bottom and their cells from left
 * to right. PaintReportList opens the paint and picks the target, the window itself or an
 * off-screen bitmap of the client's size; PaintRows draws with the same client coordinates on
 * both. Along the way the parent gets custom-draw notifications. Its answer at one stage decides
 * whether the finer stages are sent, and what it writes into the shared record is read back for
 * the drawing.
 */
#include "controls/ListViewPainter.h"

#include "controls/ListViewDefs.h"
#include "gdi/Gdi.h"

#include <algorithm>

namespace morvel {

namespace {

// Room between a column's edge and its text.
constexpr int kTextMargin = 6;

// One record serves the whole paint. The painter fills it through record() before each Send and
// reads the parent's changes from it afterwards.
class CustomDraw {
public:
    CustomDraw(HWND list, HDC dc) : m_parent(GetParent(list))
    {
        m_record.nmcd.hdr = { list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), NM_CUSTOMDRAW };
        m_record.nmcd.hdc = dc;
    }

    NMLVCUSTOMDRAW& record() { return m_record; }

    LRESULT Send(DWORD stage)
    {
        m_record.nmcd.dwDrawStage = stage;
        // Without a parent the default answer asks for no further notifications, so everything is
        // drawn the standard way.
        return m_parent ? SendMessageW(m_parent, WM_NOTIFY, m_record.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&m_record)) : CDRF_DODEFAULT;
    }

private:
    HWND m_parent;
    NMLVCUSTOMDRAW m_record {};
};

void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    // These two values mean no colour of its own. Leaving the area untouched lets the background
    // picture show through the rows.
    if (color == CLR_NONE || color == CLR_DEFAULT)
        return;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

UINT AlignmentOf(int format)
{
    switch (format & 0x3) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

} // namespace

// Paints the rows that `dirty` covers into dc, whose coordinates are the list's client ones.
static void PaintRows(HWND list, HDC dc, const RECT& dirty, const ListViewModel& model, const ListViewLook& look)
{
    RECT client {};
    GetClientRect(list, &client);
    Fill(dc, client, look.backColor);
    if (look.backImage) {
        const RECT rowsArea { client.left, client.top + look.headerHeight, client.right, client.bottom };
        // The origin is where row 0 would be: with a header of 24, rows of 20 and top row 10 it is
        // 24 - 200 = -176, so tiles move with the rows.
        look.backImage->Paint(dc, rowsArea, { client.left - look.scrollX, look.headerHeight - look.topRow * look.rowHeight });
    }
    HGDIOBJ oldFont = SelectObject(dc, look.font ? static_cast<HGDIOBJ>(look.font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);

    CustomDraw draw(list, dc);
    NMLVCUSTOMDRAW& record = draw.record();
    record.nmcd.rc = client;
    LRESULT listAnswer = draw.Send(CDDS_PREPAINT);
    bool focused = GetFocus() == list;

    // Only the rows the paint covers.
    int rowHeight = look.rowHeight > 0 ? look.rowHeight : 1;
    // A dirty top of 130 with a header of 24 and rows of 20 skips 106 / 20 = 5 rows and starts at
    // 124, which keeps the partly covered row. A dirty top inside the header would go negative,
    // hence the max.
    int skipped = std::max(0, (static_cast<int>(dirty.top) - look.headerHeight) / rowHeight);
    int top = look.headerHeight + skipped * rowHeight;
    int bottom = std::min(client.bottom, dirty.bottom);
    for (int row = look.topRow + skipped; row < model.RowCount() && top < bottom; ++row, top += rowHeight) {
        const ListViewModel::Row* r = model.RowAt(row);
        RECT rowRect { client.left, top, client.right, top + look.rowHeight };
        record.nmcd.rc = rowRect;
        record.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        record.nmcd.lItemlParam = r->param;
        // A selection shows without the focus only if showSelection is set; the focus mark needs
        // the focus in every case.
        record.nmcd.uItemState = ((r->state & LVIS_SELECTED) && (focused || look.showSelection) ? CDIS_SELECTED : 0)
            | ((r->state & LVIS_FOCUSED) && focused ? CDIS_FOCUS : 0);
        // Set again for each row, since the parent may have changed them for the row before.
        record.clrText = look.textColor;
        record.clrTextBk = look.textBackColor;
        record.iSubItem = 0;
        LRESULT rowAnswer = (listAnswer & CDRF_NOTIFYITEMDRAW) ? draw.Send(CDDS_ITEMPREPAINT) : CDRF_DODEFAULT;
        // The parent drew this row itself; its cells and its post-paint notification are left out
        // too.
        if (rowAnswer & CDRF_SKIPDEFAULT)
            continue;

        // Taken from the record and not from the model, so a parent that clears CDIS_SELECTED gets
        // the row in its own colours.
        bool selected = (record.nmcd.uItemState & CDIS_SELECTED) != 0;
        COLORREF rowText = record.clrText;
        COLORREF rowBack = record.clrTextBk;
        Fill(dc, rowRect, selected ? GetSysColor(COLOR_HIGHLIGHT) : rowBack);

        int left = client.left - look.scrollX;
        for (int column = 0; column < model.ColumnCount(); ++column) {
            const ListViewModel::Column* c = model.ColumnAt(column);
            RECT cell { left, top, left + c->width, top + look.rowHeight };
            // Advanced before any continue, so a cell that is skipped still takes up its width.
            left += c->width;
            if (c->width <= 0)
                continue;
            COLORREF text = rowText;
            if (rowAnswer & CDRF_NOTIFYSUBITEMDRAW) {
                record.nmcd.rc = cell;
                record.iSubItem = column;
                // Each cell starts from the row's colours; otherwise a change made for one cell
                // would carry over to the next.
                record.clrText = rowText;
                record.clrTextBk = rowBack;
                if (draw.Send(CDDS_ITEMPREPAINT | CDDS_SUBITEM) & CDRF_SKIPDEFAULT)
                    continue;
                text = record.clrText;
            }
            SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
            RECT textRect { cell.left + kTextMargin, cell.top, cell.right - kTextMargin, cell.bottom };
            const std::wstring& label = model.Text(row, column);
            // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
            DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &textRect,
                AlignmentOf(c->format) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        if (rowAnswer & CDRF_NOTIFYPOSTPAINT) {
            record.nmcd.rc = rowRect;
            draw.Send(CDDS_ITEMPOSTPAINT);
        }
    }
    if (listAnswer & CDRF_NOTIFYPOSTPAINT) {
        record.nmcd.rc = client;
        draw.Send(CDDS_POSTPAINT);
    }
    SelectObject(dc, oldFont);
}

void PaintReportList(HWND list, const ListViewModel& model, const ListViewLook& look)
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(list, &ps);
    RECT client {};
    GetClientRect(list, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // An empty client area has no use for a bitmap. EndPaint is still needed on this path to match
    // BeginPaint.
    if (!look.doubleBuffer || width <= 0 || height <= 0) {
        PaintRows(list, dc, ps.rcPaint, model, look);
        EndPaint(list, &ps);
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PaintRows(list, memory, ps.rcPaint, model, look);
    // Only the update rectangle is copied, because rows outside it were not drawn into the bitmap.
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top,
        memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the original goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(list, &ps);
}

} // namespace morvel
