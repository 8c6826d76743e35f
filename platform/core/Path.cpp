/*
 * Converts path text between the wide form used by callers and the UTF-8 form on disk, and takes
 * paths apart, joins them and matches them. It works on the text alone, keeps no state and never
 * looks at the disk. Both separators count wherever a path is inspected.
 */
#include "core/Path.h"

#include "core/TextCase.h"
#include "core/Utf.h"

#include <algorithm>

namespace morvel {

std::string NativePath(std::wstring_view path)
{
    std::wstring mapped(path);
    std::replace(mapped.begin(), mapped.end(), L'\\', L'/');
    return WideToUtf8(mapped);
}

std::wstring FromNativePath(std::string_view native)
{
    return Utf8ToWide(native);
}

bool IsPathSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

bool IsAbsolutePath(std::wstring_view path)
{
    return !path.empty() && IsPathSeparator(path.front());
}

size_t LastSeparator(std::wstring_view path)
{
    return path.find_last_of(L"\\/");
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name)
{
    std::wstring joined(folder);
    if (!joined.empty() && !IsPathSeparator(joined.back()))
        joined += L'/';
    joined += name;
    return joined;
}

namespace {

// Iterative matcher with single-star backtracking: linear in practice, no recursion depth.
bool Match(std::wstring_view pattern, std::wstring_view name)
{
    size_t p = 0, n = 0;
    size_t starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == L'?' || ToLower(pattern[p]) == ToLower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::wstring_view::npos) {
            // Mismatch after a star: let that star take one more character and retry. For "*ab" on
            // "aab", the star first takes nothing, fails at the second "a", then takes one "a" and
            // matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name)
{
    if (Match(pattern, name))
        return true;
    // "*.*" on "readme" fails above for want of a dot; without its last two characters it is "*",
    // which matches.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == L".*" && name.find(L'.') == std::wstring_view::npos)
        return Match(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

} // namespace morvel
