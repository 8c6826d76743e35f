/*
 * Derives a local file name from a URL and downloads into a file, continuing a partial copy where
 * possible. The response head decides whether the file is opened for appending, rewritten or left
 * alone; the body callback then writes, and the final length is checked before success is
 * reported. A copy that proves longer than the remote file leads to one more request from the
 * start.
 */
#include "HttpDownload.h"

#include "VeskFtpNames.h"

#include <cstdio>
#include <sys/stat.h>
#include <memory>

namespace {

// Returns -1 for anything but a hex digit, which lets the caller keep a malformed escape as plain
// text.
int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

CString LocalNameOfUrl(const CString& url)
{
    std::wstring text = url.str();
    text = text.substr(0, text.find_first_of(L"?#"));
    const size_t scheme = text.find(L"://");
    // The search starts after the scheme's slashes, so a URL with a host but no path gives an
    // empty name instead of the host.
    const size_t pathStart = scheme == std::wstring::npos ? 0 : text.find(L'/', scheme + 3);
    if (pathStart == std::wstring::npos)
        return CString();
    const std::wstring segment = text.substr(text.rfind(L'/') + 1);
    // Percent-escapes are bytes of UTF-8.
    std::string bytes;
    for (size_t i = 0; i < segment.size(); ++i) {
        // Both digits must exist and be valid: a%20b.zip becomes "a b.zip", while a trailing %4
        // stays as written.
        if (segment[i] == L'%' && i + 2 < segment.size() && HexValue(segment[i + 1]) >= 0 && HexValue(segment[i + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(segment[i + 1]) * 16 + HexValue(segment[i + 2]));
            i += 2;
        } else {
            bytes += morvel::WideToUtf8(std::wstring(1, segment[i]));
        }
    }
    const CString name = CString::FromUtf8(bytes);
    // Checked after decoding, because an escape such as %2F only then turns into a separator.
    return IsPlainRemoteName(name) ? name : CString();
}

namespace {

// One request for the bytes from `localLength` on (none asked for when it is 0). Sets
// `anotherFile` when the server's file is shorter than the local copy.
HttpDownloadResult RequestFrom(const CString& url, const std::string& native, uint64_t localLength,
    const morvel::net::HttpOptions& options, const std::atomic<bool>* cancel, CString* error, bool& anotherFile)
{
    // The file is opened only once the response says how it continues.
    File file;
    morvel::net::HttpSession session(options);
    session.SetCancelFlag(cancel);
    bool accepted = false;
    bool writeFailed = false;
    uint64_t expected = 0; // the length the local file reaches when the body is whole
    bool knowExpected = false;
    bool alreadyComplete = false;
    // A 206 counts only if it starts exactly at the local length; any other start would leave a
    // gap or repeat bytes. Nothing is opened for other statuses, so an error page cannot overwrite
    // the partial copy.
    const auto onHead = [&](const morvel::net::HttpHead& head) {
        if (head.status == 206 && head.rangeFirst == localLength) {
            file.reset(std::fopen(native.c_str(), "ab"));
            accepted = file != nullptr;
            writeFailed = !accepted;
            knowExpected = head.rangeTotal.has_value();
            expected = head.rangeTotal.value_or(0);
        } else if (head.status == 200) {
            // The server sends the whole file: it replaces the partial copy.
            file.reset(std::fopen(native.c_str(), "wb"));
            accepted = file != nullptr;
            writeFailed = !accepted;
            knowExpected = head.contentLength.has_value();
            expected = head.contentLength.value_or(0);
        } else if (head.status == 416 && head.rangeTotal == localLength) {
            alreadyComplete = true;
        } else if (head.status == 416 && head.rangeTotal && *head.rangeTotal < localLength) {
            anotherFile = true;
        }
        return accepted;
    };
    const auto onBody = [&](const char* data, size_t size) {
        if (std::fwrite(data, 1, size, file.get()) != size) {
            writeFailed = true;
            return false;
        }
        return true;
    };
    const morvel::net::HttpResult result = session.Get(url.ToUtf8(), localLength > 0 ? std::optional<uint64_t>(localLength) : std::nullopt,
        onHead, onBody);
    if (error)
        *error = CString::FromUtf8(result.error);
    // Tested first because this answer was not accepted for writing and would otherwise end as
    // Refused.
    if (alreadyComplete)
        return HttpDownloadResult::Complete;
    if (writeFailed)
        return HttpDownloadResult::LocalFailure;
    if (result.head.status == 0)
        return HttpDownloadResult::NotReached;
    if (!accepted)
        return HttpDownloadResult::Refused;
    if (!file || std::fflush(file.get()) != 0)
        return HttpDownloadResult::LocalFailure;
    // The position includes the bytes from earlier runs: with 100 local bytes and a total of 250
    // it must be 250. Without a known total, the completed flag alone decides.
    const off_t end = ftello(file.get());
    if (!result.completed || (knowExpected && static_cast<uint64_t>(end) != expected))
        return HttpDownloadResult::Incomplete;
    // Released first so that the deleter does not close the file again; a failing close can mean
    // lost data and counts as a local failure.
    return std::fclose(file.release()) == 0 ? HttpDownloadResult::Complete : HttpDownloadResult::LocalFailure;
}

} // namespace

HttpDownloadResult DownloadUrlToFile(const CString& url, const CString& localPath, const morvel::net::HttpOptions& options,
    const std::atomic<bool>* cancel, CString* error)
{
    const std::string native = morvel::NativePath(localPath.view());
    struct stat st {};
    const bool exists = stat(native.c_str(), &st) == 0;
    // A folder or device under this name is refused before any request is made.
    if (exists && !S_ISREG(st.st_mode))
        return HttpDownloadResult::LocalFailure;
    // With 300 local and 200 remote bytes, the first request sets this flag. The second asks for
    // no range and replaces the copy, so there is no further retry.
    bool anotherFile = false;
    const HttpDownloadResult result = RequestFrom(url, native, exists ? static_cast<uint64_t>(st.st_size) : 0, options, cancel, error, anotherFile);
    // A local copy longer than the remote file is not a part of it: the whole file comes anew.
    if (anotherFile)
        return RequestFrom(url, native, 0, options, cancel, error, anotherFile);
    return result;
}
