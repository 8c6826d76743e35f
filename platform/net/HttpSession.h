// HTTP and HTTPS GET requests over libcurl. Certificates are verified; redirects are followed
// a few times and only to http and https addresses. A request blocks the calling thread;
// another thread stops it through the cancel flag.
#pragma once

#include "net/CurlEasy.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morvel::net {

struct HttpOptions {
    long connectTimeoutMs { 0 }; // 0: libcurl's default
    long receiveTimeoutMs { 0 }; // no byte for this long ends the request; 0: never
    long maxRedirects { 5 };
};

// The final response's status line and the headers that size its body.
struct HttpHead {
    long status { 0 };
    std::optional<uint64_t> contentLength;
    // Content-Range: "bytes first-last/total", or "bytes */total" with a 416.
    std::optional<uint64_t> rangeFirst;
    std::optional<uint64_t> rangeTotal;
};

struct HttpResult {
    bool completed { false }; // the whole body arrived as the server announced it
    bool stopped { false };   // a sink or the cancel flag ended the request
    HttpHead head;
    uint64_t bodyBytes { 0 };
    std::string error; // why it did not complete, empty when it did
};

class HttpSession {
public:
    explicit HttpSession(HttpOptions options = {});
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    void SetCancelFlag(const std::atomic<bool>* cancel) { m_cancel = cancel; }

    // GET `url`, asking for the bytes from `rangeFrom` on when it is set. `onHead` sees the
    // final response before any of its body (also when the body is empty) and may refuse it;
    // `onBody` gets the body as it comes and returns false to stop.
    using HeadSink = std::function<bool(const HttpHead&)>;
    using BodySink = std::function<bool(const char* data, size_t size)>;
    HttpResult Get(const std::string& url, std::optional<uint64_t> rangeFrom, const HeadSink& onHead,
        const BodySink& onBody);

private:
    struct Request;
    static size_t OnHeader(char* data, size_t size, size_t count, void* request);
    static size_t OnBody(char* data, size_t size, size_t count, void* request);

    HttpOptions m_options;
    CurlEasy m_curl;
    const std::atomic<bool>* m_cancel { nullptr };
};

// Parses "bytes first-last/total" and "bytes */total"; false for anything else.
bool ParseContentRange(std::string_view value, HttpHead& head);

} // namespace morvel::net
