// printf-style formatting with the Windows wide-format conventions, over typed arguments.
//
// Each argument carries its own type, so a string is read as the string it is whatever
// %s/%hs/%S/%ls says, an integer is cut to the width its length modifier names (none and
// l: 32 bits, ll/I64/I/z: 64 bits, h: 16, hh: 8) and a mismatched or missing argument
// prints something harmless instead of reading past the argument list. %n writes nothing.
// %p prints 16 upper-case hex digits; a null string prints "(null)"; '0' pads strings too.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

namespace morvel {

template <typename T>
concept WideStringObject = requires(const T& s) {
    { s.GetString() } -> std::convertible_to<const wchar_t*>;
};

template <typename T>
concept CharType = std::is_same_v<std::remove_cv_t<T>, char> || std::is_same_v<std::remove_cv_t<T>, wchar_t>;

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Pointer, WideText, NarrowText };

    template <std::integral T>
    FormatArg(T value)
    {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_signed = value;
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = value;
        }
    }
    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) { }
    FormatArg(double value) : m_kind(Kind::Float), m_float(value) { }
    FormatArg(const wchar_t* text) : m_kind(Kind::WideText), m_wide(text) { }
    FormatArg(const char* text) : m_kind(Kind::NarrowText), m_narrow(text) { }
    FormatArg(const std::wstring& text) : FormatArg(text.c_str()) { }
    FormatArg(const std::string& text) : FormatArg(text.c_str()) { }
    FormatArg(std::nullptr_t) : m_kind(Kind::Pointer), m_pointer(nullptr) { }
    template <typename T>
        requires(!CharType<T>)
    FormatArg(T* pointer) : m_kind(Kind::Pointer), m_pointer(pointer) { }
    template <WideStringObject T>
    FormatArg(const T& text) : FormatArg(static_cast<const wchar_t*>(text.GetString())) { }

    Kind kind() const { return m_kind; }
    int64_t asSigned() const;
    uint64_t asBits() const;
    double asFloat() const;
    const void* asPointer() const;
    const wchar_t* wideText() const { return m_wide; }
    const char* narrowText() const { return m_narrow; }

private:
    Kind m_kind;
    union {
        int64_t m_signed;
        uint64_t m_unsigned;
        double m_float;
        const void* m_pointer;
        const wchar_t* m_wide;
        const char* m_narrow;
    };
};

std::wstring FormatWide(const wchar_t* format, std::span<const FormatArg> args);
// Narrow output is UTF-8; wide arguments are converted.
std::string FormatNarrow(const char* format, std::span<const FormatArg> args);

template <typename... Args>
std::wstring FormatString(const wchar_t* format, const Args&... args)
{
    const FormatArg list[sizeof...(Args) + 1] = { FormatArg(args)..., FormatArg(0) };
    return FormatWide(format, std::span(list, sizeof...(Args)));
}

template <typename... Args>
std::string FormatString(const char* format, const Args&... args)
{
    const FormatArg list[sizeof...(Args) + 1] = { FormatArg(args)..., FormatArg(0) };
    return FormatNarrow(format, std::span(list, sizeof...(Args)));
}

} // namespace morvel
