/*
 * Matches an input against a scanf-like format, walking both from left to right. WideScan
 * interprets the format and picks the next target, while Scanner holds the position in the input
 * and does the reading. The first mismatch ends the scan, and the count returned tells the caller
 * how far it got.
 */
#include "WideScan.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

bool IsScanSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// A cursor over the input. Peek and Advance do not check bounds, so AtEnd must be tested before
// them.
class Scanner {
public:
    explicit Scanner(std::wstring_view input) : m_input(input) { }

    bool AtEnd() const { return m_pos >= m_input.size(); }
    wchar_t Peek() const { return m_input[m_pos]; }
    void Advance() { ++m_pos; }
    size_t Remaining() const { return m_input.size() - m_pos; }

    void SkipSpace()
    {
        while (!AtEnd() && IsScanSpace(Peek()))
            Advance();
    }

    // The sign counts towards the width, as in the C library: "%02d" reads "-2" from "-20".
    bool ReadInteger(size_t width, int& value)
    {
        SkipSpace();
        // A width of zero means that the format gave none, so the number may run as long as its
        // digits do.
        size_t left = width ? width : SIZE_MAX;
        bool negative = false;
        if (left && !AtEnd() && (Peek() == L'-' || Peek() == L'+')) {
            negative = Peek() == L'-';
            Advance();
            --left;
        }
        int64_t magnitude = 0;
        bool any = false;
        for (; left && !AtEnd() && IsDigit(Peek()); --left, Advance()) {
            // Overlong numbers saturate instead of overflowing.
            magnitude = std::min<int64_t>(magnitude * 10 + (Peek() - L'0'), int64_t(INT_MAX) + 1);
            any = true;
        }
        if (!any)
            return false;
        // The magnitude is capped one above INT_MAX so that INT_MIN stays reachable; the clamp
        // then brings a positive overflow down to INT_MAX.
        value = static_cast<int>(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
        return true;
    }

    // Takes all its characters or none, and does not skip white space first, unlike the other two
    // readers. No width means one character.
    bool ReadChars(size_t width, std::span<wchar_t> buffer)
    {
        width = width ? width : 1;
        if (Remaining() < width || buffer.size() < width)
            return false;
        std::copy_n(m_input.begin() + m_pos, width, buffer.begin());
        m_pos += width;
        return true;
    }

    bool ReadWord(size_t width, std::span<wchar_t> buffer)
    {
        SkipSpace();
        if (AtEnd() || buffer.empty())
            return false;
        size_t left = width ? width : SIZE_MAX;
        size_t stored = 0;
        for (; left && !AtEnd() && !IsScanSpace(Peek()); --left, Advance()) {
            // One place is kept for the terminator. Characters that do not fit are still consumed,
            // so the format goes on after the whole word.
            if (stored + 1 < buffer.size())
                buffer[stored++] = Peek();
        }
        buffer[stored] = L'\0';
        return true;
    }

private:
    std::wstring_view m_input;
    size_t m_pos { 0 };
};

} // namespace

int WideScan(std::wstring_view input, std::wstring_view format, std::span<const ScanTarget> targets)
{
    Scanner in(input);
    int converted = 0;
    size_t next = 0;
    for (size_t f = 0; f < format.size(); ++f) {
        wchar_t c = format[f];
        if (IsScanSpace(c)) {
            in.SkipSpace();
            continue;
        }
        bool percent = c == L'%' && f + 1 < format.size() && format[f + 1] == L'%';
        if (c != L'%' || percent) {
            // "%%" skips white space as a conversion does, then wants one '%'.
            if (percent) {
                ++f;
                in.SkipSpace();
            }
            if (in.AtEnd() || in.Peek() != c)
                return converted;
            in.Advance();
            continue;
        }

        size_t width = 0;
        // Leaves f on the conversion letter. The widths are what split undelimited digits:
        // "%04d%02d%02d" reads "20240102" as 2024, 1 and 2.
        while (++f < format.size() && IsDigit(format[f]))
            width = width * 10 + size_t(format[f] - L'0');
        // A format that ends inside a conversion, or that has more conversions than targets, stops
        // the scan with the count so far.
        if (f >= format.size() || next >= targets.size())
            return converted;

        const ScanTarget& target = targets[next++];
        bool ok = false;
        switch (format[f]) {
        case L'd':
            // A target of the wrong kind leaves ok false, so it ends the scan just as unmatched
            // input does.
            if (auto* number = std::get_if<int*>(&target); number && *number)
                ok = in.ReadInteger(width, **number);
            break;
        case L'c':
            if (auto* buffer = std::get_if<std::span<wchar_t>>(&target))
                ok = in.ReadChars(width, *buffer);
            break;
        case L's':
            if (auto* buffer = std::get_if<std::span<wchar_t>>(&target))
                ok = in.ReadWord(width, *buffer);
            break;
        default:
            break;
        }
        if (!ok)
            return converted;
        ++converted;
    }
    return converted;
}
