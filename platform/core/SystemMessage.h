// FormatMessageW for the system's own error texts: the platform's error codes (core/LastError.h)
// read as the English sentences a Windows user knows, ending in "\r\n".
#pragma once

#include "core/WinTypes.h"

#include <cstdarg>
#include <string>

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;
constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

inline constexpr WORD LANG_NEUTRAL = 0x00;
inline constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr DWORD MAKELANGID(WORD primary, WORD sub) { return static_cast<DWORD>((sub << 10) | primary); }

// Only FORMAT_MESSAGE_FROM_SYSTEM is served (inserts are never expanded); any language gives
// English. With FORMAT_MESSAGE_ALLOCATE_BUFFER, `buffer` is taken as an LPWSTR* that receives a
// block to release with LocalFree, else it is the output of `size` characters. Returns the
// characters written without the terminator; 0 with ERROR_MR_MID_NOT_FOUND for a code without a
// text, ERROR_INSUFFICIENT_BUFFER for a short buffer, ERROR_INVALID_PARAMETER for other sources.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size, va_list* arguments);

HLOCAL LocalFree(HLOCAL memory);

namespace morvel {

// The system text of an error code without its line end; empty when there is none.
std::wstring SystemErrorText(DWORD error);

} // namespace morvel
