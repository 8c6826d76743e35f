/*
 * Moves server times onto the program's clock by the smallest gap seen, kept between calls
 * together with the last stamp.
 */
#include "backends/gtk/EventTime.h"

#include <algorithm>

namespace morvel::gtk {

uint64_t EventTime::Stamp(uint32_t serverTime, uint64_t now)
{
    const int64_t gap = static_cast<int64_t>(now) - static_cast<int64_t>(serverTime);
    // With a gap of 1000 known, server time 5000 arriving at 6300 has gap 1300 and is stamped
    // 6000.
    if (!m_known || gap < m_gap || gap - m_gap > kStale) {
        m_known = true;
        m_gap = gap;
    }
    const uint64_t stamp = static_cast<uint64_t>(static_cast<int64_t>(serverTime) + m_gap);
    m_last = std::clamp(stamp, std::min(m_last, now), now);
    return m_last;
}

} // namespace morvel::gtk
