// The Win32 clipboard over the desktop's text clipboard. Formats live in this process as global
// memory blocks; closing the clipboard after a change publishes its text (CF_UNICODETEXT, or
// CF_TEXT in the ANSI code page, UTF-8 here) through the shell host, the X clipboard on screen.
// When another program has taken the clipboard since, reading gives that program's text in
// either form. UI thread, like the rest of the window manager.
#pragma once

#include "core/WinTypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_UNICODETEXT = 13;

constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

// FALSE (ERROR_ACCESS_DENIED) while another window has the clipboard open.
BOOL OpenClipboard(HWND newOwner);
// FALSE when the clipboard is not open, or when the desktop refused the text set while it was.
BOOL CloseClipboard();
// Frees every format; the window that opened the clipboard becomes its owner.
BOOL EmptyClipboard();
// The clipboard takes the block (freed when replaced or emptied) and returns it; null when the
// clipboard is not open or the block is not one of GlobalAlloc's.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The clipboard's block, valid until the clipboard closes; null when the format is not there.
// CF_TEXT and CF_UNICODETEXT each stand in for the other.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace morvel::clipboard {
// Forgets the process's formats and open state: the harness starts every test from rest.
void Reset();
} // namespace morvel::clipboard
