/*
 * Walks a folder's matches from a list that FindFile loads in one go, so stepping does not touch
 * the disk again. m_next counts the entries stepped to, and current() gives the one before it;
 * until the first FindNextFile there is no current entry, and the getters answer empty, zero or
 * FALSE.
 */
#include "core/CFileFind.h"

#include "core/Path.h"

BOOL CFileFind::FindFile(LPCWSTR pattern, DWORD)
{
    Close();
    std::wstring_view spec = pattern && *pattern ? std::wstring_view(pattern) : std::wstring_view(L"*.*");
    size_t cut = morvel::LastSeparator(spec);
    m_root = cut == std::wstring_view::npos ? CString() : CString(spec.substr(0, cut + 1));
    return morvel::FindFiles(spec, m_found) ? TRUE : FALSE;
}

// With three matches the calls answer TRUE, TRUE, FALSE, and the third entry is still current
// after that FALSE. Further calls stay on it.
BOOL CFileFind::FindNextFile()
{
    if (m_next < m_found.size())
        ++m_next;
    return m_next < m_found.size() ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_found.clear();
    m_next = 0;
    m_root.Empty();
}

const morvel::FoundFile* CFileFind::current() const
{
    return m_next > 0 && m_next <= m_found.size() ? &m_found[m_next - 1] : nullptr;
}

CString CFileFind::GetFileName() const
{
    const morvel::FoundFile* file = current();
    return file ? CString(file->name) : CString();
}

CString CFileFind::GetFilePath() const
{
    const morvel::FoundFile* file = current();
    return file ? m_root + CString(file->name) : CString();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // Only the last dot counts, and not a leading one: "a.tar.gz" gives "a.tar", ".profile" stays
    // whole.
    return dot > 0 ? name.Left(dot) : name;
}

ULONGLONG CFileFind::GetLength() const
{
    const morvel::FoundFile* file = current();
    return file ? file->size : 0;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* time) const
{
    const morvel::FoundFile* file = current();
    if (!file || !time)
        return FALSE;
    *time = file->written;
    return TRUE;
}

BOOL CFileFind::IsDots() const
{
    const morvel::FoundFile* file = current();
    return file && (file->attributes & FILE_ATTRIBUTE_DIRECTORY) && (file->name == L"." || file->name == L"..");
}

BOOL CFileFind::MatchesMask(DWORD mask) const
{
    const morvel::FoundFile* file = current();
    return file && (file->attributes & mask) ? TRUE : FALSE;
}
