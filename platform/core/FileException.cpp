/*
 * Turns a system error code into a portable cause and a readable message. Set records the code and
 * derives the cause from it; the message is built on request from the stored code and file name.
 */
#include "core/FileException.h"

#include "core/LastError.h"
#include "core/SystemMessage.h"

#include <algorithm>

// Stores the cause as given, without deriving it from osError as Set does.
CFileException::CFileException(int cause, LONG osError, LPCWSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

void CFileException::Set(DWORD osError, LPCWSTR fileName)
{
    m_lOsError = static_cast<LONG>(osError);
    m_cause = OsErrorToException(m_lOsError);
    m_strFileName = fileName;
}

// Many codes share one cause, so the original is recoverable only from m_lOsError. Unlisted codes
// become genericException.
int CFileException::OsErrorToException(LONG osError)
{
    switch (static_cast<DWORD>(osError)) {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return badPath;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
        return hardIO;
    default:
        return genericException;
    }
}

CString CFileException::GetErrorMessage() const
{
    wchar_t text[512] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<DWORD>(m_lOsError), 0, text, 512, nullptr);
    CString reason = length ? CString(text, static_cast<int>(length)) : CString(L"An unexpected file error occurred.");
    // Removes trailing whitespace, including any line break ending the system text.
    reason.TrimRight();
    if (m_strFileName.IsEmpty())
        return reason;
    return m_strFileName + L": " + reason;
}

BOOL CFileException::GetErrorMessage(LPWSTR buffer, UINT maxChars, UINT* helpContext) const
{
    // Written before the buffer check, so it is set even when FALSE is returned.
    if (helpContext)
        *helpContext = 0;
    if (!buffer || maxChars == 0)
        return FALSE;
    CString message = GetErrorMessage();
    // Keeps one place for the terminator: maxChars 5 copies at most four characters. Truncation
    // still returns TRUE.
    size_t count = std::min<size_t>(message.view().size(), maxChars - 1);
    std::copy_n(message.view().data(), count, buffer);
    buffer[count] = L'\0';
    return TRUE;
}
