// The private-profile (ini file) functions. Files may be UTF-8 (with or without a mark),
// UTF-16 with a mark, or CP949 (other bytes are kept one character per byte); a write keeps
// the file's encoding, and a new file is UTF-8.
// Every write replaces the file atomically. A relative file name is taken from the current
// folder (Windows would look in its own folder). Names and values holding a line break are
// refused, since they would become lines of their own.
#pragma once

#include "core/WinTypes.h"

#include <span>
#include <string>

// section null: every section name; key null: every key of the section. Lists are NUL
// separated and end with a second NUL. Returns the characters copied without the final NUL;
// a short buffer truncates (size - 1 for a value, size - 2 for a list).
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size, LPCWSTR file);
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file);
// key null deletes the section, value null deletes the key. The file is created when
// missing, its folder is not.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);

inline DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size, LPCWSTR file)
{
    return GetPrivateProfileStringW(section, key, defaultValue, buffer, size, file);
}
inline UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file)
{
    return GetPrivateProfileIntW(section, key, defaultValue, file);
}
inline BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file)
{
    return WritePrivateProfileStringW(section, key, value, file);
}

namespace morvel {

struct ProfileEntry {
    std::wstring section;
    std::wstring key;
    std::wstring value;
};

// Sets the entries in order and replaces the file once, atomically, as readable by its owner
// only (0600); a new file is UTF-8, an existing one keeps its encoding. On failure (an entry
// holding a line break, a folder that does not exist or cannot be written) FALSE with the
// last error, and the file is as it was.
BOOL WritePrivateProfileEntries(LPCWSTR file, std::span<const ProfileEntry> entries);

} // namespace morvel
