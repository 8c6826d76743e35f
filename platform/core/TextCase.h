// Case mapping and case-insensitive comparison for wide text, independent of the process locale.
#pragma once

#include <string_view>

namespace morvel {

wchar_t ToUpper(wchar_t c);
wchar_t ToLower(wchar_t c);
// Negative, zero or positive, comparing lower-cased code points in order.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool IsSpace(wchar_t c);

} // namespace morvel
