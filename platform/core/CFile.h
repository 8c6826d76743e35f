// CFile: the MFC binary file over a POSIX descriptor. Failures are reported through return
// values (Open answers FALSE and fills the exception passed in, Read a short count with
// ReadFailed() telling an error from the end); nothing throws. Share modes are accepted
// and ignored, since Linux has no mandatory file locks.
#pragma once

#include "core/CString.h"
#include "core/FileException.h"
#include "core/WinTypes.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual void Close();
    void Abort() { Close(); }

    virtual UINT Read(void* buffer, UINT count);
    // Returns whether every byte was written (MFC's Write returns nothing and throws instead).
    virtual BOOL Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    BOOL SetLength(ULONGLONG length);
    void Flush();

    CString GetFilePath() const { return m_path; }
    CString GetFileName() const;
    bool IsOpen() const { return m_fd >= 0; }
    // Whether a read since Open stopped on an error rather than the end of the file.
    bool ReadFailed() const { return m_readFailed; }

    HANDLE m_hFile { hFileNull };

private:
    BOOL OpenDescriptor(LPCWSTR fileName, UINT openFlags);

    int m_fd { -1 };
    bool m_readFailed { false };
    CString m_path;
};
