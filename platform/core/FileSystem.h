// Files and folders with the Win32 calls' results and last-error codes; paths go through
// the separator mapping of core/Path.h.
#pragma once

#include "core/FileFind.h"
#include "core/Synch.h"
#include "core/WinTypes.h"

#include <string>
#include <string_view>

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;

// Creates one folder; the parent must exist. Fails with ERROR_ALREADY_EXISTS when it does.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectoryW(LPCWSTR path);
// The copy is written beside the target and renamed over it, so the target is never half written.
BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists);
BOOL DeleteFileW(LPCWSTR path);
BOOL MoveFileW(LPCWSTR existing, LPCWSTR target);
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags);
DWORD GetFileAttributesW(LPCWSTR path);
BOOL PathFileExistsW(LPCWSTR path);
// The running program's own path, e.g. "/opt/morvel/bin/MorvelPlayer". Returns the characters
// copied; a short buffer gets a truncated, terminated name, the result nSize and
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);

inline BOOL CreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes) { return CreateDirectoryW(path, attributes); }
inline BOOL RemoveDirectory(LPCWSTR path) { return RemoveDirectoryW(path); }
inline BOOL CopyFile(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) { return CopyFileW(existing, target, failIfExists); }
inline BOOL DeleteFile(LPCWSTR path) { return DeleteFileW(path); }
inline BOOL MoveFile(LPCWSTR existing, LPCWSTR target) { return MoveFileW(existing, target); }
inline BOOL MoveFileEx(LPCWSTR existing, LPCWSTR target, DWORD flags) { return MoveFileExW(existing, target, flags); }
inline DWORD GetFileAttributes(LPCWSTR path) { return GetFileAttributesW(path); }
inline BOOL PathFileExists(LPCWSTR path) { return PathFileExistsW(path); }
inline DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size) { return GetModuleFileNameW(module, buffer, size); }
inline DWORD GetCurrentDirectory(DWORD size, LPWSTR buffer) { return GetCurrentDirectoryW(size, buffer); }

// The C runtime's folder and access calls. _wmkdir: 0, or -1 with errno (EEXIST, ENOENT, ...).
// _waccess_s: 0 when the path exists and allows the mode (0 exists, 2 write, 4 read, 6 both),
// else the errno value (ENOENT, EACCES, EINVAL).
int _wmkdir(const wchar_t* path);
int _waccess_s(const wchar_t* path, int mode);

namespace morvel {

// The whole file; false with the last error set when it cannot be read.
bool ReadWholeFile(std::wstring_view path, std::string& bytes);
// Writes a temporary file in the same folder, flushes it to disk and renames it over the
// target, keeping the target's permissions (`newFileMode` for a new file): a crash leaves the
// old file or the new one.
bool ReplaceFileContents(std::wstring_view path, std::string_view bytes, int newFileMode = 0644);
// As ReplaceFileContents, and the file is readable and writable by its owner only (0600)
// whatever it was before: for files that may hold secrets.
bool ReplaceOwnerOnlyFile(std::wstring_view path, std::string_view bytes);
std::wstring ModulePath();

} // namespace morvel
