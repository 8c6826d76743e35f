/*
 * Turns a printf-style format and a list of typed arguments into wide or narrow text. FormatAny is
 * the one parser for both character types: it copies plain text, reads each percent sequence into
 * a Spec and picks a helper by the conversion letter. The helper asks the FormatArg for the value
 * in the shape it needs, so the stored kind decides how the argument is read. Numbers are rendered
 * as ASCII first and then widened if needed, while text, characters and pointers get their field
 * width from Pad. Arguments are used up left to right, a '*' width or precision before the value
 * it belongs to.
 */
#include "core/Format.h"

#include "core/Locale.h"
#include "core/Utf.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace morvel {

int64_t FormatArg::asSigned() const
{
    switch (m_kind) {
    case Kind::Signed:
        return m_signed;
    case Kind::Unsigned:
        return static_cast<int64_t>(m_unsigned);
    case Kind::Float:
        // Casting NaN, infinity or a value beyond int64_t is undefined in C++, so these give 0;
        // the limit sits just under 2^63, about 9.22e18.
        if (!std::isfinite(m_float) || std::fabs(m_float) >= 9.2e18)
            return 0;
        return static_cast<int64_t>(m_float);
    default:
        // Pointers and both kinds of text end up here and give their address.
        return static_cast<int64_t>(reinterpret_cast<uintptr_t>(m_pointer));
    }
}

uint64_t FormatArg::asBits() const
{
    return static_cast<uint64_t>(asSigned());
}

double FormatArg::asFloat() const
{
    switch (m_kind) {
    case Kind::Float:
        return m_float;
    // Converted directly, because asSigned would turn values of 2^63 and above negative.
    case Kind::Unsigned:
        return static_cast<double>(m_unsigned);
    default:
        return static_cast<double>(asSigned());
    }
}

const void* FormatArg::asPointer() const
{
    if (m_kind == Kind::Float)
        return nullptr;
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(asBits()));
}

namespace {

// One parsed percent sequence. A width or precision of -1 means none was given; 32 bits is the
// integer size without a length modifier.
struct Spec {
    std::string flags;
    int width { -1 };
    int precision { -1 };
    int bits { 32 };
    char conversion { 0 };

    void addFlag(char flag)
    {
        // Dropping repeats leaves at most five flags, so a long run of them cannot outgrow the
        // fixed buffer in NumericSpec.
        if (flags.find(flag) == std::string::npos)
            flags += flag;
    }
    bool leftAlign() const { return flags.find('-') != std::string::npos; }
    bool zeroPad() const { return flags.find('0') != std::string::npos && !leftAlign(); }
};

template <typename Out>
void Pad(Out& out, const Out& body, const Spec& spec)
{
    using C = typename Out::value_type;
    size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    // The sizes are unsigned: without the comparison, a body longer than its field would wrap to a
    // huge fill.
    size_t fill = body.size() < width ? width - body.size() : 0;
    if (spec.leftAlign()) {
        out += body;
        out.append(fill, C(' '));
    } else {
        out.append(fill, spec.zeroPad() ? C('0') : C(' '));
        out += body;
    }
}

// Runs the C library's formatter on a spec whose argument type we have already matched.
template <typename T>
std::string CFormat(const std::string& spec, T value)
{
    // Most numbers fit a small buffer; only wide fields need the second pass.
    char small[64];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0)
        return {};
    // n is the full length without the terminator, even when the output was cut: 63 still fits, 64
    // needs the second pass.
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), spec.c_str(), value);
    s.resize(static_cast<size_t>(n));
    return s;
}

// Rebuilds a C format from the parsed parts, with the caller's length modifier in place of the one
// written: "%-8I64d" becomes "%-8lld".
std::string NumericSpec(const Spec& spec, const char* length)
{
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%%%s", spec.flags.c_str());
    if (spec.width >= 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%d", spec.width);
    if (spec.precision >= 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, ".%d", spec.precision);
    std::snprintf(buffer + n, sizeof buffer - n, "%s%c", length, spec.conversion);
    return buffer;
}

std::string FormatInteger(const Spec& spec, const FormatArg& arg)
{
    uint64_t bits = arg.asBits();
    // Cuts the value to its named width, so -1 under "%hhx" prints "ff". 64 bits are left alone,
    // as a shift by 64 is undefined.
    if (spec.bits < 64)
        bits &= (uint64_t { 1 } << spec.bits) - 1;
    bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    int64_t value = static_cast<int64_t>(bits);
    // Extends the sign of the cut value: 200 under "%hhd" is 0xC8, its bit 7 is set, and it prints
    // as -56.
    if (isSigned && spec.bits < 64 && (bits >> (spec.bits - 1)) & 1)
        value = static_cast<int64_t>(bits | ~((uint64_t { 1 } << spec.bits) - 1));
    // The plain forms, by far the most common, skip the C library's format parsing.
    if (spec.flags.empty() && spec.width < 0 && spec.precision < 0 && spec.conversion != 'X') {
        // Octal needs the most room, 22 digits for 64 bits. 'X' does not come here because
        // to_chars writes lower-case letters.
        char digits[24];
        int base = spec.conversion == 'x' ? 16 : spec.conversion == 'o' ? 8 : 10;
        auto result = isSigned ? std::to_chars(digits, digits + sizeof digits, value)
                               : std::to_chars(digits, digits + sizeof digits, bits, base);
        return std::string(digits, result.ptr);
    }
    // The value is already cut and widened to 64 bits, so "ll" fits whatever length the format
    // named.
    if (isSigned)
        return CFormat(NumericSpec(spec, "ll"), static_cast<long long>(value));
    return CFormat(NumericSpec(spec, "ll"), static_cast<unsigned long long>(bits));
}

// Always with a '.': numbers shown or stored must not follow the user's locale.
std::string FormatFloat(const Spec& spec, const FormatArg& arg)
{
    const ClassicNumbers classic;
    // Integers are converted on the way, so 3 under "%.1f" prints "3.0".
    return CFormat(NumericSpec(spec, ""), arg.asFloat());
}

std::string FormatPointer(const FormatArg& arg)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(arg.asPointer())));
    return buffer;
}

// Copies character by character, which is right for ASCII only; the callers pass rendered numbers
// and "(null)".
template <typename C>
std::basic_string<C> FromAscii(const std::string& s)
{
    return std::basic_string<C>(s.begin(), s.end());
}

template <typename C>
std::basic_string<C> TextOf(const FormatArg& arg)
{
    if constexpr (std::is_same_v<C, wchar_t>) {
        if (arg.kind() == FormatArg::Kind::WideText)
            return arg.wideText() ? std::wstring(arg.wideText()) : std::wstring(L"(null)");
        if (arg.kind() == FormatArg::Kind::NarrowText)
            return arg.narrowText() ? Utf8ToWide(arg.narrowText()) : std::wstring(L"(null)");
    } else {
        if (arg.kind() == FormatArg::Kind::NarrowText)
            return arg.narrowText() ? std::string(arg.narrowText()) : std::string("(null)");
        if (arg.kind() == FormatArg::Kind::WideText)
            return arg.wideText() ? WideToUtf8(arg.wideText()) : std::string("(null)");
    }
    if (arg.kind() == FormatArg::Kind::Pointer && !arg.asPointer())
        return FromAscii<C>("(null)");
    // A number given to "%s" prints in decimal, 42 as "42", instead of being followed as an
    // address.
    return FromAscii<C>(std::to_string(arg.asSigned()));
}

template <typename C>
std::basic_string<C> CharOf(const FormatArg& arg)
{
    // 21 bits are enough for the highest Unicode code point, 0x10FFFF.
    auto code = static_cast<char32_t>(arg.asBits() & 0x1FFFFF);
    if constexpr (std::is_same_v<C, wchar_t>) {
        return std::wstring(1, static_cast<wchar_t>(code));
    } else {
        return code < 0x80 ? std::string(1, static_cast<char>(code)) : WideToUtf8(std::wstring(1, static_cast<wchar_t>(code)));
    }
}

template <typename C>
bool IsDigit(C c) { return c >= C('0') && c <= C('9'); }

template <typename C>
std::basic_string<C> FormatAny(const C* format, std::span<const FormatArg> args)
{
    using String = std::basic_string<C>;
    String out;
    if (!format)
        return out;
    size_t next = 0;
    auto takeInt = [&]() -> int {
        // A missing '*' argument counts as 0 and leaves the index where it is.
        return next < args.size() ? static_cast<int>(args[next++].asSigned()) : 0;
    };

    for (const C* p = format; *p;) {
        if (*p != C('%')) {
            out += *p++;
            continue;
        }
        // Kept so that an unfinished or unknown sequence can be printed as it was written.
        const C* start = p++;
        if (*p == C('%')) {
            out += *p++;
            continue;
        }
        Spec spec;
        // Flags are read before the width, so in "%08d" the 0 becomes a flag and the 8 the width.
        for (; *p == C('-') || *p == C('+') || *p == C(' ') || *p == C('#') || *p == C('0'); ++p)
            spec.addFlag(static_cast<char>(*p));
        if (*p == C('*')) {
            ++p;
            spec.width = takeInt();
            // As in C, a negative '*' width means left alignment: -6 becomes the '-' flag and
            // width 6.
            if (spec.width < 0) {
                spec.addFlag('-');
                spec.width = -spec.width;
            }
        } else {
            // The cap of 1048576 applies at each digit, so a long run of digits cannot overflow
            // the int.
            for (spec.width = IsDigit(*p) ? 0 : -1; IsDigit(*p); ++p)
                spec.width = std::min(spec.width * 10 + (*p - C('0')), 1 << 20);
        }
        if (*p == C('.')) {
            ++p;
            if (*p == C('*')) {
                ++p;
                spec.precision = takeInt();
            } else {
                // A dot without digits means precision 0, so "%.s" prints no text.
                for (spec.precision = 0; IsDigit(*p); ++p)
                    spec.precision = std::min(spec.precision * 10 + (*p - C('0')), 1 << 20);
            }
        }
        // Length modifiers, including the Windows I64/I32/I and w forms.
        if (p[0] == C('h') && p[1] == C('h')) {
            // The longer modifiers are tested before their prefixes: hh before h, ll before l, I64
            // and I32 before a bare I.
            spec.bits = 8, p += 2;
        } else if (p[0] == C('h')) {
            spec.bits = 16, p += 1;
        } else if (p[0] == C('l') && p[1] == C('l')) {
            spec.bits = 64, p += 2;
        } else if (p[0] == C('l') || p[0] == C('w')) {
            // 32 bits, as long is on Windows; for text the argument's own type decides.
            p += 1;
        } else if (p[0] == C('I') && p[1] == C('6') && p[2] == C('4')) {
            spec.bits = 64, p += 3;
        } else if (p[0] == C('I') && p[1] == C('3') && p[2] == C('2')) {
            spec.bits = 32, p += 3;
        } else if (p[0] == C('I') || p[0] == C('z') || p[0] == C('j') || p[0] == C('t')) {
            spec.bits = 64, p += 1;
        } else if (p[0] == C('L')) {
            p += 1;
        }
        C conversion = *p;
        if (!conversion) {
            // The format ended inside a sequence: "50%" prints its last percent sign as it stands.
            out.append(start, p);
            break;
        }
        ++p;
        spec.conversion = static_cast<char>(conversion);
        // Looked up after the '*' arguments are taken. Null means the list has run out, and the
        // conversion then prints nothing.
        const FormatArg* arg = next < args.size() ? &args[next] : nullptr;

        switch (spec.conversion) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
            if (arg)
                out += FromAscii<C>(FormatInteger(spec, *arg));
            break;
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
            if (arg)
                out += FromAscii<C>(FormatFloat(spec, *arg));
            break;
        case 'p':
            if (arg)
                Pad(out, FromAscii<C>(FormatPointer(*arg)), spec);
            break;
        case 'c': case 'C':
            if (arg)
                Pad(out, CharOf<C>(*arg), spec);
            break;
        case 's': case 'S': case 'Z':
            if (arg) {
                String text = TextOf<C>(*arg);
                // Precision shortens the text before padding, so "%5.2s" of "abc" gives three
                // blanks and "ab".
                if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
                    text.resize(static_cast<size_t>(spec.precision));
                Pad(out, text, spec);
            }
            break;
        // Prints nothing, yet its argument is still passed over below, which keeps later
        // conversions in step.
        case 'n':
            break;
        default:
            // Not a conversion: print it as written and consume nothing.
            out.append(start, p);
            continue;
        }
        if (arg)
            ++next;
    }
    return out;
}

} // namespace

std::wstring FormatWide(const wchar_t* format, std::span<const FormatArg> args)
{
    return FormatAny(format, args);
}

std::string FormatNarrow(const char* format, std::span<const FormatArg> args)
{
    return FormatAny(format, args);
}

} // namespace morvel
