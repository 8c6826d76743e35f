// The libcurl handle that the FTP and HTTP sessions share: global initialisation once, a
// handle owned by RAII, and the percent-encoding of URL paths.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

typedef void CURL;

namespace morvel::net {

struct CurlEasyDeleter {
    void operator()(CURL* curl) const;
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

// A new handle; libcurl's global state is set up on the first call.
CurlEasy MakeCurlEasy();

// Every byte outside the unreserved set and "/" as %XX; a leading "/" too, so that a path
// stays absolute on the server rather than relative to the login folder.
std::string EscapeUrlPath(std::string_view path);

// True when the text holds a byte below 0x20 or DEL: such text never reaches a command line.
bool HasControlBytes(std::string_view text);

// Transfer-progress hook that stops a transfer once `cancel` reads true.
int CancelProgress(void* cancel, long long, long long, long long, long long);

} // namespace morvel::net
