// Base of the readers of a recording's GPS and G-sensor tracks: Parse fills the results,
// Close drops them. The reader picks, per file, the parser that found something.
#pragma once

#include "GPSRecord.h"

#include <cstddef>
#include <span>
#include <vector>

class ISimpleParser {
public:
    // The most samples a track may have: ten hours at 30 frames a second, far above any
    // recording, and a bound on what a hostile table can make a parser allocate.
    static constexpr size_t kMaxTrackSamples = size_t { 1 } << 20;

    virtual ~ISimpleParser() = default;

    // Reads the file at path (converted to UTF-8 for the file system) and fills the
    // results with what it understands; a damaged file keeps what came before the damage.
    virtual int Parse(const wchar_t* path);
    virtual int Close();

    int GetFrameCount() const { return frame_count; }
    std::span<const GPSRecord> GetGPSRecords() const { return m_gpsRecords; }
    std::span<const GSensorSample> GetGSensorSamples() const { return m_gsensor; }

    bool HasTracks() const { return !m_gpsRecords.empty() || !m_gsensor.empty(); }
    bool HasResults() const { return frame_count > 0 || HasTracks(); }

protected:
    int frame_count { 0 };
    std::vector<GPSRecord> m_gpsRecords;    // record k belongs to video frame k
    std::vector<GSensorSample> m_gsensor;   // sample k belongs to video frame k
};
