// Global memory blocks: fixed ones, whose handle is their address, and movable ones, reached
// through GlobalLock. Blocks are plain heap memory; every handle is checked against the table
// of live blocks, so a stale or foreign handle fails with ERROR_INVALID_HANDLE.
#pragma once

#include "core/WinTypes.h"

constexpr DWORD ERROR_NOT_LOCKED = 158;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A block of `bytes` (0 is allowed); null with ERROR_NOT_ENOUGH_MEMORY when it cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Resizes a movable block (its handle stays), or a fixed one, which moves only when the flags
// hold GMEM_MOVEABLE and else only shrinks. The contents are kept up to the smaller size and
// the rest is zeroed with GMEM_ZEROINIT. Null on failure, the old block untouched.
HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
// The block's address; a movable block counts its locks.
LPVOID GlobalLock(HGLOBAL memory);
// TRUE while locks remain; FALSE once the last lock is gone (last error NO_ERROR) or for a
// block that was not locked (ERROR_NOT_LOCKED).
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
// Null on success; the handle again when it names no live block.
HGLOBAL GlobalFree(HGLOBAL memory);
// The handle of a block from the address GlobalLock gave; null for other addresses.
HGLOBAL GlobalHandle(LPCVOID address);
