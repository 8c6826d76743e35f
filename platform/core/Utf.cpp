/*
 * Converts text between UTF-8 bytes, UTF-16 units, 32-bit wide characters and iconv's named
 * encodings. The UTF-8 paths share one decoder and one encoder, which work a code point at a time
 * and put U+FFFD in place of what they reject. The named encodings go through a small owner of an
 * iconv descriptor: decoding passes through UTF-32LE and encoding through UTF-8. Those two report
 * failure as nullopt instead of substituting. No state outlives a call.
 */
#include "core/Utf.h"

#include <cerrno>
#include <iconv.h>

namespace morvel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Decodes one sequence at bytes[i], advancing i; rejects overlong forms, surrogates and
// values past U+10FFFF. A bad sequence consumes one byte so decoding resynchronises.
char32_t DecodeOne(std::string_view bytes, size_t& i)
{
    // The unsigned cast matters: where char is signed, bytes from 0x80 up would turn negative and
    // pass the ASCII test. The caller must ensure i < bytes.size().
    auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra;
    char32_t cp, min;
    if ((lead & 0xE0) == 0xC0) {
        // min is the smallest code point that needs this length. C0 80 yields cp 0, below 0x80,
        // and is therefore rejected as overlong.
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        // Continuation bytes (80 to BF) and leads from F8 up cannot start a sequence.
        ++i;
        return kReplacement;
    }
    // i + extra is the index of the last byte needed, so equality with size() already means a
    // truncated sequence.
    if (i + extra >= bytes.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits. ED 95 9C gives 0xD, then 0x355, then 0xD55C.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || IsSurrogate(cp)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // Surrogates and values past U+10FFFF have no UTF-8 form, so they are replaced before the
    // length is chosen.
    if (cp > 0x10FFFF || IsSurrogate(cp))
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // U+1F600 becomes F0 9F 98 80: the top three bits go in the lead and six bits in each byte
        // after it.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Owns one iconv descriptor and closes it once, which is why copying is deleted. Check valid()
// before calling convert().
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) { }
    ~Iconv()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // iconv_open signals failure with (iconv_t)-1, not with null.
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input or fails; output grows as needed.
    std::optional<std::string> convert(std::string_view input)
    {
        // Four output bytes per input byte fit a single-byte encoding widened to UTF-32. The extra
        // 16 keep the buffer non-empty for empty input, so that doubling it can make progress.
        std::string out(input.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        size_t done = 0;
        for (;;) {
            // Recomputed on each pass because resize may move the buffer. in and inLeft are
            // advanced by iconv itself, so the next call continues where the last one stopped.
            char* outPtr = out.data() + done;
            size_t outLeft = out.size() - done;
            size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            done = out.size() - outLeft;
            if (rc != static_cast<size_t>(-1))
                break;
            // E2BIG just means that the output is full. Other errors, such as an illegal or
            // cut-off input sequence, fail the whole conversion.
            if (errno != E2BIG)
                return std::nullopt;
            out.resize(out.size() * 2);
        }
        char* outPtr = out.data() + done;
        size_t outLeft = out.size() - done;
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t m_cd;
};

} // namespace

std::wstring Utf8ToWide(std::string_view utf8)
{
    std::wstring out;
    // Each decoded code point consumes at least one byte, so the byte count is an upper bound.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();)
        out += static_cast<wchar_t>(DecodeOne(utf8, i));
    return out;
}

std::string WideToUtf8(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        auto c = static_cast<char32_t>(wide[i]);
        // Text that came through UTF-16 may still carry a pair; join it rather than mangle it.
        if (IsHighSurrogate(c) && i + 1 < wide.size() && IsLowSurrogate(static_cast<char32_t>(wide[i + 1]))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(wide[i + 1]) - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring Utf16ToWide(std::u16string_view utf16)
{
    std::wstring out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra ++i skips the
            // low half, which has been used.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (IsSurrogate(c)) {
            c = kReplacement;
        }
        out += static_cast<wchar_t>(c);
    }
    return out;
}

std::u16string WideToUtf16(std::wstring_view wide)
{
    std::u16string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
        auto c = static_cast<char32_t>(w);
        if (c > 0x10FFFF)
            c = kReplacement;
        if (c >= 0x10000) {
            // The remaining 20 bits split into two halves of ten: 0x1F600 leaves 0xF600, giving
            // D83D and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        size_t at = i;
        char32_t c = DecodeOne(bytes, i);
        // A genuine U+FFFD is three bytes long; a rejected sequence advances by one.
        if (c == kReplacement && i - at != 3)
            return false;
    }
    return true;
}

std::optional<std::wstring> DecodeText(std::string_view bytes, const char* encoding)
{
    // Naming the byte order keeps iconv from putting a byte order mark in front of the output.
    Iconv cd("UTF-32LE", encoding);
    if (!cd.valid())
        return std::nullopt;
    auto utf32 = cd.convert(bytes);
    if (!utf32)
        return std::nullopt;
    std::wstring out(utf32->size() / 4, L'\0');
    for (size_t k = 0; k < out.size(); ++k) {
        auto b = [&](size_t n) { return static_cast<uint32_t>(static_cast<unsigned char>((*utf32)[4 * k + n])); };
        // Assembling the value from bytes makes it independent of the host's byte order: 5C D5 00
        // 00 gives 0xD55C.
        out[k] = static_cast<wchar_t>(b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
    }
    return out;
}

std::optional<std::string> EncodeText(std::wstring_view text, const char* encoding)
{
    Iconv cd(encoding, "UTF-8");
    if (!cd.valid())
        return std::nullopt;
    // WideToUtf8 has already replaced stray surrogates, so iconv receives well-formed UTF-8.
    return cd.convert(WideToUtf8(text));
}

} // namespace morvel
