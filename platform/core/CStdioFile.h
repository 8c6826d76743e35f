// CStdioFile: a CFile read and written as text. Lines may be of any length; in text mode (the
// default) a line ends at LF or CR LF and the CR is dropped, and every "\n" written goes out as
// CR LF. Bytes are the system code page, UTF-8 here: a UTF-8 byte-order mark at the start is
// skipped, and lines that are not UTF-8 are read as CP949 (core/TextFile.h). typeBinary keeps
// CRs as they are.
#pragma once

#include "core/CFile.h"
#include "core/TextFile.h"

#include <string>

class CStdioFile : public CFile {
public:
    CStdioFile() = default;

    BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    void Close() override;

    // The next line without its end; FALSE at the end of the file, or on a read error
    // (ReadFailed() tells which). A last line without a newline is still a line.
    virtual BOOL ReadString(CString& line);
    // At most maxChars - 1 characters of the current line, with its "\n" when that fits;
    // nullptr at the end of the file.
    virtual LPWSTR ReadString(LPWSTR buffer, UINT maxChars);
    // FALSE when not every byte was written (GetLastError tells why).
    virtual BOOL WriteString(LPCWSTR text);

    UINT Read(void* buffer, UINT count) override;
    BOOL Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;

private:
    bool FillBuffer();
    // Puts the descriptor where the reader is and forgets what was read ahead.
    void DropReadAhead();

    bool m_text { true };
    bool m_atStart { true };
    bool m_lineEnded { false };
    morvel::TextEncoding m_encoding { morvel::TextEncoding::Utf8 };
    std::string m_readAhead;
    size_t m_next { 0 };
    // What ReadString(buffer) has decoded but not yet handed out.
    std::wstring m_pending;
};
