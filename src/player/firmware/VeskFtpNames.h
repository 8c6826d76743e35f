// What the FTP client accepts as a name from a server or a caller, and where it lets a local
// file go.
#pragma once

#include "Win32.h"

#include <string>
#include <string_view>

// One name of a listing: not empty, ".", "..", no separator and no control character.
bool IsPlainRemoteName(const CString& name);
// Control characters as \xNN, so that a hostile name can be traced without harm.
CString EscapeControls(const CString& text);
// A relative path ("a/b.bin" or "a\b.bin") whose every component is a plain name.
bool IsPlainRelativePath(const CString& relative);
// True when folder/relative lies inside the folder and no part of it that already exists
// below the folder is a symbolic link, so that writing there stays inside the folder.
bool IsSafeLocalTarget(const CString& folder, const CString& relative);
// The quoted folder of a 257 reply: 257 "/fw" is the current directory ("" stands for one ").
// Empty when the reply holds no quote; an unclosed quote runs to the reply's end.
std::string QuotedReplyPath(std::string_view reply);
