/*
 * Converts between file bytes and wide text and keeps track of the encoding, so that a file can be
 * written back as it was read. Decoding tries the byte-order marks first, then strict UTF-8, then
 * CP949, and ends with Latin-1, which accepts any bytes. Encoding follows the recorded encoding
 * and changes it when a legacy one cannot hold the text, so callers must keep the updated value.
 */
#include "core/TextFile.h"

#include "core/Utf.h"

#include <algorithm>
#include <cstdint>

namespace morvel {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

std::u16string Utf16Units(std::string_view bytes, bool bigEndian)
{
    // The division drops an odd last byte, which cannot form a unit.
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        // Unsigned casts keep bytes from 0x80 up from being sign-extended into the other half.
        // Little-endian 00 AC gives lo 0x00 and hi 0xAC, hence the unit 0xAC00.
        auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        units[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return units;
}

std::string Utf16Bytes(std::wstring_view text, bool bigEndian)
{
    std::u16string units = WideToUtf16(text);
    std::string bytes;
    bytes.reserve(units.size() * 2 + 2);
    bytes += bigEndian ? kUtf16BEBom : kUtf16LEBom;
    for (char16_t unit : units) {
        char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

} // namespace

DecodedText DecodeTextFile(std::string_view bytes)
{
    // Must come before the validity test: the mark is itself valid UTF-8 and would otherwise stay
    // in the text as a character.
    if (bytes.starts_with(kUtf8Bom))
        return { Utf8ToWide(bytes.substr(kUtf8Bom.size())), TextEncoding::Utf8Bom };
    if (bytes.starts_with(kUtf16LEBom))
        return { Utf16ToWide(Utf16Units(bytes.substr(2), false)), TextEncoding::Utf16LE };
    if (bytes.starts_with(kUtf16BEBom))
        return { Utf16ToWide(Utf16Units(bytes.substr(2), true)), TextEncoding::Utf16BE };
    // Pure ASCII and empty files end here and count as UTF-8 without a mark.
    if (IsValidUtf8(bytes))
        return { Utf8ToWide(bytes), TextEncoding::Utf8 };
    if (auto legacy = DecodeText(bytes, "CP949"))
        return { std::move(*legacy), TextEncoding::Cp949 };
    std::wstring latin1(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        latin1[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return { std::move(latin1), TextEncoding::Latin1 };
}

std::wstring DecodeTextLine(std::string_view bytes, TextEncoding& encoding)
{
    // ASCII reads the same in UTF-8 and CP949, so such a line says nothing about the file and
    // leaves the encoding as it is.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::wstring(bytes.begin(), bytes.end());
    // Skipped once a CP949 line has been seen; UTF-8 then gets its turn only after CP949 has
    // failed.
    if (encoding != TextEncoding::Cp949 && IsValidUtf8(bytes))
        return Utf8ToWide(bytes);
    if (auto legacy = DecodeText(bytes, "CP949")) {
        encoding = TextEncoding::Cp949;
        return std::move(*legacy);
    }
    if (IsValidUtf8(bytes))
        return Utf8ToWide(bytes);
    // This fallback does not change the encoding, so one undecodable line has no effect on how
    // later lines are read.
    std::wstring latin1(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        latin1[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return latin1;
}

std::string EncodeTextFile(std::wstring_view text, TextEncoding& encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return WideToUtf8(text);
    case TextEncoding::Utf8Bom:
        return std::string(kUtf8Bom) + WideToUtf8(text);
    case TextEncoding::Utf16LE:
        return Utf16Bytes(text, false);
    case TextEncoding::Utf16BE:
        return Utf16Bytes(text, true);
    case TextEncoding::Cp949:
        // An empty result means that some character has no CP949 form. The whole text then moves
        // to UTF-8, and the mark lets DecodeTextFile recognise it next time.
        if (auto legacy = EncodeText(text, "CP949"))
            return std::move(*legacy);
        encoding = TextEncoding::Utf8Bom;
        return std::string(kUtf8Bom) + WideToUtf8(text);
    case TextEncoding::Latin1:
        // Each character below 0x100 becomes one byte, the reverse of the Latin-1 decoding. A
        // single larger one, such as U+AC00, sends the whole text to UTF-8.
        if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<uint32_t>(c) < 0x100; }))
            return std::string(text.begin(), text.end());
        encoding = TextEncoding::Utf8Bom;
        return std::string(kUtf8Bom) + WideToUtf8(text);
    }
    return WideToUtf8(text);
}

} // namespace morvel
