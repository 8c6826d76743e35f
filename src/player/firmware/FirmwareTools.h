// What lies under the settings dialog's firmware tools: the parser of the maker's firmware page
// and the FTP download of a firmware package that is then unpacked. They report through their
// results and the status callback; the dialog that calls them shows its own message boxes
// ("DlgMsgBox_Firmware_Fail") and download window.
#pragma once

#include "Win32.h"
#include "net/HttpSession.h"

#include <functional>

// What the settings file's [Server] section names: "FtpAddress", "FtpPort", "FtpId", "FtpPw".
struct FirmwareServer {
    CString address;
    int port { 0 };
    CString user;
    CString password;
};

// The version cell and the download link of the firmware page's row.
struct FirmwarePage {
    CString version;
    CString link;
};

// The row's version: the cell after the marker's cell; the link: from the row's first "http"
// up to the row's end. FALSE when the line does not hold the marker.
BOOL ParseFirmwareLine(const CString& line, const CString& marker, FirmwarePage* out);

enum class FirmwarePageRead {
    Found,      // a line holds the marker; `out` has its version and link
    NoLine,     // the page (an error page too) was read and no line holds the marker
    NotReached, // no response; `error` says why
};
// Reads the page line by line up to the first line holding the marker.
FirmwarePageRead ReadFirmwarePage(CString url, CString marker, FirmwarePage* out, CString* error);
// The time-outs of the firmware tools' web requests: 5 s to connect and between reads.
morvel::net::HttpOptions FirmwareHttpOptions();

// model + "_Firmware_V" + version + ".zip"; empty when either text could name another folder.
CString FirmwarePackageName(const CString& model, const CString& packageVersion);

// Downloads "/MORVEL/<package>" into the device folder with resume and unpacks it there. Each
// phase's text goes to `setStatus`: "Firmware Downloading", then "Connect to Server Failure ",
// "Firmware Download Failure" or "Firmware Download Completed". TRUE when the package was
// downloaded whole and unpacked (the package file is then deleted).
BOOL DownloadFirmwareFtp(const FirmwareServer& server, const CString& model, const CString& packageVersion,
    const CString& deviceRoot, const std::function<void(const CString&)>& setStatus);
