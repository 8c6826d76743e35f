// CFileFind: the MFC folder walker. FindFile loads the matches; each FindNextFile steps to
// the next one and answers whether another follows, so the usual loop is
//     BOOL more = finder.FindFile(pattern); while (more) { more = finder.FindNextFile(); ... }
#pragma once

#include "core/CString.h"
#include "core/FileFind.h"

#include <vector>

class CFileFind {
public:
    BOOL FindFile(LPCWSTR pattern = nullptr, DWORD flags = 0);
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    // The folder as the pattern spelled it, followed by the name.
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const { return m_root; }
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(FILETIME* time) const;

    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL MatchesMask(DWORD mask) const;

private:
    const morvel::FoundFile* current() const;

    std::vector<morvel::FoundFile> m_found;
    size_t m_next { 0 }; // index of the entry FindNextFile makes current
    CString m_root;
};
