// The "ComboBox" window class over a ListModel. The window text is the edit field's text
// (the chosen item's text for a drop-down list). The drop-down state is kept and notified;
// the drop-down list itself is drawn by the themed combo box above this layer.
#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/ListModel.h"
#include "controls/StandardControls.h"
#include "user/VirtualKeys.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

class ComboBoxWindow {
public:
    ComboBoxWindow(HWND hwnd, const CREATESTRUCTW& create)
        : m_hwnd(hwnd), m_model((static_cast<DWORD>(create.style) & CBS_SORT) != 0)
    {
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void ShowSelectionText();
    void SelectByUser(int index);
    void ShowDropDown(bool show);
    void Paint();
    static LRESULT Result(int value) { return static_cast<LRESULT>(value); }

    // Border and padding around the row of a closed drop-down combo.
    static constexpr int kClosedFrame = 6;

    HWND m_hwnd;
    ListModel m_model;
    int m_itemHeight { kDefaultListItemHeight };
    bool m_dropped { false };
};

void ComboBoxWindow::ShowSelectionText()
{
    const ListModel::Item* item = m_model.At(m_model.CurrentSelection());
    DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(item ? item->text.c_str() : L""));
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void ComboBoxWindow::SelectByUser(int index)
{
    if (index < 0 || index == m_model.CurrentSelection())
        return;
    m_model.SetCurrentSelection(index);
    ShowSelectionText();
    NotifyParent(m_hwnd, CBN_SELCHANGE);
}

void ComboBoxWindow::ShowDropDown(bool show)
{
    if (m_dropped == show)
        return;
    m_dropped = show;
    NotifyParent(m_hwnd, show ? CBN_DROPDOWN : CBN_CLOSEUP);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The closed combo box: a sunken field with the chosen text and the drop button at its right.
void ComboBoxWindow::Paint()
{
    constexpr int kButtonWidth = 16;
    ControlCanvas canvas(m_hwnd, WM_CTLCOLOREDIT, IsWindowEnabled(m_hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT, COLOR_WINDOW);
    RECT field = canvas.client();
    DrawEdge(canvas.dc(), &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT button { field.right - kButtonWidth, field.top, field.right, field.bottom };
    canvas.Fill(button, GetSysColor(COLOR_BTNFACE));
    DrawEdge(canvas.dc(), &button, m_dropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    SetBkMode(canvas.dc(), TRANSPARENT);
    canvas.Text(L"\u25BE", button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Text(WindowTextOf(m_hwnd), { field.left + 2, field.top, button.left - 2, field.bottom },
        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT ComboBoxWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        int index = message == CB_ADDSTRING ? m_model.Add(std::move(text)) : m_model.Insert(static_cast<int>(wParam), std::move(text));
        return Result(index);
    }
    case CB_DELETESTRING: {
        int selected = m_model.CurrentSelection();
        int left = m_model.Delete(static_cast<int>(wParam));
        if (left >= 0 && selected == static_cast<int>(wParam))
            ShowSelectionText();
        return Result(left);
    }
    case CB_RESETCONTENT:
        m_model.Reset();
        ShowSelectionText();
        return CB_OKAY;
    case CB_GETCOUNT:
        return Result(m_model.Count());
    case CB_GETCURSEL:
        return Result(m_model.CurrentSelection());
    case CB_SETCURSEL: {
        bool selected = m_model.SetCurrentSelection(static_cast<int>(wParam));
        ShowSelectionText();
        return selected ? Result(static_cast<int>(wParam)) : CB_ERR;
    }
    case CB_GETLBTEXT: {
        const ListModel::Item* item = m_model.At(static_cast<int>(wParam));
        if (!item || !lParam)
            return CB_ERR;
        std::memcpy(reinterpret_cast<wchar_t*>(lParam), item->text.c_str(), (item->text.size() + 1) * sizeof(wchar_t));
        return Result(static_cast<int>(item->text.size()));
    }
    case CB_GETLBTEXTLEN: {
        const ListModel::Item* item = m_model.At(static_cast<int>(wParam));
        return item ? Result(static_cast<int>(item->text.size())) : CB_ERR;
    }
    case CB_GETITEMDATA:
        return static_cast<LRESULT>(m_model.Data(static_cast<int>(wParam)));
    case CB_SETITEMDATA:
        return m_model.SetData(static_cast<int>(wParam), static_cast<ULONG_PTR>(lParam)) ? CB_OKAY : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return Result(m_model.Find(static_cast<int>(wParam), lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", message == CB_FINDSTRINGEXACT));
    case CB_SELECTSTRING: {
        int index = m_model.Find(static_cast<int>(wParam), lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", false);
        if (index >= 0) {
            m_model.SetCurrentSelection(index);
            ShowSelectionText();
        }
        return Result(index);
    }
    case CB_SHOWDROPDOWN:
        ShowDropDown(wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped;
    case CB_GETITEMHEIGHT:
        return Result(m_itemHeight);
    case CB_SETITEMHEIGHT:
        if (lParam <= 0)
            return CB_ERR;
        m_itemHeight = static_cast<int>(lParam);
        return 0;

    case WM_LBUTTONDOWN:
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        ShowDropDown(!m_dropped);
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CREATE:
        // A template gives a drop-down combo the height of its open list; the closed box is one row.
        if ((GetWindowLongPtrW(m_hwnd, GWL_STYLE) & CBS_DROPDOWNLIST) != CBS_SIMPLE) {
            RECT r;
            GetWindowRect(m_hwnd, &r);
            SetWindowPos(m_hwnd, nullptr, 0, 0, r.right - r.left, m_itemHeight + kClosedFrame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_KEYDOWN: {
        int current = m_model.CurrentSelection();
        switch (wParam) {
        case VK_UP: SelectByUser(std::max(current - 1, 0)); return 0;
        case VK_DOWN: SelectByUser(std::min(current + 1, m_model.Count() - 1)); return 0;
        case VK_ESCAPE:
        case VK_RETURN:
            if (m_dropped) {
                ShowDropDown(false);
                return 0;
            }
            break;
        default: break;
        }
        break;
    }
    case WM_SETFOCUS:
        NotifyParent(m_hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        ShowDropDown(false);
        NotifyParent(m_hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTMESSAGE : 0);
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace

WNDPROC ComboBoxWindowProc() { return &ControlWindowProc<ComboBoxWindow>; }

} // namespace morvel
