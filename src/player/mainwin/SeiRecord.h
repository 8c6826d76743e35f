// The H.264 user-data records that carry a position and the G-sensor: byte 0 the SEI payload
// type, byte 1 the payload size, a 16-byte identifier, then an 80-byte position record (its fix
// flag at byte 19, the G-sensor doubles at bytes 74, 82 and 90). The engine keeps at most
// kSeiBufferBytes of a payload.
#pragma once

#include "Win32.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

inline constexpr size_t kSeiBufferBytes = 256;
inline constexpr size_t kSeiGpsOffset = 18;
inline constexpr size_t kGpsRecordBytes = 80;
inline constexpr size_t kSeiRecordBytes = kSeiGpsOffset + kGpsRecordBytes; // 98

struct SeiRecord {
    // The 80-byte position record as it stands in the payload.
    std::array<BYTE, kGpsRecordBytes> Gps {};
    // The record holds a usable position: fix flag 1 and finite coordinates.
    bool Fix { false };
    double GX { 0 }, GY { 0 }, GZ { 0 };
};

// The record of a payload of `length` bytes (cut to kSeiBufferBytes); nothing when the size
// byte exceeds the length or the payload is too short to hold the position record.
std::optional<SeiRecord> ParseSeiRecord(const BYTE* payload, size_t length);

// A G-sensor value the graph can take: finite, and its integer part between -1 and 1.
bool IsStorableG(double value);

// The G-sensor samples that arrive in user-data records, one entry per second; 99.0 marks an
// entry not yet filled.
class SeiSamples {
public:
    static constexpr float kMissing = 99.0f;

    // `seconds` entries, all missing; the count back to 0.
    void Reset(int seconds);
    // Stores a sample at the count and moves it on: false when a value is not storable or
    // every entry is filled.
    bool Add(double x, double y, double z);
    // A seek to `second`: the count moves there and the entries from there on are missing
    // again. Seconds outside the arrays are held to them.
    void SeekTo(int second);

    int Count() const { return m_nCount; }
    int Capacity() const { return static_cast<int>(m_X.size()); }
    const float* X() const { return m_X.data(); }
    const float* Y() const { return m_Y.data(); }
    const float* Z() const { return m_Z.data(); }

private:
    std::vector<float> m_X, m_Y, m_Z;
    int m_nCount { 0 };
};
