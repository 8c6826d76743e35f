// CFileException: what went wrong with a file, filled by CFile::Open and the text-file reads
// and writes. Nothing throws it here; callers pass one in and look at it when a call fails.
#pragma once

#include "core/CString.h"
#include "core/WinTypes.h"

class CFileException {
public:
    enum Cause : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException() = default;
    CFileException(int cause, LONG osError, LPCWSTR fileName = nullptr);

    // Fills cause, system error and file name from a Win32 error code.
    void Set(DWORD osError, LPCWSTR fileName);
    static int OsErrorToException(LONG osError);

    // "<file>: <system text>", or the text alone for an unnamed file.
    CString GetErrorMessage() const;
    BOOL GetErrorMessage(LPWSTR buffer, UINT maxChars, UINT* helpContext = nullptr) const;

    // Shows the message in a message box of `type` and returns the button chosen. Lives in
    // the afx library, which owns message boxes; link it to call this.
    int ReportError(UINT type = 0 /* MB_OK */, UINT messageId = 0) const;

    int m_cause { none };
    LONG m_lOsError { 0 };
    CString m_strFileName;
};
