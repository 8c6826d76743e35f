/*
 * Reads a firmware version and link from a web page and fetches a firmware package over FTP. The
 * page arrives in chunks that are joined into lines, each line is tried against the marker, and
 * the first match stops the transfer. The FTP path builds a checked package name, downloads,
 * unpacks and then deletes the archive, reporting each phase through the callback.
 */
#include "FirmwareTools.h"

#include "FileManage.h"
#include "VeskFtp.h"
#include "VeskFtpNames.h"

namespace {

constexpr long kTimeoutMs = 5000;
constexpr wchar_t kCell[] = L"</TD><TD>";
constexpr wchar_t kRowEnd[] = L"</TD></TR>";
constexpr size_t kMaxLineBytes = 64 * 1024;

} // namespace

morvel::net::HttpOptions FirmwareHttpOptions()
{
    morvel::net::HttpOptions options;
    options.connectTimeoutMs = kTimeoutMs;
    options.receiveTimeoutMs = kTimeoutMs;
    return options;
}

// With the marker X1 and a row whose cells are X1, 1.20 and a link, the text after the marker
// loses everything through the first cell boundary and is then cut at the next one, leaving 1.20.
// A row without a second cell gives an empty version and still returns TRUE.
BOOL ParseFirmwareLine(const CString& line, const CString& marker, FirmwarePage* out)
{
    const int at = line.Find(marker);
    if (marker.IsEmpty() || at < 0)
        return FALSE;
    // The marker's cell ends where the version's cell begins.
    CString version = line.Mid(at + marker.GetLength());
    const int cell = version.Find(kCell);
    version = cell >= 0 ? version.Mid(cell + static_cast<int>(wcslen(kCell))) : CString();
    const int end = version.Find(kCell);
    if (end >= 0)
        version = version.Left(end);
    const int rowEnd = version.Find(kRowEnd);
    if (rowEnd >= 0)
        version = version.Left(rowEnd);
    out->version = version;

    // Searched from the start of the line, not from the marker. Only the row end cuts the link, so
    // it is expected in the last cell.
    const int http = line.Find(L"http");
    CString link = http >= 0 ? line.Mid(http) : CString();
    const int linkEnd = link.Find(kRowEnd);
    if (linkEnd >= 0)
        link = link.Left(linkEnd);
    out->link = link;
    TRACE(L"%s\n", line);
    TRACE(L"firmware version: %s, link: %s\n", out->version, out->link);
    return TRUE;
}

FirmwarePageRead ReadFirmwarePage(CString url, CString marker, FirmwarePage* out, CString* error)
{
    morvel::net::HttpSession session(FirmwareHttpOptions());
    std::string pending;
    BOOL found = FALSE;
    // Lines are decoded whole, so a UTF-8 character split between two chunks is joined first.
    const auto takeLine = [&](std::string line) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        found = ParseFirmwareLine(CString::FromUtf8(line), marker, out);
        return found;
    };
    const morvel::net::HttpResult result = session.Get(url.ToUtf8(), std::nullopt, {}, [&](const char* data, size_t size) {
        pending.append(data, size);
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            if (takeLine(pending.substr(0, end)))
                return false;
            pending.erase(0, end + 1);
        }
        // Returning false stops the transfer, here when more than 65536 bytes have arrived without
        // a line end.
        return pending.size() <= kMaxLineBytes;
    });
    // The last line may lack a line end. It is parsed only after a complete transfer, since a
    // cut-off line could yield a shortened version.
    if (!found && result.completed && !pending.empty())
        takeLine(pending);
    if (result.head.status == 0) {
        if (error)
            *error = CString::FromUtf8(result.error.empty() ? "The server cannot be reached." : result.error);
        TRACE_ERR_AT("ReadFirmwarePage", L"%s: %hs\n", url, result.error);
        return FirmwarePageRead::NotReached;
    }
    return found ? FirmwarePageRead::Found : FirmwarePageRead::NoLine;
}

// The model MV1 and version 1.20 give MV1_Firmware_V1.20.zip. An empty model is refused
// separately.
CString FirmwarePackageName(const CString& model, const CString& packageVersion)
{
    const CString name = model + L"_Firmware_V" + packageVersion + L".zip";
    if (model.IsEmpty() || !IsPlainRemoteName(name))
        return CString();
    return name;
}

BOOL DownloadFirmwareFtp(const FirmwareServer& server, const CString& model, const CString& packageVersion,
    const CString& deviceRoot, const std::function<void(const CString&)>& setStatus)
{
    setStatus(L"Firmware Downloading");
    const CString package = FirmwarePackageName(model, packageVersion);
    if (package.IsEmpty() || deviceRoot.IsEmpty()) {
        TRACE_ERR_AT("DownloadFirmwareFtp", L"no package for the model text: %s\n", EscapeControls(model));
        setStatus(L"Firmware Download Failure");
        return FALSE;
    }
    CString root = deviceRoot;
    // The check above ruled out an empty root, so the last character exists.
    if (root[root.GetLength() - 1] != L'/' && root[root.GetLength() - 1] != L'\\')
        root += L"/";
    const CString local = root + package;

    CVeskFtp ftp;
    if (!ftp.Connect(server.address, server.user, server.password, server.port, nullptr, 1, 0)) {
        setStatus(L"Connect to Server Failure ");
        return FALSE;
    }
    // A download counts only when the file reached the listed size; the archive's CRCs are
    // checked while it is unpacked, and a damaged one is a failure too.
    const BOOL downloaded = ftp.DownloadFile(L"/MORVEL/" + package, local, 1);
    ftp.Close();
    if (!downloaded || !CFileManage::ExtractZipFile(local)) {
        setStatus(L"Firmware Download Failure");
        return FALSE;
    }
    // Reached only after successful unpacking.
    DeleteFileW(local);
    setStatus(L"Firmware Download Completed");
    return TRUE;
}
