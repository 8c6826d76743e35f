/*
 * Checks how the default route's interface is read from the text of the IPv4 and IPv6 route
 * tables, and what InternetGetConnectedStateExW reports. The table tests pass literal text, so
 * their results don't depend on the machine. The last test fixes the connection state through an
 * override and then removes it, after which it can only check that the answer agrees with its
 * flags.
 */
#include "net/ConnectedState.h"

#include <gtest/gtest.h>

namespace {

using morvel::net::DefaultRouteInterface;
using morvel::net::DefaultRouteInterface6;

const char kTitles[] = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(ConnectedState, DefaultRouteOfAnIpv4Table)
{
    struct Case {
        const char* name;
        const char* rows;
        std::optional<std::string> expected;
    };
    // A row counts when destination and mask are zero, the lowest flag bit (route up) is set and
    // the interface is not lo. Flags 0003 mean up with a gateway; 0002 lacks the up bit, so that
    // route is passed over.
    const Case cases[] = {
        { "default through eth0", "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", "eth0" },
        { "only a local network", "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", std::nullopt },
        { "loopback default skipped", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", std::nullopt },
        { "route down", "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", std::nullopt },
        { "second row wins after a local one",
            "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
            "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
            "wlan0" },
        { "short and broken rows", "eth0\t00000000\n\n\tgarbage zz\n", std::nullopt },
        { "empty table", "", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DefaultRouteInterface(std::string(kTitles) + c.rows), c.expected);
    }
    // A table without its title line loses only its first row.
    EXPECT_EQ(DefaultRouteInterface(""), std::nullopt);
}

TEST(ConnectedState, DefaultRouteOfAnIpv6Table)
{
    const std::string zero(32, '0');
    // The second column is the prefix length in hex: 40 stands for 64 bits, so this row is a
    // network route, while the default route below has 00.
    const std::string global = "20010db8000000000000000000000000 40 " + zero + " 00 " + zero + " 00000100 00000001 00000000 00000001 eth0\n";
    const std::string viaEth = zero + " 00 " + zero + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n";
    // Matches every address like a default route but belongs to lo, so it must not count as a
    // connection.
    const std::string loReject = zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 lo\n";
    EXPECT_EQ(DefaultRouteInterface6(global + viaEth), "eth0");
    EXPECT_EQ(DefaultRouteInterface6(loReject + global), std::nullopt);
    EXPECT_EQ(DefaultRouteInterface6(""), std::nullopt);
}

TEST(ConnectedState, OverrideAnswersWithFlagsAndName)
{
    // The override lasts until it is set again, so the checks that follow use EXPECT: an ASSERT
    // that failed would leave the test before the reset at its end.
    morvel::net::SetConnectedStateOverride(true, "wlan-long-name");
    DWORD flags = 0;
    wchar_t name[5];
    // A buffer of 5 holds four characters and the terminator, so the name is cut to "wlan" and the
    // call still succeeds.
    EXPECT_TRUE(InternetGetConnectedStateExW(&flags, name, 5, 0));
    EXPECT_EQ(flags, INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_CONFIGURED);
    EXPECT_STREQ(name, L"wlan");

    morvel::net::SetConnectedStateOverride(false);
    wchar_t empty[8] = L"x";
    EXPECT_FALSE(InternetGetConnectedStateExW(&flags, empty, 8, 0));
    EXPECT_EQ(flags, INTERNET_CONNECTION_OFFLINE);
    EXPECT_STREQ(empty, L"");
    EXPECT_FALSE(InternetGetConnectedStateExW(nullptr, nullptr, 0, 0));

    // Back to the machine's own routes: an answer either way, and no crash.
    morvel::net::SetConnectedStateOverride(std::nullopt);
    DWORD own = 0;
    const BOOL connected = InternetGetConnectedStateExW(&own, nullptr, 0, 0);
    EXPECT_EQ(own, connected ? INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_CONFIGURED : INTERNET_CONNECTION_OFFLINE);
}

} // namespace
