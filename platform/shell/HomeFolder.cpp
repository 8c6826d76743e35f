/*
 * Gives the user's home folder from HOME or, when that is unset or not absolute, from the password
 * database, without trailing separators.
 */
#include "shell/HomeFolder.h"

#include "core/Path.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// The account's home folder as the password database records it.
std::wstring AccountHomeFolder()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit. The entry's strings lie in this buffer, so the path
    // is converted before it goes.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return morvel::FromNativePath(found->pw_dir);
}

} // namespace

std::wstring morvel::UserHomeFolder()
{
    const char* home = std::getenv("HOME");
    // May be empty when neither source gives an absolute path; the size test below covers that
    // too.
    std::wstring folder = home && home[0] == '/' ? FromNativePath(home) : AccountHomeFolder();
    // The root stays "/".
    while (folder.size() > 1 && IsPathSeparator(folder.back()))
        folder.pop_back();
    return folder;
}
