// Listing folders the Win32 way: FindFirstFile / FindNextFile / FindClose with wild cards.
// Names compare without case, as on Windows; entries come sorted by name, "." and ".." first.
#pragma once

#include "core/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
// Set for entries that are neither folders nor regular files.
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x00000040;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
using WIN32_FIND_DATA = WIN32_FIND_DATAW;
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;
using LPWIN32_FIND_DATA = WIN32_FIND_DATAW*;

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE search);
inline HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATAW data) { return FindFirstFileW(pattern, data); }
inline BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATAW data) { return FindNextFileW(search, data); }

namespace morvel {

// One folder entry as the find functions and CFileFind report it.
struct FoundFile {
    std::wstring name;
    DWORD attributes { 0 };
    uint64_t size { 0 };
    FILETIME created {};
    FILETIME accessed {};
    FILETIME written {};
};

// The entries of the folder named in `pattern` whose names match its last component.
// False (with the last error set) when the folder cannot be read.
bool FindFiles(std::wstring_view pattern, std::vector<FoundFile>& found);
// Attributes, size and times of one path; false with the last error set when it is missing.
bool StatFile(std::wstring_view path, FoundFile& info);

} // namespace morvel
