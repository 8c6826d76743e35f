/*
 * Walks a folder one level deep, either to collect the sub-folders named like a recording type or
 * to hand its movie files to a loader. Both walks build their search pattern with
 * WithTrailingSeparator, which keeps the separator style of the given path. Neither descends by
 * itself: a caller that wants the sub-folders scanned passes the collected paths on to
 * ScanMovieFiles.
 */
#include "FolderScan.h"

#include "FileListLoader.h"

#include "core/CFileFind.h"
#include "core/FileFind.h"
#include "core/FileSystem.h"
#include "core/Path.h"
#include "core/Trace.h"

#include <array>

namespace {

// Must stay lower case, because folder names are lowered before they are compared with these.
constexpr std::array<const wchar_t*, 7> kTypeFolders { L"normal", L"camcorder", L"manual", L"event", L"motion", L"parking", L"myfolder" };
// Must stay three characters long, because IsMovieFilePath compares exactly the last three.
constexpr std::array<const wchar_t*, 3> kMovieExtensions { L"mov", L"avi", L"mp4" };

} // namespace

bool IsMovieFilePath(const CString& path)
{
    if (path.GetLength() < 3)
        return false;
    const CString extension = path.Right(3);
    for (const wchar_t* movie : kMovieExtensions) {
        if (extension.CompareNoCase(movie) == 0)
            return true;
    }
    return false;
}

bool IsRegularFile(const CString& path)
{
    const DWORD attributes = GetFileAttributesW(path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// "a\b" gives '\', while "a/b\c" and a bare "abc" give '/'.
wchar_t PathSeparatorOf(const CString& path)
{
    return path.Find(L'/') < 0 && path.Find(L'\\') >= 0 ? L'\\' : L'/';
}

bool EndsWithSeparator(const CString& path)
{
    return !path.IsEmpty() && morvel::IsPathSeparator(path[path.GetLength() - 1]);
}

CString WithTrailingSeparator(const CString& folder)
{
    if (folder.IsEmpty() || EndsWithSeparator(folder))
        return folder;
    CString result = folder;
    result += PathSeparatorOf(folder);
    return result;
}

void GetDirectoryList(const CString& folder, CStringArray& dirs)
{
    if (folder.IsEmpty())
        return;
    const CString base = WithTrailingSeparator(folder);
    CFileFind finder;
    BOOL more = finder.FindFile(base + L"*.*");
    while (more) {
        // Steps onto the next entry before anything is read from it; the result tells whether
        // another one follows, so the last entry is still handled in this pass.
        more = finder.FindNextFile();
        if (!finder.IsDirectory() || finder.IsDots())
            continue;
        // The lowered copy serves the comparison only; the path added below keeps the spelling
        // found on disk.
        CString name = finder.GetFileName();
        name.MakeLower();
        for (const wchar_t* type : kTypeFolders) {
            if (name == type) {
                const CString dir = base + finder.GetFileName();
                dirs.Add(dir);
                TRACE(L"Add dir: '%s'\n", dir.GetString());
                break;
            }
        }
    }
    finder.Close();
}

int ScanMovieFiles(const CString& folder, CFileListLoader& loader)
{
    // An empty folder would make the pattern "*.*" of the working folder.
    if (folder.IsEmpty())
        return 0;
    int count = 0;
    CFileFind finder;
    BOOL more = finder.FindFile(WithTrailingSeparator(folder) + L"*.*");
    while (more) {
        more = finder.FindNextFile();
        // Regular files only: a folder named like a recording is no recording.
        if (finder.IsDirectory() || finder.MatchesMask(FILE_ATTRIBUTE_DEVICE))
            continue;
        const CString path = finder.GetFilePath();
        // The count covers files handed over, whatever the loader then does with them.
        if (IsMovieFilePath(path)) {
            loader.AddFile(path);
            ++count;
        }
    }
    finder.Close();
    return count;
}
