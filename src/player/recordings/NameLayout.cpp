/*
 * Builds a string from a small printf-like layout in one pass, taking the arguments in order as
 * conversions come up. Numbers go through AppendDecimal, texts are appended as they are.
 */
#include "NameLayout.h"

#include <string>

namespace {

// printf's "%0Nd": the sign, then zeros up to the width, then the digits.
void AppendDecimal(std::wstring& out, int value, size_t width)
{
    bool negative = value < 0;
    // Negating in unsigned arithmetic keeps INT_MIN defined: its magnitude 2147483648 does not fit
    // an int. Ten digits hold any 32-bit magnitude.
    unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    wchar_t digits[10];
    size_t count = 0;
    // Runs at least once, so zero yields "0"; the digits come out lowest first and are appended
    // backwards below.
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        out += L'-';
    // The sign uses up part of the width: -7 with width 4 becomes "-007".
    for (size_t used = count + (negative ? 1 : 0); used < width; ++used)
        out += L'0';
    while (count)
        out += digits[--count];
}

} // namespace

CString Layout(std::wstring_view layout, std::initializer_list<LayoutArg> args)
{
    std::wstring out;
    auto arg = args.begin();
    for (size_t i = 0; i < layout.size(); ++i) {
        if (layout[i] != L'%') {
            out += layout[i];
            continue;
        }
        size_t width = 0;
        while (++i < layout.size() && layout[i] >= L'0' && layout[i] <= L'9')
            width = width * 10 + static_cast<size_t>(layout[i] - L'0');
        // A layout cut off inside a conversion, or one with more conversions than arguments, ends
        // the text here and keeps what was laid out so far.
        if (i >= layout.size() || arg == args.end())
            break;
        if (const int* number = std::get_if<int>(arg); number && layout[i] == L'd')
            AppendDecimal(out, *number, width);
        else if (const auto* text = std::get_if<std::wstring_view>(arg); text && layout[i] == L's')
            out += *text;
        ++arg;
    }
    return CString(std::move(out));
}
