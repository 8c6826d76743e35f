// The "ComboBox" window class over a ListModel. The window text is the edit field's text
// (the chosen item's text for a drop-down list). The drop-down state is kept and notified;
// the drop-down list itself is drawn by the themed combo box above this layer.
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
    static LRESULT Result(int value) { return static_cast<LRESULT>(value); }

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
