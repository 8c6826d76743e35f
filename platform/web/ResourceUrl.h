// What a "res:" address names among the program's resources, as the browser control's pages
// ask for them:
//
//     res://<program file>/180              RT_HTML resource 180
//     res://<program file>/PNG/%23195       resource 195 of type "PNG"
//     res:/MAP/leaflet/leaflet.js           resource "leaflet/leaflet.js" of type "MAP"
//
// Type and name are numbers ("23", "#23") or names; an address with one part names an RT_HTML
// resource. The query is not part of the name. A fragment never reaches here: "#" in a name
// is written "%23".
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace morvel::web {

struct ResourceContent {
    std::span<const std::byte> bytes;
    std::string mimeType;
};

// Nothing when the address is no "res:" address or names no registered resource.
// `programPath` is the program file's full path ("/opt/player/MorvelPlayer").
std::optional<ResourceContent> LoadResourceUrl(std::string_view url, std::string_view programPath);

// "%xx" escapes decoded; a broken escape stays as it is.
std::string PercentDecode(std::string_view text);

} // namespace morvel::web
