// CVeskFtp: remote folders and files: existence, creation, removal, renaming, the current folder.
#include "VeskFtp.h"

#include "VeskFtpCall.h"
#include "VeskFtpNames.h"

using morvel::net::FtpResult;

namespace {

// Backslashes to slashes and doubled slashes to one.
CString RemoteForm(CString path)
{
    path.Replace(L'\\', L'/');
    while (path.Replace(L"//", L"/") > 0) { }
    return path;
}

// The length test keeps the root: "/" stays "/", while "/fw/" becomes "/fw".
CString WithoutTrailingSlash(CString path)
{
    if (path.GetLength() >= 2 && path[path.GetLength() - 1] == L'/')
        path = path.Left(path.GetLength() - 1);
    return path;
}

CString WithLeadingSlash(CString path)
{
    if (path.IsEmpty() || path[0] != L'/')
        path = L"/" + path;
    return path;
}

} // namespace

// Returns 1 for a folder, 0 when it is missing, is a file or no login succeeds, and -1 for an
// empty path or a parent that cannot be listed. CreateRemoteDirectory relies on the difference
// between 0 and -1.
int CVeskFtp::RemoteFolderExists(CString path)
{
    Call call(*this);
    if (!IsConnected() && !Reconnect())
        return 0;
    if (path.IsEmpty())
        return -1;
    path = RemoteForm(path);
    // The root is in no listing, so it is answered without one.
    if (path == L"/")
        return 1;
    path = WithoutTrailingSlash(path);
    FileMap map;
    if (!ListRemoteFolder(GetFolderOfPath(path), &map))
        return -1;
    const auto found = map.find(path);
    return found != map.end() && found->second.bFolder ? 1 : 0;
}

int CVeskFtp::RemoteFileExists(CString path)
{
    Call call(*this);
    if (path.IsEmpty())
        return -1;
    path = WithLeadingSlash(RemoteForm(path));
    FileMap map;
    // Unlike in RemoteFolderExists, a folder that cannot be listed is not reported apart: it gives
    // 0, like a missing file.
    ListRemoteFolder(GetFolderOfPath(path), &map);
    const auto found = map.find(path);
    return found != map.end() && !found->second.bFolder ? 1 : 0;
}

int CVeskFtp::CreateRemoteDirectory(CString path)
{
    Call call(*this);
    if (!IsConnected() && !Reconnect())
        return -1;
    path = RemoteForm(path);
    if (path.IsEmpty() || path.Find(L'/') < 0)
        return -1;
    path = WithoutTrailingSlash(path);
    if (RemoteFolderExists(path) == 1)
        return 1;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] != L'/')
            continue;
        const CString prefix = path.Left(i);
        // For "/a/b/c" the prefixes are "", "/a" and "/a/b"; the whole path gets its MKD after the
        // loop. The empty one gives -1 and is skipped, as is a prefix whose parent cannot be
        // listed, which leaves the verdict to a later MKD.
        if (RemoteFolderExists(prefix) != 0)
            continue;
        if (RemoteCommand("MKD " + ToRemoteName(prefix)) != FtpResult::Ok) {
            ShowLastErrorMsg();
            return 0;
        }
        if (CancelRequested())
            return 0;
    }
    if (RemoteCommand("MKD " + ToRemoteName(path)) != FtpResult::Ok) {
        ShowLastErrorMsg();
        return 0;
    }
    return 1;
}

int CVeskFtp::RemoveRemoteTree(CString path)
{
    Call call(*this);
    if (path.IsEmpty())
        return 0;
    path.Replace(L'\\', L'/');
    if (path.GetLength() >= 1 && path[path.GetLength() - 1] == L'/')
        path = path.Left(path.GetLength() - 1);
    path = WithLeadingSlash(path);
    FileMap map;
    if (!ListRemoteTree(path, &map))
        return 0;
    // Reverse key order: a folder's contents come before the folder.
    for (auto entry = map.rbegin(); entry != map.rend(); ++entry) {
        const FileInfo& info = entry->second;
        if (!info.bFolder) {
            if (!DeleteFile(info.szName))
                return 0;
        } else if (RemoteCommand("RMD " + ToRemoteName(info.szName)) != FtpResult::Ok) {
            ShowLastErrorMsg();
            return 0;
        }
    }
    // The map holds the contents but not the folder itself, so that goes last. The session is
    // first moved to the parent, since the listings left it inside the tree and a server may
    // refuse to remove its current folder.
    if (RemoteCommand("CWD " + ToRemoteName(GetFolderOfPath(path))) != FtpResult::Ok
        || RemoteCommand("RMD " + ToRemoteName(path)) != FtpResult::Ok) {
        ShowLastErrorMsg();
        return 0;
    }
    return 1;
}

int CVeskFtp::RenameFile(CString existing, CString newName)
{
    Call call(*this);
    // RNTO has to follow RNFR directly, because the server keeps the old name just for the next
    // command; when RNFR is refused, RNTO is not sent.
    if (RemoteCommand("RNFR " + ToRemoteName(existing)) != FtpResult::Ok
        || RemoteCommand("RNTO " + ToRemoteName(newName)) != FtpResult::Ok) {
        ShowLastErrorMsg();
        return 0;
    }
    return 1;
}

int CVeskFtp::DeleteFile(CString path)
{
    Call call(*this);
    if (path.IsEmpty())
        return 0;
    path.Replace(L'\\', L'/');
    if (path[path.GetLength() - 1] == L'/')
        path = path.Left(path.GetLength() - 1);
    path = WithLeadingSlash(path);
    // For "fw\a.bin" this sends CWD /fw and then DELE /fw/a.bin.
    if (RemoteCommand("CWD " + ToRemoteName(GetFolderOfPath(path))) != FtpResult::Ok
        || RemoteCommand("DELE " + ToRemoteName(path)) != FtpResult::Ok) {
        ShowLastErrorMsg();
        return 0;
    }
    return 1;
}

int CVeskFtp::ChangeDirectory(CString path)
{
    Call call(*this);
    if (RemoteCommand("CWD " + ToRemoteName(path)) != FtpResult::Ok) {
        ShowLastErrorMsg();
        return 0;
    }
    return 1;
}

int CVeskFtp::GetRemoteCurrentDirectory(CString* out)
{
    Call call(*this);
    if (RemoteCommand("PWD") != FtpResult::Ok) {
        ShowLastErrorMsg();
        return 0;
    }
    CString folder = CString::FromUtf8(QuotedReplyPath(m_pSession->LastResponse()));
    // A trailing slash is cut, so "/fw/" gives "/fw" and the root gives an empty string. The
    // caller's string is written on success alone.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'/')
        folder = folder.Left(folder.GetLength() - 1);
    *out = folder;
    return 1;
}

int CVeskFtp::ResumeUpload(CString remotePath, ULONGLONG offset)
{
    Call call(*this);
    RemoteCommand("CWD " + ToRemoteName(GetFolderOfPath(remotePath)));
    // Binary mode comes before REST so that the offset counts plain bytes.
    if (RemoteCommand("TYPE I") != FtpResult::Ok)
        return 0;
    return RemoteCommand("REST " + std::to_string(offset)) == FtpResult::Ok && IsPositiveResponse() ? 1 : 0;
}
