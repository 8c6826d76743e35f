// Dialog items: lookup by id, text and numbers, check states, tab and group order.
#include "controls/Dialogs.h"

#include "controls/ControlDefs.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// By the control's own style bits, so that a dialog not shown yet has a tab order too.
bool CanTakeFocus(HWND control)
{
    // The style bits are read instead of calling IsWindowVisible, which also needs each parent to
    // be visible.
    auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// A snapshot of the direct children in z-order, which GetNextDlgTabItem uses as the tab order.
// Children of children are not in it.
std::vector<HWND> ChildrenOf(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The next window after `from` (cyclic, either way) that passes the test; `from` itself is
// the last candidate, and null is returned when nothing passes.
template <typename Test>
HWND NextInCycle(const std::vector<HWND>& windows, HWND from, bool previous, Test test)
{
    if (windows.empty())
        return nullptr;
    auto it = std::find(windows.begin(), windows.end(), from);
    int count = static_cast<int>(windows.size());
    // With `from` absent, the start lies one place short of the first window to try: of 3 windows,
    // going forward starts at 2 and tries 0, going back starts at 0 and tries 2.
    int start = it == windows.end() ? (previous ? 0 : count - 1) : static_cast<int>(it - windows.begin());
    for (int step = 1; step <= count; ++step) {
        // Adding count after the first remainder keeps the index from being negative: one step
        // back from 0 of 3 gives -1, then 2.
        int index = ((start + (previous ? -step : step)) % count + count) % count;
        if (test(windows[static_cast<size_t>(index)]))
            return windows[static_cast<size_t>(index)];
    }
    return nullptr;
}

} // namespace

HWND GetDlgItem(HWND dialog, int id)
{
    if (!dialog)
        return nullptr;
    // With duplicate ids the first child in z-order wins.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == id)
            return child;
    return nullptr;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // A missing item still leaves the caller a terminated, empty string.
        if (buffer && size > 0)
            buffer[0] = L'\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same bits print either way: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
    // not.
    std::wstring text = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    wchar_t text[64] {};
    GetDlgItemTextW(dialog, id, text, static_cast<int>(std::size(text)));
    const wchar_t* start = text;
    while (*start == L' ')
        ++start;
    wchar_t* end = nullptr;
    // Parsing in 64 bits lets the range test below see values too large for 32. An unsigned
    // overflow comes back as all ones, turns into -1 in the cast and is refused.
    long long value = isSigned ? std::wcstoll(start, &end, 10) : static_cast<long long>(std::wcstoull(start, &end, 10));
    while (end && *end == L' ')
        ++end;
    // Only spaces may follow the number: "12 " passes, "12a" and an empty text do not. The minus
    // sign is tested apart because wcstoull accepts "-5" and wraps it round.
    bool valid = end && end != start && *end == L'\0' && (isSigned || *start != L'-')
        && (isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX);
    if (translated)
        *translated = valid;
    // A failure returns 0 just as a real zero does, so only `translated` tells them apart.
    return valid ? static_cast<UINT>(value) : 0;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    // Both ends are included, and ids without a control are passed over by CheckDlgButton.
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    // A null control is not in the list, so the search gives the first tab stop, or the last one
    // when going back.
    return NextInCycle(ChildrenOf(dialog), control, previous != FALSE, [](HWND child) {
        return (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) && CanTakeFocus(child);
    });
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!control || GetParent(control) != dialog)
        return nullptr;
    // When nothing in the group can take the focus the control itself comes back, which HandleKey
    // reads as no move.
    HWND next = NextInCycle(morvel::DialogGroupOf(control), control, previous != FALSE, CanTakeFocus);
    return next ? next : control;
}
