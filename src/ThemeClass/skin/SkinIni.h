// Reading one ini entry the way every skin and settings reader does: into a buffer of 260
// characters (longer values cut to 259), an empty default, the count of characters read.
#pragma once

#include "Win32.h"

namespace skin {

// An entry of a file in the user data folder; nothing is found when there is no such folder.
int ReadUserDataEntry(const CString& file, const CString& section, const CString& key, CString* value);
// An absolute path is read as it is; any other lies in the user data folder.
int ReadEntryAt(const CString& path, const CString& section, const CString& key, CString* value);

} // namespace skin
