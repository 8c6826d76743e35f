/*
 * Provides Win32-style file searching over POSIX directories. FindFiles reads a folder once, keeps
 * the names that match, describes each and sorts them. FindFirstFileW stores that list in a Search
 * object behind a handle and returns the first entry, FindNextFileW walks through the rest, and
 * FindClose ends the search. The list is a snapshot, so later changes to the folder do not appear
 * in it.
 */
#include "core/FileFind.h"

#include "core/KernelObject.h"
#include "core/LastError.h"
#include "core/Path.h"
#include "core/TextCase.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace morvel {

namespace {

// FILETIME counts 100 ns intervals since 1601-01-01.
FILETIME ToFileTime(const timespec& t)
{
    constexpr uint64_t kEpochDifference = 11644473600ULL;
    // Moves the Unix time to the 1601 epoch and scales it to ticks. One second after the start of
    // 1970 becomes (1 + 11644473600) * 10000000 = 116444736010000000, which is then split into two
    // 32-bit halves.
    uint64_t ticks = (static_cast<uint64_t>(t.tv_sec) + kEpochDifference) * 10000000ULL + static_cast<uint64_t>(t.tv_nsec) / 100;
    return { static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32) };
}

void Describe(const std::string& native, std::wstring_view name, FoundFile& info)
{
    struct stat st {};
    // stat follows links; for a broken link lstat describes the link itself. If both fail, the
    // zeroed structure yields no type, size or times.
    if (stat(native.c_str(), &st) != 0 && lstat(native.c_str(), &st) != 0)
        st = {};
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    // Looks at the owner's write bit, not at whether this process may write.
    if (!(st.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // A writable regular file called ".profile" ends up hidden plus archive; the "." and ".."
    // entries are not marked hidden.
    if (!name.empty() && name.front() == L'.' && name != L"." && name != L"..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    // Neither a folder nor a regular file: a device, a pipe, a socket or a broken link.
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DEVICE;
    info.name = name;
    info.attributes = attributes;
    info.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    info.created = ToFileTime(st.st_ctim);
    info.accessed = ToFileTime(st.st_atim);
    info.written = ToFileTime(st.st_mtim);
}

void Fill(const FoundFile& file, WIN32_FIND_DATAW& data)
{
    // Zeroing first also supplies the terminator for cFileName, since at most MAX_PATH - 1
    // characters are copied.
    data = {};
    data.dwFileAttributes = file.attributes;
    data.ftCreationTime = file.created;
    data.ftLastAccessTime = file.accessed;
    data.ftLastWriteTime = file.written;
    data.nFileSizeHigh = static_cast<DWORD>(file.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(file.size);
    size_t length = std::min(file.name.size(), static_cast<size_t>(MAX_PATH - 1));
    std::wmemcpy(data.cFileName, file.name.data(), length);
}

// Owns the results and the read position of one search.
class Search : public KernelObject {
public:
    explicit Search(std::vector<FoundFile> entries) : m_entries(std::move(entries)) { }

    // The pointer refers into m_entries, which is not altered after construction, so it lives as
    // long as the Search. At the end the position stays put and further calls keep returning null.
    const FoundFile* next() { return m_next < m_entries.size() ? &m_entries[m_next++] : nullptr; }

private:
    std::vector<FoundFile> m_entries;
    size_t m_next { 0 };
};

} // namespace

bool FindFiles(std::wstring_view pattern, std::vector<FoundFile>& found)
{
    found.clear();
    size_t cut = LastSeparator(pattern);
    std::wstring folder = cut == std::wstring_view::npos ? L"." : std::wstring(pattern.substr(0, cut + 1));
    std::wstring_view namePattern = cut == std::wstring_view::npos ? pattern : pattern.substr(cut + 1);
    if (namePattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    std::string nativeFolder = NativePath(folder);
    // The unique_ptr closes the directory on every return path.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(nativeFolder.c_str()), closedir);
    if (!dir) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return false;
    }
    // back() needs a non-empty string, which holds here because opendir fails on an empty path.
    if (nativeFolder.back() != '/')
        nativeFolder += '/';
    while (dirent* entry = readdir(dir.get())) {
        std::wstring name = FromNativePath(entry->d_name);
        // The root folder has no parent to list.
        if (name == L".." && nativeFolder == "/")
            continue;
        if (!MatchesWildcard(namePattern, name))
            continue;
        FoundFile file;
        Describe(nativeFolder + entry->d_name, name, file);
        found.push_back(std::move(file));
    }
    // Puts "." first and ".." second, ahead of the ordinary names.
    auto rank = [](const FoundFile& f) { return f.name == L"." ? 0 : f.name == L".." ? 1 : 2; };
    // readdir promises no order. Names equal apart from case are separated by an ordinal
    // comparison, so "A.txt" comes before "a.txt" and the result is repeatable.
    std::sort(found.begin(), found.end(), [&](const FoundFile& a, const FoundFile& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        int byCase = CompareNoCase(a.name, b.name);
        return byCase != 0 ? byCase < 0 : a.name < b.name;
    });
    // An empty match counts as failure, so success guarantees at least one entry; FindFirstFileW
    // depends on that.
    if (found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return true;
}

// Fails on a broken link, which a folder search would still list, because only stat is tried here.
bool StatFile(std::wstring_view path, FoundFile& info)
{
    std::string native = NativePath(path);
    struct stat st {};
    if (stat(native.c_str(), &st) != 0) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return false;
    }
    std::wstring_view name = path;
    // Drops trailing separators so that "a/b/" is named "b". A lone "/" is kept by the size test
    // and ends up with an empty name.
    while (name.size() > 1 && IsPathSeparator(name.back()))
        name.remove_suffix(1);
    size_t cut = LastSeparator(name);
    Describe(native, cut == std::wstring_view::npos ? name : name.substr(cut + 1), info);
    return true;
}

} // namespace morvel

using namespace morvel;

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data)
{
    if (!pattern || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<FoundFile> found;
    if (!FindFiles(pattern, found))
        return INVALID_HANDLE_VALUE;
    auto search = std::make_shared<Search>(std::move(found));
    // next() cannot return null here, since FindFiles succeeded.
    Fill(*search->next(), *data);
    return OpenHandle(search);
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data)
{
    auto search = LookupHandleAs<Search>(handle);
    if (!search || !data)
        return FailWith(ERROR_INVALID_HANDLE);
    const FoundFile* file = search->next();
    // At the end data is left untouched and the handle stays open until FindClose.
    if (!file)
        return FailWith(ERROR_NO_MORE_FILES);
    Fill(*file, *data);
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    // Checks the handle's type first, so a handle to another kind of object is refused rather than
    // closed.
    if (!LookupHandleAs<Search>(handle))
        return FailWith(ERROR_INVALID_HANDLE);
    return CloseHandle(handle);
}
