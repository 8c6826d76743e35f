/*
 * Decodes position and G-sensor values from a payload's raw bytes and keeps the G-sensor samples
 * by second. ParseSeiRecord checks the payload's size before reading fields but not the G values,
 * which SeiSamples::Add filters through IsStorableG. The three sample arrays share one size and
 * one count, and entries from the count on hold kMissing.
 */
#include "SeiRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

double ReadDouble(const BYTE* at)
{
    // Fields lie at offsets such as 74, which may not be aligned for a double, so the bytes are
    // copied instead of read through a cast pointer.
    double value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

constexpr size_t kFixByte = 1;
constexpr size_t kLatitude = 24;
constexpr size_t kLongitude = 32;
constexpr size_t kGx = 56;

} // namespace

std::optional<SeiRecord> ParseSeiRecord(const BYTE* payload, size_t length)
{
    length = std::min(length, kSeiBufferBytes);
    if (!payload || length < kSeiRecordBytes || payload[1] > length)
        return std::nullopt;
    SeiRecord record;
    const BYTE* gps = payload + kSeiGpsOffset;
    std::copy_n(gps, kGpsRecordBytes, record.Gps.begin());
    record.Fix = gps[kFixByte] == 1 && std::isfinite(ReadDouble(gps + kLatitude)) && std::isfinite(ReadDouble(gps + kLongitude));
    record.GX = ReadDouble(gps + kGx);
    record.GY = ReadDouble(gps + kGx + 8);
    record.GZ = ReadDouble(gps + kGx + 16);
    return record;
}

// Truncation puts the real bound at 2, not 1: 1.9 passes, 2.0 and -2.0 do not.
bool IsStorableG(double value) { return std::isfinite(value) && std::fabs(std::trunc(value)) < 2; }

void SeiSamples::Reset(int seconds)
{
    const size_t size = static_cast<size_t>(std::max(seconds, 0));
    m_X.assign(size, kMissing);
    m_Y.assign(size, kMissing);
    m_Z.assign(size, kMissing);
    m_nCount = 0;
}

bool SeiSamples::Add(double x, double y, double z)
{
    if (!IsStorableG(x) || !IsStorableG(y) || !IsStorableG(z) || m_nCount >= Capacity())
        return false;
    m_X[m_nCount] = static_cast<float>(x);
    m_Y[m_nCount] = static_cast<float>(y);
    m_Z[m_nCount] = static_cast<float>(z);
    ++m_nCount;
    return true;
}

void SeiSamples::SeekTo(int second)
{
    // With 60 entries, second 75 becomes 60: nothing is cleared and Add then refuses samples.
    m_nCount = std::clamp(second, 0, Capacity());
    std::fill(m_X.begin() + m_nCount, m_X.end(), kMissing);
    std::fill(m_Y.begin() + m_nCount, m_Y.end(), kMissing);
    std::fill(m_Z.begin() + m_nCount, m_Z.end(), kMissing);
}
