/*
 * Implements a binary file over a POSIX descriptor, translating flags and errno into their Win32
 * counterparts. Open closes whatever was open, then OpenDescriptor sets the descriptor, handle and
 * path together, and only on success. The other operations check m_fd first, so they are harmless
 * on a closed file.
 */
#include "core/CFile.h"

#include "core/LastError.h"
#include "core/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::~CFile()
{
    // In a destructor this runs CFile's own Close, not an override, since the derived part is
    // already gone.
    Close();
}

BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    Close();
    BOOL opened = OpenDescriptor(fileName, openFlags);
    if (!opened && error)
        error->Set(GetLastError(), fileName);
    return opened;
}

BOOL CFile::OpenDescriptor(LPCWSTR fileName, UINT openFlags)
{
    if (!fileName)
        return morvel::FailWith(ERROR_INVALID_PARAMETER);
    int flags = O_CLOEXEC;
    // The low two bits hold the access mode; a value of 3 falls to read-only.
    switch (openFlags & 3) {
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    int fd = open(morvel::NativePath(fileName).c_str(), flags, 0644);
    if (fd < 0)
        return morvel::FailWithErrno(errno);
    // POSIX lets a directory be opened for reading, so it is turned away here, and the descriptor
    // closed, before any member changes.
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        return morvel::FailWith(ERROR_ACCESS_DENIED);
    }
    m_fd = fd;
    m_hFile = reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
    m_path = fileName;
    return TRUE;
}

void CFile::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    m_hFile = hFileNull;
    m_readFailed = false;
    m_path.Empty();
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0 || !buffer)
        return 0;
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    // read may deliver less than asked, so the loop goes on until count is met, the file ends or
    // an error occurs. Bytes read before an error are still counted.
    while (done < count) {
        ssize_t n = read(m_fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_readFailed = true;
            morvel::FailWithErrno(errno);
        }
        if (n <= 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

BOOL CFile::Write(const void* buffer, UINT count)
{
    if (m_fd < 0 || (!buffer && count))
        return morvel::FailWith(ERROR_INVALID_HANDLE);
    auto* in = static_cast<const char*>(buffer);
    UINT done = 0;
    // A partial write continues from where it stopped. On failure, earlier bytes may already be in
    // the file.
    while (done < count) {
        ssize_t n = write(m_fd, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return morvel::FailWithErrno(errno);
        done += static_cast<UINT>(n);
    }
    return TRUE;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t at = m_fd >= 0 ? lseek(m_fd, offset, whence) : -1;
    // A failed seek answers the current position.
    return at < 0 ? GetPosition() : static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::GetPosition() const
{
    off_t at = m_fd >= 0 ? lseek(m_fd, 0, SEEK_CUR) : -1;
    return at < 0 ? 0 : static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st {};
    return m_fd >= 0 && fstat(m_fd, &st) == 0 ? static_cast<ULONGLONG>(st.st_size) : 0;
}

BOOL CFile::SetLength(ULONGLONG length)
{
    if (m_fd < 0 || ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        return morvel::FailWithErrno(m_fd < 0 ? EBADF : errno);
    return TRUE;
}

void CFile::Flush()
{
    if (m_fd >= 0)
        fsync(m_fd);
}

CString CFile::GetFileName() const
{
    // For "dir/a.txt" the last separator is at 3, so the name starts at 4.
    return m_path.Mid(m_path.FindOneOf(L"\\/") < 0 ? 0 : static_cast<int>(morvel::LastSeparator(m_path.view())) + 1);
}
