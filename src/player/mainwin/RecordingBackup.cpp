/*
 * Copies a playing recording, and its front or rear partner where there is one, into a backup
 * folder and reports how far it got. BackupRecording settles the folder, then hands a file at a
 * time to CopyInto, which counts successes and records a failure in the shared result. The played
 * file goes first; if it fails, the partner is not tried.
 */
#include "RecordingBackup.h"

#include "shell/HomeFolder.h"

namespace {

int NameStart(const CString& path)
{
    // ReverseFind gives -1 when a separator is absent, so a bare file name starts at -1 + 1 = 0.
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash + 1;
}

// The file's name as the folder lists it; empty when it is not there.
CString NameOnDisk(const CString& path)
{
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return CString();
    FindClose(search);
    return found.cFileName;
}

bool CopyInto(const CString& file, const CString& folder, BackupResult& result)
{
    const CString name = NameOnDisk(file);
    if (name.IsEmpty() || !CopyFileW(file, folder + L"/" + name, FALSE)) {
        TRACE_ERR_AT("BackupRecording", L"copy of '%s' failed\n", file.GetString());
        result.Outcome = BackupOutcome::CopyFailed;
        result.Failed = file;
        return false;
    }
    ++result.FilesCopied;
    return true;
}

} // namespace

CString BackupFolder()
{
    const std::wstring home = morvel::UserHomeFolder();
    if (home.empty())
        return CString();
    // A home of "/" already ends in the separator; the second form would give "//Backup".
    return CString(home.c_str()) + (home == L"/" ? L"Backup" : L"/Backup");
}

CString PartnerFilePath(const CString& playFile)
{
    const int start = NameStart(playFile);
    CString name = playFile.Mid(start);
    if (name.Find(L"_F_") >= 0)
        name.Replace(L"_F_", L"_R_");
    else
        name.Replace(L"_R_", L"_F_");
    const CString partner = playFile.Left(start) + name;
    return partner == playFile ? CString() : partner;
}

BackupResult BackupRecording(const CString& playFile, int channelCount, CString folder)
{
    BackupResult result;
    if (folder.IsEmpty())
        folder = BackupFolder();
    if (folder.IsEmpty() || (!CreateDirectoryW(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)) {
        result.Outcome = BackupOutcome::NoFolder;
        return result;
    }
    if (!CopyInto(playFile, folder, result))
        return result;
    if (channelCount == 1)
        return result;
    const CString partner = PartnerFilePath(playFile);
    // A partner missing on disk is no failure. One that is there but cannot be copied gives
    // CopyFailed with FilesCopied at 1.
    if (!partner.IsEmpty() && GetFileAttributesW(partner) != INVALID_FILE_ATTRIBUTES)
        CopyInto(partner, folder, result);
    return result;
}
