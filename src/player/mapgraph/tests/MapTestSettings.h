// The settings the map window tests run under: the default black skin, a connection, and the
// installation's default map service. Ending it puts back what was there before.
#pragma once

#include "DefaultSkins.h"
#include "MapServiceSettings.h"
#include "ThemePath.h"
#include "net/ConnectedState.h"

#include <optional>

namespace morvel::testing {

class MapTestSettings {
public:
    MapTestSettings()
    {
        gf_SetThemePath(skins::testing::DefaultSkinFolder(L"black"));
        net::SetConnectedStateOverride(true);
        OverrideMapServiceSettings(MapServiceSettings {});
    }
    ~MapTestSettings()
    {
        net::SetConnectedStateOverride(std::nullopt);
        OverrideMapServiceSettings(std::nullopt);
        gf_SetThemePath(m_theme);
    }
    MapTestSettings(const MapTestSettings&) = delete;
    MapTestSettings& operator=(const MapTestSettings&) = delete;

private:
    CString m_theme { g_strThemePath };
};

} // namespace morvel::testing
