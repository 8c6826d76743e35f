#include "MovieSimpleParser.h"

#include "AtomWalker.h"
#include "NmeaText.h"
#include "TrackAtoms.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cstring>

namespace {

// A "GPSR" payload larger than this is not a camera's track; what lies past it is ignored.
constexpr uint64_t kMaxGpsPayload = 64 << 20;

uint32_t LittleEndian32(const uint8_t* b)
{
    return uint32_t { b[0] } | uint32_t { b[1] } << 8 | uint32_t { b[2] } << 16 | uint32_t { b[3] } << 24;
}

// "$GPRMC,time,status,lat,N/S,lon,E/W,knots,course,date,...". Empty fields vanish when
// splitting, so a sentence with an empty field shifts the ones after it.
GPSRecord ParseRmcSentence(std::string_view sentence)
{
    GPSRecord record;
    const NmeaFields fields(sentence);
    for (size_t i = 0; i < std::min<size_t>(fields.size(), 9); ++i) {
        const std::string_view field = fields[i];
        switch (i) {
        case 0:
            record.rmc = field.starts_with("$GPRMC") ? 1 : 0;
            break;
        case 2:
            record.status = field[0];
            break;
        case 3:
            record.latitude = NmeaDegrees(field, 2);
            break;
        case 4:
            record.ns = field[0];
            if (field[0] == 'S' || field[0] == 's')
                record.latitude = -record.latitude;
            break;
        case 5:
            record.longitude = NmeaDegrees(field, 3);
            break;
        case 6:
            record.ew = field[0];
            if (field[0] == 'W' || field[0] == 'w')
                record.longitude = -record.longitude;
            break;
        case 7:
            record.speed = ParseDecimal(field) * 1.852;
            break;
        case 8:
            record.course = ParseDecimal(field);
            break;
        }
    }
    return record;
}

// Entries: 4 bytes the camera keeps to itself, a little-endian signed text length, the
// text. An entry whose length is negative or runs past the payload ends the list.
std::vector<GPSRecord> ParseGpsEntries(std::span<const uint8_t> payload)
{
    std::vector<GPSRecord> records;
    size_t at = 0;
    while (payload.size() - at >= 8 && records.size() < ISimpleParser::kMaxTrackSamples) {
        const int32_t length = std::bit_cast<int32_t>(LittleEndian32(&payload[at + 4]));
        if (length < 0 || size_t(length) > payload.size() - at - 8)
            break;
        std::string_view text(reinterpret_cast<const char*>(&payload[at + 8]), size_t(length));
        text = text.substr(0, text.find('\0'));
        records.push_back(ParseRmcSentence(text));
        at += 8 + size_t(length);
    }
    return records;
}

std::vector<GSensorSample> ParseSensorSamples(std::span<const uint8_t> payload)
{
    std::vector<GSensorSample> samples(payload.size() / 12);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint8_t* b = &payload[12 * i];
        samples[i] = { std::bit_cast<float>(LittleEndian32(b)), std::bit_cast<float>(LittleEndian32(b + 4)),
                       std::bit_cast<float>(LittleEndian32(b + 8)) };
    }
    return samples;
}

// The payload, or as much of it as limit allows; all zeros when it can't be read.
std::vector<uint8_t> ReadPayload(const MediaFile& file, const Atom& atom, uint64_t limit)
{
    std::vector<uint8_t> payload(size_t(std::min(atom.PayloadSize(), limit)));
    if (!file.ReadAt(atom.Payload(), payload))
        std::ranges::fill(payload, 0);
    return payload;
}

} // namespace

int MovieSimpleParser::Parse(const wchar_t* path)
{
    assert(!HasResults());
    MediaFile file;
    if (!path || !file.Open(path))
        return 0;

    bool videoTrack = false;
    AtomWalker walker(file, {});
    while (const auto atom = walker.Next()) {
        switch (atom->type) {
        case FourCC("trak"):
            videoTrack = false;
            break;
        case FourCC("hdlr"):
            ApplyHandler(file, *atom, videoTrack);
            break;
        case FourCC("stsz"):
            if (videoTrack) {
                if (const auto count = ReadSampleCount(file, *atom))
                    frame_count = int(std::min<uint32_t>(*count, INT_MAX));
            }
            break;
        case FourCC("GPSR"):
            m_gpsRecords = ParseGpsEntries(ReadPayload(file, *atom, kMaxGpsPayload));
            break;
        case FourCC("SENS"):
            m_gsensor = ParseSensorSamples(ReadPayload(file, *atom, kMaxTrackSamples * sizeof(GSensorSample)));
            break;
        }
    }
    return 0;
}
