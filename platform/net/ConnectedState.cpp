/*
 * Decides whether the machine is connected by searching the kernel's IPv4 route table for a usable
 * default route, then the IPv6 table if the first has none. The two parsers take the table as
 * text, so they work without the real files. An override shared by all threads comes before both
 * tables; the query copies it under its mutex and reads the files after letting go.
 */
#include "net/ConnectedState.h"

#include "core/Utf.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace morvel::net {

namespace {

constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;

std::vector<std::string> Fields(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

bool AllZero(std::string_view hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos; }

// Text that stoul cannot convert gives 0, which lacks kRouteUp, so a malformed line is passed over
// instead of throwing.
unsigned Hex(const std::string& text)
{
    try {
        return static_cast<unsigned>(std::stoul(text, nullptr, 16));
    } catch (const std::exception&) {
        return 0;
    }
}

// A file that cannot be opened gives an empty text, in which the parsers find no route.
std::string ReadFile(const char* path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Override {
    std::mutex lock;
    std::optional<bool> connected;
    std::string name;
};

Override& TheOverride()
{
    static Override instance;
    return instance;
}

} // namespace

std::optional<std::string> DefaultRouteInterface(std::string_view ipv4Routes)
{
    std::istringstream lines { std::string(ipv4Routes) };
    std::string line;
    std::getline(lines, line); // the column titles
    while (std::getline(lines, line)) {
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 8 || f[0] == "lo")
            continue;
        // A default route has both destination and mask zero. With "eth0 00000000 0100A8C0 0003 0
        // 0 100 00000000" the flags 0x0003 hold the up bit and not the reject bit, so the answer
        // is "eth0".
        if (AllZero(f[1]) && AllZero(f[7]) && (Hex(f[3]) & kRouteUp) && !(Hex(f[3]) & kRouteReject))
            return f[0];
    }
    return std::nullopt;
}

std::optional<std::string> DefaultRouteInterface6(std::string_view ipv6Routes)
{
    std::istringstream lines { std::string(ipv6Routes) };
    std::string line;
    while (std::getline(lines, line)) {
        // Destination prefix source prefix next-hop metric refcount use flags iface
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 10 || f[9] == "lo")
            continue;
        if (AllZero(f[0]) && AllZero(f[1]) && (Hex(f[8]) & kRouteUp) && !(Hex(f[8]) & kRouteReject))
            return f[9];
    }
    return std::nullopt;
}

void SetConnectedStateOverride(std::optional<bool> connected, std::string name)
{
    Override& state = TheOverride();
    std::lock_guard hold(state.lock);
    state.connected = connected;
    state.name = std::move(name);
}

} // namespace morvel::net

BOOL InternetGetConnectedStateExW(LPDWORD flags, LPWSTR name, DWORD nameLength, DWORD)
{
    using namespace morvel::net;
    std::optional<std::string> route;
    bool overridden = false;
    {
        Override& state = TheOverride();
        std::lock_guard hold(state.lock);
        overridden = state.connected.has_value();
        // An override of false leaves route empty while overridden is set, so the tables are not
        // read and the answer is offline.
        if (overridden && *state.connected)
            route = state.name;
    }
    if (!overridden) {
        route = DefaultRouteInterface(ReadFile("/proc/net/route"));
        if (!route)
            route = DefaultRouteInterface6(ReadFile("/proc/net/ipv6_route"));
    }
    if (flags)
        *flags = route ? INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_CONFIGURED : INTERNET_CONNECTION_OFFLINE;
    if (name && nameLength > 0) {
        const std::wstring wide = route ? morvel::Utf8ToWide(*route) : std::wstring();
        // nameLength counts the terminator: "wlan0" with nameLength 4 is cut to "wla" plus the
        // null.
        const size_t count = std::min<size_t>(wide.size(), nameLength - 1);
        std::copy_n(wide.begin(), count, name);
        name[count] = L'\0';
    }
    return route ? TRUE : FALSE;
}
