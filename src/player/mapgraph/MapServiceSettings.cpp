#include "MapServiceSettings.h"

#include <cmath>
#include <mutex>

namespace {

constexpr wchar_t kFileName[] = L"MapService.ini";
constexpr wchar_t kSection[] = L"MapService";
constexpr wchar_t kDefaultTiles[] = L"https://tile.openstreetmap.org/{z}/{x}/{y}.png";
constexpr wchar_t kDefaultAttribution[] = L"&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors";

std::mutex g_overrideMutex;
std::optional<MapServiceSettings> g_override;

CString ProgramFolder()
{
    wchar_t path[MAX_PATH] {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path);
    return folder.Left(folder.ReverseFind(L'/') + 1);
}

CString ReadKey(const CString& file, const wchar_t* key, const wchar_t* fallback)
{
    wchar_t value[2048] {};
    GetPrivateProfileStringW(kSection, key, fallback, value, static_cast<DWORD>(std::size(value)), file);
    return CString(value).Trim();
}

bool StartsWithNoCase(const CString& text, const wchar_t* prefix)
{
    return text.Left(static_cast<int>(wcslen(prefix))).CompareNoCase(prefix) == 0;
}

// UTF-8, every byte but the unreserved ones escaped.
CString PercentEncode(const CString& value)
{
    const std::string utf8 = morvel::WideToUtf8(value.GetString());
    CString out;
    for (unsigned char c : utf8) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<wchar_t>(c);
        else
            out.AppendFormat(L"%%%02X", c);
    }
    return out;
}

} // namespace

MapServiceSettings ReadMapServiceSettings()
{
    {
        std::lock_guard<std::mutex> guard(g_overrideMutex);
        if (g_override)
            return *g_override;
    }
    return ReadMapServiceSettingsFrom(ProgramFolder() + kFileName);
}

MapServiceSettings ReadMapServiceSettingsFrom(const CString& file)
{
    MapServiceSettings settings;
    settings.strTileUrl = ReadKey(file, L"TileUrl", kDefaultTiles);
    settings.strTileAttribution = ReadKey(file, L"TileAttribution", kDefaultAttribution);
    settings.strApiEndpoint = ReadKey(file, L"ApiEndpoint", L"");
    settings.strApiIntegrity = ReadKey(file, L"ApiIntegrity", L"");
    settings.strServiceKey = ReadKey(file, L"ServiceKey", L"");

    if (!settings.strTileUrl.IsEmpty() && !StartsWithNoCase(settings.strTileUrl, L"http://") && !StartsWithNoCase(settings.strTileUrl, L"https://")) {
        TRACE_ERR_AT("ReadMapServiceSettings", L"TileUrl '%s' is no web address; no tiles\n", settings.strTileUrl.GetString());
        settings.strTileUrl.Empty();
    }
    // A script from elsewhere runs only when its hash is pinned; our own runs as it is.
    if (!settings.strApiEndpoint.IsEmpty() && !StartsWithNoCase(settings.strApiEndpoint, L"res:")
        && !(StartsWithNoCase(settings.strApiEndpoint, L"https://") && StartsWithNoCase(settings.strApiIntegrity, L"sha"))) {
        TRACE_ERR_AT("ReadMapServiceSettings", L"ApiEndpoint '%s' needs https and ApiIntegrity; the built-in service is used\n",
            settings.strApiEndpoint.GetString());
        settings.strApiEndpoint.Empty();
        settings.strApiIntegrity.Empty();
    }

    const CString center = ReadKey(file, L"DefaultCenter", L"");
    if (!center.IsEmpty()) {
        wchar_t* end = nullptr;
        const double lat = _tcstod(center.GetString(), &end);
        const double lon = end && *end == L',' ? _tcstod(end + 1, &end) : NAN;
        if (std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && end && *end == 0) {
            settings.dCenterLat = lat;
            settings.dCenterLon = lon;
        } else {
            TRACE_ERR_AT("ReadMapServiceSettings", L"DefaultCenter '%s' is no position\n", center.GetString());
        }
    }
    return settings;
}

void OverrideMapServiceSettings(std::optional<MapServiceSettings> settings)
{
    std::lock_guard<std::mutex> guard(g_overrideMutex);
    g_override = std::move(settings);
}

CString MapPageQuery(const MapServiceSettings& settings)
{
    CString center;
    center.Format(L"%.6f,%.6f", settings.dCenterLat, settings.dCenterLon);
    CString query = L"?center=" + PercentEncode(center);
    query += L"&key=" + PercentEncode(settings.strServiceKey);
    query += L"&api=" + PercentEncode(settings.strApiEndpoint);
    query += L"&integrity=" + PercentEncode(settings.strApiIntegrity);
    query += L"&tiles=" + PercentEncode(settings.strTileUrl);
    query += L"&attribution=" + PercentEncode(settings.strTileAttribution);
    return query;
}
