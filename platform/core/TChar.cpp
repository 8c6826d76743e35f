/*
 * Holds the number parsing and bounded copying behind the Microsoft-named functions. The "_s"
 * functions all pass through CopyBounded and differ only in the start offset, the character limit
 * and whether truncation is allowed.
 */
#include "core/TChar.h"

#include "core/Locale.h"

namespace morvel {

long long ParseDecimal(const wchar_t* text)
{
    if (!text)
        return 0;
    while (IsSpace(*text))
        ++text;
    bool negative = *text == L'-';
    if (*text == L'-' || *text == L'+')
        ++text;
    unsigned long long value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        value = value * 10 + static_cast<unsigned>(*text - L'0');
        if (value > static_cast<unsigned long long>(LLONG_MAX))
            return negative ? LLONG_MIN : LLONG_MAX;
    }
    return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
}

double ParseDouble(const wchar_t* text, wchar_t** end)
{
    // Named so that it lives until wcstod has returned; an unnamed temporary would be destroyed
    // before the call.
    const ClassicNumbers classic;
    return std::wcstod(text, end);
}

namespace {

template <typename Char>
errno_t CopyBounded(Char* dst, size_t size, const Char* src, size_t count, size_t at, bool truncate = false)
{
    if (!dst || size == 0)
        return EINVAL;
    // An offset at or past the end means wcscat_s found no terminator within the buffer, so there
    // is no valid end to append to.
    if (!src || at >= size) {
        dst[0] = Char(0);
        return EINVAL;
    }
    size_t length = 0;
    while (length < count && src[length])
        ++length;
    errno_t result = 0;
    // Appending "cde" to "ab" with size 5 gives 2 + 3 >= 5: no room for the terminator, so the
    // existing "ab" is cleared too.
    if (at + length >= size) {
        if (!truncate) {
            dst[0] = Char(0);
            return ERANGE;
        }
        // Copying "abcd" into size 4 keeps "abc" and the terminator.
        length = size - 1 - at;
        result = STRUNCATE;
    }
    std::char_traits<Char>::copy(dst + at, src, length);
    dst[at + length] = Char(0);
    return result;
}

} // namespace

} // namespace morvel

errno_t wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count)
{
    return morvel::CopyBounded(dst, size, src, count, 0, count == _TRUNCATE);
}

errno_t wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src)
{
    return morvel::CopyBounded(dst, size, src, SIZE_MAX, 0);
}

errno_t wcscat_s(wchar_t* dst, size_t size, const wchar_t* src)
{
    return morvel::CopyBounded(dst, size, src, SIZE_MAX, dst ? wcsnlen(dst, size) : 0);
}

errno_t strcpy_s(char* dst, size_t size, const char* src)
{
    return morvel::CopyBounded(dst, size, src, SIZE_MAX, 0);
}
