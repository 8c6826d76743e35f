// Ordinal order of UTF-16 code units over our 32-bit wide strings. Recordings are ordered as
// UTF-16 strings order them: there a character above U+FFFF is a surrogate pair (D800-DFFF)
// and so sorts below U+E000-U+FFFF, which code-point order puts the other way round.
#pragma once

#include <algorithm>
#include <string_view>

inline unsigned Utf16Weight(wchar_t c)
{
    auto code = static_cast<unsigned>(c);
    return code >= 0xE000 && code <= 0xFFFF ? code + 0x110000 : code;
}

// Negative, zero or positive as a is below, equal to or above b.
inline int CompareUtf16(std::wstring_view a, std::wstring_view b)
{
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end())
        return ib == b.end() ? 0 : -1;
    if (ib == b.end())
        return 1;
    return Utf16Weight(*ia) < Utf16Weight(*ib) ? -1 : 1;
}
