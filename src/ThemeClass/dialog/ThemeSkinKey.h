// Skin keys as data. Every control kind's applier is a table of key descriptors: the file the
// key lives in, its property ("(Back)", the part after the control's skin name) and what is
// done with the value found. ApplySkinKeys reads them one by one in table order, each key one
// profile read, and skips a key that is missing or empty.
//
// The builders below take the control's setter and pass the value as the setter's parameter
// type wants it: colours as COLORREF, values as int (or UINT, double), texts as read, "(Pos)"
// rectangles raw, images as absolute paths resolved against the dialog's image folder.
#pragma once

#include "SkinPosition.h"
#include "ThemeDialog.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace skin {

enum class SkinFile { Text, Color, Image, Pos, Value };

// "ConfigText.ini" and its sisters.
const wchar_t* SkinFileName(SkinFile file);

// A key as the skin files hold it, for tests and tools that check skins against the tables.
struct SkinKeyName {
    SkinFile file { SkinFile::Value };
    const wchar_t* property { L"" };
    bool operator==(const SkinKeyName& other) const;
};

// One key's value, in the field of its file's kind.
struct SkinEntry {
    CString text; // ConfigText; ConfigImage: the image's absolute path
    COLORREF color { 0 };
    CRect rect;
    int value { 0 };
};

// Reads `name + property` from the dialog's section; the count of characters read (0: missing).
int ReadSkinEntry(const CThemeDialog& dialog, SkinFile file, const CString& key, SkinEntry* entry);

template <class T>
struct SkinKey {
    SkinFile file;
    const wchar_t* property;
    // The control, the value and the dialog whose client area "(Pos)" is decoded against.
    std::function<void(T&, const SkinEntry&, CWnd&)> apply;
};

template <class T>
using SkinKeys = std::vector<SkinKey<T>>;

// Runs the table on the control; a NULL control reads nothing.
template <class T>
void ApplySkinKeys(CThemeDialog& dialog, T* control, const CString& name, const SkinKeys<T>& keys)
{
    if (!control)
        return;
    for (const SkinKey<T>& key : keys) {
        SkinEntry entry;
        if (ReadSkinEntry(dialog, key.file, name + key.property, &entry) != 0)
            key.apply(*control, entry, dialog);
    }
}

template <class T>
std::vector<SkinKeyName> KeyNamesOf(const SkinKeys<T>& keys)
{
    std::vector<SkinKeyName> names;
    names.reserve(keys.size());
    for (const SkinKey<T>& key : keys)
        names.push_back({ key.file, key.property });
    return names;
}

namespace keys {

    constexpr COLORREF kSameAsNormal = 0xFF00FF;

    // "(Pos)" of ConfigPos.ini: kept raw as the skin rectangle, then the control is moved to
    // it decoded against the dialog's client area.
    template <class T>
    SkinKey<T> Placement()
    {
        return { SkinFile::Pos, L"(Pos)", [](T& control, const SkinEntry& entry, CWnd& dialog) {
                    const CRect& raw = entry.rect;
                    control.SetSkinRect(raw.left, raw.top, raw.right, raw.bottom);
                    const CRect place = gf_DecodeWndPosRect(raw.left, raw.top, raw.right, raw.bottom, &dialog);
                    control.MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
                } };
    }

    // "(Visible)" of ConfigValue.ini: shown for non-zero, hidden for 0.
    template <class T>
    SkinKey<T> Visible()
    {
        return { SkinFile::Value, L"(Visible)",
            [](T& control, const SkinEntry& entry, CWnd&) { control.ShowWindow(entry.value != 0 ? SW_SHOW : SW_HIDE); } };
    }

    // A ConfigPos rectangle passed unchanged, such as "(CaptionArea)".
    template <class T, class C, class R>
        requires std::is_base_of_v<C, T>
    SkinKey<T> Area(const wchar_t* property, R (C::*set)(int, int, int, int))
    {
        return { SkinFile::Pos, property, [set](T& control, const SkinEntry& entry, CWnd&) {
                    (control.*set)(entry.rect.left, entry.rect.top, entry.rect.right, entry.rect.bottom);
                } };
    }

    template <class T, class C, class R, class A>
        requires std::is_base_of_v<C, T>
    SkinKey<T> Text(const wchar_t* property, R (C::*set)(A))
    {
        return { SkinFile::Text, property, [set](T& control, const SkinEntry& entry, CWnd&) { (control.*set)(entry.text); } };
    }

    template <class T, class C, class R>
        requires std::is_base_of_v<C, T>
    SkinKey<T> Color(const wchar_t* property, R (C::*set)(COLORREF))
    {
        return { SkinFile::Color, property, [set](T& control, const SkinEntry& entry, CWnd&) { (control.*set)(entry.color); } };
    }

    // A colour of all four display states: the others are magenta, the same as the normal one.
    template <class T, class C, class R>
        requires std::is_base_of_v<C, T>
    SkinKey<T> StateColor(const wchar_t* property, R (C::*set)(COLORREF, COLORREF, COLORREF, COLORREF))
    {
        return { SkinFile::Color, property, [set](T& control, const SkinEntry& entry, CWnd&) {
                    (control.*set)(entry.color, kSameAsNormal, kSameAsNormal, kSameAsNormal);
                } };
    }

    // An integer of ConfigValue.ini, converted to the setter's parameter type.
    template <class T, class C, class R, class A>
        requires std::is_base_of_v<C, T> && std::is_arithmetic_v<A>
    SkinKey<T> Value(const wchar_t* property, R (C::*set)(A))
    {
        return { SkinFile::Value, property,
            [set](T& control, const SkinEntry& entry, CWnd&) { (control.*set)(static_cast<A>(entry.value)); } };
    }

    // An image of ConfigImage.ini, given to the setter as an absolute path.
    template <class T, class C, class R>
        requires std::is_base_of_v<C, T>
    SkinKey<T> Image(const wchar_t* property, R (C::*set)(CString))
    {
        return { SkinFile::Image, property, [set](T& control, const SkinEntry& entry, CWnd&) { (control.*set)(entry.text); } };
    }

    // Anything else: a field written directly, a setter with more arguments.
    template <class T>
    SkinKey<T> Custom(SkinFile file, const wchar_t* property, std::function<void(T&, const SkinEntry&)> apply)
    {
        return { file, property, [apply = std::move(apply)](T& control, const SkinEntry& entry, CWnd&) { apply(control, entry); } };
    }

} // namespace keys

} // namespace skin

// The key table of a control kind (1 to 15; radio buttons read the check box's keys), in
// reading order; empty for an unknown kind.
std::vector<skin::SkinKeyName> ThemeSkinKeyNames(int kind);
