// CVeskFtp: the login, names and paths, listings and the single-file download.
#include "VeskFtp.h"

#include "Afx.h"
#include "VeskFtpCall.h"
#include "VeskFtpNames.h"

#include <cstdlib>
#include <cwchar>

using morvel::net::FtpEntry;
using morvel::net::FtpResult;

CVeskFtp::CVeskFtp() = default;

CVeskFtp::~CVeskFtp()
{
    // With no Call alive, Close takes the session out and ends it here. The object must outlive
    // its running calls, because a Call keeps a reference to it and locks its mutex on the way
    // out.
    Close();
}

int CVeskFtp::Connect(CString server, CString user, CString password, int port, HWND progressWnd, int utf8Names, int passive)
{
    // Close clears m_hProgressWnd, so it has to come before the new window is stored below. While
    // an outer call is running it merely marks the old session, and LoginFromMembers then replaces
    // that one and drops the mark.
    if (IsConnected())
        Close();
    m_strServer = server;
    m_strUser = user;
    m_strPassword = password;
    m_nPort = port;
    m_hProgressWnd = progressWnd;
    m_bUtf8Names = utf8Names;
    m_bPassive = passive;
    // A port that does not fit 16 bits would reach another port, not fail; 0 is the service's
    // default port (21).
    if (port < 0 || port > 65535) {
        TRACE_ERR_AT("CVeskFtp::Connect", L"port out of range: %d\n", port);
        return 0;
    }
    Call call(*this);
    int reply = 0;
    std::string error;
    if (LoginFromMembers(&reply, &error))
        return 1;
    TRACE(L"접속실패 : %d \n", reply);
    // The transport's own words name the host and port, never the login.
    if (!error.empty())
        TRACE_ERR_AT("CVeskFtp::Connect", L"%hs\n", error);
    return 0;
}

int CVeskFtp::LoginFromMembers(int* reply, std::string* error)
{
    // The session is built and logged in as a local object, outside the mutex, so IsConnected and
    // Close on another thread do not wait for the server. m_pSession changes after success alone.
    auto session = std::make_unique<morvel::net::FtpSession>();
    session->SetCancelFlag(&m_bCancel);
    // Close leaves this flag raised. It has to be lowered before the login starts, or the listings
    // and transfers that follow would stop at their first check.
    m_bCancel = false;
    const morvel::net::FtpLogin login { m_strServer.ToUtf8(), m_nPort, m_strUser.ToUtf8(), m_strPassword.ToUtf8(), m_bPassive == 1 };
    if (!session->Connect(login)) {
        if (reply)
            *reply = std::atoi(session->LastResponse().c_str());
        if (error)
            *error = session->LastError();
        return 0;
    }
    // The swap and the cleared mark belong under one lock: a mark left from the previous session
    // would make the last Call close the new one.
    std::lock_guard lock(m_callMutex);
    m_pSession = std::move(session);
    m_bClosePending = false;
    return 1;
}

// Gives 1 at once while a session is held, otherwise repeats the login last given to Connect. It
// does not bring back the progress window, which Close has cleared.
int CVeskFtp::Reconnect()
{
    if (IsConnected())
        return 1;
    if (m_strServer.IsEmpty() || m_strUser.IsEmpty() || m_strPassword.IsEmpty() || m_nPort < 1 || m_nPort > 65535)
        return 0;
    Call call(*this);
    return LoginFromMembers(nullptr);
}

void CVeskFtp::Close()
{
    std::unique_ptr<morvel::net::FtpSession> closing;
    {
        std::lock_guard lock(m_callMutex);
        m_bCancel = true;
        // A running call still uses m_pSession, so it stays in place and the last Call to end
        // destroys it. With no session, as during a first login, there is nothing to mark and the
        // raised flag does the work.
        if (m_nCallsRunning > 0)
            m_bClosePending = m_pSession != nullptr;
        else
            closing = std::move(m_pSession);
    }
    m_hProgressWnd = nullptr;
}

int CVeskFtp::IsConnected()
{
    std::lock_guard lock(m_callMutex);
    return m_pSession && !m_bClosePending ? 1 : 0;
}

int CVeskFtp::IsPositiveResponse()
{
    Call call(*this);
    if (!m_pSession)
        return 0;
    return morvel::net::IsPositiveReply(m_pSession->LastResponse()) ? 1 : 0;
}

void CVeskFtp::ShowLastErrorMsg()
{
    Call call(*this);
    if (!m_pSession)
        return;
    const std::string& reply = m_pSession->LastResponse();
    if (!reply.empty())
        TRACE(L"ShowLastErrorMsg() :: %hs\n", reply);
    // A failure on our side (a lost connection, a reply past its bound) has no reply of its own.
    const std::string& error = m_pSession->LastError();
    if (!error.empty())
        TRACE_ERR_AT("CVeskFtp::ShowLastErrorMsg", L"%hs\n", error);
}

FtpResult CVeskFtp::RemoteCommand(const std::string& line)
{
    // Takes no Call of its own, so the caller has to hold one. Without a session the result is
    // Failed; an Ok therefore proves that m_pSession is set.
    return m_pSession ? m_pSession->Command(line) : FtpResult::Failed;
}

std::string CVeskFtp::ToRemoteName(CString name) const
{
    // The thread's code page is UTF-8 on this platform too, so both choices give UTF-8 bytes.
    const UINT codePage = m_bUtf8Names ? CP_UTF8 : CP_THREAD_ACP;
    const int length = WideCharToMultiByte(codePage, 0, name, name.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(std::max(length, 0)), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, 0, name, name.GetLength(), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

// Returns the parent without a trailing separator: "/fw/a.bin" and "/fw/a.bin/" give "/fw",
// "a.bin" gives an empty string. One backslash anywhere makes the backslash the separator, so
// "C:\a/b" gives "C:".
CString CVeskFtp::GetFolderOfPath(CString path)
{
    if (path.IsEmpty())
        return CString();
    const wchar_t separator = path.Find(L'\\') >= 0 ? L'\\' : L'/';
    if (path[path.GetLength() - 1] == separator)
        path = path.Left(path.GetLength() - 1);
    const int last = path.ReverseFind(separator);
    if (last < 0 || last == path.GetLength() - 1)
        return CString();
    // The slash of "/a.bin" is at index 0, where Left would return an empty string, and
    // ListRemoteFolder refuses that.
    if (last == 0 && separator == L'/')
        return CString(L"/");
    return path.Left(last);
}

CString CVeskFtp::GetFileNameOfPath(CString path)
{
    if (path.IsEmpty())
        return CString();
    const wchar_t separator = path.Find(L'\\') >= 0 ? L'\\' : L'/';
    if (path[path.GetLength() - 1] == separator)
        path = path.Left(path.GetLength() - 1);
    const int last = path.ReverseFind(separator);
    if (last < 0 || last == path.GetLength() - 1)
        return path;
    return path.Mid(last + 1);
}

// Turns one listing entry into a map entry and returns its key, or an empty string when the entry
// is skipped. The key is the full remote path with a leading "/", and szName holds the same text.
CString CVeskFtp::AddFileInfo(CString folder, const FtpEntry& entry, FileMap* map)
{
    CString name = CString::FromUtf8(entry.name);
    if (name.IsEmpty() || name == L"." || name == L"..")
        return CString();
    if (entry.folder && name[name.GetLength() - 1] == L'/')
        name = name.Left(name.GetLength() - 1);
    // A listing names entries of this folder only: nothing that could lead elsewhere.
    if (!IsPlainRemoteName(name)) {
        TRACE_ERR_AT("CVeskFtp::AddFileInfo", L"skipped remote name in %s: %s\n", folder, EscapeControls(name));
        return CString();
    }
    FileInfo info {};
    info.bFolder = entry.folder ? 1 : 0;
    info.nSize = entry.size;
    info.stCreation = info.stLastAccess = info.stLastWrite = entry.modified;

    CString key = folder + L"/" + name;
    if (key[0] != L'/')
        key = L"/" + key;
    // One pass over "////" leaves "//", hence the loop. It also mends the root case, where folder
    // "/" and name "a" first give "//a".
    while (key.Replace(L"//", L"/") > 0) { }
    if (key.GetLength() > kMaxPath) {
        TRACE_ERR_AT("CVeskFtp::AddFileInfo", L"skipped remote path longer than %d characters: %s\n", kMaxPath, key);
        return CString();
    }
    std::wmemcpy(info.szName, key.GetString(), static_cast<size_t>(key.GetLength()) + 1);
    // emplace keeps an entry that is already there, so of two equal names in a listing the first
    // one counts.
    map->emplace(key, info);
    return key;
}

int CVeskFtp::ListRemoteFolder(CString folder, FileMap* map)
{
    Call call(*this);
    if (!IsConnected() && !Reconnect())
        return 0;
    if (folder.IsEmpty() || folder.GetLength() > kMaxPath)
        return 0;
    folder.Replace(L'\\', L'/');
    while (folder.Replace(L"//", L"/") > 0) { }
    if (folder.GetLength() >= 2 && folder[folder.GetLength() - 1] == L'/')
        folder = folder.Left(folder.GetLength() - 1);
    // The listing below is of the server's current folder, so this CWD has to succeed first, and
    // the session stays in that folder afterwards.
    if (RemoteCommand("CWD " + ToRemoteName(folder)) != FtpResult::Ok)
        return 0;
    std::vector<FtpEntry> entries;
    if (m_pSession->ListCurrentFolder(entries) != FtpResult::Ok)
        return 0;
    for (const FtpEntry& entry : entries) {
        AddFileInfo(folder, entry, map);
        if (CancelRequested())
            return 0;
    }
    return 1;
}

int CVeskFtp::FindRemoteFile(CString path, ULONGLONG* size)
{
    Call call(*this);
    *size = 0;
    FileMap map;
    // A folder that cannot be entered leaves the map empty, so the lookup below fails by itself.
    // The path has to be in key form, since "fw/a.bin" does not match the key "/fw/a.bin".
    ListRemoteFolder(GetFolderOfPath(path), &map);
    const auto found = map.find(path);
    if (found == map.end() || found->second.bFolder)
        return 0;
    *size = found->second.nSize;
    return 1;
}

int CVeskFtp::ResumeDownload(ULONGLONG offset)
{
    Call call(*this);
    // A restart is taken in binary mode only; the listing before it left the server in ASCII.
    if (RemoteCommand("TYPE I") != FtpResult::Ok)
        return 0;
    return RemoteCommand("REST " + std::to_string(offset)) == FtpResult::Ok && IsPositiveResponse() ? 1 : 0;
}

void CVeskFtp::ReportProgress(UINT message, TransferState& state, ProgressInfo& info)
{
    const HWND window = m_hProgressWnd.load();
    if (!window)
        return;
    CalcProgress(&state, &info);
    SendMessageW(window, message, 0, reinterpret_cast<LPARAM>(&info));
    MSG msg;
    // The transfer blocks this thread, so its queue is served here. A handler run from here may
    // call Close, which then just raises the flag and marks the session, as the transfer holds a
    // Call.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The loop that owns the queue still has to see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            // Going on would fetch the quit message just posted again and again, without end.
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (CWinApp* app = AfxGetApp()) {
        for (LONG count = 0; app->OnIdle(count); ++count) { }
    }
}

CVeskFtp::Moved CVeskFtp::ReceiveInto(std::FILE* file, CString remoteKey, ULONGLONG offset, ULONGLONG size,
    TransferState& state, ProgressInfo& info)
{
    bool writeFailed = false;
    // Counts this file alone, while state.nDoneBytes runs over a whole folder download. With
    // offset 600 and size 1000, Whole needs 400 more bytes.
    ULONGLONG fileBytes = offset;
    const FtpResult result = m_pSession->Download(ToRemoteName(remoteKey), offset, [&](const char* data, size_t count) {
        if (std::fwrite(data, 1, count, file) != count) {
            writeFailed = true;
            return false;
        }
        fileBytes += count;
        state.nDoneBytes += count;
        state.dwCurrentTick = GetTickCount();
        ReportProgress(WM_FTP_PROGRESS, state, info);
        // Asked after ReportProgress, since the messages pumped there may have called Close.
        return !CancelRequested();
    });
    if (writeFailed) {
        TRACE_ERR_AT("CVeskFtp::ReceiveInto", L"local write failed: %s\n", CString(state.szName));
        return Moved::Failed;
    }
    if (result == FtpResult::RestRefused && fileBytes == offset)
        return Moved::RestartRefused;
    if (result != FtpResult::Ok) {
        ShowLastErrorMsg();
        return Moved::Failed;
    }
    // A connection that ends early is not the end of the file.
    if (fileBytes != size) {
        TRACE_ERR_AT("CVeskFtp::ReceiveInto", L"%s: %I64u of %I64u bytes\n", remoteKey, fileBytes, size);
        return Moved::Failed;
    }
    return std::fflush(file) == 0 ? Moved::Whole : Moved::Failed;
}

// The local file emptied for a download from the first byte.
CVeskFtp::File CVeskFtp::Reopen(const std::string& native)
{
    // In "file = Reopen(native)" the old handle is closed after this open. It holds no unwritten
    // bytes, because the callers come here before anything was written through it.
    return File(std::fopen(native.c_str(), "wb"));
}

int CVeskFtp::DownloadFile(CString remotePath, CString localPath, int resume)
{
    Call call(*this);
    if (!IsConnected() && !Reconnect())
        return 0;
    if (localPath.IsEmpty() || localPath.GetLength() > kMaxPath || remotePath.GetLength() > kMaxPath) {
        TRACE_ERR_AT("CVeskFtp::DownloadFile", L"path refused: %s\n", localPath.GetLength() > kMaxPath ? remotePath : localPath);
        return 0;
    }
    TransferState state {};
    ProgressInfo info {};
    state.dwStartTick = GetTickCount();
    std::wmemcpy(state.szName, localPath.GetString(), static_cast<size_t>(localPath.GetLength()) + 1);

    // The remote file is looked up before the local one is created or emptied.
    if (!FindRemoteFile(remotePath, &state.nTotalBytes))
        return 0;
    const std::string native = morvel::NativePath(localPath.view());
    File file(std::fopen(native.c_str(), resume ? "ab" : "wb"));
    if (!file) {
        TRACE(L"파일 열기 실패\n");
        return 0;
    }
    if (resume) {
        // The C standard does not fix the position of a freshly opened append stream, so the end
        // is sought explicitly before it is measured.
        std::fseek(file.get(), 0, SEEK_END);
        state.nDoneBytes = static_cast<ULONGLONG>(std::max<off_t>(ftello(file.get()), 0));
        // A local copy longer than the remote file is not a part of it: start over.
        const bool longer = state.nDoneBytes > state.nTotalBytes;
        if (longer && !(file = Reopen(native)))
            return 0;
        if (longer)
            state.nDoneBytes = 0;
        state.dwCurrentTick = GetTickCount();
        ReportProgress(WM_FTP_PROGRESS, state, info);
        if (!longer && state.nDoneBytes == state.nTotalBytes)
            return std::fclose(file.release()) == 0 ? 1 : 0;
    }
    Moved moved = ReceiveInto(file.get(), remotePath, state.nDoneBytes, state.nTotalBytes, state, info);
    // A refused restart starts over too.
    if (moved == Moved::RestartRefused) {
        if (!(file = Reopen(native)))
            return 0;
        state.nDoneBytes = 0;
        moved = ReceiveInto(file.get(), remotePath, 0, state.nTotalBytes, state, info);
    }
    if (moved != Moved::Whole)
        return 0;
    // release comes first so that the closer does not close the file a second time, and fclose is
    // called by hand because its result, a late write error, would otherwise be lost.
    return std::fclose(file.release()) == 0 ? 1 : 0;
}
