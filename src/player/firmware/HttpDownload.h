// Resumable HTTP downloads into a local file, shared by the version-file reader and the
// firmware tools.
#pragma once

#include "Win32.h"
#include "net/HttpSession.h"

#include <atomic>

// The local name for a download: the URL's last path segment, without query or fragment,
// percent-escapes decoded. Empty for "", ".", "..", a name holding a separator or a control
// character, and for a URL that ends in "/".
CString LocalNameOfUrl(const CString& url);

enum class HttpDownloadResult {
    Complete,     // the local file holds the whole remote file
    NotReached,   // no response: the address is wrong or the server cannot be reached
    Refused,      // an error status (or a response that cannot continue the local copy): nothing written
    LocalFailure, // the local file cannot be opened or written
    Incomplete,   // the body stopped short or was stopped; what arrived is kept for a resume
};

// Continues the local file from its length with a byte range: 206 appends, 200 writes the
// whole file anew, 416 with the local length equal to the total is already complete, and 416
// with a shorter total fetches the whole file anew (the local copy was another file).
HttpDownloadResult DownloadUrlToFile(const CString& url, const CString& localPath, const morvel::net::HttpOptions& options,
    const std::atomic<bool>* cancel = nullptr, CString* error = nullptr);
