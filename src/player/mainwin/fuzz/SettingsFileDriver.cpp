/*
 * Writes the same bytes as both settings files, reads them back through the player's own readers
 * and checks the rules their results must keep. The user's file is found through an environment
 * variable, which is changed only for that part; the map file is read by its full path. Each value
 * that differs from its default adds one to the result, at most nine in all.
 */
#include "SettingsFileDriver.h"

#include "MapServiceSettings.h"
#include "PlayerSettings.h"
#include "ThemePath.h"

#include "core/Path.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Aborts in release builds too, where an assert would vanish.
void Require(bool rule)
{
    if (!rule)
        std::abort();
}

// An environment variable set while the object lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        // Copied before setenv, which may invalidate the pointer getenv returned. An unset
        // variable stays nullopt, so the destructor removes it instead of setting it to empty
        // text.
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Not copied: the name must outlive the object, as a literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

bool StartsWith(const CString& text, const wchar_t* prefix) { return text.Left(static_cast<int>(wcslen(prefix))).CompareNoCase(prefix) == 0; }

} // namespace

int DriveSettingsFiles(const uint8_t* data, size_t size, const CString& folder)
{
    namespace fs = std::filesystem;
    const fs::path root = morvel::NativePath(folder.view());
    fs::create_directories(root / "MORVEL");
    for (const char* name : { "MORVEL/info.ini", "MapService.ini" })
        std::ofstream(root / name, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    int changed = 0;
    {
        // The inner block ends this object's life, and with it the changed variable, before the
        // map settings are read.
        const ScopedVariable config("XDG_CONFIG_HOME", root.string());
        const ST_PLAYER_SETTINGS player = ReadPlayerSettings();
        Require(player.nSkinIndex >= SkinBlack && player.nSkinIndex <= SkinWhite);
        changed += (player.bGpsPopup ? 0 : 1) + (player.nSkinIndex != SkinBlack) + !player.strLastPlayFolder.IsEmpty();

        // The theme path is a global. It is compared and then put back, so one input does not
        // change the starting point of the next.
        const CString theme = g_strThemePath;
        gf_LoadThemePath();
        changed += g_strThemePath != theme;
        g_strThemePath = theme;
    }

    const MapServiceSettings map = ReadMapServiceSettingsFrom(folder + L"MapService.ini");
    // No file of this name is written here, so the reader's defaults come back to compare with.
    const MapServiceSettings defaults = ReadMapServiceSettingsFrom(folder + L"missing.ini");
    // What reaches the map page: a web address for tiles, an endpoint only with its check, a
    // position on the globe, and a query of plain and escaped characters only.
    Require(map.strTileUrl.IsEmpty() || StartsWith(map.strTileUrl, L"http://") || StartsWith(map.strTileUrl, L"https://"));
    Require(map.strApiEndpoint.IsEmpty() || StartsWith(map.strApiEndpoint, L"res:")
        || (StartsWith(map.strApiEndpoint, L"https://") && StartsWith(map.strApiIntegrity, L"sha")));
    Require(std::isfinite(map.dCenterLat) && std::fabs(map.dCenterLat) <= 90 && std::isfinite(map.dCenterLon) && std::fabs(map.dCenterLon) <= 180);
    const CString query = MapPageQuery(map);
    for (int i = 0; i < query.GetLength(); ++i) {
        const wchar_t c = query[i];
        Require((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || wcschr(L"-_.~%?&=", c));
    }
    changed += map.strTileUrl != defaults.strTileUrl;
    changed += map.strTileAttribution != defaults.strTileAttribution;
    changed += !map.strApiEndpoint.IsEmpty() + !map.strServiceKey.IsEmpty();
    // Latitude and longitude count as one value: a change in both adds 1, not 2.
    changed += map.dCenterLat != defaults.dCenterLat || map.dCenterLon != defaults.dCenterLon;
    return changed;
}
