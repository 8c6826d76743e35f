// One FTP login, over libcurl. Every call blocks the calling thread and is the only place the
// curl handle is used: a session belongs to one thread at a time. Another thread (or a handler
// that a transfer's sink runs) stops a running call through the cancel flag, never by touching
// the session.
//
// Paths are absolute ("/fw/a.zip") and travel as the bytes given (UTF-8 in practice); a path
// or command holding a control byte is refused before anything is sent, so no CR or LF ever
// reaches the control connection.
#pragma once

#include "net/CurlEasy.h"
#include "net/FtpListing.h"
#include "net/FtpReply.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::net {

struct FtpLogin {
    std::string host;
    int port { 0 }; // 0: the service's default, 21
    std::string user;
    std::string password;
    bool passive { false }; // passive data connections (EPSV, PASV), else active (EPRT, PORT)
};

enum class FtpResult {
    Ok,
    Refused,     // the server answered the command negatively
    RestRefused, // the server will not restart a transfer at an offset
    Cancelled,
    Failed,      // no connection, a broken or incomplete transfer, a refused path
};

class FtpSession {
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Logs in and keeps the control connection for the calls that follow. False when the
    // server cannot be reached, the port is outside 0..65535 or the login is refused.
    bool Connect(const FtpLogin& login);
    // The flag is read (never written) during every call; null stops nothing.
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_cancel = cancel; }

    // One command line on the control connection; Ok for a positive reply (1xx to 3xx).
    FtpResult Command(std::string_view line);
    // The entries of the current folder (LIST without arguments).
    FtpResult ListCurrentFolder(std::vector<FtpEntry>& entries);

    // Receives the file from `offset` on (REST before RETR when it is not 0). The sink gets
    // the bytes as they come and returns false to stop. Ok only when the server reported the
    // whole file sent.
    using Sink = std::function<bool(const char* data, size_t size)>;
    FtpResult Download(std::string_view path, uint64_t offset, const Sink& sink);
    // Stores the file, writing from `offset` on (REST before STOR when it is not 0). The source
    // fills the buffer and returns the count, 0 at the end, or Source::Abort to stop.
    struct Source {
        static constexpr size_t Abort = static_cast<size_t>(-1);
        std::function<size_t(char* buffer, size_t size)> read;
    };
    FtpResult Upload(std::string_view path, uint64_t offset, const Source& source);

    // The server's latest reply, every line of it, without the final line end.
    const std::string& LastResponse() const { return m_replies.Last(); }
    // Why the latest call failed on our side (curl's words), empty after a success.
    const std::string& LastError() const { return m_lastError; }

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    void Prepare(std::string_view path);
    FtpResult Perform();
    std::string UrlFor(std::string_view path) const;

    CurlEasy m_curl;
    FtpLogin m_login;
    const std::atomic<bool>* m_cancel { nullptr };
    TransferWatch m_watch;
    FtpReplyReader m_replies;
    std::string m_lastError;
    int m_lastCode { 0 };         // libcurl's result of the latest transfer
    char m_errorBuffer[256] {};
};

} // namespace morvel::net
