// The "SysHeader32" window class: column items with text, width and format. A click on an
// item tells the parent with HDN_ITEMCLICK; HDM_LAYOUT places the header at the top, as high as
// its font's cell plus 3 pixels (20 for the default font).
#include "controls/ControlCanvas.h"
#include "controls/ControlWindow.h"
#include "controls/ListViewDefs.h"
#include "controls/StandardControls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace morvel {

namespace {

// Keeps the columns in a vector whose order is their order on screen. Positions are not stored but
// summed from the widths, so a changed width moves every later column without further bookkeeping.
class HeaderWindow {
public:
    // Without a font of its own, the height a 17-pixel cell gives.
    static constexpr int kDefaultHeight = 20;

    HeaderWindow(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) { }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Item {
        int width { 0 };
        int format { 0 };
        std::wstring text;
        // The owner's value, stored and handed back without being interpreted.
        LPARAM param { 0 };
    };

    int HitTest(POINT point) const;
    RECT ItemRect(int index) const;
    static void Apply(Item& item, const HDITEMW& record);
    void Notify(UINT code, int index);
    void Paint();
    static int HeightFor(HFONT font);

    HWND m_hwnd;
    // The height HDM_LAYOUT reports. The window does not resize itself; whoever sent the layout
    // request applies the result.
    int m_height { kDefaultHeight };
    std::vector<Item> m_items;
    // Index of the item under a held left button, or -1; it is painted sunken.
    int m_pressed { -1 };
};

// Copies just the fields named in the mask, so the same routine fills a new item and partly
// updates an existing one. A null text pointer leaves the old text, and the string is copied, so
// the caller may free its buffer.
void HeaderWindow::Apply(Item& item, const HDITEMW& record)
{
    if (record.mask & HDI_WIDTH)
        item.width = record.cxy;
    if (record.mask & HDI_FORMAT)
        item.format = record.fmt;
    if ((record.mask & HDI_TEXT) && record.pszText)
        item.text = record.pszText;
    if (record.mask & HDI_LPARAM)
        item.param = record.lParam;
}

// Measures on a memory DC of its own, so it needs no window. A cell 17 high gives 20, the same as
// the default without a font.
int HeaderWindow::HeightFor(HFONT font)
{
    if (!font)
        return kDefaultHeight;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    // The caller's font has to be out of the DC before the DC is deleted; the font itself is not
    // destroyed here.
    SelectObject(dc, old);
    DeleteDC(dc);
    return metrics.tmHeight + 3;
}

// The index must be valid, as it is used unchecked. With widths 50, 80 and 30, item 1 spans 50 to
// 130, and each item takes the full client height.
RECT HeaderWindow::ItemRect(int index) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_items[static_cast<size_t>(i)].width;
    return { left, client.top, left + m_items[static_cast<size_t>(index)].width, client.bottom };
}

int HeaderWindow::HitTest(POINT point) const
{
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        RECT r = ItemRect(i);
        // The right edge is exclusive, so the pixel where two items meet belongs to the right one,
        // and an item of zero width cannot be hit.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return i;
    }
    return -1;
}

void HeaderWindow::Notify(UINT code, int index)
{
    HWND parent = GetParent(m_hwnd);
    if (!parent)
        return;
    NMHEADERW header { { m_hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd)), code }, index, 0, nullptr };
    // The record lives on the stack, which works because SendMessageW returns after the parent has
    // handled it. The parent must copy what it wants to keep, and it may send messages back to
    // this header meanwhile.
    SendMessageW(parent, WM_NOTIFY, header.hdr.idFrom, reinterpret_cast<LPARAM>(&header));
}

void HeaderWindow::Paint()
{
    ControlCanvas canvas(m_hwnd, 0, COLOR_BTNTEXT, COLOR_BTNFACE);
    SetBkMode(canvas.dc(), TRANSPARENT);
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        const Item& item = m_items[static_cast<size_t>(i)];
        // A column of no width is hidden: it gets no edge or text but keeps its index.
        if (item.width <= 0)
            continue;
        RECT r = ItemRect(i);
        DrawEdge(canvas.dc(), &r, i == m_pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // Centre is tested first, then right; anything else is drawn from the left.
        UINT align = (item.format & HDF_CENTER) == HDF_CENTER ? DT_CENTER : (item.format & HDF_RIGHT) ? DT_RIGHT : DT_LEFT;
        canvas.Text(item.text, { r.left + 6, r.top, r.right - 6, r.bottom }, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

LRESULT HeaderWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Taken before the switch and not refreshed, so it is the count before an insertion or
    // deletion made below.
    int count = static_cast<int>(m_items.size());
    switch (message) {
    case HDM_GETITEMCOUNT:
        return count;
    case HDM_INSERTITEMW: {
        if (!lParam)
            return -1;
        // An index past the end appends: 1000 with three items becomes 3. The caller learns the
        // real place from the return value.
        int index = std::clamp(static_cast<int>(wParam), 0, count);
        Item item;
        Apply(item, *reinterpret_cast<const HDITEMW*>(lParam));
        m_items.insert(m_items.begin() + index, std::move(item));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return index;
    }
    case HDM_DELETEITEM:
        // The cast to int turns an index of -1 back into a negative number, so this test catches
        // it.
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count)
            return FALSE;
        m_items.erase(m_items.begin() + static_cast<int>(wParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case HDM_SETITEMW: {
        int index = static_cast<int>(wParam);
        if (index < 0 || index >= count || !lParam)
            return FALSE;
        Apply(m_items[static_cast<size_t>(index)], *reinterpret_cast<const HDITEMW*>(lParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        // Sent after the item is updated, so a parent that asks for it in the handler gets the new
        // values.
        Notify(HDN_ITEMCHANGEDW, index);
        return TRUE;
    }
    case HDM_GETITEMW: {
        int index = static_cast<int>(wParam);
        if (index < 0 || index >= count || !lParam)
            return FALSE;
        // The mask is the caller's request: fields it does not name are left untouched.
        auto& record = *reinterpret_cast<HDITEMW*>(lParam);
        const Item& item = m_items[static_cast<size_t>(index)];
        if (record.mask & HDI_WIDTH)
            record.cxy = item.width;
        if (record.mask & HDI_FORMAT)
            record.fmt = item.format;
        if (record.mask & HDI_LPARAM)
            record.lParam = item.param;
        // Items are never reordered: the display order is the index.
        if (record.mask & HDI_ORDER)
            record.iOrder = index;
        if ((record.mask & HDI_TEXT) && record.pszText && record.cchTextMax > 0) {
            // One place is kept for the terminator: "Name" with cchTextMax 4 is returned as "Nam".
            // A buffer of size zero is skipped above, as the subtraction would go below zero.
            size_t n = std::min(item.text.size(), static_cast<size_t>(record.cchTextMax - 1));
            std::memcpy(record.pszText, item.text.data(), n * sizeof(wchar_t));
            record.pszText[n] = L'\0';
        }
        return TRUE;
    }
    case HDM_GETITEMRECT:
        // ItemRect indexes the vector directly, so the range has to be checked here.
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(static_cast<int>(wParam));
        return TRUE;
    case HDM_HITTEST: {
        if (!lParam)
            return -1;
        auto& info = *reinterpret_cast<HDHITTESTINFO*>(lParam);
        // The result is both written to the record and returned; a miss gives -1 with HHT_NOWHERE.
        info.iItem = HitTest(info.pt);
        info.flags = info.iItem >= 0 ? HHT_ONHEADER : HHT_NOWHERE;
        return info.iItem;
    }
    case HDM_LAYOUT: {
        if (!lParam)
            return FALSE;
        auto& layout = *reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout.prc || !layout.pwpos)
            return FALSE;
        RECT& area = *layout.prc;
        *layout.pwpos = { m_hwnd, nullptr, area.left, area.top, area.right - area.left, m_height, 0 };
        // The position is filled in first because it needs the old top. A 300 by 200 area at 0,0
        // with height 20 puts the header at 0,0 sized 300 by 20 and leaves the area from 20 down.
        area.top += m_height;
        return TRUE;
    }
    case WM_SETFONT:
        // Takes effect on screen with the next HDM_LAYOUT; a null font goes back to the default
        // height.
        m_height = HeightFor(reinterpret_cast<HFONT>(wParam));
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_LBUTTONDOWN:
        m_pressed = HitTest({ GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        if (m_pressed >= 0)
            SetCapture(m_hwnd);
        return 0;
    case WM_LBUTTONUP: {
        // Cleared before the notification below, so messages the parent sends from its handler
        // find no item pressed.
        int pressed = std::exchange(m_pressed, -1);
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        // A click counts when the button is released over the item it went down on; dragging off
        // to another column cancels it.
        if (pressed >= 0 && pressed == HitTest({ GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }))
            Notify(HDN_ITEMCLICKW, pressed);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        int index = HitTest({ GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        if (index >= 0)
            Notify(HDN_ITEMDBLCLICKW, index);
        return 0;
    }
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

} // namespace

WNDPROC HeaderWindowProc() { return &ControlWindowProc<HeaderWindow>; }

} // namespace morvel
