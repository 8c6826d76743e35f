// Shell services: the folder chooser, the save-file chooser, files dropped on a window and
// clipboard text. What they show comes from the installed ShellHost (the screen's, or a
// scripted stand-in without one).
#pragma once

#include "core/WinTypes.h"
#include "shell/Clipboard.h"
#include "shell/KnownFolders.h"
#include "shell/PrintDialog.h"
#include "shell/Process.h"
#include "shell/RemovableDrives.h"
#include "shell/ShellExecute.h"

#include <optional>
#include <string>

namespace morvel {

// Folder chooser.
struct ITEMIDLIST;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using BFFCALLBACK = int(CALLBACK*)(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFOW {
    HWND hwndOwner { nullptr };
    PCIDLIST_ABSOLUTE pidlRoot { nullptr };
    LPWSTR pszDisplayName { nullptr };
    LPCWSTR lpszTitle { nullptr };
    UINT ulFlags { 0 };
    BFFCALLBACK lpfn { nullptr };
    LPARAM lParam { 0 };
    int iImage { 0 };
};
using LPBROWSEINFOW = BROWSEINFOW*;

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
constexpr UINT BFFM_SETSTATUSTEXTW = 0x0400 + 104;
constexpr UINT BFFM_SETSELECTIONW = 0x0400 + 103;

// Runs the chooser modally for the owner; null when cancelled. The callback gets a window of
// ours that takes BFFM_SETSELECTIONW (a path when wParam is TRUE) as the initial folder.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info);
// Copies the item's path (at most MAX_PATH characters with the terminator).
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE item, LPWSTR path);
// The same into a buffer of `size` characters, so that paths longer than MAX_PATH fit.
using GPFIDL_FLAGS = int;
constexpr GPFIDL_FLAGS GPFIDL_DEFAULT = 0x0000;
BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE item, LPWSTR path, DWORD size, GPFIDL_FLAGS flags);
void CoTaskMemFree(void* memory);
void ILFree(PIDLIST_ABSOLUTE item);

// Save-file chooser.
using LPOFNHOOKPROC = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize { sizeof(OPENFILENAMEW) };
    HWND hwndOwner { nullptr };
    HINSTANCE hInstance { nullptr };
    LPCWSTR lpstrFilter { nullptr };
    LPWSTR lpstrCustomFilter { nullptr };
    DWORD nMaxCustFilter { 0 };
    DWORD nFilterIndex { 0 };
    LPWSTR lpstrFile { nullptr };
    DWORD nMaxFile { 0 };
    LPWSTR lpstrFileTitle { nullptr };
    DWORD nMaxFileTitle { 0 };
    LPCWSTR lpstrInitialDir { nullptr };
    LPCWSTR lpstrTitle { nullptr };
    DWORD Flags { 0 };
    WORD nFileOffset { 0 };
    WORD nFileExtension { 0 };
    LPCWSTR lpstrDefExt { nullptr };
    LPARAM lCustData { 0 };
    LPOFNHOOKPROC lpfnHook { nullptr };
    LPCWSTR lpTemplateName { nullptr };
    void* pvReserved { nullptr };
    DWORD dwReserved { 0 };
    DWORD FlagsEx { 0 };
};
using LPOPENFILENAMEW = OPENFILENAMEW*;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;

// Runs the chooser modally; FALSE when cancelled or when the chosen path does not fit lpstrFile.
BOOL GetSaveFileNameW(LPOPENFILENAMEW info);

// Dropped files: a window that accepts them gets WM_DROPFILES with an HDROP in wParam.
// The handle type of core/WinTypes.h, so that WM_DROPFILES handlers pass it on as it is.
using ::HDROP;
void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFFFFFF: the number of files; a null buffer: the name's length without terminator.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* client);
void DragFinish(HDROP drop);

// Clipboard text.
bool SetClipboardText(const std::wstring& text);
std::optional<std::wstring> ClipboardText();

} // namespace morvel
