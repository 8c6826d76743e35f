/*
 * Answers a request for the application-data folder from the environment and refuses other folder
 * numbers. ApplicationDataFolder picks and trims the path, and SHGetFolderPathW creates the folder
 * if asked. The caller's buffer is emptied first and filled last, so a failure in between leaves
 * an empty string.
 */
#include "shell/KnownFolders.h"

#include "core/Path.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// An environment variable that names an absolute folder, or nothing.
std::wstring AbsoluteFolderFrom(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/')
        return {};
    return morvel::FromNativePath(value);
}

std::wstring ApplicationDataFolder()
{
    std::wstring folder = AbsoluteFolderFrom("XDG_CONFIG_HOME");
    if (folder.empty()) {
        folder = AbsoluteFolderFrom("HOME");
        if (!folder.empty())
            folder = morvel::JoinPath(folder, L".config");
    }
    // One trailing separator at most; the root stays "/".
    while (folder.size() > 1 && morvel::IsPathSeparator(folder.back()))
        folder.pop_back();
    return folder;
}

} // namespace

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path)
{
    if (!path)
        return E_INVALIDARG;
    path[0] = L'\0';
    if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_APPDATA)
        return E_FAIL;
    const std::wstring found = ApplicationDataFolder();
    // MAX_PATH includes the terminator, so the longest path that fits has MAX_PATH - 1 characters.
    if (found.empty() || found.size() >= MAX_PATH)
        return E_FAIL;
    if (folder & CSIDL_FLAG_CREATE) {
        std::error_code error;
        // Missing parents are made too, and a folder that already exists is no error.
        std::filesystem::create_directories(morvel::NativePath(found), error);
        if (error)
            return E_FAIL;
    }
    found.copy(path, found.size());
    path[found.size()] = L'\0';
    return S_OK;
}
