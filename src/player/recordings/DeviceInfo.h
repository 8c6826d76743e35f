// The camera's model and firmware version from the small text file on its card ("ver.txt",
// "ver.cfg" or "Parameter/ver.txt", in the folder or its parent), and the camera's own settings
// program beside it. Nothing here writes to the card.
#pragma once

#include "core/CArray.h"
#include "core/CString.h"

// Version files larger than this are not version files.
inline constexpr ULONGLONG kMaxVersionFileBytes = 64 * 1024;

// Reads the file's "Model" and "Version" lines (every "Model=" or "Version=" removed, nothing
// trimmed). 1 when both were seen; the outputs may hold the one value seen before the end. A
// binary file (one holding a NUL byte) or one larger than kMaxVersionFileBytes gives 0.
int GetProductParam(const CString& file, CString& version, CString& model);
// Tries the version file names in the folder; an empty folder names no folder and gives 0.
int GetVersionInfo(const CString& folder, CString& version, CString& model);
// The same one folder up: only a path ending in a separator has a parent here.
int CheckUpperDir(const CString& path, CString& parent, CString& version, CString& model);
// The first file matching folder + pattern, pattern by pattern; the lowest name wins among
// several matches of one pattern. 0, with the output unchanged, when none matches.
int CheckSettingProgram(const CString& folder, const CStringArray& patterns, CString& program);
