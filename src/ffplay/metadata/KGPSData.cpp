/*
 * Runs the parsers over one file in kind order and remembers the index of the one that answers;
 * every query then goes through Active to that parser's results. Until a Load succeeds Active is
 * null, and the queries answer 0 or a null pointer. The parsers live as long as the object and are
 * reused from file to file, so their old results must be closed before the next parse.
 */
#include "KGPSData.h"

#include "AVISimpleParser.h"
#include "AVIUserDataParser.h"
#include "AmbaParser.h"
#include "MovieSimpleParser.h"

#include <cassert>
#include <cmath>

std::unique_ptr<ISimpleParser> CreateSimpleParser(unsigned kind)
{
    switch (kind) {
    case kMovieSimpleParser:
        return std::make_unique<MovieSimpleParser>();
    case kAVISimpleParser:
        return std::make_unique<CAVISimpleParser>();
    case kAVIUserDataParser:
        return std::make_unique<CAVIUserDataParser>();
    case kAmbaParser:
        return std::make_unique<AmbaParser>();
    }
    return nullptr;
}

KGPSData2::KGPSData2()
{
    // The slot number is the kind, so m_nActive can be compared with the SimpleParserKind values,
    // as GetGSensor does.
    for (unsigned kind = 0; kind < m_parsers.size(); ++kind)
        m_parsers[kind] = CreateSimpleParser(kind);
}

KGPSData2::~KGPSData2() = default;

int KGPSData2::Load(CString path)
{
    Reset();
    // Reset empties the parsers but keeps the index. Without this line a file that no parser
    // understands would leave the former parser active.
    m_nActive = -1;

    // Every MP4 with a video track gives the first parser a frame count, so a parser that
    // found only that must not hide a later one that finds the tracks themselves.
    int framesOnly = -1;
    for (int i = 0; i < int(m_parsers.size()); ++i) {
        ISimpleParser* parser = m_parsers[size_t(i)].get();
        if (!parser)
            continue;
        parser->Parse(path.GetString());
        // Parsers tried before the one that wins keep what they parsed until the next Reset, but
        // no query reads it.
        if (parser->HasTracks()) {
            m_nActive = i;
            break;
        }
        if (framesOnly < 0 && parser->HasResults())
            framesOnly = i;
    }
    if (m_nActive < 0)
        m_nActive = framesOnly;
    return m_nActive;
}

int KGPSData2::Reset()
{
    for (const auto& parser : m_parsers) {
        if (parser)
            parser->Close();
    }
    return 1;
}

const ISimpleParser* KGPSData2::Active() const
{
    return m_nActive < 0 ? nullptr : m_parsers[size_t(m_nActive)].get();
}

int KGPSData2::GetFrameCount() const
{
    const ISimpleParser* parser = Active();
    if (!parser)
        return 0;
    assert(parser->GetFrameCount() >= 0);
    return parser->GetFrameCount();
}

int KGPSData2::GetGPS(int frame, GPSRecord& out) const
{
    const ISimpleParser* parser = Active();
    if (!parser || frame < 0)
        return 0;
    const auto records = parser->GetGPSRecords();
    if (size_t(frame) >= records.size())
        return 0;
    const GPSRecord& record = records[size_t(frame)];
    // A sentence with an empty field has its later fields shifted, so the status slot may hold
    // another field's first character; such a record is turned away here unless that character is
    // 'A'.
    if (record.status != 'A' || record.rmc != 1)
        return 0;
    // A corrupt record must not reach the map as a position.
    if (!std::isfinite(record.latitude) || !std::isfinite(record.longitude) || !std::isfinite(record.speed) || !std::isfinite(record.course))
        return 0;
    // Only these four numbers are copied; status, rmc, ns and ew in the caller's record stay as
    // they were.
    out.latitude = record.latitude;
    out.longitude = record.longitude;
    out.speed = record.speed;
    out.course = record.course;
    return 1;
}

int KGPSData2::GetGSensor(int frame, float& x, float& y, float& z) const
{
    const ISimpleParser* parser = Active();
    if (!parser || frame < 0 || parser->GetGSensorSamples().empty())
        return 0;
    const auto samples = parser->GetGSensorSamples();
    if (size_t(frame) < samples.size()) {
        const GSensorSample& sample = samples[size_t(frame)];
        x = sample.x;
        y = sample.y;
        z = sample.z;
        return 1;
    }
    // Reached when the track is shorter than the video: with 100 samples, frame 100 gets the
    // filler, 99 on each axis from kAmbaParser and 0 from the others.
    const float fill = m_nActive == kAmbaParser ? 99.0f : 0.0f;
    x = y = z = fill;
    return 0;
}

const GSensorSample* KGPSData2::GetSensorData(int& count) const
{
    const ISimpleParser* parser = Active();
    if (!parser) {
        count = 0;
        return nullptr;
    }
    const auto samples = parser->GetGSensorSamples();
    if (samples.empty())
        return nullptr;
    count = int(samples.size());
    // The pointer looks into the active parser's vector, so the next Load or Reset makes it
    // invalid.
    return samples.data();
}

const GPSRecord* KGPSData2::GetGPSData(int& count) const
{
    const ISimpleParser* parser = Active();
    if (!parser) {
        count = 0;
        return nullptr;
    }
    const auto records = parser->GetGPSRecords();
    if (records.empty())
        return nullptr;
    count = int(records.size());
    // Unlike GetGPS, this hands out the raw records, void and unfilled ones included; the caller
    // must check status and rmc. The pointer lasts until the next Load or Reset.
    return records.data();
}
