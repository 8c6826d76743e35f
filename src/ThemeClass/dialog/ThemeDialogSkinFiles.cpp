// The skin files: readers, writers, value parsers, image paths and the installed skins.
#include "ThemeDialog.h"

#include "SkinIni.h"
#include "SkinPaths.h"
#include "ThemePath.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace {

// The getters and setters each work on one of these five files in the current theme folder,
// addressed by section and key. Values are stored as text: numbers and lists pass through
// ParseField and ParseList on reading, and the setters format them back in the same field order.
// Readers return a count, with 0 for a missing key, and callers depend on it because the output is
// overwritten either way.
constexpr wchar_t kTextFile[] = L"ConfigText.ini";
constexpr wchar_t kColorFile[] = L"ConfigColor.ini";
constexpr wchar_t kImageFile[] = L"ConfigImage.ini";
constexpr wchar_t kPosFile[] = L"ConfigPos.ini";
constexpr wchar_t kValueFile[] = L"ConfigValue.ini";
constexpr int kListFields = 4;
// A coordinate beyond this in either direction is not taken as plain pixels; see IsFixedPos.
constexpr int kLargestFixed = 9999;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// A signed decimal at the start of the field, after blanks; 0 without digits. Values past
// the int range saturate rather than wrap.
int ParseField(std::wstring_view field)
{
    // Whatever follows the digits is ignored: "12px" gives 12, "px" gives 0.
    size_t at = 0;
    while (at < field.size() && IsBlank(field[at]))
        ++at;
    bool negative = false;
    // One sign at most is consumed, so "--5" stops at the second one and gives 0.
    if (at < field.size() && (field[at] == L'-' || field[at] == L'+'))
        negative = field[at++] == L'-';
    int64_t value = 0;
    for (; at < field.size() && field[at] >= L'0' && field[at] <= L'9'; ++at) {
        value = value * 10 + (field[at] - L'0');
        // Capping at each digit keeps the 64-bit value from overflowing however long the number
        // is. The cap is one above INT_MAX so that -2147483648 survives; the final clamp turns a
        // positive 2147483648 into 2147483647.
        if (value > int64_t(INT_MAX) + 1)
            value = int64_t(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The first four comma-separated fields; a fifth and later ones are ignored.
std::array<int, kListFields> ParseList(const CString& text)
{
    // Fields that are absent or empty stay 0: "5,6" gives 5, 6, 0, 0 and "10,,30" gives 10, 0, 30,
    // 0.
    std::array<int, kListFields> values {};
    std::wstring_view rest = text.view();
    for (int field = 0; field < kListFields; ++field) {
        const size_t comma = rest.find(L',');
        values[field] = ParseField(rest.substr(0, comma));
        if (comma == std::wstring_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return values;
}

// Looks up the global folder at each call, so a theme switch counts from the next read. Nothing is
// put between folder and name: the folder must already end with a separator.
CString ThemeFile(const wchar_t* name) { return g_strThemePath + name; }

} // namespace

int CThemeDialog::ReadProfileString(CString file, CString section, CString key, CString* value)
{
    return skin::ReadEntryAt(file, section, key, value);
}

int CThemeDialog::ReadProfileInt(CString file, CString section, CString key, int* value)
{
    CString text;
    const int count = skin::ReadEntryAt(file, section, key, &text);
    // Written for a missing key too, as 0. A caller that wants to keep its own default has to test
    // the count first.
    if (value)
        *value = ParseField(text.view());
    return count;
}

int CThemeDialog::ReadProfileRect(CString file, CString section, CString key, CRect* rect)
{
    CString text;
    const int count = skin::ReadEntryAt(file, section, key, &text);
    // A missing key gives an all-zero rectangle, so callers such as AddNoneThemeCtrl test the
    // count before falling back to the window's present place.
    if (rect)
        *rect = ParseRect(text);
    return count;
}

int CThemeDialog::ReadProfileColor(CString file, CString section, CString key, COLORREF* color)
{
    CString text;
    const int count = skin::ReadEntryAt(file, section, key, &text);
    // A missing key gives black, the same as "0,0,0"; only the count tells them apart.
    if (color)
        *color = ParseColor(text);
    return count;
}

CRect CThemeDialog::ParseRect(CString text)
{
    const auto values = ParseList(text);
    return CRect(values[0], values[1], values[2], values[3]);
}

COLORREF CThemeDialog::ParseColor(CString text)
{
    const auto values = ParseList(text);
    // Each part keeps its low byte instead of being clamped: 300 becomes 44 and -1 becomes 255.
    return RGB(values[0] & 0xFF, values[1] & 0xFF, values[2] & 0xFF);
}

// True means the relayout leaves the window where it is. (10, 20, 110, 60) and four times -1 are
// fixed. (10, -1, 110, 60), or any value past 9999, is not, and such a position is decoded again
// on each relayout.
BOOL CThemeDialog::IsFixedPos(int left, int top, int right, int bottom)
{
    const std::array<int, 4> values { left, top, right, bottom };
    for (int v : values) {
        if (v < -kLargestFixed || v > kLargestFixed)
            return FALSE;
    }
    const bool allPositive = std::all_of(values.begin(), values.end(), [](int v) { return v >= 0; });
    const bool allUnset = std::all_of(values.begin(), values.end(), [](int v) { return v == -1; });
    return allPositive || allUnset;
}

int CThemeDialog::GetConfigText(CString section, CString key, CString* text)
{
    return ReadProfileString(ThemeFile(kTextFile), section, key, text);
}

int CThemeDialog::GetConfigColor(CString section, CString key, COLORREF* color)
{
    return ReadProfileColor(ThemeFile(kColorFile), section, key, color);
}

int CThemeDialog::GetConfigImage(CString section, CString key, CString* name)
{
    return ReadProfileString(ThemeFile(kImageFile), section, key, name);
}

int CThemeDialog::GetConfigPos(CString section, CString key, CRect* rect)
{
    return ReadProfileRect(ThemeFile(kPosFile), section, key, rect);
}

int CThemeDialog::GetConfigValue(CString section, CString key, int* value)
{
    return ReadProfileInt(ThemeFile(kValueFile), section, key, value);
}

BOOL CThemeDialog::SetConfigText(CString section, CString key, CString text)
{
    return gf_WriteIni(ThemeFile(kTextFile), section, key, text);
}

BOOL CThemeDialog::SetConfigColor(CString section, CString key, COLORREF color)
{
    CString text;
    // Red, green, blue in decimal, the order ParseColor expects; the raw COLORREF number would not
    // read back.
    text.Format(L"%d,%d,%d", int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)));
    return gf_WriteIni(ThemeFile(kColorFile), section, key, text);
}

BOOL CThemeDialog::SetConfigImage(CString section, CString key, CString name)
{
    return gf_WriteIni(ThemeFile(kImageFile), section, key, name);
}

BOOL CThemeDialog::SetConfigPos(CString section, CString key, int left, int top, int right, int bottom)
{
    CString text;
    text.Format(L"%d,%d,%d,%d", left, top, right, bottom);
    return gf_WriteIni(ThemeFile(kPosFile), section, key, text);
}

BOOL CThemeDialog::SetConfigValue(CString section, CString key, int value)
{
    CString text;
    text.Format(L"%d", value);
    return gf_WriteIni(ThemeFile(kValueFile), section, key, text);
}

BOOL CThemeDialog::SaveDialogPos()
{
    if (!GetSafeHwnd())
        return FALSE;
    CRect rect;
    // Screen coordinates, unlike the owned controls, which SaveLayout converts to client
    // coordinates.
    GetWindowRect(&rect);
    return SetConfigPos(m_Property.strSection, L"Dlg(Pos)", rect.left, rect.top, rect.right, rect.bottom);
}

// Three cases: an absolute name is used as it is, an absolute image folder goes before the name,
// and a relative one is taken from the program's folder.
CString CThemeDialog::GetImageFilePath(CString name) const
{
    if (skin::IsAbsolute(name))
        return name;
    if (skin::IsAbsolute(m_Property.strImagePath))
        return m_Property.strImagePath + name;
    return gf_GetModulePath() + m_Property.strImagePath + name;
}

void CThemeDialog::SetImagePath(CString folder)
{
    // The separator is added here because GetImageFilePath joins folder and name directly.
    m_Property.strImagePath = skin::WithSeparator(folder);
}

void CThemeDialog::SetConfigPath(CString folder)
{
    m_Property.strConfigPath = skin::WithSeparator(folder);
}

// Returns the names separated by line breaks, or an empty string if there are none.
CString CThemeDialog::EnumSkinFolders()
{
    const CString program = gf_GetModulePath();
    CString names;
    if (program.IsEmpty())
        return names;
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(program + L"*.*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // The continue below still evaluates the loop condition, so a skipped name moves the search
    // on.
    do {
        const CString name = found.cFileName;
        // Skips "." and "..", and every name with a dot.
        if (name.Find(L'.') >= 0)
            continue;
        // The position file marks a folder as a skin. This also drops plain files without an
        // extension, which the dot test lets through.
        if (gf_IsFileInFolder(kPosFile, program + name + L"\\"))
            names += name + L"\n";
    } while (FindNextFileW(search, &found));
    FindClose(search);
    if (!names.IsEmpty())
        names.Delete(names.GetLength() - 1);
    return names;
}

void CThemeDialog::SetThemePathAll(CString path)
{
    // The global is read back below instead of using the argument. Only paths change here; the new
    // skin shows after ReloadSkin.
    gf_SetThemePath(path);
    SetImagePath(g_strThemePath);
    SetConfigPath(g_strThemePath);
    for (const ChildDialog& child : m_ChildDialogs) {
        // The handle is checked first and the pointer only compared, so a destroyed child, or a
        // handle reused by another window, is skipped without touching the object.
        if (!::IsWindow(child.hwnd) || CWnd::FromHandlePermanent(child.hwnd) != child.dialog)
            continue;
        child.dialog->SetImagePath(g_strThemePath);
        child.dialog->SetConfigPath(g_strThemePath);
    }
}
