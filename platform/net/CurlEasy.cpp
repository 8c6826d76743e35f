/*
 * Creates and frees libcurl handles and supplies helpers for working with them: path escaping, a
 * test for control bytes and a progress hook. The hook keeps its state in the caller's
 * TransferWatch from one call to the next, and ends the transfer on a cancel or a stall.
 */
#include "net/CurlEasy.h"

#include <curl/curl.h>

#include <mutex>

namespace morvel::net {

void CurlEasyDeleter::operator()(CURL* curl) const
{
    curl_easy_cleanup(curl);
}

CurlEasy MakeCurlEasy()
{
    // Threads that arrive together wait here until the one global initialisation is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlEasy(curl_easy_init());
}

std::string EscapeUrlPath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size() + 8);
    for (size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '-' || c == '.' || c == '_' || c == '~';
        // "/pub/a b" becomes "%2Fpub/a%20b": only the slash at index 0 is escaped.
        if (unreserved || (c == '/' && i > 0)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool HasControlBytes(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

int WatchTransfer(void* context, long long, long long downloaded, long long, long long uploaded)
{
    auto* watch = static_cast<TransferWatch*>(context);
    if (watch->cancel && watch->cancel->load())
        return 1;
    const auto now = std::chrono::steady_clock::now();
    // lastBytes starts at -1, so the first call counts as a change even at 0 bytes and starts the
    // stall clock.
    if (downloaded + uploaded != watch->lastBytes) {
        watch->lastBytes = downloaded + uploaded;
        watch->lastChange = now;
        return 0;
    }
    if (watch->stallLimit.count() > 0 && now - watch->lastChange > watch->stallLimit) {
        watch->stalled = true;
        return 1;
    }
    return 0;
}

} // namespace morvel::net
