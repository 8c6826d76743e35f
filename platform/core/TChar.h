// The C runtime's wide and TCHAR string functions that Windows code calls by their Microsoft
// names. The "_s" forms never write past the buffer: on overflow they leave an empty string
// and return ERANGE (the Microsoft runtime would stop the program). The printf family uses
// the Windows conventions of core/Format.h.
#pragma once

#include "core/Format.h"
#include "core/TextCase.h"
#include "core/WinTypes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <cwchar>
#include <string>

using errno_t = int;

// As the count of wcsncpy_s: copy what fits and report STRUNCATE instead of failing.
constexpr size_t _TRUNCATE = static_cast<size_t>(-1);
// Nonzero, so a caller that only tests for success sees a truncated copy as a failure, although
// the buffer holds usable text.
constexpr errno_t STRUNCATE = 80;

namespace morvel {

// Leading blanks, a sign, decimal digits; stops at anything else, clamps on overflow.
long long ParseDecimal(const wchar_t* text);

// As wcstod in the "C" locale: '.' is the decimal point whatever the user's locale.
double ParseDouble(const wchar_t* text, wchar_t** end);

} // namespace morvel

// Parses in 64 bits and then narrows by clamping, so "3000000000" gives 2147483647 instead of
// wrapping to a negative number. Null gives 0, as ParseDecimal returns it.
inline int _wtoi(const wchar_t* text)
{
    long long v = morvel::ParseDecimal(text);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
// Goes through _wtoi, so the result stays within the range of int even where long has 64 bits,
// matching the 32-bit long of Windows.
inline long _wtol(const wchar_t* text) { return static_cast<long>(_wtoi(text)); }
inline long long _wtoi64(const wchar_t* text) { return morvel::ParseDecimal(text); }
// The null test is made here because ParseDouble passes its pointer straight on to wcstod.
inline double _wtof(const wchar_t* text) { return text ? morvel::ParseDouble(text, nullptr) : 0.0; }
inline int _ttoi(const wchar_t* text) { return _wtoi(text); }
inline int _tstoi(const wchar_t* text) { return _wtoi(text); }
inline long _ttol(const wchar_t* text) { return _wtol(text); }
inline long long _ttoi64(const wchar_t* text) { return _wtoi64(text); }
inline double _ttof(const wchar_t* text) { return _wtof(text); }
inline double _tstof(const wchar_t* text) { return _wtof(text); }
// Unlike _ttol, this takes a number base, reports where parsing stopped and covers the full range
// of the platform's long. The text must not be null.
inline long _tcstol(const wchar_t* text, wchar_t** end, int base) { return std::wcstol(text, end, base); }
inline unsigned long _tcstoul(const wchar_t* text, wchar_t** end, int base) { return std::wcstoul(text, end, base); }
inline double _tcstod(const wchar_t* text, wchar_t** end) { return morvel::ParseDouble(text, end); }

inline int _wcsicmp(const wchar_t* a, const wchar_t* b) { return morvel::CompareNoCase(a, b); }
// The wcsnlen calls stop at the terminator or after n characters, so neither text needs a
// terminator if it has at least n. With n = 3, "ABCdef" and "abcxyz" compare equal; with n = 4
// they differ.
inline int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n)
{
    return morvel::CompareNoCase(std::wstring_view(a, wcsnlen(a, n)), std::wstring_view(b, wcsnlen(b, n)));
}
inline int _tcsicmp(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
inline int _tcsnicmp(const wchar_t* a, const wchar_t* b, size_t n) { return _wcsnicmp(a, b, n); }
// The plain forms from here to _tcsncpy hand their arguments unchecked to the standard library, so
// no pointer may be null.
inline int _tcscmp(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
inline int _tcsncmp(const wchar_t* a, const wchar_t* b, size_t n) { return std::wcsncmp(a, b, n); }
inline size_t _tcslen(const wchar_t* text) { return std::wcslen(text); }
// Returns a const pointer even when the caller's text is writable, unlike the C++ overloads of
// wcschr. The same holds for _tcsrchr and _tcsstr.
inline const wchar_t* _tcschr(const wchar_t* text, wchar_t c) { return std::wcschr(text, c); }
inline const wchar_t* _tcsrchr(const wchar_t* text, wchar_t c) { return std::wcsrchr(text, c); }
inline const wchar_t* _tcsstr(const wchar_t* text, const wchar_t* sub) { return std::wcsstr(text, sub); }
// Has no size to check against: the destination must already have room for the whole source and
// its terminator.
inline wchar_t* _tcscpy(wchar_t* dst, const wchar_t* src) { return std::wcscpy(dst, src); }
inline wchar_t* _tcscat(wchar_t* dst, const wchar_t* src) { return std::wcscat(dst, src); }
// Writes exactly n characters: a shorter source is padded with zeros, while a source of n or more
// characters leaves no terminator.
inline wchar_t* _tcsncpy(wchar_t* dst, const wchar_t* src, size_t n) { return std::wcsncpy(dst, src, n); }
// Narrow comparison follows the C library's strcasecmp, not the Unicode mapping that the wide
// forms get from CompareNoCase.
inline int _stricmp(const char* a, const char* b) { return strcasecmp(a, b); }
inline int _strnicmp(const char* a, const char* b, size_t n) { return strncasecmp(a, b, n); }

errno_t wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count);
errno_t wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src);
errno_t wcscat_s(wchar_t* dst, size_t size, const wchar_t* src);
errno_t strcpy_s(char* dst, size_t size, const char* src);
// Takes the size from the array type, counted in characters and not bytes. It matches real arrays
// only; once an array has decayed to a pointer, the caller must pass the size.
template <size_t N>
errno_t wcscpy_s(wchar_t (&dst)[N], const wchar_t* src) { return wcscpy_s(dst, N, src); }
template <size_t N>
errno_t wcscat_s(wchar_t (&dst)[N], const wchar_t* src) { return wcscat_s(dst, N, src); }
template <size_t N>
errno_t strcpy_s(char (&dst)[N], const char* src) { return strcpy_s(dst, N, src); }
inline errno_t _tcscpy_s(wchar_t* dst, size_t size, const wchar_t* src) { return wcscpy_s(dst, size, src); }
template <size_t N>
errno_t _tcscpy_s(wchar_t (&dst)[N], const wchar_t* src) { return wcscpy_s(dst, N, src); }
inline errno_t _tcscat_s(wchar_t* dst, size_t size, const wchar_t* src) { return wcscat_s(dst, size, src); }
inline errno_t _tcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count) { return wcsncpy_s(dst, size, src, count); }

namespace morvel {

// Formats into a buffer of `size` characters; -1 (and an empty buffer) when it does not fit.
template <typename Char>
int PrintToBuffer(Char* buffer, size_t size, const std::basic_string<Char>& text)
{
    // With nowhere to write even a terminator, the buffer is left alone.
    if (!buffer || size == 0)
        return -1;
    // "hello" needs a size of 6: with 5 the result is -1 and an empty buffer, with 6 it is 5.
    if (text.size() >= size) {
        buffer[0] = Char(0);
        return -1;
    }
    // The extra character is the terminator that c_str() guarantees.
    std::char_traits<Char>::copy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

} // namespace morvel

template <typename... Args>
int swprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, const Args&... args)
{
    // The text is formatted completely into a separate string before the buffer is touched. The
    // fit is therefore checked against the final length, and the buffer may itself be one of the
    // arguments.
    return morvel::PrintToBuffer(buffer, size, morvel::FormatString(format, args...));
}
// The type of the second argument selects the overload: a format pointer lands here, a number in
// the form with an explicit size.
template <size_t N, typename... Args>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, const Args&... args)
{
    return swprintf_s(buffer, N, format, args...);
}
template <typename... Args>
int _stprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, const Args&... args)
{
    return swprintf_s(buffer, size, format, args...);
}
template <size_t N, typename... Args>
int _stprintf_s(wchar_t (&buffer)[N], const wchar_t* format, const Args&... args)
{
    return swprintf_s(buffer, N, format, args...);
}
// The narrow twin of swprintf_s: the size counts bytes, and the result has the same meaning.
template <typename... Args>
int sprintf_s(char* buffer, size_t size, const char* format, const Args&... args)
{
    return morvel::PrintToBuffer(buffer, size, morvel::FormatString(format, args...));
}
template <size_t N, typename... Args>
int sprintf_s(char (&buffer)[N], const char* format, const Args&... args)
{
    return sprintf_s(buffer, N, format, args...);
}
