// Finding recordings on a card: the type sub-folders a folder is scanned with, the movie files
// of one folder, and the names that count as movies. Only regular files are recordings; an empty
// folder path names no folder.
#pragma once

#include "core/CArray.h"
#include "core/CString.h"

class CFileListLoader;

// The last three characters are "mov", "avi" or "mp4", in any case.
bool IsMovieFilePath(const CString& path);
// A regular file (not a folder, device, pipe or broken link) at the path.
bool IsRegularFile(const CString& path);

// The separator a path uses: "/" unless it holds only "\".
wchar_t PathSeparatorOf(const CString& path);
bool EndsWithSeparator(const CString& path);
// The folder with one separator of its own kind at its end (an empty path stays empty).
CString WithTrailingSeparator(const CString& folder);

// The full paths of the folder's sub-folders named like a recording type ("normal", "event",
// ...; whole name, any case), in the order the file system lists them.
void GetDirectoryList(const CString& folder, CStringArray& dirs);
// Hands every movie file of the folder to the loader; returns how many it handed over.
int ScanMovieFiles(const CString& folder, CFileListLoader& loader);
