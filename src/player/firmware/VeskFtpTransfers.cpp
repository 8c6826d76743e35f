// CVeskFtp: tree listings, local folder helpers, folder downloads and uploads.
#include "VeskFtp.h"

#include "VeskFtpCall.h"
#include "VeskFtpNames.h"

#include <cerrno>
#include <cwchar>
#include <dirent.h>
#include <sys/stat.h>

using morvel::net::FtpResult;

std::atomic<ULONGLONG> g_nLocalListingBytes { 0 };

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

CString WithoutTrailingSeparator(CString path)
{
    if (path.GetLength() >= 2 && IsSeparator(path[path.GetLength() - 1]))
        path = path.Left(path.GetLength() - 1);
    return path;
}

// The remote folder in key form: "/" separators, one leading "/", none trailing.
CString RemoteKeyForm(CString folder)
{
    folder.Replace(L'\\', L'/');
    while (folder.Replace(L"//", L"/") > 0) { }
    if (folder.IsEmpty() || folder[0] != L'/')
        folder = L"/" + folder;
    return WithoutTrailingSeparator(folder);
}

// The part of `path` below `folder`, or empty when it does not lie below it. Only the leading
// folder goes: the same text deeper in the path is a name of its own.
CString BelowFolder(const CString& path, const CString& folder)
{
    const int length = folder.GetLength();
    // The root already ends in its separator; the general test below would look for a second one
    // at index 1 and turn "/a.bin" away.
    if (folder == L"/")
        return path.GetLength() > 1 && path[0] == L'/' ? path.Mid(1) : CString();
    // The length is tested first, which keeps path[length] in range. With folder "/fw",
    // "/fw/a.bin" gives "a.bin", while "/fw2/a.bin" gives nothing because a separator has to
    // follow the folder.
    if (path.GetLength() <= length + 1 || path.Left(length) != folder || !IsSeparator(path[length]))
        return CString();
    return path.Mid(length + 1);
}

// The result is in UTC, as FileTimeToSystemTime applies no time zone. Unix time 0 becomes
// 116444736000000000 ticks, which are then split into two 32-bit halves.
SYSTEMTIME ToSystemTime(const timespec& time)
{
    // FILETIME counts 100 ns from 1601; Unix time from 1970.
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.tv_sec) + 11644473600ull) * 10000000ull
        + static_cast<ULONGLONG>(time.tv_nsec) / 100;
    const FILETIME fileTime { static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32) };
    SYSTEMTIME out {};
    FileTimeToSystemTime(&fileTime, &out);
    return out;
}

// Leaves the stream at its end, so a caller that reads has to seek back, as SendFrom does. A
// failed ftello counts as length 0.
ULONGLONG FileLength(std::FILE* file)
{
    std::fseek(file, 0, SEEK_END);
    const off_t end = ftello(file);
    return end > 0 ? static_cast<ULONGLONG>(end) : 0;
}

} // namespace

ULONGLONG CVeskFtp::GetListingSize(const FileMap* map)
{
    ULONGLONG total = 0;
    for (const auto& [key, info] : *map) {
        if (!info.bFolder)
            total += info.nSize;
    }
    return total;
}

// The map should come in empty, because folders already in it would be walked too. The root itself
// gets no entry. On a 0 the map may hold part of the tree.
int CVeskFtp::ListRemoteTree(CString folder, FileMap* map)
{
    Call call(*this);
    if (!IsConnected() && !Reconnect())
        return 0;
    if (!ListRemoteFolder(folder, map))
        return 0;
    // Children sort right after their folder, so one walk meets every entry the walk adds.
    for (auto entry = map->begin(); entry != map->end(); ++entry) {
        // Inserting into a std::map leaves its iterators valid, and the children of "/fw/a", such
        // as "/fw/a/x", sort after it, so they are still ahead of the walk.
        if (entry->second.bFolder && !ListRemoteFolder(entry->second.szName, map))
            return 0;
    }
    return 1;
}

// Adds the folder's contents to the map, subfolders included. The return value is the running
// total of the process, not the size of this folder: listing the same 500 bytes twice in a fresh
// process gives 500 and then 1000. UploadFolder therefore takes its total from GetListingSize.
ULONGLONG CVeskFtp::ListLocalFolder(CString folder, FileMap* map)
{
    folder = WithoutTrailingSeparator(folder);
    DIR* dir = opendir(morvel::NativePath(folder.view()).c_str());
    if (!dir)
        return g_nLocalListingBytes;
    while (const dirent* item = readdir(dir)) {
        const CString name = CString::FromUtf8(item->d_name);
        if (name == L"." || name == L"..")
            continue;
        const CString path = folder + L"/" + name;
        if (path.GetLength() > kMaxPath) {
            TRACE_ERR_AT("CVeskFtp::ListLocalFolder", L"skipped path longer than %d characters: %s\n", kMaxPath, path);
            continue;
        }
        const std::string native = morvel::NativePath(path.view());
        struct stat st {};
        if (lstat(native.c_str(), &st) != 0)
            continue;
        // A linked folder may lead anywhere, even back up the tree: it is not walked.
        if (S_ISLNK(st.st_mode) && (stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)))
            continue;
        // For a link to a regular file the stat above has replaced st, so the entry gets the
        // target's size and times. Devices, pipes and sockets stop here; opening a pipe to read it
        // could block.
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
            continue;
        FileInfo info {};
        info.stCreation = ToSystemTime(st.st_ctim);
        info.stLastAccess = ToSystemTime(st.st_atim);
        info.stLastWrite = ToSystemTime(st.st_mtim);
        std::wmemcpy(info.szName, path.GetString(), static_cast<size_t>(path.GetLength()) + 1);
        if (S_ISDIR(st.st_mode)) {
            info.bFolder = 1;
            ListLocalFolder(path, map);
        } else {
            info.nSize = static_cast<ULONGLONG>(st.st_size);
            g_nLocalListingBytes += info.nSize;
        }
        map->emplace(path, info);
    }
    closedir(dir);
    return g_nLocalListingBytes;
}

// Creates the missing parts of the path from the top down. Returns 1 when the path exists at the
// end, 0 when a part cannot be made and -1 for an empty path.
int CVeskFtp::MakeLocalDirectory(CString path)
{
    while (path.Replace(L"\\\\", L"\\") > 0) { }
    if (path.IsEmpty())
        return -1;
    path = WithoutTrailingSeparator(path);
    // For "/a/b/c" the prefixes are "/a" and "/a/b". Starting at 1 skips the leading separator,
    // before which there is no name to create.
    for (int i = 1; i < path.GetLength(); ++i) {
        if (!IsSeparator(path[i]))
            continue;
        const CString prefix = path.Left(i);
        if (_waccess_s(prefix, 0) == ENOENT && _wmkdir(prefix) != 0)
            return 0;
    }
    if (_waccess_s(path, 0) == ENOENT && _wmkdir(path) != 0)
        return 0;
    return _waccess_s(path, 0) == 0 ? 1 : 0;
}

CString CVeskFtp::GetProgramFolder()
{
    wchar_t buffer[1024] {};
    GetModuleFileNameW(nullptr, buffer, 1024);
    const CString path(buffer);
    const size_t last = morvel::LastSeparator(path.view());
    return last == std::wstring_view::npos ? CString() : path.Left(static_cast<int>(last));
}

// Lists the whole remote tree before the first byte moves, so that the progress total is known
// from the start. Skipped entries do not make the result 0; a file that fails ends the download
// and leaves the earlier ones in place.
int CVeskFtp::DownloadFolder(CString remoteFolder, CString localFolder, int resume)
{
    Call call(*this);
    if (!IsConnected() && !Reconnect())
        return 0;
    FileMap map;
    if (!ListRemoteTree(remoteFolder, &map))
        return 0;
    // BelowFolder compares text, so the root must have the same form as the keys: "fw\sub\"
    // becomes "/fw/sub".
    const CString remoteRoot = RemoteKeyForm(remoteFolder);
    localFolder = WithoutTrailingSeparator(localFolder);
    TransferState state {};
    ProgressInfo info {};
    state.dwStartTick = GetTickCount();
    state.nTotalBytes = GetListingSize(&map);

    for (const auto& [key, entry] : map) {
        // A Close that came in with a progress message shows here. Files that are already complete
        // go around the loop without a look at the cancel flag, so this test is what stops them.
        if (!IsConnected())
            return 0;
        const CString relative = BelowFolder(key, remoteRoot);
        // Every local file lands inside the chosen folder, through no symbolic link.
        if (!IsSafeLocalTarget(localFolder, relative)) {
            TRACE_ERR_AT("CVeskFtp::DownloadFolder", L"skipped: %s\n", EscapeControls(key));
            continue;
        }
        const CString local = localFolder + L"/" + relative;
        if (local.GetLength() > kMaxPath) {
            TRACE_ERR_AT("CVeskFtp::DownloadFolder", L"local path longer than %d characters: %s\n", kMaxPath, local);
            return 0;
        }
        // Done for files as well as folders, and after the check above, so that a path leading
        // through a link is skipped before a directory is made.
        if (!MakeLocalDirectory(entry.bFolder ? local : GetFolderOfPath(local))) {
            TRACE(L"로컬폴더 생성 실패\n");
            return 0;
        }
        if (entry.bFolder)
            continue;
        const std::string native = morvel::NativePath(local.view());
        File file(std::fopen(native.c_str(), resume ? "ab" : "wb"));
        if (!file) {
            TRACE(L"파일 열기 실패\n");
            return 0;
        }
        ULONGLONG offset = 0;
        if (resume) {
            offset = FileLength(file.get());
            if (offset == entry.nSize) {
                state.nDoneBytes += offset;
                state.dwCurrentTick = GetTickCount();
                ReportProgress(WM_FTP_PROGRESS, state, info);
                continue;
            }
            // A longer local copy is another file.
            if (offset > entry.nSize) {
                if (!(file = Reopen(native)))
                    return 0;
                offset = 0;
            }
            // The bytes already on disk count as done; otherwise a resumed download would end
            // below 100 percent.
            state.nDoneBytes += offset;
        }
        std::wmemcpy(state.szName, local.GetString(), static_cast<size_t>(local.GetLength()) + 1);
        Moved moved = ReceiveInto(file.get(), key, offset, entry.nSize, state, info);
        if (moved == Moved::RestartRefused) {
            resume = 0; // this server restarts nothing: the later files start at 0 too
            if (!(file = Reopen(native)))
                return 0;
            // Takes back what was added above: with 600 bytes done before this file and 300 found
            // on disk, 900 goes back to 600. The refused attempt added nothing.
            state.nDoneBytes -= offset;
            moved = ReceiveInto(file.get(), key, 0, entry.nSize, state, info);
        }
        if (moved != Moved::Whole || std::fclose(file.release()) != 0)
            return 0;
    }
    return 1;
}

CVeskFtp::Moved CVeskFtp::SendFrom(std::FILE* file, CString remotePath, ULONGLONG offset, TransferState& state,
    ProgressInfo& info)
{
    bool readFailed = false;
    ULONGLONG sent = 0;
    morvel::net::FtpSession::Source source { [&](char* buffer, size_t size) -> size_t {
        const size_t count = std::fread(buffer, 1, size, file);
        // A short read is normal at the end of the file; ferror tells a read error apart, which
        // must not pass for the end.
        if (count < size && std::ferror(file)) {
            readFailed = true;
            return morvel::net::FtpSession::Source::Abort;
        }
        sent += count;
        state.nDoneBytes += count;
        state.dwCurrentTick = GetTickCount();
        ReportProgress(WM_FTP_UPLOAD_PROGRESS, state, info);
        return CancelRequested() ? morvel::net::FtpSession::Source::Abort : count;
    } };
    // Measuring moves the stream to its end, so it has to come before the seek to offset.
    const ULONGLONG length = FileLength(file);
    fseeko(file, static_cast<off_t>(offset), SEEK_SET);
    const FtpResult result = m_pSession->Upload(ToRemoteName(remotePath), offset, source);
    if (readFailed) {
        TRACE_ERR_AT("CVeskFtp::SendFrom", L"local read failed: %s\n", CString(state.szName));
        return Moved::Failed;
    }
    if (result == FtpResult::RestRefused && sent == 0)
        return Moved::RestartRefused;
    if (result != FtpResult::Ok) {
        ShowLastErrorMsg();
        return Moved::Failed;
    }
    // The length was measured before sending, so a file that shrank or grew in the meantime does
    // not count as whole. With offset 600 and length 1000, exactly 400 bytes must have gone out.
    return offset + sent == length ? Moved::Whole : Moved::Failed;
}

// From `offset` on; a server that will not restart gets the whole file.
CVeskFtp::Moved CVeskFtp::SendResumed(std::FILE* file, CString remotePath, ULONGLONG offset, TransferState& state,
    ProgressInfo& info)
{
    const Moved moved = SendFrom(file, remotePath, offset, state, info);
    if (moved != Moved::RestartRefused)
        return moved;
    // The caller has counted offset as done, so it is taken back before sending from 0. SendFrom
    // seeks by itself, so the same handle serves both attempts.
    state.nDoneBytes -= offset;
    return SendFrom(file, remotePath, 0, state, info);
}

int CVeskFtp::UploadFile(CString localPath, CString remotePath, int resume)
{
    Call call(*this);
    if (!IsConnected() && !Reconnect())
        return 0;
    // A bare file name is looked for beside the program, not in the current directory.
    if (localPath.Find(L'\\') < 0 && localPath.Find(L'/') < 0)
        localPath = GetProgramFolder() + L"/" + localPath;
    if (localPath.GetLength() > kMaxPath || remotePath.GetLength() > kMaxPath)
        return 0;
    if (remotePath != L"/") {
        CString folder = GetFolderOfPath(remotePath);
        folder.Replace(L'\\', L'/');
        while (folder.Replace(L"//", L"/") > 0) { }
        // CreateRemoteDirectory gives -1 for an empty folder, so a remote path without a separator
        // is refused here; "/a.bin" has the folder "/" and passes.
        if (CreateRemoteDirectory(folder) < 1)
            return 0;
    }
    ULONGLONG remoteSize = 0;
    if (resume && (!FindRemoteFile(remotePath, &remoteSize) || remoteSize == 0))
        resume = 0;

    TransferState state {};
    ProgressInfo info {};
    File file(std::fopen(morvel::NativePath(localPath.view()).c_str(), "rb"));
    if (!file) {
        TRACE(L"파일 열기 실패\n");
        return 0;
    }
    std::wmemcpy(state.szName, localPath.GetString(), static_cast<size_t>(localPath.GetLength()) + 1);
    state.nTotalBytes = FileLength(file.get());
    state.dwStartTick = GetTickCount();
    if (resume) {
        // Equal sizes are taken as the same file; the contents are not compared.
        if (remoteSize == state.nTotalBytes) {
            state.nDoneBytes = remoteSize;
            state.dwCurrentTick = GetTickCount();
            ReportProgress(WM_FTP_UPLOAD_PROGRESS, state, info);
            return 1;
        }
        // A longer remote file is not a part of this one: it is sent again from the start.
        if (remoteSize > state.nTotalBytes)
            resume = 0;
    }
    const ULONGLONG offset = resume ? remoteSize : 0;
    state.nDoneBytes = offset;
    if (resume) {
        state.dwCurrentTick = GetTickCount();
        ReportProgress(WM_FTP_UPLOAD_PROGRESS, state, info);
    }
    return SendResumed(file.get(), remotePath, offset, state, info) == Moved::Whole ? 1 : 0;
}

// Sends the local tree in key order, so a folder's entry comes before its contents. It stops with
// 0 at the first file that fails, and what was sent until then stays on the server.
int CVeskFtp::UploadFolder(CString localFolder, CString remoteFolder, int resume)
{
    Call call(*this);
    if (!IsConnected() && !Reconnect())
        return 0;
    if (localFolder.IsEmpty() || remoteFolder.IsEmpty())
        return 0;
    localFolder = WithoutTrailingSeparator(localFolder);
    remoteFolder = RemoteKeyForm(remoteFolder);

    FileMap map;
    ListLocalFolder(localFolder, &map);
    TransferState state {};
    ProgressInfo info {};
    state.nTotalBytes = GetListingSize(&map);
    state.dwStartTick = GetTickCount();

    for (const auto& [key, entry] : map) {
        if (!IsConnected())
            return 0;
        std::wmemcpy(state.szName, entry.szName, kMaxPath + 1);
        CString relative = BelowFolder(key, localFolder);
        // A local name that cannot travel in a command line is left behind, not sent mangled.
        if (!IsPlainRelativePath(relative)) {
            TRACE_ERR_AT("CVeskFtp::UploadFolder", L"skipped: %s\n", EscapeControls(key));
            continue;
        }
        relative.Replace(L'\\', L'/');
        const CString remoteFile = remoteFolder == L"/" ? L"/" + relative : remoteFolder + L"/" + relative;
        const CString remoteDir = entry.bFolder ? remoteFile : GetFolderOfPath(remoteFile);
        if (remoteDir.GetLength() > kMaxPath || CreateRemoteDirectory(remoteDir) == 0)
            return 0;
        if (entry.bFolder)
            continue;

        ULONGLONG remoteSize = 0;
        if (resume) {
            FindRemoteFile(remoteFile, &remoteSize);
            if (remoteSize == entry.nSize) {
                state.nDoneBytes += remoteSize;
                state.dwCurrentTick = GetTickCount();
                ReportProgress(WM_FTP_UPLOAD_PROGRESS, state, info);
                continue;
            }
            if (remoteSize > entry.nSize)
                remoteSize = 0;
        }
        File file(std::fopen(morvel::NativePath(key.view()).c_str(), "rb"));
        if (!file) {
            TRACE(L"파일 열기 실패\n");
            return 0;
        }
        // SendResumed expects the offset to be counted already, since it subtracts it when the
        // restart is refused.
        state.nDoneBytes += remoteSize;
        if (SendResumed(file.get(), remoteFile, remoteSize, state, info) != Moved::Whole)
            return 0;
    }
    return 1;
}
