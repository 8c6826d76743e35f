/*
 * Checks the time stamps an EventTime gives to events, from the server's 32-bit time and the
 * program's own clock. Cases are rows of deliveries fed in order, since a stamp depends on the one
 * before it.
 */
#include "backends/gtk/EventTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvel::gtk {
namespace {

struct Delivery {
    uint32_t server;
    uint64_t now;
    uint64_t stamp;
};

TEST(EventTime, StampsKeepTheServersSpacingAndNeverGoBackOrAhead)
{
    struct Case {
        const char* name;
        std::vector<Delivery> deliveries;
    };
    // The first stamp is the program's clock; later ones add the server's gap, 100 + (5080 - 5000)
    // = 180, capped at now: 400 + 100 gives 420. Across the wrap the gap is 272, yet 1300 is
    // expected, not 1272.
    const Case cases[] = {
        // The second press of a double click reached a busy GTK thread 700 ms after the first.
        { "a late delivery keeps the server's spacing", { { 5000, 100, 100 }, { 5080, 800, 180 } } },
        { "a faster delivery sets a smaller gap", { { 5000, 400, 400 }, { 5100, 420, 420 }, { 5180, 900, 500 } } },
        { "an earlier server time keeps the last stamp", { { 5000, 400, 400 }, { 5300, 600, 600 }, { 5290, 650, 600 } } },
        { "a stamp far behind takes the program's clock", { { 5000, 100, 100 }, { 5100, 20000, 20000 }, { 5150, 20100, 20050 } } },
        { "the server's clock wrapped", { { 0xFFFFFF00u, 1000, 1000 }, { 0x10, 1300, 1300 }, { 0x60, 1400, 1380 } } },
        { "a frozen program clock stamps its own time", { { 5000, 100, 100 }, { 5300, 100, 100 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so no earlier stamp carries over.
        EventTime times;
        for (const Delivery& d : c.deliveries)
            EXPECT_EQ(times.Stamp(d.server, d.now), d.stamp) << "server " << d.server << ", now " << d.now;
    }
}

} // namespace
} // namespace morvel::gtk
