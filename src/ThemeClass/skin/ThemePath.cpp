#include "ThemePath.h"

#include "SkinPaths.h"
#include "SkinIni.h"

#include <cwctype>
#include <filesystem>
#include <system_error>
#include <vector>

CString g_strThemePath;
int g_nOSMajorVersion = 0;

namespace {

constexpr wchar_t kUserDataFolder[] = L"MORVEL\\";
constexpr wchar_t kSettingsFile[] = L"info.ini";
// The skin a fresh account starts with, as the main window and the settings dialog assume.
constexpr wchar_t kDefaultSkin[] = L"black";

// The folder and every missing parent, readable by the owner only.
bool CreateOwnerFolder(const CString& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path(morvel::NativePath(folder.view()));
    if (fs::is_directory(path, error))
        return true;
    std::vector<fs::path> missing;
    for (fs::path at = path; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, error) && error)
            return false;
        fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    return fs::is_directory(path, error);
}

// A drive ("C:\Skins", "C:Skins") or a network share ("\\server\Skins"): a place on the
// system that wrote the settings, which this one does not have.
bool NamesAnotherSystem(const CString& path)
{
    const bool drive = path.GetLength() >= 2 && std::iswalpha(path.GetAt(0)) && path.GetAt(1) == L':';
    const bool share = path.GetLength() >= 2 && path.GetAt(0) == L'\\' && path.GetAt(1) == L'\\';
    return drive || share;
}

} // namespace

BOOL gf_IsVistaOrLater()
{
    if (g_nOSMajorVersion == 0) {
        OSVERSIONINFOW info {};
        info.dwOSVersionInfoSize = sizeof info;
        if (GetVersionExW(&info))
            g_nOSMajorVersion = static_cast<int>(info.dwMajorVersion);
    }
    return g_nOSMajorVersion > 5;
}

CString gf_GetModulePath()
{
    // The buffer grows until the whole name fits: folders are never cut at 260 characters.
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD length = 0;
    for (;;) {
        length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    const CString name(buffer.data(), static_cast<int>(length));
    const int cut = skin::LastSeparator(name);
    return cut < 0 ? CString(L"\\") : name.Left(cut + 1);
}

CString gf_GetUserDataPath()
{
    if (!gf_IsVistaOrLater())
        return gf_GetModulePath();
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)) || !folder[0])
        return CString();
    return skin::WithSeparator(folder) + kUserDataFolder;
}

void gf_LoadThemePath()
{
    CString path;
    CString subPath;
    gf_ReadUserIni(kSettingsFile, L"Theme", L"Path", &path);
    if (gf_ReadUserIni(kSettingsFile, L"Theme", L"SubPath", &subPath) == 0) {
        if (!g_strThemePath.IsEmpty())
            return;
        subPath = kDefaultSkin;
    }
    // A Path on another system's drive can't be followed here: the skin is then looked for
    // where it is without a Path, directly in the program folder.
    if (NamesAnotherSystem(path)) {
        TRACE_AT("gf_LoadThemePath", L"Path %s lies on another system; %s is taken from the program folder\n", path.GetString(),
            subPath.GetString());
        path.Empty();
    }
    // Joined by one separator: a Path of "\" alone must not make "\\<SubPath>", a share.
    while (skin::EndsWithSeparator(path))
        path.Delete(path.GetLength() - 1);
    gf_SetThemePath(path.IsEmpty() ? subPath : path + L"\\" + subPath);
}

void gf_SetThemePath(CString path)
{
    if (NamesAnotherSystem(path)) {
        TRACE_AT("gf_SetThemePath", L"%s lies on another system; the theme folder stays %s\n", path.GetString(),
            g_strThemePath.GetString());
        return;
    }
    // Only "/" starts a folder of this system; "\Skins", as settings files written elsewhere
    // hold it, lies in the program folder like "Skins" and ".\Skins" (whose dot goes below).
    const bool absolute = !path.IsEmpty() && path.GetAt(0) == L'/';
    path = skin::WithSeparator(path);
    if (path.GetAt(0) == L'.')
        path.Delete(0);
    g_strThemePath = absolute ? path : gf_GetModulePath() + path;
}

int gf_ReadUserIni(CString file, CString section, CString key, CString* value)
{
    return skin::ReadUserDataEntry(file, section, key, value);
}

int gf_ReadUserIniPath(CString file, CString section, CString key1, CString key2, CString* value)
{
    CString first;
    CString second;
    skin::ReadUserDataEntry(file, section, key1, &first);
    const int count = skin::ReadUserDataEntry(file, section, key2, &second);
    if (value)
        value->Format(L"%s\\%s", first, second);
    return count;
}

BOOL gf_WriteIni(CString file, CString section, CString key, CString value)
{
    CString path = file;
    if (!skin::IsAbsolute(file)) {
        const CString folder = gf_GetUserDataPath();
        if (folder.IsEmpty()) {
            TRACE_ERR_AT("gf_WriteIni", L"no user data folder for %s\n", file);
            return FALSE;
        }
        if (!CreateOwnerFolder(folder)) {
            TRACE_ERR_AT("gf_WriteIni", L"cannot create the user data folder %s\n", folder);
            return FALSE;
        }
        path = folder + file;
    }
    return WritePrivateProfileStringW(section, key, value, path);
}

BOOL gf_WritePrivateUserIni(CString file, std::span<const morvel::ProfileEntry> entries)
{
    const CString folder = gf_GetUserDataPath();
    if (folder.IsEmpty())
        return morvel::FailWith(ERROR_PATH_NOT_FOUND);
    if (!CreateOwnerFolder(folder))
        return morvel::FailWith(ERROR_ACCESS_DENIED);
    return morvel::WritePrivateProfileEntries(folder + file, entries);
}

BOOL gf_IsFileInFolder(CString name, CString folder)
{
    if (folder.IsEmpty())
        return FALSE;
    folder = skin::WithSeparator(folder);
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(folder + L"*.*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL result = FALSE;
    do {
        if (name == found.cFileName) {
            result = TRUE;
            break;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return result;
}

CString gf_GetThemeName()
{
    if (g_strThemePath.IsEmpty())
        return CString();
    CString trimmed = g_strThemePath;
    if (skin::EndsWithSeparator(trimmed))
        trimmed.Delete(trimmed.GetLength() - 1);
    const int cut = skin::LastSeparator(trimmed);
    return cut >= 0 ? trimmed.Mid(cut + 1) : trimmed;
}
