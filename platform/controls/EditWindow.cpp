// The "Edit" window class: one line (or several) of editable text over an EditModel. The
// model's text is mirrored into the window text, so GetWindowText reads what was typed.
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/EditModel.h"
#include "controls/EditPainter.h"
#include "controls/StandardControls.h"
#include "user/VirtualKeys.h"

#include <algorithm>

namespace morvel {

namespace {

class EditWindow {
public:
    EditWindow(HWND hwnd, const CREATESTRUCTW& create)
        : m_hwnd(hwnd), m_model(static_cast<DWORD>(create.style))
    {
        if (create.lpszName)
            m_model.SetText(create.lpszName);
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)); }
    // Mirrors the model into the window text and tells the parent.
    void Changed(bool notify);

    HWND m_hwnd;
    EditModel m_model;
};

void EditWindow::Changed(bool notify)
{
    DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_model.Text().c_str()));
    InvalidateRect(m_hwnd, nullptr, TRUE);
    if (notify) {
        NotifyParent(m_hwnd, EN_UPDATE);
        NotifyParent(m_hwnd, EN_CHANGE);
    }
}

LRESULT EditWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        m_model.SetText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
        Changed(!(Style() & ES_MULTILINE));
        return TRUE;

    case WM_CHAR:
        if (m_model.Char(static_cast<wchar_t>(wParam)))
            Changed(true);
        return 0;

    case WM_KEYDOWN:
        if (m_model.KeyDown(static_cast<UINT>(wParam), GetKeyState(VK_SHIFT) < 0))
            Changed(true);
        else
            InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;

    case WM_LBUTTONDOWN:
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        return 0;

    case WM_PAINT:
        PaintEdit(m_hwnd, m_model);
        return 0;

    case WM_SETFOCUS:
        NotifyParent(m_hwnd, EN_SETFOCUS);
        return 0;

    case WM_KILLFOCUS:
        NotifyParent(m_hwnd, EN_KILLFOCUS);
        return 0;

    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if ((Style() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }

    case EM_GETSEL: {
        auto [start, end] = m_model.Selection();
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return MAKELRESULT(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
    }
    case EM_SETSEL:
        m_model.SetSelection(static_cast<int>(wParam), static_cast<int>(lParam));
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case EM_REPLACESEL:
        if (m_model.ReplaceSelection(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", wParam != 0))
            Changed(true);
        return 0;
    case EM_GETMODIFY:
        return m_model.Modified();
    case EM_SETMODIFY:
        m_model.SetModified(wParam != 0);
        return 0;
    case EM_LIMITTEXT:
        m_model.SetLimit(static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return m_model.Limit();
    case EM_SETREADONLY: {
        m_model.SetReadOnly(wParam != 0);
        DWORD style = wParam ? Style() | ES_READONLY : Style() & ~ES_READONLY;
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        m_model.SetPasswordChar(static_cast<wchar_t>(wParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return m_model.PasswordChar();
    case EM_CANUNDO:
        return m_model.CanUndo();
    case EM_UNDO:
        if (m_model.Undo())
            Changed(true);
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        m_model.EmptyUndo();
        return 0;
    case EM_GETLINECOUNT:
        return 1 + std::count(m_model.Text().begin(), m_model.Text().end(), L'\n');
    case EM_LINELENGTH:
        return static_cast<LRESULT>(m_model.Text().size());

    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace

WNDPROC EditWindowProc() { return &ControlWindowProc<EditWindow>; }

} // namespace morvel
