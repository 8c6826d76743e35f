// The reader of a recording's GPS and G-sensor tracks that the main window owns: Load picks
// the parser that understands the file, then the queries answer per video frame.
#pragma once

#include "GPSRecord.h"
#include "ISimpleParser.h"

#include "core/CString.h"

#include <array>
#include <memory>

// Parser kinds, in the order Load tries them.
enum SimpleParserKind : unsigned {
    kMovieSimpleParser = 0,
    kAVISimpleParser = 1,
    kAVIUserDataParser = 2,
    kAmbaParser = 3,
};

// A new parser of the kind; null for an unknown kind.
std::unique_ptr<ISimpleParser> CreateSimpleParser(unsigned kind);

class KGPSData2 {
public:
    KGPSData2();
    virtual ~KGPSData2();

    // Parses the file; returns the index of the parser that answers from now on, or -1.
    int Load(CString path);
    int Reset();

    int GetFrameCount() const;
    // 1 and the position of the frame when it has a valid RMC fix; else 0, out untouched.
    int GetGPS(int frame, GPSRecord& out) const;
    // 1 and the frame's sample; else 0 with 0, 0, 0 (99, 99, 99 from a metadata track).
    int GetGSensor(int frame, float& x, float& y, float& z) const;

    const GSensorSample* GetSensorData(int& count) const;
    const GPSRecord* GetGPSData(int& count) const;

private:
    const ISimpleParser* Active() const;

    std::array<std::unique_ptr<ISimpleParser>, 4> m_parsers;
    int m_nActive { -1 };
};
