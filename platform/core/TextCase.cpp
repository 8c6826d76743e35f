/*
 * Maps and compares wide characters one at a time. ASCII is handled by arithmetic and the rest
 * through a fixed Unicode locale, so setlocale has no influence on the results.
 */
#include "core/TextCase.h"

#include <clocale>
#include <cwctype>

namespace morvel {

namespace {

// The C locale maps ASCII only; C.UTF-8 knows the whole of Unicode. Built once, never freed.
locale_t UnicodeLocale()
{
    // Null when the system lacks this locale; ToUpper and ToLower then return characters beyond
    // ASCII unchanged.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

wchar_t ToUpper(wchar_t c)
{
    if (c < 0x80)
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c;
    locale_t locale = UnicodeLocale();
    return locale ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), locale)) : c;
}

wchar_t ToLower(wchar_t c)
{
    if (c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    locale_t locale = UnicodeLocale();
    return locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

int CompareNoCase(std::wstring_view a, std::wstring_view b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so the order does not depend on whether wchar_t is signed.
        auto x = static_cast<unsigned>(ToLower(a[i]));
        auto y = static_cast<unsigned>(ToLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With an equal common part the shorter text sorts first: "ab" comes before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b)
{
    // Mapping is one to one, so texts of different length cannot match and the cheap test goes
    // first.
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool IsSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

} // namespace morvel
