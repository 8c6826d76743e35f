// Paths. Stored names may use Windows separators: every file service accepts "\" and maps it
// to "/". A path is absolute when it starts with a separator; names are UTF-8 on disk.
#pragma once

#include <string>
#include <string_view>

namespace morvel {

// The path as the operating system takes it: separators mapped, UTF-8 encoded.
std::string NativePath(std::wstring_view path);
std::wstring FromNativePath(std::string_view native);

bool IsAbsolutePath(std::wstring_view path);
bool IsPathSeparator(wchar_t c);
// Position of the last "\" or "/", or npos.
size_t LastSeparator(std::wstring_view path);
// Joins folder and name with one "/" between them.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// Windows wild cards: "*" any run of characters, "?" one character, compared without case;
// a pattern ending in ".*" also matches a name without an extension ("*.*" matches all).
bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name);

} // namespace morvel
