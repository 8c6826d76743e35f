// The settings dialog's firmware tools: a resumable HTTP download, the parser of the maker's
// firmware page and the FTP download of a firmware package. Nothing in the program calls them.
#include "VeskPlayerSettingDlg.h"

#include "DownloadDialog.h"
#include "FirmwareTools.h"
#include "HttpDownload.h"
#include "ThemePath.h"

#include <chrono>
#include <thread>

namespace {

constexpr wchar_t kFailBox[] = L"DlgMsgBox_Firmware_Fail";

// One value of info.ini's [Server]; a missing one reads as empty.
CString ServerSetting(const wchar_t* key)
{
    CString value;
    gf_ReadUserIni(L"info.ini", L"Server", key, &value);
    return value;
}

// The download window's status text, set from any thread: the text travels as a message to
// the window's own thread.
void SetStatus(HWND window, const CString& text)
{
    if (HWND status = ::GetDlgItem(window, CDownloadDialog::kStatusId))
        ::SetWindowTextW(status, text);
}

} // namespace

void CVeskPlayerSettingDlg::ReportInternetError(const CString& text)
{
    AfxMessageBox(text, MB_OK);
}

BOOL CVeskPlayerSettingDlg::DownloadFileHttp(CString url, CString localPath)
{
    CString error;
    switch (DownloadUrlToFile(url, localPath, FirmwareHttpOptions(), nullptr, &error)) {
    case HttpDownloadResult::Complete:
        return TRUE;
    case HttpDownloadResult::LocalFailure:
        TRACE_ERR_AT("CVeskPlayerSettingDlg::DownloadFileHttp", L"%s\n", error);
        return FALSE;
    default:
        // What arrived stays in the local file; the next call continues it.
        TRACE_ERR_AT("CVeskPlayerSettingDlg::DownloadFileHttp", L"%s: %s\n", url, error);
        ReportInternetError(error);
        ShowMessageBox(kFailBox);
        return FALSE;
    }
}

BOOL CVeskPlayerSettingDlg::ParseFirmwarePage(CString url, CString marker)
{
    FirmwarePage page;
    CString error;
    switch (ReadFirmwarePage(url, marker, &page, &error)) {
    case FirmwarePageRead::NotReached:
        ReportInternetError(error);
        ShowMessageBox(kFailBox);
        return FALSE;
    case FirmwarePageRead::Found:
        m_strFirmwareVersion = page.version;
        m_strFirmwareLink = page.link;
        return TRUE;
    case FirmwarePageRead::NoLine:
        break;
    }
    return TRUE;
}

UINT CVeskPlayerSettingDlg::DownloadFirmwareFtp(CDownloadDialog* window)
{
    const HWND dialog = window ? window->GetSafeHwnd() : nullptr;
    const auto setStatus = [dialog](const CString& text) { SetStatus(dialog, text); };
    const CString model = m_pHost ? m_pHost->DeviceModel() : CString();
    const CString deviceRoot = m_pHost ? m_pHost->DeviceRoot() : CString();
    const CString packageVersion = m_pHost ? m_pHost->FirmwarePackageVersion() : CString();

    // The password is the user's own secret: it goes to the server only, never to a trace.
    FirmwareServer server;
    server.address = ServerSetting(L"FtpAddress");
    server.port = _wtoi(ServerSetting(L"FtpPort").Trim());
    server.user = ServerSetting(L"FtpId");
    server.password = ServerSetting(L"FtpPw");
    ::DownloadFirmwareFtp(server, model, packageVersion, deviceRoot, setStatus);

    if (dialog)
        ::SendMessageW(dialog, CDownloadDialog::WM_DOWNLOAD_ENDED, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return 0;
}
