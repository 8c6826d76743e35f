// The "ListBox" window class over a ListModel. Rows have a fixed height (LB_SETITEMHEIGHT, or
// what an owner-drawn list's parent answers to WM_MEASUREITEM); clicks and arrow keys move
// the selection and tell the parent with LBN_SELCHANGE and LBN_DBLCLK under LBS_NOTIFY.
// A list created with WS_VSCROLL keeps its bar's range, page and position on its rows (the bar
// shows only while the rows overflow, unless LBS_DISABLENOSCROLL); the bar, the wheel and the
// keys scroll it, and the last page is always full.
#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/ListModel.h"
#include "controls/OwnerDraw.h"
#include "controls/ScrollBars.h"
#include "controls/StandardControls.h"
#include "user/VirtualKeys.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

// Window messages enter through Handle, which reads or changes the ListModel, invalidates the
// client area and lets the next WM_PAINT draw from the model. Mouse and keyboard input is turned
// into a row index and passes through SelectByUser, which scrolls the row into view and sends
// LBN_SELCHANGE; the LB_ messages change the model without that notification. Scrolling from any
// source ends in ScrollTo, which clamps the top row and brings the bar up to date. Code that
// changes the row count, the row height or the window size must therefore follow with ScrollTo or
// UpdateScrollBar.
DWORD StyleOf(const CREATESTRUCTW& create) { return static_cast<DWORD>(create.style); }

// SPI_GETWHEELSCROLLLINES' answer for "a page per notch" (WHEEL_PAGESCROLL).
constexpr UINT kWheelPageScroll = 0xFFFFFFFF;

// Sorting, multiple selection and the presence of a scroll bar are fixed from the creation styles.
// The other styles are read from the window at each use, so changing them later takes effect.
class ListBoxWindow {
public:
    ListBoxWindow(HWND hwnd, const CREATESTRUCTW& create)
        : m_hwnd(hwnd)
        , m_model((StyleOf(create) & LBS_SORT) != 0, (StyleOf(create) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0)
        , m_scrollBar((StyleOf(create) & WS_VSCROLL) != 0)
    {
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)); }
    bool OwnerDrawnWithoutStrings() const;
    void Notify(UINT code);
    int ItemFromPoint(int y) const;
    void MeasureItems();
    void SelectByUser(int index);
    // Rows that fit whole in the client area, at least one.
    int VisibleRows() const;
    // The highest top row that still fills the page: 10 rows with 4 visible give 6, and 3 rows
    // with 4 visible give 0.
    int MaxTop() const { return std::max(m_model.Count() - VisibleRows(), 0); }
    // Shows rows from `top` on (clamped), repainting when it moved; keeps the bar in step.
    void ScrollTo(int top);
    void EnsureVisible(int index);
    void UpdateScrollBar();
    void OnVScroll(UINT code);
    void OnWheel(int delta);
    void PaintOwnerDrawn();
    void Paint();
    static LRESULT Result(int value) { return static_cast<LRESULT>(value); }

    HWND m_hwnd;
    ListModel m_model;
    int m_itemHeight { kDefaultListItemHeight };
    bool m_scrollBar { false };
    // Wheel delta short of a whole notch, kept for the next turn.
    int m_wheelRest { 0 };
    // The scrollable width in pixels (LB_SETHORIZONTALEXTENT); kept and answered, no bar is drawn.
    int m_horizontalExtent { 0 };
};

// In such a list the lParam of an added item is the item's data, not a pointer to text, so it must
// not be read as a string.
bool ListBoxWindow::OwnerDrawnWithoutStrings() const
{
    DWORD style = Style();
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS);
}

void ListBoxWindow::Notify(UINT code)
{
    if (Style() & LBS_NOTIFY)
        NotifyParent(m_hwnd, code);
}

int ListBoxWindow::ItemFromPoint(int y) const
{
    // Tested before dividing, because -5 / 16 truncates to 0 and would hit the top row.
    if (y < 0)
        return -1;
    // With top row 5 and height 16, y 40 gives 5 + 2 = 7. The space below the last row belongs to
    // no item.
    int index = m_model.TopIndex() + y / std::max(m_itemHeight, 1);
    return index < m_model.Count() ? index : -1;
}

// Owner-drawn lists ask their parent how tall a row is.
void ListBoxWindow::MeasureItems()
{
    if (!(Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        return;
    HWND parent = GetParent(m_hwnd);
    if (!parent)
        return;
    // The height is filled in with the current one, so a parent that leaves the structure alone
    // keeps it. Item 0 stands for all rows: the question is asked once, under
    // LBS_OWNERDRAWVARIABLE as well.
    MEASUREITEMSTRUCT measure { ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(m_hwnd)), 0, 0, static_cast<UINT>(m_itemHeight), 0 };
    SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    if (measure.itemHeight > 0)
        m_itemHeight = static_cast<int>(measure.itemHeight);
}

void ListBoxWindow::SelectByUser(int index)
{
    // Choosing the current row again does nothing, so a drag inside one row or a key pressed at
    // the end of the list does not repeat LBN_SELCHANGE. A click below the rows arrives as -1 and
    // keeps the selection.
    if (index < 0 || index == m_model.CurrentSelection())
        return;
    m_model.SetCurrentSelection(index);
    EnsureVisible(index);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    // Sent last, so a parent that asks for LB_GETCURSEL while handling it gets the new row.
    Notify(LBN_SELCHANGE);
}

int ListBoxWindow::VisibleRows() const
{
    RECT client {};
    GetClientRect(m_hwnd, &client);
    // A client height of 100 with rows of 16 gives 6; the partly shown seventh does not count. The
    // minimum of one keeps page scrolling moving in a window lower than a row.
    return std::max(static_cast<int>(client.bottom) / std::max(m_itemHeight, 1), 1);
}

void ListBoxWindow::ScrollTo(int top)
{
    top = std::clamp(top, 0, MaxTop());
    if (top != m_model.TopIndex()) {
        m_model.SetTopIndex(top);
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    // Done even when the top row stayed put, because callers also come here after the row count,
    // row height or window size changed, which alters the range or the page.
    UpdateScrollBar();
}

// Scrolls by the least that shows the row whole: with 6 rows visible from 0, index 8 moves the top
// to 3 and ends up as the last row.
void ListBoxWindow::EnsureVisible(int index)
{
    if (index < 0)
        return;
    const int top = m_model.TopIndex();
    if (index < top)
        ScrollTo(index);
    else if (index >= top + VisibleRows())
        ScrollTo(index - VisibleRows() + 1);
}

void ListBoxWindow::UpdateScrollBar()
{
    if (!m_scrollBar)
        return;
    UINT mask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (Style() & LBS_DISABLENOSCROLL)
        mask |= SIF_DISABLENOSCROLL;
    // The maximum is the last row's index, and the system stops the thumb at maximum - page + 1.
    // For 10 rows with 4 visible that is 9 - 4 + 1 = 6, the same as MaxTop.
    SCROLLINFO info { sizeof(SCROLLINFO), mask, 0, std::max(m_model.Count() - 1, 0), static_cast<UINT>(VisibleRows()), m_model.TopIndex(), 0 };
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

void ListBoxWindow::OnVScroll(UINT code)
{
    const int top = m_model.TopIndex();
    const int page = VisibleRows();
    // The targets may lie outside the list, as with top - page near the start; ScrollTo clamps
    // them.
    switch (code) {
    case SB_LINEUP: ScrollTo(top - 1); break;
    case SB_LINEDOWN: ScrollTo(top + 1); break;
    case SB_PAGEUP: ScrollTo(top - page); break;
    case SB_PAGEDOWN: ScrollTo(top + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(MaxTop()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The full track position, not the 16 bits the message carries.
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0 };
        GetScrollInfo(m_hwnd, SB_VERT, &info);
        ScrollTo(info.nTrackPos);
        break;
    }
    default: break;
    }
}

// Each notch scrolls the system's wheel lines, a page at most (or when the system says pages).
void ListBoxWindow::OnWheel(int delta)
{
    // Fine wheels send less than a notch at a time: three turns of 50 add up to 150, which gives
    // one notch and leaves 30. Turning back works alike, as both the division and the rest keep
    // their sign.
    m_wheelRest += delta;
    const int notches = m_wheelRest / WHEEL_DELTA;
    m_wheelRest -= notches * WHEEL_DELTA;
    if (notches == 0)
        return;
    // Stays at 3 if the system setting cannot be read.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int page = VisibleRows();
    // Compared as long long so that a large unsigned setting does not turn negative. A setting of
    // 0 gives a step of 0 and the wheel does nothing.
    const int step = lines == kWheelPageScroll || static_cast<long long>(lines) > page ? page : static_cast<int>(lines);
    // A positive delta means the wheel turned away from the user, which moves towards the first
    // row.
    ScrollTo(m_model.TopIndex() - notches * step);
}

void ListBoxWindow::PaintOwnerDrawn()
{
    OwnerDrawPaint paint(m_hwnd);
    RECT client = paint.ClientRect();
    // Runs until a row starts below the client area, so a partly visible last row is drawn too.
    for (int index = m_model.TopIndex(), top = 0; index < m_model.Count() && top < client.bottom; ++index, top += m_itemHeight) {
        const ListModel::Item* item = m_model.At(index);
        paint.DrawItem(ODT_LISTBOX, static_cast<UINT>(index), item->selected ? ODS_SELECTED : 0,
            { client.left, top, client.right, top + m_itemHeight }, item->data);
    }
}

void ListBoxWindow::Paint()
{
    ControlCanvas canvas(m_hwnd, WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW);
    const RECT& client = canvas.client();
    // Read once before the loop, because selected rows overwrite the DC's text colour and the rows
    // after them need the normal one back.
    COLORREF text = GetTextColor(canvas.dc());
    // Keeps the text background from painting over the highlight filled in beneath it.
    SetBkMode(canvas.dc(), TRANSPARENT);
    for (int index = m_model.TopIndex(), top = 0; index < m_model.Count() && top < client.bottom; ++index, top += m_itemHeight) {
        const ListModel::Item* item = m_model.At(index);
        RECT row { client.left, top, client.right, top + m_itemHeight };
        if (item->selected)
            canvas.Fill(row, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(canvas.dc(), item->selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
        canvas.Text(item->text, { row.left + 2, row.top, row.right - 2, row.bottom }, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

LRESULT ListBoxWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        MeasureItems();
        UpdateScrollBar();
        return 0;
    case WM_SIZE:
        // A taller window lowers MaxTop: with 10 rows and top 6, growing from 4 to 7 visible rows
        // pulls the top back to 3.
        ScrollTo(m_model.TopIndex());
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;

    case WM_PAINT:
        if (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
            PaintOwnerDrawn();
        else
            Paint();
        return 0;

    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        bool noStrings = OwnerDrawnWithoutStrings();
        std::wstring text = !noStrings && lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // Only LB_ADDSTRING follows the sort order; LB_INSERTSTRING puts the row where wParam
        // says, with -1 for the end.
        int index = message == LB_ADDSTRING ? m_model.Add(std::move(text)) : m_model.Insert(static_cast<int>(wParam), std::move(text));
        if (index >= 0 && noStrings)
            m_model.SetData(index, static_cast<ULONG_PTR>(lParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        // Further rows can only raise MaxTop, so the top row stays valid and just the bar needs
        // updating.
        UpdateScrollBar();
        return Result(index);
    }
    case LB_DELETESTRING: {
        int left = m_model.Delete(static_cast<int>(wParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        // The model only keeps its top row on an existing item; this also keeps the last page
        // full. With 10 rows, 4 visible and top 6, deleting one brings the top to 5.
        ScrollTo(m_model.TopIndex());
        return Result(left);
    }
    case LB_RESETCONTENT:
        m_model.Reset();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        UpdateScrollBar();
        return 0;
    case LB_GETCOUNT:
        return Result(m_model.Count());
    case LB_GETTEXT: {
        const ListModel::Item* item = m_model.At(static_cast<int>(wParam));
        if (!item || !lParam)
            return LB_ERR;
        if (OwnerDrawnWithoutStrings()) {
            *reinterpret_cast<ULONG_PTR*>(lParam) = item->data;
            return sizeof(ULONG_PTR);
        }
        // Copies the terminator as well, so the caller's buffer needs room for LB_GETTEXTLEN + 1
        // characters. The length returned leaves it out.
        std::memcpy(reinterpret_cast<wchar_t*>(lParam), item->text.c_str(), (item->text.size() + 1) * sizeof(wchar_t));
        return Result(static_cast<int>(item->text.size()));
    }
    case LB_GETTEXTLEN: {
        const ListModel::Item* item = m_model.At(static_cast<int>(wParam));
        return item ? Result(static_cast<int>(item->text.size())) : LB_ERR;
    }
    case LB_GETCURSEL:
        return Result(m_model.CurrentSelection());
    case LB_SETCURSEL: {
        bool selected = m_model.SetCurrentSelection(static_cast<int>(wParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        // An index of -1 clears the selection in the model and still answers LB_ERR.
        return selected ? Result(static_cast<int>(wParam)) : LB_ERR;
    }
    case LB_SETSEL:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        // The index is in lParam and the new state in wParam, the reverse of most messages here;
        // index -1 sets all rows.
        return m_model.SetSelected(static_cast<int>(lParam), wParam != 0) ? 0 : LB_ERR;
    case LB_GETSEL: {
        if (!m_model.At(static_cast<int>(wParam)))
            return LB_ERR;
        return m_model.IsSelected(static_cast<int>(wParam)) ? 1 : 0;
    }
    case LB_GETSELCOUNT:
        return Result(m_model.SelectedCount());
    case LB_GETSELITEMS: {
        std::vector<int> selected = m_model.SelectedItems();
        // Copies no more than the wParam entries the caller has room for, lowest indexes first.
        int count = std::min(static_cast<int>(selected.size()), static_cast<int>(wParam));
        if (lParam)
            std::copy_n(selected.begin(), count, reinterpret_cast<int*>(lParam));
        return Result(count);
    }
    case LB_GETITEMDATA:
        return static_cast<LRESULT>(m_model.Data(static_cast<int>(wParam)));
    case LB_SETITEMDATA:
        return m_model.SetData(static_cast<int>(wParam), static_cast<ULONG_PTR>(lParam)) ? 0 : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Result(m_model.Find(static_cast<int>(wParam), lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", message == LB_FINDSTRINGEXACT));
    case LB_SELECTSTRING: {
        int index = m_model.Find(static_cast<int>(wParam), lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", false);
        if (index >= 0)
            m_model.SetCurrentSelection(index);
        return Result(index);
    }
    case LB_GETTOPINDEX:
        return Result(m_model.TopIndex());
    case LB_SETTOPINDEX:
        // Checked here because ScrollTo would clamp a bad index instead of refusing it. A valid
        // index beyond the last full page is accepted but lands on MaxTop: 8 becomes 6 with 10
        // rows and 4 visible.
        if (!m_model.At(static_cast<int>(wParam)))
            return LB_ERR;
        ScrollTo(static_cast<int>(wParam));
        return 0;
    case LB_GETCARETINDEX:
        return Result(m_model.CurrentSelection());
    case LB_SETCARETINDEX:
        return m_model.At(static_cast<int>(wParam)) ? 0 : LB_ERR;
    case LB_GETITEMHEIGHT:
        return Result(m_itemHeight);
    case LB_SETITEMHEIGHT:
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
            return LB_ERR;
        m_itemHeight = LOWORD(lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        // Another row height changes how many rows fit, and with that the highest allowed top row
        // and the bar's page.
        ScrollTo(m_model.TopIndex());
        return 0;
    case LB_GETITEMRECT: {
        int index = static_cast<int>(wParam);
        if (!m_model.At(index) || !lParam)
            return LB_ERR;
        RECT client;
        GetClientRect(m_hwnd, &client);
        // Measured from the top row, so rows scrolled off above get negative positions: index 2
        // with top 5 and height 16 starts at -48.
        int top = (index - m_model.TopIndex()) * m_itemHeight;
        *reinterpret_cast<RECT*>(lParam) = { client.left, top, client.right, top + m_itemHeight };
        return 0;
    }
    case LB_GETHORIZONTALEXTENT:
        return Result(m_horizontalExtent);
    case LB_SETHORIZONTALEXTENT:
        // The limit is applied while the value is still unsigned, so a huge extent does not become
        // a negative int.
        m_horizontalExtent = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF));
        return 0;
    case LB_ITEMFROMPOINT: {
        int index = ItemFromPoint(GET_Y_LPARAM(lParam));
        // A point on no row answers the last index with 1 in the high word; an empty list gives
        // index 0 with that same mark.
        return index < 0 ? MAKELRESULT(std::max(m_model.Count() - 1, 0), 1) : MAKELRESULT(index, 0);
    }

    case WM_LBUTTONDOWN:
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        // With the mouse captured, moves and the button release still arrive when the pointer
        // leaves the window.
        SetCapture(m_hwnd);
        SelectByUser(ItemFromPoint(GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        // A drag with the button down moves the selection along, inside the rows.
        if ((wParam & MK_LBUTTON) && GetCapture() == m_hwnd) {
            RECT client {};
            GetClientRect(m_hwnd, &client);
            // A pointer above or below the window counts as being on its edge: in a client area
            // 100 high, y 300 becomes 99. With rows of 16 that is the partly shown seventh row, so
            // selecting it scrolls by one and each further move continues down the list.
            const int y = std::clamp(static_cast<int>(GET_Y_LPARAM(lParam)), 0, std::max(static_cast<int>(client.bottom) - 1, 0));
            SelectByUser(ItemFromPoint(y));
        }
        return 0;
    case WM_LBUTTONUP:
        // Another window may have taken the capture since the button went down, and that one is
        // left alone.
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK:
        if (ItemFromPoint(GET_Y_LPARAM(lParam)) >= 0)
            Notify(LBN_DBLCLK);
        return 0;
    case WM_KEYDOWN: {
        // This is -1 when no row is current, and last is -1 for an empty list; SelectByUser
        // ignores a negative index.
        int current = m_model.CurrentSelection();
        int last = m_model.Count() - 1;
        switch (wParam) {
        case VK_UP: SelectByUser(std::max(current - 1, 0)); return 0;
        // Without a current row this selects row 0. In an empty list the result is -1 and nothing
        // happens.
        case VK_DOWN: SelectByUser(std::min(current + 1, last)); return 0;
        case VK_HOME: SelectByUser(last >= 0 ? 0 : -1); return 0;
        case VK_END: SelectByUser(last); return 0;
        // Page keys move one row less than a page, so a row of the old page stays in sight: with 6
        // visible rows, row 10 goes to 5.
        case VK_PRIOR: SelectByUser(last >= 0 ? std::max(current - (VisibleRows() - 1), 0) : -1); return 0;
        case VK_NEXT: SelectByUser(std::min(current + VisibleRows() - 1, last)); return 0;
        default: break;
        }
        break;
    }
    case WM_SETFOCUS:
        Notify(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Notify(LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        // Tells a dialog to leave the arrow keys to the list instead of using them to move the
        // focus.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace

// ListBoxWindow is local to this source, so this pointer is how other code reaches it.
WNDPROC ListBoxWindowProc() { return &ControlWindowProc<ListBoxWindow>; }

} // namespace morvel
