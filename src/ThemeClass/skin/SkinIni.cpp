/*
 * Reads single ini values and reports each read, found or not, to the skin read observer.
 * ReadEntryAt hands absolute paths straight to ReadEntry; other names go through
 * ReadUserDataEntry, which puts the user data folder in front first.
 */
#include "SkinIni.h"

#include "SkinPaths.h"
#include "SkinReadObserver.h"
#include "ThemePath.h"

namespace {

constexpr DWORD kValueBuffer = 260;

int ReadEntry(const CString& path, const CString& section, const CString& key, CString* value)
{
    wchar_t buffer[kValueBuffer] = {};
    const DWORD count = GetPrivateProfileStringW(section, key, L"", buffer, kValueBuffer, path);
    if (value)
        *value = buffer;
    // A key that is present but empty also counts 0 characters, so it is reported as not found.
    skin::NotifySkinRead(path, section, key, count > 0);
    return static_cast<int>(count);
}

} // namespace

namespace skin {

int ReadUserDataEntry(const CString& file, const CString& section, const CString& key, CString* value)
{
    const CString folder = gf_GetUserDataPath();
    if (folder.IsEmpty()) {
        if (value)
            value->Empty();
        NotifySkinRead(file, section, key, false);
        return 0;
    }
    return ReadEntry(folder + file, section, key, value);
}

int ReadEntryAt(const CString& path, const CString& section, const CString& key, CString* value)
{
    return IsAbsolute(path) ? ReadEntry(path, section, key, value) : ReadUserDataEntry(path, section, key, value);
}

} // namespace skin
