// The map service's settings of the installation, in "MapService.ini" beside the program,
// section [MapService]; a missing file or key keeps the default:
//
//     TileUrl=https://tile.openstreetmap.org/{z}/{x}/{y}.png    http or https; empty: plain map
//     TileAttribution=...                                       shown on the map with the tiles
//     ApiEndpoint=                                              empty: the service in our resources
//     ApiIntegrity=                                             "sha384-..." a remote endpoint must match
//     ServiceKey=
//     DefaultCenter=37.5665,126.9780                            latitude,longitude
//
// They reach the map page in its address's query (MapPageQuery).
#pragma once

#include "Afx.h"

#include <optional>

struct MapServiceSettings {
    CString strTileUrl;
    CString strTileAttribution;
    CString strApiEndpoint;
    CString strApiIntegrity;
    CString strServiceKey;
    double dCenterLat { 37.5665 };
    double dCenterLon { 126.978 };
};

// The settings file's values over the defaults; values that cannot be used are traced and
// replaced by the default (tiles, centre) or dropped (an endpoint whose script nothing checks).
MapServiceSettings ReadMapServiceSettings();
// The same from the settings file named.
MapServiceSettings ReadMapServiceSettingsFrom(const CString& file);
// Tests: these settings instead of the file's, until nullopt.
void OverrideMapServiceSettings(std::optional<MapServiceSettings> settings);

// "?center=..&key=..&api=..&integrity=..&tiles=..&attribution=..", every value percent-encoded.
CString MapPageQuery(const MapServiceSettings& settings);
