/*
 * Runs one blocking GET on a libcurl handle that is kept between calls. Get resets the handle,
 * sets every option again and hands libcurl a Request on the stack, which OnHeader fills line by
 * line and OnBody passes on. The head reaches the caller once, before the first body block, or
 * after the transfer when there was no body. A refusal by either sink is remembered in the
 * Request, and Get turns that, libcurl's code and the transfer watch into the result.
 */
#include "net/HttpSession.h"

#include <curl/curl.h>

#include <cctype>

namespace morvel::net {

namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

std::optional<uint64_t> ParseNumber(std::string_view text)
{
    text = Trim(text);
    // Nineteen digits are the most that cannot overflow: 9999999999999999999 is below the 64-bit
    // limit of 18446744073709551615, while some 20-digit numbers are above it.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

} // namespace

bool ParseContentRange(std::string_view value, HttpHead& head)
{
    value = Trim(value);
    if (!StartsWithNoCase(value, "bytes "))
        return false;
    value.remove_prefix(6);
    const size_t slash = value.find('/');
    if (slash == std::string_view::npos)
        return false;
    const auto total = ParseNumber(value.substr(slash + 1));
    const std::string_view span = Trim(value.substr(0, slash));
    if (span == "*") {
        if (!total)
            return false;
        head.rangeFirst.reset();
        head.rangeTotal = total;
        return true;
    }
    const size_t dash = span.find('-');
    if (dash == std::string_view::npos)
        return false;
    const auto first = ParseNumber(span.substr(0, dash));
    const auto last = ParseNumber(span.substr(dash + 1));
    // The last byte is inclusive: with a total of 300 it can be 299 at most.
    if (!first || !last || *last < *first || (total && *last >= *total))
        return false;
    head.rangeFirst = first;
    head.rangeTotal = total;
    return true;
}

// State of one Get, reached by the callbacks through their context pointer. The sinks are borrowed
// from the caller and have to live until the transfer ends.
struct HttpSession::Request {
    const HeadSink* onHead { nullptr };
    const BodySink* onBody { nullptr };
    HttpHead head;
    bool headSeen { false };
    bool stopped { false };
    uint64_t bodyBytes { 0 };

    // Calls the head sink at most once; later calls repeat the first answer. An empty sink accepts
    // every head.
    bool DeliverHead()
    {
        if (headSeen)
            return !stopped;
        headSeen = true;
        if (*onHead && !(*onHead)(head))
            stopped = true;
        return !stopped;
    }
};

HttpSession::HttpSession(HttpOptions options)
    : m_options(options)
    , m_curl(MakeCurlEasy())
{
}

HttpSession::~HttpSession() = default;

// Gets one header line per call, line end included, which ParseNumber trims off. It has to return
// the full byte count, since libcurl takes any other value as an error and ends the transfer.
size_t HttpSession::OnHeader(char* data, size_t size, size_t count, void* context)
{
    auto* request = static_cast<Request*>(context);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (StartsWithNoCase(line, "HTTP/")) {
        // A new response (after a redirect or a 100 Continue) starts its head afresh.
        request->head = {};
        const size_t space = line.find(' ');
        // In "HTTP/1.1 206 Partial Content" the three characters after the first blank give 206;
        // an unreadable code becomes 0.
        if (space != std::string_view::npos)
            request->head.status = static_cast<long>(ParseNumber(line.substr(space + 1, 3)).value_or(0));
    } else if (StartsWithNoCase(line, "Content-Length:")) {
        request->head.contentLength = ParseNumber(line.substr(15));
    } else if (StartsWithNoCase(line, "Content-Range:")) {
        if (!ParseContentRange(line.substr(14), request->head))
            request->head.rangeTotal.reset();
    }
    return bytes;
}

size_t HttpSession::OnBody(char* data, size_t size, size_t count, void* context)
{
    auto* request = static_cast<Request*>(context);
    const size_t bytes = size * count;
    // Returning 0 for a block that holds data makes libcurl fail the transfer, which is how a
    // sink's refusal ends it.
    if (!request->DeliverHead())
        return 0;
    if (*request->onBody && !(*request->onBody)(data, bytes)) {
        request->stopped = true;
        return 0;
    }
    request->bodyBytes += bytes;
    return bytes;
}

HttpResult HttpSession::Get(const std::string& url, std::optional<uint64_t> rangeFrom, const HeadSink& onHead,
    const BodySink& onBody)
{
    HttpResult result;
    if (!m_curl || HasControlBytes(url)) {
        result.error = "refused address";
        return result;
    }
    CURL* curl = m_curl.get();
    // Also drops the pointers to the previous call's locals, while open connections stay with the
    // handle for reuse.
    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE] {};
    Request request;
    request.onHead = &onHead;
    request.onBody = &onBody;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, m_options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals, which would disturb a process with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (m_options.connectTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    // An offset of 0 still sends a range, "0-"; without a value no range is asked for. libcurl
    // copies the string, so it may go out of scope before the transfer.
    if (rangeFrom) {
        const std::string range = std::to_string(*rangeFrom) + "-";
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpSession::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &request);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpSession::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl calls the progress function, and with it the watch, only when this is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    TransferWatch watch { m_cancel, std::chrono::milliseconds(m_options.receiveTimeoutMs) };
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WatchTransfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);

    const CURLcode code = curl_easy_perform(curl);
    // A response without a body still shows its head.
    if (code == CURLE_OK)
        request.DeliverHead();
    result.head = request.head;
    result.bodyBytes = request.bodyBytes;
    result.stopped = request.stopped || (code == CURLE_ABORTED_BY_CALLBACK && !watch.stalled);
    // An HTTP error such as 404 also counts as completed, as no option makes libcurl fail on it;
    // the caller has to look at head.status. The sink's refusal is checked separately because a
    // bodiless response is offered to it after libcurl has already reported success.
    result.completed = code == CURLE_OK && !request.stopped;
    if (!result.completed)
        result.error = request.stopped ? "stopped" : watch.stalled ? "no data within the time-out" : (errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    return result;
}

} // namespace morvel::net
