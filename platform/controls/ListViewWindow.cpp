// The "SysListView32" window class in report mode: rows and columns over a ListViewModel, a
// header child for the columns, selection by mouse and keys, scrolling both ways (window scroll
// bars, wheel, keys; the header follows the columns), and the notifications (LVN_ITEMCHANGED,
// NM_CLICK, NM_DBLCLK, NM_RCLICK, LVN_COLUMNCLICK) a parent expects.
//
// Vertical scrolling is by rows (the scroll position is the top row), horizontal by pixels.
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/ListViewBackImage.h"
#include "controls/ListViewDefs.h"
#include "controls/ListViewModel.h"
#include "controls/ListViewPainter.h"
#include "controls/OwnerDraw.h"
#include "controls/ScrollBars.h"
#include "controls/StandardControls.h"
#include "gdi/Gdi.h"
#include "user/VirtualKeys.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

// Pixels a horizontal line step moves the columns.
constexpr int kHorizontalLine = 16;
// The wheel setting that scrolls a page a notch.
constexpr UINT kWheelPageScroll = 0xFFFFFFFF;

// Handle is the single entry for messages, and its helpers share the state below: rows, columns
// and selection live in m_model, the view position in m_top and m_scrollX. ScrollTo alone writes
// these two, so anything that changes rows, columns or size calls it again, or UpdateScrollBars
// where the position cannot become invalid.
class ListViewWindow {
public:
    ListViewWindow(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) { }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Read from the window each time, so a style changed after creation takes effect at the next
    // message.
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)); }
    bool SingleSelection() const { return (Style() & LVS_SINGLESEL) != 0; }
    int HeaderHeight() const;
    int TotalWidth() const;
    int ColumnLeft(int column) const;
    int PerPage() const;
    RECT RowBounds(int row) const;
    // Scrolls to a top row and a horizontal offset, both clamped; bars, header and rows follow.
    void ScrollTo(int top, int x);
    void UpdateScrollBars();
    void OnScroll(int bar, UINT code, int thumb);
    void OnWheel(int delta);
    bool OnNavigationKey(UINT key);
    void CreateHeader();
    void LayoutHeader();
    void MeasureRows();
    LVHITTESTINFO HitTest(POINT point) const;
    void Send(NMHDR& header, UINT code);
    void ReportChanges(const std::vector<ListViewModel::StateChange>& changes);
    void Activate(UINT code, POINT point);
    void SelectByUser(int row);
    void PaintOwnerDrawn();
    LRESULT SetItem(const LVITEMW& item);
    LRESULT GetItem(LVITEMW& item) const;
    static void CopyText(const std::wstring& text, LPWSTR buffer, int size);

    HWND m_hwnd;
    // Stays null when the window was not created in report mode, so each use checks it first.
    HWND m_header { nullptr };
    ListViewModel m_model;
    DWORD m_extendedStyle { 0 };
    COLORREF m_backColor { 0xFFFFFF };
    COLORREF m_textColor { 0x000000 };
    COLORREF m_textBackColor { 0xFFFFFF };
    int m_rowHeight { kDefaultListItemHeight };
    // The first row shown, as an index; m_scrollX beside it is in pixels.
    int m_top { 0 };
    int m_scrollX { 0 };
    int m_wheelRest { 0 }; // wheel delta short of one notch
    bool m_pressed { false };
    // Holds the press position for NM_CLICK and has meaning only while m_pressed is set.
    POINT m_pressedAt {};
    // Borrowed from the sender of WM_SETFONT; the list does not delete it.
    HFONT m_font { nullptr };
    ListViewBackImage m_backImage;
};

int ListViewWindow::HeaderHeight() const
{
    // Without a visible header the rows start at the top of the client area. IsWindowVisible also
    // looks at the ancestors, so the height is 0 while the list itself is hidden.
    if (!m_header || !IsWindowVisible(m_header))
        return 0;
    RECT r;
    GetWindowRect(m_header, &r);
    return r.bottom - r.top;
}

int ListViewWindow::TotalWidth() const
{
    return ColumnLeft(m_model.ColumnCount());
}

// Sums the widths before the column, without the scroll offset. With widths 100, 60 and 40, column
// 2 starts at 160, and column 3, one past the end, gives the total of 200 that TotalWidth relies
// on.
int ListViewWindow::ColumnLeft(int column) const
{
    int left = 0;
    for (int i = 0; i < column && i < m_model.ColumnCount(); ++i)
        left += m_model.ColumnAt(i)->width;
    return left;
}

// Counts whole rows only: a client height of 200 with a header of 20 and rows of 16 gives 180 / 16
// = 11. The result can be 0 in a small window, so callers that use it as a step raise it to 1.
int ListViewWindow::PerPage() const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    return std::max(0, (client.bottom - client.top - HeaderHeight()) / std::max(m_rowHeight, 1));
}

// A row's bounds in client coordinates: all its columns, scrolled.
RECT ListViewWindow::RowBounds(int row) const
{
    // With a header of 20, rows of 16 and m_top at 5, row 7 starts at 20 + 2 * 16 = 52. Rows above
    // m_top get a top above the header's lower edge.
    int top = HeaderHeight() + (row - m_top) * m_rowHeight;
    return { -m_scrollX, top, TotalWidth() - m_scrollX, top + m_rowHeight };
}

void ListViewWindow::ScrollTo(int top, int x)
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    // The last allowed top row still fills a page: 100 rows at 11 a page stop at 89. The inner max
    // keeps the upper bound from falling below 0 when everything fits, since std::clamp needs its
    // bounds in order.
    top = std::clamp(top, 0, std::max(0, m_model.RowCount() - std::max(PerPage(), 1)));
    x = std::clamp(x, 0, std::max(0, TotalWidth() - (client.right - client.left)));
    // Both comparisons must come before the members are overwritten.
    bool moved = top != m_top || x != m_scrollX;
    bool movedX = x != m_scrollX;
    m_top = top;
    m_scrollX = x;
    // The bars are set even when nothing moved, because callers pass the current position after
    // changing rows, columns or size. The members are stored first, as UpdateScrollBars reads
    // them.
    UpdateScrollBars();
    if (!moved)
        return;
    // The header is placed by m_scrollX alone, so a purely vertical move leaves it where it is.
    if (movedX)
        LayoutHeader();
    // Owner-drawn rows leave the area below them to the background.
    InvalidateRect(m_hwnd, nullptr, (Style() & LVS_OWNERDRAWFIXED) != 0);
}

void ListViewWindow::UpdateScrollBars()
{
    if ((Style() & LVS_TYPEMASK) != LVS_REPORT || (Style() & LVS_NOSCROLL))
        return;
    RECT client;
    GetClientRect(m_hwnd, &client);
    // The maximum is the last row, inclusive, and a scroll bar stops at maximum - page + 1. For
    // 100 rows at 11 a page that is 99 - 11 + 1 = 89, the same limit ScrollTo clamps to.
    SCROLLINFO vertical { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, m_model.RowCount() - 1),
        static_cast<UINT>(PerPage()), m_top, 0 };
    SetScrollInfo(m_hwnd, SB_VERT, &vertical, TRUE);
    // The same rule in pixels: columns 500 wide in a client area of 300 stop at 499 - 300 + 1 =
    // 200.
    SCROLLINFO horizontal { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, TotalWidth() - 1),
        static_cast<UINT>(std::max(0, static_cast<int>(client.right - client.left))), m_scrollX, 0 };
    SetScrollInfo(m_hwnd, SB_HORZ, &horizontal, TRUE);
}

// Works out the wanted position without range checks, since ScrollTo clamps it. The axis that is
// not being scrolled is passed on unchanged.
void ListViewWindow::OnScroll(int bar, UINT code, int thumb)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
    GetScrollInfo(m_hwnd, bar, &info);
    bool vertical = bar == SB_VERT;
    int position = vertical ? m_top : m_scrollX;
    int line = vertical ? 1 : kHorizontalLine;
    int page = vertical ? std::max(PerPage(), 1) : std::max(static_cast<int>(info.nPage), 1);
    // Deliberately beyond the last valid position; the clamp brings SB_BOTTOM back to the last
    // full page.
    int last = vertical ? m_model.RowCount() : TotalWidth();
    switch (code) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    // At a drag position of 70000 the message carries 70000 - 65536 = 4464. This matches the low
    // word of nTrackPos, so the full 70000 is used; when they differ, the value in the message is
    // taken.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The message carries 16 bits of the position; the bar's drag keeps all of it.
        position = (info.nTrackPos & 0xFFFF) == thumb ? info.nTrackPos : thumb;
        break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = last; break;
    // Other codes, such as SB_ENDSCROLL, move nothing.
    default: return;
    }
    if (vertical)
        ScrollTo(position, m_scrollX);
    else
        ScrollTo(m_top, position);
}

void ListViewWindow::OnWheel(int delta)
{
    // This value stands if the system setting cannot be read.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    m_wheelRest += delta;
    // The division truncates toward zero, so the rest keeps its sign and small deltas add up.
    // Three deltas of -50 make -150, which is one notch of -1 with -30 kept for the next message.
    int notches = m_wheelRest / WHEEL_DELTA;
    m_wheelRest -= notches * WHEEL_DELTA;
    if (notches == 0)
        return;
    // "Lines" of -1 (WHEEL_PAGESCROLL) mean a page a notch; a page at most either way.
    int page = std::max(PerPage(), 1);
    // A list showing 2 rows moves 2 a notch even if the setting says 3, so no row is skipped. A
    // positive delta means the wheel turned forward, which scrolls up, hence the subtraction
    // below.
    int step = lines == kWheelPageScroll ? page : std::min(static_cast<int>(lines), page);
    ScrollTo(m_top - notches * step, m_scrollX);
}

// Moves the focused row (selecting it) or, sideways, the columns; true when handled.
bool ListViewWindow::OnNavigationKey(UINT key)
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    switch (key) {
    // Sideways keys scroll without touching focus or selection, so they also work in an empty
    // list.
    case VK_LEFT:
        ScrollTo(m_top, m_scrollX - kHorizontalLine);
        return true;
    case VK_RIGHT:
        ScrollTo(m_top, m_scrollX + kHorizontalLine);
        return true;
    default:
        break;
    }
    int last = m_model.RowCount() - 1;
    // With no rows the navigation keys still count as handled and do not reach DefWindowProcW.
    if (last < 0)
        return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END;
    // A result of -1, no focused row, needs no special case: Down gives 0, and Up gives -2, which
    // the clamp turns into 0.
    int current = m_model.NextItem(-1, LVNI_FOCUSED);
    int page = std::max(PerPage(), 1);
    int next = current;
    switch (key) {
    case VK_UP: next = current - 1; break;
    case VK_DOWN: next = current + 1; break;
    // A page step is one row short of a page so that one row stays in view: 11 rows a page move by
    // 10. The fallback of 1 keeps the key working when only one row fits.
    case VK_PRIOR: next = current - (page - 1 > 0 ? page - 1 : 1); break;
    case VK_NEXT: next = current + (page - 1 > 0 ? page - 1 : 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = last; break;
    default: return false;
    }
    next = std::clamp(next, 0, last);
    // At either end of the list the row does not change, so no selection is made and no change is
    // reported.
    if (next != current)
        SelectByUser(next);
    // Done even when the row stayed the same, which brings a focused row that was scrolled away
    // back into view.
    Handle(LVM_ENSUREVISIBLE, static_cast<WPARAM>(next), FALSE);
    return true;
}

void ListViewWindow::CreateHeader()
{
    if ((Style() & LVS_TYPEMASK) != LVS_REPORT)
        return;
    // With LVS_NOCOLUMNHEADER the header is still created, only hidden: it keeps receiving the
    // columns and LVM_GETHEADER returns it, while HeaderHeight gives 0.
    DWORD visible = (Style() & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE;
    m_header = CreateWindowExW(0, WC_HEADER, L"", WS_CHILD | visible | HDS_BUTTONS, 0, 0, 0, 0, m_hwnd, nullptr, nullptr, nullptr);
    LayoutHeader();
}

void ListViewWindow::LayoutHeader()
{
    if (!m_header)
        return;
    RECT client;
    GetClientRect(m_hwnd, &client);
    WINDOWPOS pos {};
    HDLAYOUT layout { &client, &pos };
    // The header answers with its place for this client area in pos. The width then grows by the
    // scroll offset so the right edge stays put: with a client width of 300 and a scroll of 40, it
    // runs from -40 for 340 pixels and ends at 300.
    SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // The header scrolls with the columns: it starts left of the client area by the scroll.
    SetWindowPos(m_header, nullptr, pos.x - m_scrollX, pos.y, pos.cx + m_scrollX, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Owner-drawn lists ask their parent for the row height.
void ListViewWindow::MeasureRows()
{
    HWND parent = GetParent(m_hwnd);
    if (!(Style() & LVS_OWNERDRAWFIXED) || !parent)
        return;
    // The current height goes in as the proposal, so a parent that ignores the message leaves the
    // rows as they are.
    MEASUREITEMSTRUCT measure { ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(m_hwnd)), 0, 0, static_cast<UINT>(m_rowHeight), 0 };
    SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // A height of 0 is refused, since row positions and hit tests divide by or multiply with it.
    if (measure.itemHeight > 0)
        m_rowHeight = static_cast<int>(measure.itemHeight);
}

// Points in the header, left of the columns or below the last row give item -1 with LVHT_NOWHERE.
// A point right of the last column still hits the row, with sub-item 0.
LVHITTESTINFO ListViewWindow::HitTest(POINT point) const
{
    LVHITTESTINFO info { point, LVHT_NOWHERE, -1, 0, 0 };
    int y = point.y - HeaderHeight();
    if (y < 0 || point.x < -m_scrollX)
        return info;
    // With a header of 20, rows of 16 and m_top at 5, a point at y = 60 is 40 below the header,
    // and 40 / 16 = 2 gives row 7.
    int row = m_top + y / std::max(m_rowHeight, 1);
    if (row >= m_model.RowCount())
        return info;
    int left = -m_scrollX;
    for (int column = 0; column < m_model.ColumnCount(); ++column) {
        int width = m_model.ColumnAt(column)->width;
        // A column's right edge belongs to the next one: with widths 100 and 60 and no scroll, x =
        // 99 is column 0 and x = 100 is column 1.
        if (point.x < left + width) {
            info.iSubItem = column;
            break;
        }
        left += width;
    }
    info.iItem = row;
    info.flags = LVHT_ONITEMLABEL;
    return info;
}

// The header must be the first member of its notification structure, because the parent receives
// its address and casts it to the full type. SendMessageW returns only after the parent has
// handled it, so callers may build the structure on the stack.
void ListViewWindow::Send(NMHDR& header, UINT code)
{
    header.hwndFrom = m_hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    header.code = code;
    if (HWND parent = GetParent(m_hwnd))
        SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void ListViewWindow::ReportChanges(const std::vector<ListViewModel::StateChange>& changes)
{
    if (!changes.empty())
        InvalidateRect(m_hwnd, nullptr, FALSE);
    for (const ListViewModel::StateChange& change : changes) {
        // Looked up anew for each change, because the parent handles each notification before the
        // loop goes on and may delete rows. A row that is gone is reported with an lParam of 0.
        const ListViewModel::Row* row = m_model.RowAt(change.item);
        NMLISTVIEW notify {};
        notify.iItem = change.item;
        notify.uNewState = change.newState;
        notify.uOldState = change.oldState;
        notify.uChanged = LVIF_STATE;
        notify.lParam = row ? row->param : 0;
        Send(notify.hdr, LVN_ITEMCHANGED);
    }
}

// Sent even when the point hits no row; the parent then sees iItem -1.
void ListViewWindow::Activate(UINT code, POINT point)
{
    LVHITTESTINFO hit = HitTest(point);
    NMITEMACTIVATE notify {};
    notify.iItem = hit.iItem;
    notify.iSubItem = hit.iSubItem;
    notify.ptAction = point;
    Send(notify.hdr, code);
}

void ListViewWindow::SelectByUser(int row)
{
    // A click on no row clears the selection of all rows; the mask holds only LVIS_SELECTED, so
    // the focus is not part of the change.
    if (row < 0)
        ReportChanges(m_model.SetState(-1, 0, LVIS_SELECTED));
    else
        ReportChanges(m_model.Select(row, true));
}

// The size counts characters including the terminator: "Report" into a buffer of 5 becomes "Repo".
// A null buffer or a size below 1 writes nothing.
void ListViewWindow::CopyText(const std::wstring& text, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n * sizeof(wchar_t));
    buffer[n] = L'\0';
}

// An owner-drawn report list has its parent draw every visible row.
void ListViewWindow::PaintOwnerDrawn()
{
    OwnerDrawPaint paint(m_hwnd);
    RECT client = paint.ClientRect();
    RECT dirty = paint.PaintRect();
    int header = HeaderHeight();
    // The first row comes from the top of the dirty area: with a header of 20, rows of 16 and a
    // dirty top of 60, it is m_top + 2. A dirty area that begins inside the header starts at
    // m_top.
    int rowHeight = std::max(m_rowHeight, 1);
    // Only the rows the paint covers.
    int first = m_top + std::max(0, (static_cast<int>(dirty.top) - header) / rowHeight);
    int bottom = std::min(client.bottom, dirty.bottom);
    for (int row = first; row < m_model.RowCount(); ++row) {
        RECT bounds = RowBounds(row);
        // Testing the row's top rather than its bottom lets a row cut off by the lower edge still
        // be drawn.
        if (bounds.top >= bottom)
            break;
        const ListViewModel::Row* r = m_model.RowAt(row);
        UINT state = (r->state & LVIS_SELECTED ? ODS_SELECTED : 0) | (r->state & LVIS_FOCUSED ? ODS_FOCUS : 0);
        paint.DrawItem(ODT_LISTVIEW, static_cast<UINT>(row), state, bounds, static_cast<ULONG_PTR>(r->param));
    }
}

LRESULT ListViewWindow::SetItem(const LVITEMW& item)
{
    ListViewModel::Row* row = m_model.RowAt(item.iItem);
    if (!row)
        return FALSE;
    if ((item.mask & LVIF_TEXT) && item.pszText)
        m_model.SetText(item.iItem, item.iSubItem, item.pszText);
    // Parameter, image and state belong to the whole row, so they are taken only through sub-item
    // 0; text is stored per sub-item.
    if (item.iSubItem == 0) {
        if (item.mask & LVIF_PARAM)
            row->param = item.lParam;
        if (item.mask & LVIF_IMAGE)
            row->image = item.iImage;
        // Kept last among the uses of row: ReportChanges runs the parent's handler, which may
        // delete the row this pointer refers to.
        if (item.mask & LVIF_STATE)
            ReportChanges(m_model.SetState(item.iItem, item.state, item.stateMask));
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return TRUE;
}

// Unlike SetItem, this fills in the row's parameter, image and state for any sub-item asked about.
LRESULT ListViewWindow::GetItem(LVITEMW& item) const
{
    const ListViewModel::Row* row = m_model.RowAt(item.iItem);
    if (!row)
        return FALSE;
    if (item.mask & LVIF_TEXT)
        CopyText(m_model.Text(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
    if (item.mask & LVIF_PARAM)
        item.lParam = row->param;
    if (item.mask & LVIF_IMAGE)
        item.iImage = row->image;
    // Only the bits the caller asked for in stateMask are returned.
    if (item.mask & LVIF_STATE)
        item.state = row->state & item.stateMask;
    return TRUE;
}

// Cases that return are finished here; those that break go on to DefWindowProcW at the end. The
// list also calls this directly to reuse a message's logic.
LRESULT ListViewWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        CreateHeader();
        MeasureRows();
        return 0;
    case WM_SIZE:
        // The header comes first, since the page size ScrollTo clamps with depends on its height.
        // Passing the current position pulls the view back when a larger window shows more rows.
        LayoutHeader();
        ScrollTo(m_top, m_scrollX);
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        // An owner-drawn list asks for its row height again whenever it is placed.
        MeasureRows();
        // DefWindowProcW has to see this message, because it sends WM_SIZE from it; returning here
        // would stop the header and scroll range from following the size.
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_PAINT:
        if ((Style() & LVS_TYPEMASK) != LVS_REPORT)
            break;
        // The look passed to PaintReportList is filled by position, so its values must keep the
        // order of the fields in ListViewLook.
        if (Style() & LVS_OWNERDRAWFIXED)
            PaintOwnerDrawn();
        else
            PaintReportList(m_hwnd, m_model,
                { m_backColor, m_textColor, m_textBackColor, m_font, HeaderHeight(), m_rowHeight, m_top, m_scrollX,
                    (Style() & LVS_SHOWSELALWAYS) != 0, m_backImage.Empty() ? nullptr : &m_backImage,
                    (m_extendedStyle & LVS_EX_DOUBLEBUFFER) != 0 });
        return 0;
    case WM_ERASEBKGND:
        // The report paint fills the background itself, so the rows do not flicker; owner-drawn
        // rows leave what lies below them to the background.
        if ((Style() & LVS_OWNERDRAWFIXED) && wParam) {
            RECT client;
            GetClientRect(m_hwnd, &client);
            HBRUSH brush = CreateSolidBrush(m_backColor);
            FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            DeleteObject(brush);
        }
        return TRUE;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (m_header) {
            // The header's height follows its font.
            SendMessageW(m_header, WM_SETFONT, wParam, lParam);
            LayoutHeader();
        }
        if (lParam)
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);

    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);
    case LVM_INSERTCOLUMNW: {
        if (!lParam)
            return -1;
        const auto& column = *reinterpret_cast<const LVCOLUMNW*>(lParam);
        ListViewModel::Column entry;
        // A field is read only when its mask bit is set, as the caller need not fill in the
        // others; a column without a width starts at 0.
        entry.format = column.mask & LVCF_FMT ? column.fmt : LVCFMT_LEFT;
        entry.width = column.mask & LVCF_WIDTH ? column.cx : 0;
        if ((column.mask & LVCF_TEXT) && column.pszText)
            entry.text = column.pszText;
        int index = m_model.InsertColumn(static_cast<int>(wParam), entry);
        if (index >= 0 && m_header) {
            // The header item points into entry's text, which stays alive until the synchronous
            // send returns.
            HDITEMW item { HDI_WIDTH | HDI_TEXT | HDI_FORMAT, entry.width, entry.text.data(), nullptr, 0, entry.format | HDF_STRING, 0, 0, 0 };
            SendMessageW(m_header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        }
        ScrollTo(m_top, m_scrollX);
        return index;
    }
    case LVM_SETCOLUMNW: {
        ListViewModel::Column* entry = m_model.ColumnAt(static_cast<int>(wParam));
        if (!entry || !lParam)
            return FALSE;
        const auto& column = *reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (column.mask & LVCF_FMT)
            entry->format = column.fmt;
        if (column.mask & LVCF_WIDTH)
            entry->width = column.cx;
        if ((column.mask & LVCF_TEXT) && column.pszText)
            entry->text = column.pszText;
        // The header is given all three values from the updated entry, so fields the caller did
        // not mention keep their stored values.
        if (m_header) {
            HDITEMW item { HDI_WIDTH | HDI_TEXT | HDI_FORMAT, entry->width, entry->text.data(), nullptr, 0, entry->format | HDF_STRING, 0, 0, 0 };
            SendMessageW(m_header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&item));
        }
        // Narrower columns can leave the scroll offset too large, and this clamps it again.
        ScrollTo(m_top, m_scrollX);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETCOLUMNW: {
        const ListViewModel::Column* entry = m_model.ColumnAt(static_cast<int>(wParam));
        if (!entry || !lParam)
            return FALSE;
        auto& column = *reinterpret_cast<LVCOLUMNW*>(lParam);
        if (column.mask & LVCF_FMT)
            column.fmt = entry->format;
        if (column.mask & LVCF_WIDTH)
            column.cx = entry->width;
        if (column.mask & LVCF_TEXT)
            CopyText(entry->text, column.pszText, column.cchTextMax);
        return TRUE;
    }
    case LVM_DELETECOLUMN:
        // The model decides first; if it refuses the index, the header keeps its item and both
        // still agree.
        if (!m_model.DeleteColumn(static_cast<int>(wParam)))
            return FALSE;
        if (m_header)
            SendMessageW(m_header, HDM_DELETEITEM, wParam, 0);
        ScrollTo(m_top, m_scrollX);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETCOLUMNWIDTH: {
        const ListViewModel::Column* entry = m_model.ColumnAt(static_cast<int>(wParam));
        return entry ? entry->width : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
        // Only the width is flagged, so the shared handler leaves format and text alone while
        // updating header, bars and display.
        LVCOLUMNW column { LVCF_WIDTH, 0, static_cast<int>(static_cast<short>(LOWORD(lParam))), nullptr, 0, 0, 0, 0 };
        return Handle(LVM_SETCOLUMNW, wParam, reinterpret_cast<LPARAM>(&column));
    }

    case LVM_GETITEMCOUNT:
        return m_model.RowCount();
    case LVM_INSERTITEMW: {
        if (!lParam)
            return -1;
        const auto& item = *reinterpret_cast<const LVITEMW*>(lParam);
        // A row is created through sub-item 0; texts of the other columns are set afterwards.
        if (item.iSubItem != 0)
            return -1;
        std::wstring text = (item.mask & LVIF_TEXT) && item.pszText ? item.pszText : L"";
        int index = m_model.InsertRow(item.iItem, std::move(text), item.mask & LVIF_PARAM ? item.lParam : 0);
        if (item.mask & LVIF_STATE)
            m_model.SetState(index, item.state, item.stateMask);
        // Adding a row only raises the limit for the top row, so the position stays valid and just
        // the bars need an update.
        UpdateScrollBars();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return index;
    }
    case LVM_DELETEITEM:
        if (!m_model.DeleteRow(static_cast<int>(wParam)))
            return FALSE;
        // Fewer rows lower the limit: at 100 rows, 11 a page and m_top at 89, deleting one moves
        // the top to 88.
        ScrollTo(m_top, m_scrollX);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_DELETEALLITEMS:
        m_model.DeleteAllRows();
        ScrollTo(0, m_scrollX);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_SETITEMW:
        return lParam ? SetItem(*reinterpret_cast<const LVITEMW*>(lParam)) : FALSE;
    case LVM_GETITEMW:
        return lParam ? GetItem(*reinterpret_cast<LVITEMW*>(lParam)) : FALSE;
    case LVM_SETITEMTEXTW: {
        if (!lParam)
            return FALSE;
        const auto& item = *reinterpret_cast<const LVITEMW*>(lParam);
        bool done = m_model.SetText(static_cast<int>(wParam), item.iSubItem, item.pszText ? item.pszText : L"");
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return done;
    }
    case LVM_GETITEMTEXTW: {
        if (!lParam)
            return 0;
        auto& item = *reinterpret_cast<LVITEMW*>(lParam);
        const std::wstring& text = m_model.Text(static_cast<int>(wParam), item.iSubItem);
        CopyText(text, item.pszText, item.cchTextMax);
        // Returns the length that fits without the terminator: for "Report" and a buffer of 5 that
        // is 4.
        return static_cast<LRESULT>(std::min<size_t>(text.size(), item.cchTextMax > 0 ? static_cast<size_t>(item.cchTextMax - 1) : 0));
    }
    case LVM_SETITEMSTATE: {
        if (!lParam)
            return FALSE;
        const auto& item = *reinterpret_cast<const LVITEMW*>(lParam);
        int row = static_cast<int>(wParam);
        // Row -1 addresses all rows, so it passes the existence check.
        if (row != -1 && !m_model.RowAt(row))
            return FALSE;
        ReportChanges(m_model.SetState(row, item.state, item.stateMask));
        return TRUE;
    }
    case LVM_GETITEMSTATE: {
        const ListViewModel::Row* row = m_model.RowAt(static_cast<int>(wParam));
        return row ? row->state & static_cast<UINT>(lParam) : 0;
    }
    case LVM_GETNEXTITEM:
        return m_model.NextItem(static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT:
        return m_model.SelectedCount();
    case LVM_GETTOPINDEX:
        return m_top;
    case LVM_GETCOUNTPERPAGE:
        return PerPage();
    case LVM_ENSUREVISIBLE: {
        int row = static_cast<int>(wParam);
        if (!m_model.RowAt(row))
            return FALSE;
        int perPage = std::max(1, PerPage());
        int top = m_top;
        // A row above the view becomes the top and one below becomes the last full row. With m_top
        // at 5 and 11 rows a page, row 30 gives 30 - 11 + 1 = 20, showing rows 20 to 30; a row
        // already in view changes nothing.
        if (row < m_top)
            top = row;
        else if (row >= m_top + perPage)
            top = row - perPage + 1;
        ScrollTo(top, m_scrollX);
        return TRUE;
    }
    case LVM_SCROLL: {
        // dx in pixels; dy in pixels, rounded to whole rows.
        int rows = static_cast<int>(lParam) / std::max(m_rowHeight, 1);
        ScrollTo(m_top + rows, m_scrollX + static_cast<int>(wParam));
        return TRUE;
    }
    case LVM_GETORIGIN:
        // Report view: how far the content is scrolled, in pixels.
        if (!lParam)
            return FALSE;
        *reinterpret_cast<POINT*>(lParam) = { m_scrollX, m_top * m_rowHeight };
        return TRUE;
    case LVM_GETITEMRECT: {
        int row = static_cast<int>(wParam);
        if (!m_model.RowAt(row) || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = RowBounds(row);
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        // In: top = the sub-item, left = the LVIR_ part. Sub-item 0 with LVIR_BOUNDS is the whole row.
        int row = static_cast<int>(wParam);
        if (!m_model.RowAt(row) || !lParam)
            return FALSE;
        auto& rect = *reinterpret_cast<RECT*>(lParam);
        // The same RECT carries the request and the answer, so both values must be read before it
        // is overwritten.
        int column = rect.top;
        int part = rect.left;
        // Sub-item 0 is accepted even without columns; unless the whole row is asked for, its
        // rectangle then has no width.
        if (column < 0 || column >= std::max(m_model.ColumnCount(), 1))
            return FALSE;
        RECT bounds = RowBounds(row);
        if (column == 0 && part == LVIR_BOUNDS) {
            rect = bounds;
            return TRUE;
        }
        int left = ColumnLeft(column) - m_scrollX;
        const ListViewModel::Column* c = m_model.ColumnAt(column);
        rect = { left, bounds.top, left + (c ? c->width : 0), bounds.bottom };
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        if (!lParam)
            return -1;
        auto& info = *reinterpret_cast<LVHITTESTINFO*>(lParam);
        LVHITTESTINFO hit = HitTest(info.pt);
        info.flags = hit.flags;
        info.iItem = hit.iItem;
        info.iSubItem = hit.iSubItem;
        return hit.iItem;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        // A mask of 0 replaces all bits. Otherwise only masked bits change: LVS_EX_DOUBLEBUFFER as
        // mask with a value of 0 turns off just that style.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        DWORD previous = m_extendedStyle;
        m_extendedStyle = (m_extendedStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_extendedStyle;
    case LVM_SETBKCOLOR:
        m_backColor = static_cast<COLORREF>(lParam);
        return TRUE;
    case LVM_GETBKCOLOR:
        return m_backColor;
    case LVM_SETTEXTCOLOR:
        m_textColor = static_cast<COLORREF>(lParam);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return m_textColor;
    case LVM_SETTEXTBKCOLOR:
        m_textBackColor = static_cast<COLORREF>(lParam);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return m_textBackColor;
    case LVM_SETBKIMAGEW: {
        if (!lParam || !m_backImage.Set(*reinterpret_cast<const LVBKIMAGEW*>(lParam)))
            return FALSE;
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETBKIMAGEW:
        return lParam ? m_backImage.Get(*reinterpret_cast<LVBKIMAGEW*>(lParam)) : FALSE;
    case LVM_REDRAWITEMS: {
        // Rows above the view are cut off here and rows past the end below; if nothing is left,
        // the call still succeeds.
        int first = std::max(static_cast<int>(wParam), m_top);
        int last = std::min(static_cast<int>(lParam), m_model.RowCount() - 1);
        if (first > last)
            return TRUE;
        RECT client;
        GetClientRect(m_hwnd, &client);
        RECT rows { client.left, RowBounds(first).top, client.right, RowBounds(last).bottom };
        InvalidateRect(m_hwnd, &rows, FALSE);
        return TRUE;
    }

    case WM_NOTIFY: {
        auto* header = reinterpret_cast<const NMHEADERW*>(lParam);
        // The header is a child of the list, so its clicks arrive here and are passed on to the
        // list's own parent with the column in iSubItem.
        if (header && header->hdr.hwndFrom == m_header && header->hdr.code == HDN_ITEMCLICKW) {
            NMLISTVIEW notify {};
            notify.iItem = -1;
            notify.iSubItem = header->iItem;
            Send(notify.hdr, LVN_COLUMNCLICK);
        }
        return 0;
    }
    case WM_LBUTTONDOWN: {
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        SelectByUser(HitTest(point).iItem);
        // The click is reported when the button comes up, for the item pressed.
        m_pressedAt = point;
        m_pressed = true;
        // Capture brings the button-up here even when the mouse has left the window.
        SetCapture(m_hwnd);
        return 0;
    }
    case WM_LBUTTONUP:
        // The second button-up of a double click finds m_pressed unset, as WM_LBUTTONDBLCLK does
        // not set it, so no further NM_CLICK follows. The flag is cleared before ReleaseCapture
        // because that sends WM_CAPTURECHANGED.
        if (m_pressed) {
            m_pressed = false;
            if (GetCapture() == m_hwnd)
                ReleaseCapture();
            Activate(NM_CLICK, m_pressedAt);
        }
        return 0;
    // Losing the capture to another window cancels the pending click.
    case WM_CAPTURECHANGED:
        m_pressed = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        Activate(NM_DBLCLK, { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        return 0;
    case WM_RBUTTONDOWN:
        Activate(NM_RCLICK, { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        return 0;
    case WM_KEYDOWN:
        if (OnNavigationKey(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move between controls instead of
        // passing them to the list.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace

WNDPROC ListViewWindowProc() { return &ControlWindowProc<ListViewWindow>; }

} // namespace morvel
