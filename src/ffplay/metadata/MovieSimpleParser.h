// Reads an MP4 or MOV recording's frame count (the video track's sample count), its GPS
// track (NMEA RMC sentences in a "GPSR" atom) and its G-sensor track (12-byte samples in a
// "SENS" atom), walking atom headers only.
#pragma once

#include "ISimpleParser.h"

class MovieSimpleParser : public ISimpleParser {
public:
    int Parse(const wchar_t* path) override;
};
