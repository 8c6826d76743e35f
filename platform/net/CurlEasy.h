// The libcurl handle that the FTP and HTTP sessions share: global initialisation once, a
// handle owned by RAII, and the percent-encoding of URL paths.
#pragma once

#include <atomic>
#include <chrono>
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

// What the transfer-progress hook watches: a cancel flag and how long the byte counts may stand
// still. (libcurl's own low-speed limit costs a third of the throughput on loopback.)
struct TransferWatch {
    const std::atomic<bool>* cancel { nullptr };
    std::chrono::milliseconds stallLimit { 0 }; // 0: wait as long as it takes
    long long lastBytes { -1 };
    std::chrono::steady_clock::time_point lastChange {};
    bool stalled { false };
};

// The transfer-progress hook over a TransferWatch: non-zero stops the transfer.
int WatchTransfer(void* watch, long long downloadTotal, long long downloaded, long long uploadTotal, long long uploaded);

} // namespace morvel::net
