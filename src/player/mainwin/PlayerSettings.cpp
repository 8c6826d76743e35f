/*
 * Loads the player's saved settings and, separately, registers the program's browser emulation
 * mode for the current user. The second job runs as a chain: the installed browser version is read
 * from the machine's registry, BrowserEmulationValue turns it into a number, and
 * SetBrowserEmulation stores that under the program's file name. A failure before the write ends
 * the chain quietly and leaves the registry value as it was.
 */
#include "PlayerSettings.h"

#include "PopupSwitches.h"
#include "ThemePath.h"

#include "core/Path.h"

#include <string>

namespace {

constexpr wchar_t kSettingsFile[] = L"info.ini";
constexpr wchar_t kBrowserKey[] = L"Software\\Microsoft\\Internet Explorer";
constexpr wchar_t kEmulationKey[] = L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
// svcVersion is read into at most 520 bytes.
constexpr DWORD kVersionBytes = 520;

// Ends a folder with a separator, reusing the last one found in it: "D:/rec" becomes "D:/rec/",
// "rec" becomes "rec\", and "D:\rec\" is unchanged.
CString WithOwnSeparator(CString folder)
{
    const size_t last = morvel::LastSeparator(folder.view());
    const wchar_t separator = last == std::wstring_view::npos ? L'\\' : folder[static_cast<int>(last)];
    if (last == std::wstring_view::npos || last + 1 != static_cast<size_t>(folder.GetLength()))
        folder += separator;
    return folder;
}

CString ReadMachineBrowserVersion()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kBrowserKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return CString();
    wchar_t text[kVersionBytes / sizeof(wchar_t)] = {};
    DWORD type = 0;
    DWORD size = sizeof text - sizeof(wchar_t); // the last character stays the terminator
    // Registry strings may come without a terminator, which the zeroed spare character supplies. A
    // longer value makes the query fail, and an empty string is returned.
    const LSTATUS status = RegQueryValueExW(key, L"svcVersion", nullptr, &type, reinterpret_cast<LPBYTE>(text), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? CString(text) : CString();
}

} // namespace

ST_PLAYER_SETTINGS ReadPlayerSettings()
{
    ST_PLAYER_SETTINGS settings;
    settings.bGpsPopup = ReadGpsPopup();

    CString value;
    // A return of 0 counts as no entry. A missing or unrecognised theme name ends up as black.
    if (gf_ReadUserIni(kSettingsFile, L"Theme", L"SubPath", &value) == 0)
        value = L"black";
    settings.nSkinIndex = value == L"gray" ? SkinGray : value == L"white" ? SkinWhite : SkinBlack;

    // Without an entry, strLastPlayFolder keeps its default.
    if (gf_ReadUserIni(kSettingsFile, L"Theme", L"LastPlayFolder", &value) != 0)
        settings.strLastPlayFolder = WithOwnSeparator(value);
    return settings;
}

// Takes the part before the first dot, or the whole text if there is none: "11.0.9600" gives
// 11000. Versions up to 7 and anything but digits give no value.
std::optional<DWORD> BrowserEmulationValue(const CString& version)
{
    const std::wstring text(version.view());
    const std::wstring major = text.substr(0, text.find(L'.'));
    // Six digits at most keep the result within a DWORD, since 999999 * 1000 is 999999000.
    if (major.empty() || major.size() > 6)
        return std::nullopt;
    DWORD value = 0;
    for (wchar_t c : major) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + static_cast<DWORD>(c - L'0');
    }
    if (value <= 7)
        return std::nullopt;
    return value * 1000;
}

void SetBrowserEmulation(const CString& moduleFileName)
{
    const CString version = ReadMachineBrowserVersion();
    if (version.IsEmpty())
        return;
    const auto value = BrowserEmulationValue(version);
    if (!value)
        return;
    const size_t last = morvel::LastSeparator(moduleFileName.view());
    // The feature key looks programs up by bare file name, so the folder is cut off.
    const CString programName = last == std::wstring_view::npos ? moduleFileName : moduleFileName.Mid(static_cast<int>(last) + 1);
    HKEY key = nullptr;
    // Opens the key or creates it if absent; an earlier value for this program is then
    // overwritten.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kEmulationKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return;
    const DWORD data = *value;
    RegSetValueExW(key, programName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    RegCloseKey(key);
}
