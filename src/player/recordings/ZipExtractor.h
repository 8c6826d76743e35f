// Unpacks a zip archive into the folder that holds it.
#pragma once

#include <string_view>

// True when every entry was extracted. Entries that name a place outside the folder (an
// absolute name, a drive, a ".." step) and links are refused and count as failures; links
// already in the folder are never followed, and a file is replaced only by a complete entry.
bool ExtractZipArchive(std::wstring_view archivePath);
