#include "core/FileSystem.h"

#include "core/LastError.h"
#include "core/Path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace morvel {

namespace {

// Closes a descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) { }
    ~Fd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Fd(Fd&& other) noexcept : m_fd(other.release()) { }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool Exists(const std::string& native)
{
    struct stat st {};
    return lstat(native.c_str(), &st) == 0;
}

// A symbolic link is replaced through its target, not by a plain file.
std::string ResolveTarget(const std::string& native)
{
    struct stat st {};
    if (lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = realpath(native.c_str(), nullptr)) {
            std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return native;
}

// Writes a file through a temporary file beside it, renamed over it once everything is on
// disk: a failure leaves any earlier file as it was. `fill` writes the contents into the
// temporary file's descriptor. `mode` applies to a new file; an existing one keeps its own
// unless `forceMode` is set.
template <typename Fill>
bool ReplaceNativeWith(const std::string& requested, int mode, Fill fill, bool forceMode = false)
{
    std::string native = ResolveTarget(requested);
    std::string temp = native + ".XXXXXX";
    Fd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return FailWithErrno(errno == ENOENT ? ENOTDIR : errno);
    struct stat st {};
    if (!forceMode && stat(native.c_str(), &st) == 0)
        mode = static_cast<int>(st.st_mode & 07777);
    bool ok = fchmod(fd.get(), static_cast<mode_t>(mode)) == 0 && fill(fd.get()) && fsync(fd.get()) == 0;
    int error = errno;
    ok = close(fd.release()) == 0 && ok;
    // The data is on disk before the rename shows it; whether the rename itself survives a
    // crash only decides between the old and the new file, so the folder is not flushed.
    if (ok && rename(temp.c_str(), native.c_str()) == 0)
        return true;
    error = ok ? errno : error;
    unlink(temp.c_str());
    return FailWithErrno(error);
}

bool ReplaceNative(const std::string& requested, std::string_view bytes, int mode, bool forceMode = false)
{
    return ReplaceNativeWith(requested, mode, [bytes](int fd) { return WriteAll(fd, bytes); }, forceMode);
}

// A file, not a folder, opened for reading with its status; a negative descriptor with the
// last error set when it cannot be.
Fd OpenFileForReading(const std::string& native, struct stat& st)
{
    Fd fd(open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        FailWithErrno(errno);
    } else if (fstat(fd.get(), &st) != 0) {
        FailWithErrno(errno);
        return Fd(-1);
    } else if (S_ISDIR(st.st_mode)) {
        FailWith(ERROR_ACCESS_DENIED);
        return Fd(-1);
    }
    return fd;
}

// Copies one file to another in blocks of 1 MiB, so that a recording of several gigabytes never
// sits in memory whole.
bool CopyNative(const std::string& from, const std::string& to, bool failIfExists)
{
    struct stat st {};
    Fd source = OpenFileForReading(from, st);
    if (source.get() < 0)
        return false;
    if (failIfExists && Exists(to))
        return FailWith(ERROR_FILE_EXISTS);
    std::vector<char> block(size_t(1) << 20);
    return ReplaceNativeWith(to, static_cast<int>(st.st_mode & 07777), [&](int fd) {
        for (;;) {
            ssize_t n = read(source.get(), block.data(), block.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n == 0;
            if (!WriteAll(fd, std::string_view(block.data(), static_cast<size_t>(n))))
                return false;
        }
    });
}

bool ReadNative(const std::string& native, std::string& bytes, int* mode)
{
    struct stat st {};
    Fd fd = OpenFileForReading(native, st);
    if (fd.get() < 0)
        return false;
    if (mode)
        *mode = static_cast<int>(st.st_mode & 07777);
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FailWithErrno(errno);
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

DWORD CopyOut(std::wstring_view text, LPWSTR buffer, DWORD size)
{
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (text.size() >= size) {
        std::wmemcpy(buffer, text.data(), size - 1);
        buffer[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::wmemcpy(buffer, text.data(), text.size());
    buffer[text.size()] = L'\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(text.size());
}

} // namespace

bool ReadWholeFile(std::wstring_view path, std::string& bytes)
{
    return ReadNative(NativePath(path), bytes, nullptr);
}

bool ReplaceFileContents(std::wstring_view path, std::string_view bytes, int newFileMode)
{
    return ReplaceNative(NativePath(path), bytes, newFileMode);
}

bool ReplaceOwnerOnlyFile(std::wstring_view path, std::string_view bytes)
{
    return ReplaceNative(NativePath(path), bytes, 0600, true);
}

std::wstring ModulePath()
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? FromNativePath(std::string_view(buffer, static_cast<size_t>(n))) : std::wstring();
}

} // namespace morvel

using namespace morvel;

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES)
{
    if (!path || !*path)
        return FailWith(ERROR_PATH_NOT_FOUND);
    if (mkdir(NativePath(path).c_str(), 0777) != 0)
        return FailWithErrno(errno == ENOENT ? ENOTDIR : errno);
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path)
{
    if (!path || rmdir(NativePath(path).c_str()) != 0)
        return FailWithErrno(path ? errno : EINVAL);
    return TRUE;
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists)
{
    if (!existing || !target)
        return FailWith(ERROR_INVALID_PARAMETER);
    return CopyNative(NativePath(existing), NativePath(target), failIfExists);
}

BOOL DeleteFileW(LPCWSTR path)
{
    if (!path)
        return FailWith(ERROR_INVALID_PARAMETER);
    std::string native = NativePath(path);
    struct stat st {};
    if (lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return FailWith(ERROR_ACCESS_DENIED);
    if (unlink(native.c_str()) != 0)
        return FailWithErrno(errno);
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags)
{
    if (!existing || !target)
        return FailWith(ERROR_INVALID_PARAMETER);
    std::string from = NativePath(existing), to = NativePath(target);
    if (!Exists(from))
        return FailWith(ERROR_FILE_NOT_FOUND);
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && Exists(to))
        return FailWith(ERROR_ALREADY_EXISTS);
    if (rename(from.c_str(), to.c_str()) == 0)
        return TRUE;
    // Across file systems a file (not a folder) may be copied and the original removed.
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
        if (!CopyNative(from, to, false))
            return FALSE;
        if (unlink(from.c_str()) != 0)
            return FailWithErrno(errno);
        return TRUE;
    }
    return FailWithErrno(errno);
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR target)
{
    return MoveFileExW(existing, target, MOVEFILE_COPY_ALLOWED);
}

DWORD GetFileAttributesW(LPCWSTR path)
{
    FoundFile info;
    if (!path || !StatFile(path, info))
        return INVALID_FILE_ATTRIBUTES;
    return info.attributes;
}

BOOL PathFileExistsW(LPCWSTR path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

DWORD GetModuleFileNameW(HMODULE, LPWSTR buffer, DWORD size)
{
    return CopyOut(ModulePath(), buffer, size);
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer)
{
    char native[PATH_MAX];
    if (!getcwd(native, sizeof native))
        return FailWithErrno(errno);
    std::wstring folder = FromNativePath(native);
    // Too small a buffer: the size needed, terminator included, and nothing copied.
    if (!buffer || folder.size() >= size)
        return static_cast<DWORD>(folder.size() + 1);
    std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<DWORD>(folder.size());
}

int _wmkdir(const wchar_t* path)
{
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    return mkdir(morvel::NativePath(path).c_str(), 0777) == 0 ? 0 : -1;
}

int _waccess_s(const wchar_t* path, int mode)
{
    if (!path || (mode & ~6) != 0)
        return EINVAL;
    int native = F_OK;
    if (mode & 2)
        native |= W_OK;
    if (mode & 4)
        native |= R_OK;
    return access(morvel::NativePath(path).c_str(), native) == 0 ? 0 : errno;
}
