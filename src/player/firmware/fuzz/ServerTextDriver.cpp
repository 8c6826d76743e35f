#include "ServerTextDriver.h"

#include "FirmwareTools.h"
#include "VeskFtp.h"
#include "VeskFtpNames.h"

#include "net/FtpListing.h"
#include "net/FtpReply.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string_view Text(const uint8_t* data, size_t size) { return { reinterpret_cast<const char*>(data), size }; }

void Require(bool rule)
{
    if (!rule)
        std::abort();
}

// Calls `take` with every line of the text, without its LF.
template <typename Take>
void ForEachLine(std::string_view text, Take take)
{
    while (!text.empty()) {
        const size_t end = text.find('\n');
        take(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

} // namespace

int DriveFtpListing(const uint8_t* data, size_t size)
{
    const SYSTEMTIME today { 2026, 6, 3, 17, 12, 0, 0, 0 };
    CVeskFtp ftp;
    CVeskFtp::FileMap map;
    for (const morvel::net::FtpEntry& entry : morvel::net::ParseListing(Text(data, size), today)) {
        const CString key = ftp.AddFileInfo(L"/fw", entry, &map);
        if (key.IsEmpty())
            continue;
        // Every key names an entry of the folder, and the entry's own name is plain.
        Require(CVeskFtp::GetFolderOfPath(key) == L"/fw" && IsPlainRemoteName(CVeskFtp::GetFileNameOfPath(key)));
        Require(key.GetLength() <= CVeskFtp::kMaxPath && map.at(key).szName == key);
    }
    return static_cast<int>(map.size());
}

int DriveFtpReplies(const uint8_t* data, size_t size)
{
    morvel::net::FtpReplyReader replies;
    int complete = 0;
    ForEachLine(Text(data, size), [&](std::string_view line) {
        if (!replies.Add(line))
            return;
        ++complete;
        const std::string& reply = replies.Last();
        // A reply starts with its three-digit code, stays within the bound and carries no line
        // break at its end.
        Require(reply.size() >= 3 && reply.size() <= morvel::net::FtpReplyReader::kMaxReplyBytes);
        Require(reply.back() != '\n' && reply.back() != '\r');
        volatile int code = std::atoi(reply.c_str());
        volatile bool positive = morvel::net::IsPositiveReply(reply);
        const CString folder = CString::FromUtf8(QuotedReplyPath(reply));
        Require(folder.GetLength() <= static_cast<int>(reply.size()));
        (void)code;
        (void)positive;
    });
    return complete;
}

int DriveFirmwarePage(const uint8_t* data, size_t size)
{
    std::string_view text = Text(data, size);
    const size_t markerEnd = text.find('\n');
    if (markerEnd == std::string_view::npos)
        return 0;
    std::string_view markerBytes = text.substr(0, markerEnd);
    if (!markerBytes.empty() && markerBytes.back() == '\r')
        markerBytes.remove_suffix(1);
    const CString marker = CString::FromUtf8(markerBytes);
    text.remove_prefix(markerEnd + 1);
    int found = 0;
    ForEachLine(text, [&](std::string_view bytes) {
        if (found)
            return;
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.remove_suffix(1);
        const CString line = CString::FromUtf8(bytes);
        FirmwarePage page;
        if (!ParseFirmwareLine(line, marker, &page))
            return;
        found = 1;
        // The version and the link are pieces of the line; the link starts at "http".
        Require(line.Find(page.version) >= 0 && line.Find(page.link) >= 0);
        Require(page.link.IsEmpty() || page.link.Left(4) == L"http");
    });
    return found;
}
