#include "VeskHttp.h"

#include "HttpDownload.h"

#include <cstdlib>

namespace {

// No line of a version file is longer than this; a longer "line" is not one.
constexpr size_t kMaxLineBytes = 64 * 1024;

} // namespace

CVeskHttp::CVeskHttp()
    : m_reportError([](const CString& message) { MessageBoxW(nullptr, message, L"MORVEL Player", MB_OK | MB_ICONEXCLAMATION); })
{
}

CVeskHttp::~CVeskHttp() = default;

CString CVeskHttp::GetValue(CString baseUrl, CString key)
{
    m_pSession = std::make_unique<morvel::net::HttpSession>(morvel::net::HttpOptions {});
    std::string pending;
    std::string found;
    bool haveLine = false;
    const std::string wanted = key.ToUtf8();
    // Lines are searched as they come; the first that holds the key ends the reading.
    const auto takeLine = [&](std::string line) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find(wanted) == std::string::npos)
            return false;
        found = std::move(line);
        haveLine = true;
        return true;
    };
    const morvel::net::HttpResult result = m_pSession->Get((baseUrl + m_strFileName).ToUtf8(), std::nullopt, {},
        [&](const char* data, size_t size) {
            pending.append(data, size);
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                if (takeLine(pending.substr(0, end)))
                    return false;
                pending.erase(0, end + 1);
            }
            return pending.size() <= kMaxLineBytes;
        });
    m_pSession.reset();
    if (result.head.status == 0) {
        m_reportError(CString::FromUtf8(result.error.empty() ? "The server cannot be reached." : result.error));
        return CString();
    }
    if (!haveLine && result.completed && !pending.empty())
        takeLine(pending); // the last line may lack its line end
    if (!haveLine)
        return CString();
    const CString line = CString::FromUtf8(found);
    TRACE(L"%s\n", line);
    const int equals = line.Find(L'=');
    CString value = equals >= 0 ? line.Mid(equals + 1) : line;
    value.TrimRight();
    value.TrimLeft();
    return value;
}

CString CVeskHttp::GetDownloadFolder()
{
    if (const char* folder = std::getenv("XDG_DOWNLOAD_DIR"); folder && *folder)
        return CString::FromUtf8(folder);
    const char* home = std::getenv("HOME");
    return CString::FromUtf8(std::string(home ? home : "") + "/Downloads");
}

int CVeskHttp::DownloadFile(CString url)
{
    const CString name = LocalNameOfUrl(url);
    if (name.IsEmpty()) {
        TRACE_ERR_AT("CVeskHttp::DownloadFile", L"no file name in %s\n", url);
        return 0;
    }
    morvel::net::HttpOptions options;
    options.connectTimeoutMs = 10000;
    return DownloadUrlToFile(url, GetDownloadFolder() + L"/" + name, options) == HttpDownloadResult::Complete ? 1 : 0;
}
