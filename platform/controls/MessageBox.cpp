/*
 * Builds a dialog template in memory from the text and the MB_ type, then runs it modally.
 * MessageBoxW measures the text, sizes the box around it and the button row, and hands over to
 * RunModalDialog. MessageBoxProc ends the dialog with the id of the clicked button, and that id
 * becomes the return value.
 */
#include "controls/MessageBox.h"

#include "controls/ControlDefs.h"
#include "controls/Dialogs.h"
#include "core/Trace.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

struct ButtonSpec {
    int id;
    const wchar_t* text;
};

// The buttons of each MB_ type, left to right.
const std::vector<ButtonSpec>& ButtonsOf(UINT type)
{
    static const std::vector<ButtonSpec> kinds[] = {
        { { IDOK, L"OK" } },
        { { IDOK, L"OK" }, { IDCANCEL, L"Cancel" } },
        { { IDABORT, L"Abort" }, { IDRETRY, L"Retry" }, { IDIGNORE, L"Ignore" } },
        { { IDYES, L"Yes" }, { IDNO, L"No" }, { IDCANCEL, L"Cancel" } },
        { { IDYES, L"Yes" }, { IDNO, L"No" } },
        { { IDRETRY, L"Retry" }, { IDCANCEL, L"Cancel" } },
    };
    UINT kind = type & MB_TYPEMASK;
    // The mask allows 0 to 15 but the table has six rows, so types 6 and up get the single OK
    // button.
    return kinds[kind < std::size(kinds) ? kind : 0];
}

INT_PTR CALLBACK MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // The default button starts with the focus, so Enter presses it.
        LRESULT defaultId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        if (HWND button = GetDlgItem(dialog, LOWORD(defaultId)))
            SetFocus(button);
        // FALSE tells the dialog manager that the focus has been set here; TRUE would let it
        // choose the control itself.
        return FALSE;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    int id = LOWORD(wParam);
    // Only ids that exist as controls close the box. Esc arrives as IDCANCEL, so a Yes/No box,
    // which has no such button, stays open.
    if (GetDlgItem(dialog, id)) {
        EndDialog(dialog, id);
    } else if (id == IDCANCEL && !GetDlgItem(dialog, IDNO) && GetDlgItem(dialog, IDOK)) {
        // Esc in a box with OK alone.
        EndDialog(dialog, IDOK);
    }
    return TRUE;
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    std::wstring_view body = text ? text : L"";
    TRACE(L"MessageBox \"%s\": %s\n", caption ? caption : L"", text ? text : L"");

    // Dialog units: a line per text line, about 4 units per character, within sensible bounds.
    short lines = 1;
    size_t longest = 0;
    // `<=` lets an empty text, or the empty line after a final newline, still go through once.
    // "ab\nc" gives 2 lines with a longest of 2.
    for (size_t start = 0; start <= body.size();) {
        size_t end = std::min(body.find(L'\n', start), body.size());
        longest = std::max(longest, end - start);
        start = end + 1;
        if (end < body.size())
            ++lines;
    }
    const std::vector<ButtonSpec>& buttons = ButtonsOf(type);
    const short buttonWidth = 50;
    const short gap = 6;
    // Two buttons take 2 * 50 + 6 = 106 units. With a short text of 80 units the box is then 106 +
    // 20 = 126 wide.
    short buttonsWidth = static_cast<short>(buttons.size() * buttonWidth + (buttons.size() - 1) * gap);
    short textWidth = static_cast<short>(std::clamp<size_t>(longest * 4, 80, 320));
    short width = std::max<short>(textWidth, buttonsWidth) + 2 * 10;
    short textHeight = static_cast<short>(lines * 8 + 2);
    // From the top: margin 10, text, gap 8, button row 14, margin 8. One line of text gives 10 +
    // 40 = 50.
    short height = textHeight + 10 + 8 + 14 + 8;

    std::vector<morvel::DialogItem> items;
    items.emplace_back(body.data(), IDC_STATIC, L"Static", WS_VISIBLE | SS_LEFT, morvel::DialogRect { 10, 10, textWidth, textHeight });
    // MB_DEFBUTTON2 is 0x100, which shifts down to index 1.
    int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    // The row is right-aligned, ending 10 units from the edge.
    short x = static_cast<short>(width - 10 - buttonsWidth);
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD style = WS_VISIBLE | WS_TABSTOP | (static_cast<int>(i) == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        items.emplace_back(buttons[i].text, buttons[i].id, L"Button", style,
            morvel::DialogRect { x, static_cast<short>(height - 8 - 14), buttonWidth, 14 });
        x = static_cast<short>(x + buttonWidth + gap);
    }
    DWORD exStyle = (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
    morvel::DialogTemplate box(0, { 0, 0, width, height }, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER | DS_MODALFRAME,
        exStyle | WS_EX_DLGMODALFRAME, caption ? caption : L"Error", { L"MS Shell Dlg", 8 }, std::move(items));
    INT_PTR result = morvel::RunModalDialog(nullptr, box, owner, &MessageBoxProc, 0);
    // A dialog result of zero or below is reported as 0, which is no button's id.
    return result > 0 ? static_cast<int>(result) : 0;
}
