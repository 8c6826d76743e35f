/*
 * Maps a window class name and style bits to a control kind, and a kind to a numbered default
 * name. Exact class names are tried first, then name fragments; buttons and statics are split
 * further by style.
 */
#include "ThemeCtrlKind.h"

#include <array>

namespace {

// Button styles in the order the tests run: group box, check box, radio button.
constexpr DWORD kGroupBoxBits = 7;
constexpr DWORD kCheckBits = 3;
constexpr DWORD kRadioBits = 9;
// SS_BLACKFRAME and every style sharing its low bits make a picture.
constexpr DWORD kPictureBits = 7;

bool Has(DWORD style, DWORD bits) { return (style & bits) == bits; }

// The bits of 7 include those of 3, so the group box test must precede the check box test; 9 & 3
// is 1, so style 9 falls through to radio.
int ButtonKind(DWORD style)
{
    if (Has(style, kGroupBoxBits))
        return THEME_CTRL_GROUP;
    if (Has(style, kCheckBits))
        return THEME_CTRL_CHECK;
    if (Has(style, kRadioBits))
        return THEME_CTRL_RADIO;
    return THEME_CTRL_BUTTON;
}

int StaticKind(DWORD style) { return Has(style, kPictureBits) ? THEME_CTRL_PICTURE : THEME_CTRL_STATIC; }

struct NamePart {
    const wchar_t* part;
    int kind;
};

constexpr std::array<NamePart, 3> kNameParts { {
    { L"_progress", THEME_CTRL_PROGRESS },
    { L"_trackbar", THEME_CTRL_SLIDER },
    { L"SysListView32", THEME_CTRL_LISTCTRL },
} };

// Indexed by kind, so the order must follow THEME_CTRL_TYPE; each entry after the empty one
// formats one int.
constexpr std::array<const wchar_t*, kThemeCtrlKinds + 1> kDefaultNames {
    L"", L"Static%d", L"Group%d", L"Btn%d", L"Check%d", L"Radio%d", L"Edit%d", L"ListBox%d", L"Combo%d",
    L"Progress%d", L"ListCtrl%d", L"Slider%d", L"Scroll%d", L"Picture%d", L"Grid%d", L"Menu%d",
};

} // namespace

int ThemeCtrlKindOf(const CString& className, DWORD style)
{
    if (className == L"Button")
        return ButtonKind(style);
    if (className == L"Static")
        return StaticKind(style);
    if (className == L"Edit")
        return THEME_CTRL_EDIT;
    if (className == L"ListBox")
        return THEME_CTRL_LISTBOX;
    if (className == L"ComboBox")
        return THEME_CTRL_COMBO;
    for (const NamePart& name : kNameParts) {
        // A match at the very start gives 0, so only a negative result means absent.
        if (className.Find(name.part) >= 0)
            return name.kind;
    }
    return THEME_CTRL_NONE;
}

CString ThemeCtrlDefaultName(int kind, int number)
{
    CString name;
    // Keeps the index inside the table; other kinds yield an empty name.
    if (kind >= 1 && kind <= kThemeCtrlKinds)
        name.Format(kDefaultNames[static_cast<size_t>(kind)], number);
    return name;
}
