// The "ComboBox" window class over a ListModel. The window text is the edit field's text (the
// chosen item's text for a drop-down list). CBS_DROPDOWN and CBS_SIMPLE hold an "Edit" child
// (id 1001) for it, which may be subclassed: the box hooks it first, so that the keys of the
// list reach the box through whatever procedure comes after. The list drops as a pop-up
// "ComboLBox" below the box (above it when the work area of the box's monitor ends first), as
// wide as the box or its dropped width, over any window's edge. A drop-down list's list is
// activated and holds the focus; with an edit part the focus stays in the edit and the list
// never activates, taking the arrows, Enter and Esc from the edit. A click on a row or Enter
// chooses, Esc or the focus leaving the box closes it. The parent hears CBN_DROPDOWN
// before the list shows; for a choice CBN_SELENDOK, CBN_CLOSEUP as the list hides, then
// CBN_SELCHANGE when the selection changed; for Esc CBN_SELENDCANCEL and CBN_CLOSEUP; and
// CBN_SETFOCUS/CBN_KILLFOCUS as the focus enters and leaves the box, its edit and its list.
#include "controls/ComboList.h"
#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/ListModel.h"
#include "controls/StandardControls.h"
#include "user/VirtualKeys.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace morvel {

namespace {

constexpr int kEditId = 1001;

class ComboBoxWindow {
public:
    ComboBoxWindow(HWND hwnd, const CREATESTRUCTW& create)
        : m_hwnd(hwnd), m_model((static_cast<DWORD>(create.style) & CBS_SORT) != 0)
    {
        // The scroll bar styles are the list's; the box itself never shows a bar.
        const auto style = static_cast<DWORD>(create.style);
        if (style & (WS_VSCROLL | WS_HSCROLL))
            SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style & ~(WS_VSCROLL | WS_HSCROLL)));
    }
    ~ComboBoxWindow();

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Type() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)) & CBS_DROPDOWNLIST; }
    bool HasEdit() const { return m_edit != nullptr; }
    RECT FieldRect() const;
    RECT ButtonRect() const;
    void Create();
    void ShowText(const std::wstring& text);
    void ShowSelectionText();
    void SelectByUser(int index);
    // The drop-down list's place on the screen for `rows` rows.
    RECT DropRect() const;
    void ShowDropDown(bool show);
    void FillList();
    void OnListCommand(UINT code);
    bool OwnsFocus(HWND focus) const;
    // Keys typed into the edit part while they concern the list; true when taken.
    bool OnEditKey(UINT message, WPARAM key);
    int ClosedHeight() const { return m_fieldHeight + kClosedFrame; }
    void LayoutEdit();
    void Paint();

    friend LRESULT CALLBACK ComboEditProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT Result(int value) { return static_cast<LRESULT>(value); }

    // Border and padding around the row of a closed drop-down combo.
    static constexpr int kClosedFrame = 6;
    static constexpr int kButtonWidth = 16;
    // Rows a list shows when the template gives it no height of its own.
    static constexpr int kDefaultDropRows = 8;

    HWND m_hwnd;
    ListModel m_model;
    HWND m_edit { nullptr };
    HWND m_list { nullptr };
    int m_itemHeight { kDefaultListItemHeight };
    // Height of the selection field (CB_SETITEMHEIGHT with -1); the closed box follows it.
    int m_fieldHeight { kDefaultListItemHeight };
    // Least width of the open list (CB_SETDROPPEDWIDTH); the box's width when narrower.
    int m_droppedWidth { 0 };
    int m_horizontalExtent { 0 };
    // The WM_CHAR of an Enter or Esc that the open list took is not typed into the edit.
    WPARAM m_swallowChar { 0 };
    // Height of the open list as the template gave it (the box's own height less one row).
    int m_dropHeight { 0 };
    bool m_dropped { false };
    // A press on the box that took the focus from its open list closes it and opens nothing.
    bool m_swallowPress { false };
    bool m_focusReturning { false };
};

ComboBoxWindow::~ComboBoxWindow()
{
    if (m_list && IsWindow(m_list))
        DestroyWindow(m_list);
}

RECT ComboBoxWindow::FieldRect() const
{
    RECT field {};
    GetClientRect(m_hwnd, &field);
    InflateRect(&field, -2, -2);
    return field;
}

RECT ComboBoxWindow::ButtonRect() const
{
    RECT field = FieldRect();
    return { std::max(field.left, field.right - kButtonWidth), field.top, field.right, field.bottom };
}

// The edit part's procedure as the box hooks it: keys for the list go to the box first.
LRESULT CALLBACK ComboEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR) {
        HWND box = GetParent(hwnd);
        ComboBoxWindow* combo = box && IsStandardControl(box, WC_COMBOBOX) ? ControlOf<ComboBoxWindow>(box) : nullptr;
        if (combo && combo->m_edit == hwnd && combo->OnEditKey(message, wParam))
            return 0;
    }
    return CallWindowProcW(EditWindowProc(), hwnd, message, wParam, lParam);
}

void ComboBoxWindow::Create()
{
    RECT r {};
    GetWindowRect(m_hwnd, &r);
    const int closed = ClosedHeight();
    if (Type() != CBS_SIMPLE) {
        // A template gives a drop-down combo the height of its open list; the closed box is one row.
        m_dropHeight = r.bottom - r.top - closed;
        SetWindowPos(m_hwnd, nullptr, 0, 0, r.right - r.left, closed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (Type() == CBS_DROPDOWN || Type() == CBS_SIMPLE) {
        RECT field = FieldRect();
        RECT button = ButtonRect();
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE));
        m_edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | ES_LEFT | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0),
            field.left + 1, field.top + 1, button.left - field.left - 2, field.bottom - field.top - 2, m_hwnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
        if (m_edit) {
            SendMessageW(m_edit, WM_SETFONT, SendMessageW(m_hwnd, WM_GETFONT, 0, 0), FALSE);
            SetWindowLongPtrW(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
        }
    }
}

void ComboBoxWindow::LayoutEdit()
{
    if (!m_edit)
        return;
    const RECT field = FieldRect();
    const RECT button = ButtonRect();
    MoveWindow(m_edit, field.left + 1, field.top + 1, std::max(static_cast<int>(button.left - field.left - 2), 0),
        std::max(static_cast<int>(field.bottom - field.top - 2), 0), TRUE);
}

bool ComboBoxWindow::OnEditKey(UINT message, WPARAM key)
{
    if (message == WM_CHAR) {
        if (m_swallowChar == 0 || key != m_swallowChar)
            return false;
        m_swallowChar = 0;
        return true;
    }
    if (message == WM_SYSKEYDOWN) {
        if (key != VK_UP && key != VK_DOWN)
            return false;
        ShowDropDown(!m_dropped);
        return true;
    }
    m_swallowChar = 0;
    if (key == VK_F4) {
        ShowDropDown(!m_dropped);
        return true;
    }
    if (!m_dropped) {
        // Closed, the arrows step through the items.
        const int current = m_model.CurrentSelection();
        if (key == VK_UP)
            SelectByUser(std::max(current - 1, 0));
        else if (key == VK_DOWN)
            SelectByUser(std::min(current + 1, m_model.Count() - 1));
        else
            return false;
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
        return true;
    }
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        SendMessageW(m_list, WM_KEYDOWN, key, 0);
        SelectByUser(static_cast<int>(SendMessageW(m_list, LB_GETCURSEL, 0, 0)));
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        m_swallowChar = key;
        OnListCommand(key == VK_RETURN ? kComboListChosen : kComboListCancelled);
        return true;
    default:
        return false;
    }
}

void ComboBoxWindow::ShowText(const std::wstring& text)
{
    DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (m_edit)
        SetWindowTextW(m_edit, text.c_str());
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void ComboBoxWindow::ShowSelectionText()
{
    const ListModel::Item* item = m_model.At(m_model.CurrentSelection());
    ShowText(item ? item->text : std::wstring());
}

void ComboBoxWindow::SelectByUser(int index)
{
    if (index < 0 || index == m_model.CurrentSelection())
        return;
    m_model.SetCurrentSelection(index);
    ShowSelectionText();
    NotifyParent(m_hwnd, CBN_SELCHANGE);
}

RECT ComboBoxWindow::DropRect() const
{
    RECT box {};
    GetWindowRect(m_hwnd, &box);
    const int frame = 2;
    const int rows = std::max(m_model.Count(), 1);
    const int wanted = m_dropHeight > m_itemHeight ? m_dropHeight : kDefaultDropRows * m_itemHeight + frame;
    const int height = std::min(wanted, rows * m_itemHeight + frame);
    const int width = std::max(static_cast<int>(box.right - box.left), m_droppedWidth);
    MONITORINFO monitor { sizeof(MONITORINFO), {}, {}, 0 };
    GetMonitorInfoW(MonitorFromWindow(m_hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Below the box when it fits above the work area's end, else above when there is more room there.
    if (box.bottom + height > work.bottom && box.top - work.top > work.bottom - box.bottom)
        return { box.left, std::max(box.top - height, static_cast<int>(work.top)), box.left + width, box.top };
    return { box.left, box.bottom, box.left + width, std::min(box.bottom + height, static_cast<int>(work.bottom)) };
}

void ComboBoxWindow::FillList()
{
    SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    SendMessageW(m_list, LB_SETITEMHEIGHT, 0, MAKELPARAM(m_itemHeight, 0));
    SendMessageW(m_list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(m_horizontalExtent), 0);
    for (int i = 0; i < m_model.Count(); ++i)
        SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_model.At(i)->text.c_str()));
    SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
}

void ComboBoxWindow::ShowDropDown(bool show)
{
    if (m_dropped == show)
        return;
    if (!show) {
        m_dropped = false;
        const bool listHadFocus = GetFocus() == m_list;
        if (m_list)
            ShowWindow(m_list, SW_HIDE);
        if (listHadFocus) {
            // The focus comes home from the list: no CBN_SETFOCUS for that.
            m_focusReturning = true;
            SetFocus(m_edit ? m_edit : m_hwnd);
            m_focusReturning = false;
        }
        NotifyParent(m_hwnd, CBN_CLOSEUP);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return;
    }
    NotifyParent(m_hwnd, CBN_DROPDOWN);
    if (!IsWindow(m_hwnd))
        return;
    if (!m_list || !IsWindow(m_list)) {
        // With an edit part the list never activates: the focus stays in the edit.
        m_list = CreateWindowExW(WS_EX_TOOLWINDOW | (HasEdit() ? WS_EX_NOACTIVATE : 0), kComboListClass, L"", WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
            0, 0, 10, 10, m_hwnd, nullptr, nullptr, nullptr);
        if (!m_list)
            return;
        SetPropW(m_list, kComboListOwnerProperty, m_hwnd);
        if (HasEdit())
            SetPropW(m_list, kComboListKeepsFocusProperty, m_hwnd);
        SendMessageW(m_list, WM_SETFONT, SendMessageW(m_hwnd, WM_GETFONT, 0, 0), FALSE);
    }
    FillList();
    const RECT drop = DropRect();
    SetWindowPos(m_list, HWND_TOP, drop.left, drop.top, drop.right - drop.left, drop.bottom - drop.top, SWP_NOACTIVATE);
    const int current = m_model.CurrentSelection();
    SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
    if (current >= 0)
        SendMessageW(m_list, LB_SETTOPINDEX, static_cast<WPARAM>(current), 0);
    m_dropped = true;
    if (HasEdit()) {
        ShowWindow(m_list, SW_SHOWNOACTIVATE);
        if (GetFocus() != m_edit)
            SetFocus(m_edit);
    } else {
        ShowWindow(m_list, SW_SHOW);
        SetFocus(m_list);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The box, its edit and its list count as one for the focus.
bool ComboBoxWindow::OwnsFocus(HWND focus) const
{
    return focus && (focus == m_hwnd || focus == m_edit || (m_list && focus == m_list));
}

void ComboBoxWindow::OnListCommand(UINT code)
{
    switch (code) {
    case kComboListChosen: {
        const int chosen = static_cast<int>(SendMessageW(m_list, LB_GETCURSEL, 0, 0));
        NotifyParent(m_hwnd, CBN_SELENDOK);
        ShowDropDown(false);
        SelectByUser(chosen);
        break;
    }
    case kComboListCancelled:
        NotifyParent(m_hwnd, CBN_SELENDCANCEL);
        ShowDropDown(false);
        break;
    case LBN_KILLFOCUS: {
        if (!m_dropped)
            break;
        // A press on the box itself took the focus: it only closes the list.
        RECT box {};
        GetWindowRect(m_hwnd, &box);
        POINT cursor {};
        GetCursorPos(&cursor);
        m_swallowPress = (GetKeyState(VK_LBUTTON) & 0x8000) && PtInRect(&box, cursor);
        HWND next = GetFocus();
        ShowDropDown(false);
        if (!OwnsFocus(next))
            NotifyParent(m_hwnd, CBN_KILLFOCUS);
        break;
    }
    default:
        break;
    }
}

// The closed combo box: a sunken field with the chosen text and the drop button at its right.
void ComboBoxWindow::Paint()
{
    ControlCanvas canvas(m_hwnd, WM_CTLCOLOREDIT, IsWindowEnabled(m_hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT, COLOR_WINDOW);
    RECT field = canvas.client();
    DrawEdge(canvas.dc(), &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT button = ButtonRect();
    canvas.Fill(button, GetSysColor(COLOR_BTNFACE));
    DrawEdge(canvas.dc(), &button, m_dropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    SetBkMode(canvas.dc(), TRANSPARENT);
    canvas.Text(L"\u25BE", button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (HasEdit())
        return;
    RECT text { field.left + 2, field.top, button.left - 2, field.bottom };
    if (GetFocus() == m_hwnd && !m_dropped) {
        canvas.Fill({ field.left + 1, field.top + 1, button.left - 1, field.bottom - 1 }, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(canvas.dc(), GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    canvas.Text(WindowTextOf(m_hwnd), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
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
        return Result(static_cast<int>(wParam) == -1 ? m_fieldHeight : m_itemHeight);
    case CB_SETITEMHEIGHT: {
        if (lParam <= 0 || lParam > 0x7FFF)
            return CB_ERR;
        if (static_cast<int>(wParam) != -1) {
            m_itemHeight = static_cast<int>(lParam);
            return 0;
        }
        m_fieldHeight = static_cast<int>(lParam);
        if (Type() != CBS_SIMPLE) {
            RECT r {};
            GetWindowRect(m_hwnd, &r);
            SetWindowPos(m_hwnd, nullptr, 0, 0, r.right - r.left, ClosedHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        LayoutEdit();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    }
    case CB_GETDROPPEDWIDTH: {
        RECT r {};
        GetWindowRect(m_hwnd, &r);
        return Result(std::max(static_cast<int>(r.right - r.left), m_droppedWidth));
    }
    case CB_SETDROPPEDWIDTH: {
        if (static_cast<int>(wParam) < 0 || wParam > 0x7FFF)
            return CB_ERR;
        m_droppedWidth = static_cast<int>(wParam);
        RECT r {};
        GetWindowRect(m_hwnd, &r);
        return Result(std::max(static_cast<int>(r.right - r.left), m_droppedWidth));
    }
    case CB_GETHORIZONTALEXTENT:
        return Result(m_horizontalExtent);
    case CB_SETHORIZONTALEXTENT:
        m_horizontalExtent = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF));
        if (m_list)
            SendMessageW(m_list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(m_horizontalExtent), 0);
        return 0;
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
    case CB_LIMITTEXT:
        if (!m_edit)
            return CB_ERR;
        if (message == CB_GETEDITSEL)
            return SendMessageW(m_edit, EM_GETSEL, wParam, lParam);
        if (message == CB_SETEDITSEL)
            return SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))), static_cast<SHORT>(HIWORD(lParam))), TRUE;
        return SendMessageW(m_edit, EM_LIMITTEXT, wParam, 0), TRUE;

    case WM_SETTEXT:
        DefWindowProcW(m_hwnd, message, wParam, lParam);
        if (m_edit)
            SendMessageW(m_edit, WM_SETTEXT, wParam, lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return m_edit ? SendMessageW(m_edit, message, wParam, lParam) : DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_SETFONT:
        if (m_edit)
            SendMessageW(m_edit, WM_SETFONT, wParam, lParam);
        if (m_list)
            SendMessageW(m_list, WM_SETFONT, wParam, lParam);
        return 0;
    case WM_COMMAND:
        if (m_list && reinterpret_cast<HWND>(lParam) == m_list) {
            OnListCommand(HIWORD(wParam));
        } else if (m_edit && reinterpret_cast<HWND>(lParam) == m_edit) {
            if (HIWORD(wParam) == EN_CHANGE)
                NotifyParent(m_hwnd, CBN_EDITCHANGE);
            else if (HIWORD(wParam) == EN_UPDATE)
                NotifyParent(m_hwnd, CBN_EDITUPDATE);
            else if (HIWORD(wParam) == EN_KILLFOCUS && !OwnsFocus(GetFocus())) {
                ShowDropDown(false);
                NotifyParent(m_hwnd, CBN_KILLFOCUS);
            }
        }
        return 0;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (std::exchange(m_swallowPress, false))
            return 0;
        // With an edit part, only the button drops the list; a press on the field types there.
        const POINT at { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        const RECT button = ButtonRect();
        if (HasEdit() && !PtInRect(&button, at)) {
            SetFocus(m_edit);
            return 0;
        }
        if (!OwnsFocus(GetFocus()))
            SetFocus(m_edit ? m_edit : m_hwnd);
        ShowDropDown(!m_dropped);
        return 0;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        LayoutEdit();
        return 0;
    case WM_CREATE:
        Create();
        return 0;
    case WM_KEYDOWN: {
        int current = m_model.CurrentSelection();
        switch (wParam) {
        case VK_UP: SelectByUser(std::max(current - 1, 0)); return 0;
        case VK_DOWN: SelectByUser(std::min(current + 1, m_model.Count() - 1)); return 0;
        case VK_HOME: SelectByUser(m_model.Count() > 0 ? 0 : -1); return 0;
        case VK_END: SelectByUser(m_model.Count() - 1); return 0;
        case VK_F4: ShowDropDown(!m_dropped); return 0;
        default: break;
        }
        break;
    }
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up open and close the list.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            ShowDropDown(!m_dropped);
            return 0;
        }
        break;
    case WM_CHAR:
        // A drop-down list jumps to the next item starting with the typed character.
        if (!HasEdit() && wParam >= 0x20) {
            const wchar_t typed[2] { static_cast<wchar_t>(wParam), 0 };
            SelectByUser(m_model.Find(m_model.CurrentSelection(), typed, false));
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (m_edit) {
            SetFocus(m_edit);
            SendMessageW(m_edit, EM_SETSEL, 0, -1);
        }
        if (!m_focusReturning && !OwnsFocus(reinterpret_cast<HWND>(wParam)))
            NotifyParent(m_hwnd, CBN_SETFOCUS);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        if (OwnsFocus(reinterpret_cast<HWND>(wParam)))
            return 0;
        ShowDropDown(false);
        NotifyParent(m_hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        if (m_edit)
            EnableWindow(m_edit, wParam != 0);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_DESTROY:
        if (m_list && IsWindow(m_list))
            DestroyWindow(m_list);
        m_list = nullptr;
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
