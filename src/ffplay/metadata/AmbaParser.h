// Reads MP4 recordings whose GPS and G-sensor data are the samples of a metadata track (a
// track with a null media header, "nmhd"): one sample per video frame, holding the
// G-sensor values and an NMEA RMC sentence as text.
#pragma once

#include "ISimpleParser.h"

#include <cstdint>
#include <span>

class AmbaParser : public ISimpleParser {
public:
    int Parse(const wchar_t* path) override;

    // One metadata sample: 0xFD 0x10, a byte, 'G', the G-sensor text with its length byte,
    // then 'g' and the RMC sentence with its length byte.
    static void ParseSample(std::span<const uint8_t> sample, GPSRecord& record, GSensorSample& gsensor);
};
