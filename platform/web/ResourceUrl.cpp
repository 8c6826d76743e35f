/*
 * Turns a "res:" address into the bytes and MIME type of one of the program's resources. The
 * address is stripped of scheme, query and program path, then split at its first slash into type
 * and name, each of which may be a number or text. The lookup hands out a view of the resource's
 * bytes, not a copy.
 */
#include "web/ResourceUrl.h"

#include "core/Resources.h"
#include "core/Utf.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace morvel::web {

namespace {

constexpr std::string_view kScheme = "res:";
constexpr int kRtHtml = 23;

struct MimeByExtension {
    std::string_view extension;
    std::string_view mimeType;
};
// Keys are compared after lower-casing, so they must be lower case and without a dot.
constexpr std::array<MimeByExtension, 8> kMimeTypes { {
    { "htm", "text/html" },
    { "html", "text/html" },
    { "js", "text/javascript" },
    { "css", "text/css" },
    { "png", "image/png" },
    { "jpg", "image/jpeg" },
    { "gif", "image/gif" },
    { "svg", "image/svg+xml" },
} };

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "23" and "#23" are numbers; anything else is a name.
ResourceId IdOf(std::string_view part)
{
    std::string_view digits = part.starts_with('#') ? part.substr(1) : part;
    // Five digits at most keep std::stoi within range, and the check below drops what exceeds 16
    // bits: "65535" is a number, "70000" a name.
    if (!digits.empty() && digits.size() <= 5 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int id = std::stoi(std::string(digits));
        if (id <= 0xFFFF)
            return ResourceId(id);
    }
    return ResourceId(Utf8ToWide(part).c_str());
}

// By the type for numbered pictures and pages, else by the name's extension (or its last part
// when it has none, as in "maps/api/js").
std::string MimeTypeOf(std::string_view type, std::string_view name, bool html)
{
    if (html)
        return "text/html";
    std::string key = Lower(type);
    // A numbered picture such as "PNG/#195" has no extension to go by, so its type decides.
    if (key != "png" && key != "jpg" && key != "gif") {
        const std::string_view last = name.substr(name.find_last_of('/') == std::string_view::npos ? 0 : name.find_last_of('/') + 1);
        const size_t dot = last.find_last_of('.');
        key = Lower(dot == std::string_view::npos ? last : last.substr(dot + 1));
    }
    for (const MimeByExtension& entry : kMimeTypes)
        if (entry.extension == key)
            return std::string(entry.mimeType);
    return "application/octet-stream";
}

} // namespace

std::string PercentDecode(std::string_view text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length is tested before the look ahead. In "a%2" the escape lacks a digit, so the
        // "%" is copied as it is and the "2" follows on the next round.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<ResourceContent> LoadResourceUrl(std::string_view url, std::string_view programPath)
{
    if (url.size() < kScheme.size() || Lower(url.substr(0, kScheme.size())) != kScheme)
        return std::nullopt;
    std::string_view rest = url.substr(kScheme.size());
    // The query is cut before decoding, so an escaped "%3F" stays part of the name.
    rest = rest.substr(0, rest.find('?'));
    std::string path = PercentDecode(rest);
    path.erase(0, path.find_first_not_of('/'));
    std::string program(programPath);
    program.erase(0, program.find_first_not_of('/'));
    // The slash is part of the comparison, so program "opt/player" does not swallow the start of
    // "opt/player2/180". Both sides have lost their leading slashes by now.
    if (!program.empty() && path.starts_with(program + "/"))
        path.erase(0, program.size() + 1);
    if (path.empty())
        return std::nullopt;

    // Only the first slash separates: "MAP/leaflet/leaflet.js" gives type "MAP" and name
    // "leaflet/leaflet.js", while "180" has no type and is a page.
    const size_t slash = path.find('/');
    const bool html = slash == std::string::npos;
    const std::string type = html ? std::string() : path.substr(0, slash);
    const std::string name = html ? path : path.substr(slash + 1);
    if (name.empty())
        return std::nullopt;
    const std::span<const std::byte> bytes = FindResourceData(html ? ResourceId(kRtHtml) : IdOf(type), IdOf(name));
    if (bytes.empty())
        return std::nullopt;
    // A page may also be addressed with its type spelled out, as in "23/180", and is then HTML as
    // well.
    return ResourceContent { bytes, MimeTypeOf(type, name, html || IdOf(type) == ResourceId(kRtHtml)) };
}

} // namespace morvel::web
