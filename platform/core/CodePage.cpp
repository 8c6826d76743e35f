/*
 * Converts between code-page bytes and wide text in both directions. Each function rejects bad
 * arguments, converts the entire input into a temporary string, through the UTF-8 helpers or a
 * converter chosen by name, then hands it to Deliver. Failures return 0 and set the last error.
 */
#include "core/CodePage.h"

#include "core/LastError.h"
#include "core/Utf.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

bool IsUtf8(UINT codePage)
{
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

// Forms the converter's name from the number: 949 becomes "CP949".
std::string CodePageName(UINT codePage)
{
    return "CP" + std::to_string(codePage);
}

// Copies `text` out, or measures it when size is 0; 0 and the last error when it does not fit.
template <typename Char>
int Deliver(const std::basic_string<Char>& text, Char* dst, int size)
{
    // Tested before dst, so a measuring call may pass a null buffer.
    if (size == 0)
        return static_cast<int>(text.size());
    // Checked before copying, so a short buffer receives no partial text. No terminator is added:
    // the output has one only if the input included it.
    if (static_cast<int>(text.size()) > size || !dst) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), dst);
    return static_cast<int>(text.size());
}

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dst, int dstSize)
{
    if (!src || srcLength == 0 || srcLength < -1 || dstSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A length of -1 takes the terminator along, so the result counts it too.
    std::string_view bytes(src, srcLength < 0 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength));
    std::wstring text;
    if (IsUtf8(codePage)) {
        if ((flags & MB_ERR_INVALID_CHARS) && !morvel::IsValidUtf8(bytes)) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        text = morvel::Utf8ToWide(bytes);
    } else if (auto decoded = morvel::DecodeText(bytes, CodePageName(codePage).c_str())) {
        text = std::move(*decoded);
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Deliver(text, dst, dstSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLength, LPSTR dst, int dstSize, LPCSTR defaultChar, LPBOOL usedDefault)
{
    // Cleared before validation, so the caller has a defined value even when the call fails.
    if (usedDefault)
        *usedDefault = FALSE;
    if (!src || srcLength == 0 || srcLength < -1 || dstSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the terminator is converted and counted as well.
    std::wstring_view text(src, srcLength < 0 ? std::wcslen(src) + 1 : static_cast<size_t>(srcLength));
    std::string bytes;
    if (IsUtf8(codePage)) {
        bytes = morvel::WideToUtf8(text);
    } else if (auto encoded = morvel::EncodeText(text, CodePageName(codePage).c_str())) {
        bytes = std::move(*encoded);
    } else if (morvel::EncodeText(L"", CodePageName(codePage).c_str())) {
        // Characters the code page lacks become the default character, one by one.
        for (wchar_t c : text) {
            // Reached only after encoding the text as a whole has failed; going one by one
            // confines the substitution to the characters that cannot be encoded.
            auto one = morvel::EncodeText(std::wstring_view(&c, 1), CodePageName(codePage).c_str());
            if (!one && usedDefault)
                *usedDefault = TRUE;
            // The whole defaultChar string is inserted, or "?" when it is null. With null, "A"
            // followed by an unencodable character gives "A?".
            bytes += one ? *one : std::string(defaultChar ? defaultChar : "?");
        }
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Deliver(bytes, dst, dstSize);
}
