/*
 * Stores one error code per thread and translates POSIX errno values into it. The FailWith helpers
 * set the code and return FALSE, so a failing call can report and return in one statement.
 */
#include "core/LastError.h"

#include <cerrno>

namespace {

// Thread-local, so a failure on one thread cannot overwrite the code another is about to read.
thread_local DWORD t_lastError = ERROR_SUCCESS;

} // namespace

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}

namespace morvel {

// Several inputs share a result, such as EACCES, EPERM and EISDIR, so the errno cannot be
// recovered from it. Values not in the table give ERROR_INVALID_FUNCTION.
DWORD ErrorFromErrno(int error)
{
    struct Mapping {
        int posix;
        DWORD win32;
    };
    static constexpr Mapping kMappings[] = {
        { 0, ERROR_SUCCESS },
        { ENOENT, ERROR_FILE_NOT_FOUND },
        { ENOTDIR, ERROR_PATH_NOT_FOUND },
        { EACCES, ERROR_ACCESS_DENIED },
        { EPERM, ERROR_ACCESS_DENIED },
        { EROFS, ERROR_WRITE_PROTECT },
        { EEXIST, ERROR_ALREADY_EXISTS },
        { ENOTEMPTY, ERROR_DIR_NOT_EMPTY },
        { ENOSPC, ERROR_DISK_FULL },
        { ENOMEM, ERROR_NOT_ENOUGH_MEMORY },
        { ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE },
        { EINVAL, ERROR_INVALID_PARAMETER },
        { EBADF, ERROR_INVALID_HANDLE },
        { EBUSY, ERROR_SHARING_VIOLATION },
        { EISDIR, ERROR_ACCESS_DENIED },
        { ENOEXEC, ERROR_BAD_EXE_FORMAT },
        { EIO, ERROR_GEN_FAILURE },
    };
    for (const Mapping& m : kMappings) {
        if (m.posix == error)
            return m.win32;
    }
    return ERROR_INVALID_FUNCTION;
}

BOOL FailWithErrno(int error)
{
    SetLastError(ErrorFromErrno(error));
    return FALSE;
}

BOOL FailWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

} // namespace morvel
