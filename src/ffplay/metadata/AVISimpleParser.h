// Reads an AVI recording's GPS and G-sensor data from its first text stream ("txts") or,
// when it has none, its first "dats" stream: one fixed-layout record per video frame.
#pragma once

#include "ISimpleParser.h"

#include <cstdint>
#include <span>

class CAVISimpleParser : public ISimpleParser {
public:
    int Parse(const wchar_t* path) override;

    enum class RecordKind { Text, Dats };
    // Fills record and sample from one stream record; a short or unmarked one gives nothing.
    static void ParseRecord(std::span<const uint8_t> bytes, RecordKind kind, GPSRecord& record, GSensorSample& sample);
};
