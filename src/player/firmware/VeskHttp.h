// Reads one value of the firmware version file on a web server, and downloads a file into the
// user's download folder, continuing an earlier partial copy.
#pragma once

#include "Win32.h"
#include "net/HttpSession.h"

#include <functional>
#include <memory>

class CVeskHttp {
public:
    CVeskHttp();
    ~CVeskHttp();
    CVeskHttp(const CVeskHttp&) = delete;
    CVeskHttp& operator=(const CVeskHttp&) = delete;

    // The value of the first line of baseUrl + "FirmwareVer.txt" that holds `key`: the text
    // after its first "=", trimmed. Empty when no line holds the key or the file cannot be
    // reached (the reason is reported to the user first). Error pages are searched too.
    CString GetValue(CString baseUrl, CString key);
    // 1 when the file named by the URL's last segment is complete in the download folder.
    static int DownloadFile(CString url);
    // The user's download folder ($XDG_DOWNLOAD_DIR, else ~/Downloads).
    static CString GetDownloadFolder();

    // How GetValue tells the user that the file cannot be reached; a message box by default.
    std::function<void(const CString& message)> m_reportError;

private:
    std::unique_ptr<morvel::net::HttpSession> m_pSession;
    CString m_strFileName { L"FirmwareVer.txt" };
};
