// Text conversions. wchar_t holds one Unicode code point (32 bits here); the "ANSI code page"
// is UTF-8, and legacy files in CP949 are read through iconv. Invalid input becomes U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// UTF-16 code units (little-endian files, clipboard); surrogate pairs join into one wchar_t.
std::wstring Utf16ToWide(std::u16string_view utf16);
std::u16string WideToUtf16(std::wstring_view wide);

bool IsValidUtf8(std::string_view bytes);

// Any iconv encoding name ("CP949", "UTF-16LE", ...); nullopt when the bytes do not convert.
std::optional<std::wstring> DecodeText(std::string_view bytes, const char* encoding);
std::optional<std::string> EncodeText(std::wstring_view text, const char* encoding);

} // namespace morvel

// ATL-style conversion helpers: a temporary that owns the converted text.
class CW2A {
public:
    explicit CW2A(const wchar_t* text) : m_text(text ? morvel::WideToUtf8(text) : std::string()) { }
    operator const char*() const { return m_text.c_str(); }
    const char* c_str() const { return m_text.c_str(); }

private:
    std::string m_text;
};

class CA2W {
public:
    explicit CA2W(const char* text) : m_text(text ? morvel::Utf8ToWide(text) : std::wstring()) { }
    operator const wchar_t*() const { return m_text.c_str(); }
    const wchar_t* c_str() const { return m_text.c_str(); }

private:
    std::wstring m_text;
};

using CT2A = CW2A;
using CA2T = CA2W;
using CT2CA = CW2A;
using CA2CT = CA2W;
