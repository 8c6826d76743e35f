/*
 * Accepts a request to open something when it amounts to opening a web address, and passes it to
 * the installed shell host. IsWebAddress vets the text first, so the host is asked for nothing
 * else. The last error is set on both refusals and left untouched on success.
 */
#include "shell/ShellExecute.h"

#include "core/LastError.h"
#include "shell/ShellHost.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

namespace morvel {

bool IsWebAddress(const wchar_t* text)
{
    if (!text)
        return false;
    const std::wstring address(text);
    const auto startsWith = [&address](std::wstring_view scheme) {
        return address.size() > scheme.size()
            && std::equal(scheme.begin(), scheme.end(), address.begin(), [](wchar_t a, wchar_t b) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(b))) == a; });
    };
    if (!startsWith(L"http://") && !startsWith(L"https://"))
        return false;
    for (wchar_t c : address) {
        if (c <= L' ' || c == 0x7F)
            return false;
    }
    return true;
}

} // namespace morvel

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT)
{
    const auto result = [](int code) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code)); };
    const bool open = !operation || !*operation || std::wcscmp(operation, L"open") == 0;
    if (!open || (parameters && *parameters) || !morvel::IsWebAddress(file)) {
        SetLastError(ERROR_NO_ASSOCIATION);
        return result(SE_ERR_NOASSOC);
    }
    if (!morvel::ShellHost::Current().OpenUrl(file)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return result(SE_ERR_ACCESSDENIED);
    }
    return result(42);
}
