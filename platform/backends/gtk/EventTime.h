// The X server's input times in the program's clock.
#pragma once

#include <cstdint>

namespace morvel::gtk {

// X stamps input with its own millisecond clock. A stamp here is the server's time moved by the
// smallest gap yet seen between the two clocks (the gap of the event delivered fastest), so that
// events keep the server's spacing however late a busy GTK thread delivers them: two presses
// 80 ms apart stay a double click. Stamps never go back and never pass the program's clock; a
// stamp that would lie more than kStale behind it (the server's clock wrapped or was reset) takes
// the program's clock and starts a new gap.
class EventTime {
public:
    static constexpr int64_t kStale = 10000;

    uint64_t Stamp(uint32_t serverTime, uint64_t now);

private:
    bool m_known { false };
    int64_t m_gap { 0 };
    uint64_t m_last { 0 };
};

} // namespace morvel::gtk
