// Path pieces shared by the skin's folder and file helpers. Skin files write "\" and the
// system writes "/": both separate, and a path starting with either is absolute.
#pragma once

#include "Win32.h"

namespace skin {

inline bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
inline bool IsAbsolute(const CString& path) { return !path.IsEmpty() && IsSeparator(path.GetAt(0)); }
inline bool EndsWithSeparator(const CString& path) { return !path.IsEmpty() && IsSeparator(path.GetAt(path.GetLength() - 1)); }
// Index of the last "\" or "/", -1 when there is none.
int LastSeparator(const CString& path);
// The folder with one trailing "\" added when it has none.
CString WithSeparator(CString folder);

} // namespace skin
