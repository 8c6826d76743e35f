// The firmware download client's FTP side: a login, listings into an ordered map, single-file
// and folder transfers with resume and progress messages, remote folder and file management.
//
// Threads: every operation blocks the calling thread, and only that thread uses the session.
// Close may come from another thread or from a handler that a transfer's message pump runs:
// it then only asks the running transfer to stop, and the transfer ends the session on its way
// out. After a Close the next operation logs in again and runs normally.
#pragma once

#include "Win32.h"
#include "net/FtpSession.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// Sent with a CVeskFtp::ProgressInfo* in lParam, valid while the message is handled.
constexpr UINT WM_FTP_PROGRESS = 0x1E1B;
constexpr UINT WM_FTP_UPLOAD_PROGRESS = 0x1E1C;

// The running total of file sizes that CVeskFtp::ListLocalFolder has met in this process.
extern std::atomic<ULONGLONG> g_nLocalListingBytes;

class CVeskFtp {
public:
    // Every name and path field holds at most this many characters and the terminator; longer
    // paths are refused, never cut.
    static constexpr int kMaxPath = 1023;

    struct FileInfo {
        wchar_t szName[kMaxPath + 1];
        ULONGLONG nSize;
        int bFolder;
        SYSTEMTIME stCreation;
        SYSTEMTIME stLastAccess;
        SYSTEMTIME stLastWrite;
    };
    struct TransferState {
        wchar_t szName[kMaxPath + 1];
        DWORD dwStartTick;
        DWORD dwCurrentTick;
        ULONGLONG nTotalBytes;
        ULONGLONG nDoneBytes;
    };
    struct ProgressInfo {
        wchar_t szName[kMaxPath + 1];
        ULONGLONG nTotalBytes;
        ULONGLONG nDoneBytes;
        int nRemainHours;
        int nRemainMinutes;
        int nRemainSeconds;
        int nBytesPerSecond;
        int nPercent;
    };
    // Keys compare code by code, case-sensitive; a folder's children sort right after it.
    struct OrdinalLess {
        bool operator()(const CString& a, const CString& b) const { return a.str() < b.str(); }
    };
    using FileMap = std::map<CString, FileInfo, OrdinalLess>;

    CVeskFtp();
    ~CVeskFtp();
    CVeskFtp(const CVeskFtp&) = delete;
    CVeskFtp& operator=(const CVeskFtp&) = delete;

    // Connection.
    int Connect(CString server, CString user, CString password, int port, HWND progressWnd, int utf8Names, int passive);
    int Reconnect();
    void Close();
    int IsConnected();
    int IsPositiveResponse();
    void ShowLastErrorMsg();

    // Names and paths.
    std::string ToRemoteName(CString name) const;
    static CString GetFileNameOfPath(CString path);
    static CString GetFolderOfPath(CString path);

    // Listing and single-file download.
    CString AddFileInfo(CString folder, const morvel::net::FtpEntry& entry, FileMap* map);
    int ListRemoteFolder(CString folder, FileMap* map);
    int FindRemoteFile(CString path, ULONGLONG* size);
    // The bare REST command. The transfers do not call it: each sends its own REST right
    // before its RETR or STOR, so that a restart is asked once and nothing comes between.
    int ResumeDownload(ULONGLONG offset);
    static void CalcProgress(const TransferState* state, ProgressInfo* out);
    int DownloadFile(CString remotePath, CString localPath, int resume);

    // Trees and folder transfers.
    static ULONGLONG GetListingSize(const FileMap* map);
    int ListRemoteTree(CString folder, FileMap* map);
    static ULONGLONG ListLocalFolder(CString folder, FileMap* map);
    static int MakeLocalDirectory(CString path);
    static CString GetProgramFolder();
    int DownloadFolder(CString remoteFolder, CString localFolder, int resume);
    int UploadFile(CString localPath, CString remotePath, int resume);
    int UploadFolder(CString localFolder, CString remoteFolder, int resume);

    // Remote management.
    int RemoteFolderExists(CString path);
    int RemoteFileExists(CString path);
    int CreateRemoteDirectory(CString path);
    int RemoveRemoteTree(CString path);
    int RenameFile(CString existing, CString newName);
    int DeleteFile(CString path);
    int ChangeDirectory(CString path);
    int GetRemoteCurrentDirectory(CString* out);
    // The bare REST command after a change to the file's folder; the uploads send their own.
    int ResumeUpload(CString remotePath, ULONGLONG offset);

private:
    class Call;
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;

    static File Reopen(const std::string& native);
    // Logs in from the members; the caller holds a Call. `reply`: the server's reply code;
    // `error`: why the transport failed.
    int LoginFromMembers(int* reply, std::string* error = nullptr);
    // Sends the progress message, pumps this thread's queue and runs idle processing.
    void ReportProgress(UINT message, TransferState& state, ProgressInfo& info);
    bool CancelRequested() const { return m_bCancel.load(); }
    morvel::net::FtpResult RemoteCommand(const std::string& line);
    // How one file's transfer ended. A transfer from an offset sends its REST once, right
    // before RETR or STOR; a server that refuses it has moved no byte.
    enum class Moved { Whole, Failed, RestartRefused };
    // Receives one remote file into `file` from `offset` on: Whole when the file reached all its
    // `size` bytes (the bytes written so far stay for a later resume otherwise).
    Moved ReceiveInto(std::FILE* file, CString remoteKey, ULONGLONG offset, ULONGLONG size, TransferState& state,
        ProgressInfo& info);
    // Sends `file` from `offset` on to the remote path, the server writing from `offset`: Whole
    // when every byte went out and the server confirmed it.
    Moved SendFrom(std::FILE* file, CString remotePath, ULONGLONG offset, TransferState& state, ProgressInfo& info);
    Moved SendResumed(std::FILE* file, CString remotePath, ULONGLONG offset, TransferState& state, ProgressInfo& info);

    std::unique_ptr<morvel::net::FtpSession> m_pSession;
    std::atomic<HWND> m_hProgressWnd { nullptr };
    std::atomic<bool> m_bCancel { false };
    int m_bUtf8Names { 1 };
    CString m_strServer;
    CString m_strUser;
    CString m_strPassword;
    int m_nPort { 0 };
    int m_bPassive { 0 };

    // Close against running calls: a Close during a call only marks the session for closing.
    std::mutex m_callMutex;
    int m_nCallsRunning { 0 };
    bool m_bClosePending { false };
};
