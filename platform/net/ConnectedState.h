// The connection test: the machine counts as connected while the kernel holds a default route
// through an interface other than loopback. Tests set the answer instead.
#pragma once

#include "core/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

constexpr DWORD INTERNET_CONNECTION_MODEM = 0x01;
constexpr DWORD INTERNET_CONNECTION_LAN = 0x02;
constexpr DWORD INTERNET_CONNECTION_PROXY = 0x04;
constexpr DWORD INTERNET_CONNECTION_OFFLINE = 0x20;
constexpr DWORD INTERNET_CONNECTION_CONFIGURED = 0x40;

// TRUE when connected. flags (when given) gets INTERNET_CONNECTION_LAN | CONFIGURED, or
// INTERNET_CONNECTION_OFFLINE; name (when given, nameLength characters) gets the route's
// interface name, cut to fit and always terminated, or an empty text.
BOOL InternetGetConnectedStateExW(LPDWORD flags, LPWSTR name, DWORD nameLength, DWORD reserved);

namespace morvel::net {

// The interface of the first default route of an IPv4 table in the layout of /proc/net/route,
// loopback skipped; nothing when there is none.
std::optional<std::string> DefaultRouteInterface(std::string_view ipv4Routes);
// The same for an IPv6 table in the layout of /proc/net/ipv6_route.
std::optional<std::string> DefaultRouteInterface6(std::string_view ipv6Routes);

// Makes InternetGetConnectedStateExW answer `connected` through interface `name`, from any
// thread; std::nullopt goes back to the kernel's routes.
void SetConnectedStateOverride(std::optional<bool> connected, std::string name = "test0");

} // namespace morvel::net
