/*
 * Runs FTP operations over one libcurl handle. Each operation sets the common options through
 * Prepare, adds its own and calls Perform, which turns libcurl's code into an FtpResult. Connect
 * has to succeed first, since the others fail at once without a handle. The handle keeps its
 * connection between calls, so the login and the server's current folder can carry over. Server
 * lines arrive through OnHeader in m_replies, from which Command judges the outcome.
 */
#include "net/FtpSession.h"

#include "core/Time.h"

#include <curl/curl.h>

#include <cctype>

namespace morvel::net {

namespace {

// libcurl's largest receive buffer: on loopback, 64 KB reads cost a third more time than these.
constexpr long kChunkBytes = 512 * 1024;
constexpr long kConnectTimeoutSeconds = 30;
// Serves two limits: the wait for a server response and the time the byte counts may stand still.
constexpr long kStallSeconds = 60;
// A listing is text; one larger than this is not a folder a person browses.
constexpr size_t kMaxListingBytes = 64u << 20;

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// libcurl copies the text into the list, so the line itself need not outlive this call.
Slist OneLineList(const std::string& line)
{
    return Slist(curl_slist_append(nullptr, line.c_str()));
}

// What the transfer callbacks need besides the caller's function.
struct SinkContext {
    const FtpSession::Sink* sink { nullptr };
    bool stopped { false };
};

// Returning 0 for a block that holds data makes libcurl end with a write error. The stopped flag
// lets Download tell the caller's own stop from a real failure.
size_t WriteToSink(char* data, size_t size, size_t count, void* context)
{
    auto* ctx = static_cast<SinkContext*>(context);
    const size_t bytes = size * count;
    if (!(*ctx->sink)(data, bytes)) {
        ctx->stopped = true;
        return 0;
    }
    return bytes;
}

struct SourceContext {
    const FtpSession::Source* source { nullptr };
    bool stopped { false };
};

// A return of 0 tells libcurl that the data has ended, so a stop needs the separate Abort value.
size_t ReadFromSource(char* buffer, size_t size, size_t count, void* context)
{
    auto* ctx = static_cast<SourceContext*>(context);
    const size_t bytes = ctx->source->read(buffer, size * count);
    if (bytes == FtpSession::Source::Abort) {
        ctx->stopped = true;
        return CURL_READFUNC_ABORT;
    }
    return bytes;
}

// A block that would pass the limit is refused whole, which ends the transfer with a write error;
// the listing then fails rather than coming back cut short.
size_t AppendListing(char* data, size_t size, size_t count, void* context)
{
    auto* text = static_cast<std::string*>(context);
    const size_t bytes = size * count;
    if (text->size() + bytes > kMaxListingBytes)
        return 0;
    text->append(data, bytes);
    return bytes;
}

// The host goes into the URL unescaped, so characters that would alter its structure, such as "/",
// "@" or "?", are refused. Colons and brackets are let through for IPv6 addresses.
bool IsHostText(std::string_view host)
{
    if (host.empty())
        return false;
    for (char c : host) {
        const auto byte = static_cast<unsigned char>(c);
        if (!(std::isalnum(byte) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']' || c == '_'))
            return false;
    }
    return true;
}

} // namespace

FtpSession::FtpSession() = default;
FtpSession::~FtpSession() = default;

// Drops the old handle, and its connection with it, before checking the new details. After any
// failure m_curl is null, so the other operations fail until a later Connect succeeds.
bool FtpSession::Connect(const FtpLogin& login)
{
    m_curl.reset();
    m_replies.ClearLast();
    if (!IsHostText(login.host) || login.port < 0 || login.port > 65535 || HasControlBytes(login.user)
        || HasControlBytes(login.password)) {
        m_lastError = "refused login details";
        return false;
    }
    m_login = login;
    m_curl = MakeCurlEasy();
    if (!m_curl) {
        m_lastError = "no curl handle";
        return false;
    }
    Prepare("/");
    // With no body wanted, libcurl connects and logs in but fetches no listing.
    curl_easy_setopt(m_curl.get(), CURLOPT_NOBODY, 1L);
    if (Perform() == FtpResult::Ok)
        return true;
    m_curl.reset();
    return false;
}

std::string FtpSession::UrlFor(std::string_view path) const
{
    std::string host = m_login.host;
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]";
    const int port = m_login.port == 0 ? 21 : m_login.port;
    return "ftp://" + host + ":" + std::to_string(port) + "/" + EscapeUrlPath(path == "/" ? "" : path);
}

void FtpSession::Prepare(std::string_view path)
{
    CURL* curl = m_curl.get();
    // The reset clears options but keeps live connections, so an upload or no-body setting of the
    // last call cannot leak into this one.
    curl_easy_reset(curl);
    m_errorBuffer[0] = 0;
    m_lastError.clear();
    // libcurl copies string options, so the temporary URL may go at the end of the statement.
    curl_easy_setopt(curl, CURLOPT_URL, UrlFor(path).c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_login.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_login.password.c_str());
    // Paths go whole into each command: the folder the server is in is ours to set.
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    // "-" asks for active mode with the address libcurl picks itself.
    if (!m_login.passive)
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kChunkBytes);
    curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, kChunkBytes);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FtpSession::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Progress calls are off by default; without this the hook would not run, and neither
    // cancelling nor the stall limit would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // A fresh watch per operation: a stall noted in the last call must not colour the result of
    // this one.
    m_watch = TransferWatch { m_cancel, std::chrono::seconds(kStallSeconds) };
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WatchTransfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_watch);
}

FtpResult FtpSession::Perform()
{
    m_replies.DropPartial();
    const CURLcode code = curl_easy_perform(m_curl.get());
    m_lastCode = code;
    // Tested before the code, because an overflow reaches libcurl as a short count and would look
    // like a plain write error.
    if (m_replies.Overflowed()) {
        m_lastError = "server reply longer than " + std::to_string(FtpReplyReader::kMaxReplyBytes) + " bytes";
        // The control connection stands in the middle of a reply: drop it with its handle, so
        // that the next call logs in afresh.
        m_curl = MakeCurlEasy();
        return FtpResult::Failed;
    }
    if (code == CURLE_OK)
        return FtpResult::Ok;
    // The buffer holds the more exact message but may be empty; the generic text for the code then
    // stands in.
    m_lastError = m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(code);
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        // The hook stops a transfer for two reasons with the same code; only the stalled flag
        // tells a timeout from the user's cancel.
        return m_watch.stalled ? FtpResult::Failed : FtpResult::Cancelled;
    case CURLE_FTP_COULDNT_USE_REST:
        return FtpResult::RestRefused;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_QUOTE_ERROR:
        return FtpResult::Refused;
    default:
        return FtpResult::Failed;
    }
}

size_t FtpSession::OnHeader(char* data, size_t size, size_t count, void* self)
{
    const size_t bytes = size * count;
    FtpReplyReader& replies = static_cast<FtpSession*>(self)->m_replies;
    replies.Add(std::string_view(data, bytes));
    // A short count stops the call with a write error.
    return replies.Overflowed() ? 0 : bytes;
}

// Sends one raw command on the session's connection and judges it by the server's reply. A line
// break inside the text would end the command early and start another, hence the check for control
// bytes.
FtpResult FtpSession::Command(std::string_view line)
{
    if (!m_curl)
        return FtpResult::Failed;
    if (line.empty() || HasControlBytes(line)) {
        m_lastError = "refused command text";
        return FtpResult::Failed;
    }
    Prepare("/");
    // "*": a negative reply is ours to judge; libcurl would otherwise drop the connection.
    std::string ignoringFailure(1, '*');
    ignoringFailure.append(line);
    // libcurl keeps the pointer and not a copy, so the list must live until Perform is done.
    Slist quote = OneLineList(ignoringFailure);
    curl_easy_setopt(m_curl.get(), CURLOPT_QUOTE, quote.get());
    curl_easy_setopt(m_curl.get(), CURLOPT_NOBODY, 1L);
    // Cleared so that a reply from an earlier call cannot be judged in place of this one; with no
    // reply at all the result is Refused.
    m_replies.ClearLast();
    const FtpResult result = Perform();
    if (result != FtpResult::Ok)
        return result;
    return IsPositiveReply(m_replies.Last()) ? FtpResult::Ok : FtpResult::Refused;
}

// The entries are replaced only on success; after a failure the caller's vector is as it was.
FtpResult FtpSession::ListCurrentFolder(std::vector<FtpEntry>& entries)
{
    if (!m_curl)
        return FtpResult::Failed;
    Prepare("/");
    std::string text;
    curl_easy_setopt(m_curl.get(), CURLOPT_WRITEFUNCTION, &AppendListing);
    curl_easy_setopt(m_curl.get(), CURLOPT_WRITEDATA, &text);
    const FtpResult result = Perform();
    if (result != FtpResult::Ok)
        return result;
    SYSTEMTIME today {};
    // The current date in UTC, by which the parser picks the year of entries that show only a
    // time.
    GetSystemTime(&today);
    entries = ParseListing(text, today);
    return FtpResult::Ok;
}

FtpResult FtpSession::Download(std::string_view path, uint64_t offset, const Sink& sink)
{
    if (!m_curl)
        return FtpResult::Failed;
    // The path must be absolute and name a file: libcurl takes a URL ending in "/" as a request
    // for a folder listing.
    if (path.size() < 2 || path[0] != '/' || path.back() == '/' || HasControlBytes(path)) {
        m_lastError = "refused remote path";
        return FtpResult::Failed;
    }
    Prepare(path);
    SinkContext context;
    context.sink = &sink;
    curl_easy_setopt(m_curl.get(), CURLOPT_WRITEFUNCTION, &WriteToSink);
    curl_easy_setopt(m_curl.get(), CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(m_curl.get(), CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
    const FtpResult result = Perform();
    // The caller's stop ends as a write error, which Perform reports as Failed, so the flag
    // decides first.
    return context.stopped ? FtpResult::Cancelled : result;
}

// The offset goes to the server only and is not handed to the source, which must therefore already
// deliver from that position.
FtpResult FtpSession::Upload(std::string_view path, uint64_t offset, const Source& source)
{
    if (!m_curl)
        return FtpResult::Failed;
    if (path.size() < 2 || path[0] != '/' || path.back() == '/' || HasControlBytes(path)) {
        m_lastError = "refused remote path";
        return FtpResult::Failed;
    }
    Prepare(path);
    SourceContext context;
    context.source = &source;
    curl_easy_setopt(m_curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl.get(), CURLOPT_READFUNCTION, &ReadFromSource);
    curl_easy_setopt(m_curl.get(), CURLOPT_READDATA, &context);
    // The server writes from the offset on: REST just before STOR.
    Slist restart;
    // From offset 0 no REST is sent, so a whole upload also works on servers that lack the
    // command.
    if (offset != 0) {
        restart = OneLineList("REST " + std::to_string(offset));
        curl_easy_setopt(m_curl.get(), CURLOPT_PREQUOTE, restart.get());
    }
    const FtpResult result = Perform();
    if (context.stopped)
        return FtpResult::Cancelled;
    // Only the REST goes before the transfer command; a refusal of it is a quote error.
    if (offset != 0 && m_lastCode == CURLE_QUOTE_ERROR)
        return FtpResult::RestRefused;
    return result;
}

} // namespace morvel::net
