/*
 * Walks an MP4 file's atoms once, in file order, and decodes the samples of its metadata track. A
 * null media header marks the track; the sample sizes and chunk runs met after it are kept until
 * the chunk offsets arrive, which start the reading, so the tables are needed in that order.
 * ParseSample then splits each sample into a G-sensor text and an RMC sentence for the two text
 * parsers. Records are created empty beforehand, so a sample that does not fit the layout keeps
 * its place.
 */
#include "AmbaParser.h"

#include "AtomWalker.h"
#include "MediaFile.h"
#include "NmeaText.h"
#include "TrackAtoms.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

// The walker stops at a type it does not know, so without these the walk would end before the
// tables of a metadata track.
constexpr uint32_t kAmbaLeaves[] = { FourCC("AMBA"), FourCC("sdtp"), FourCC("mp4s"), FourCC("nmhd") };

// Marks a G-sensor value the camera could not measure, or one off the scale.
constexpr float kOffScale = 99.0f;

// The most bytes of a sample the layout can reach: header, two texts of at most 255 bytes.
constexpr size_t kSampleReach = 7 + 255 + 255;

// Ends the text at the first NUL, or takes all the bytes when there is none.
std::string_view Text(std::span<const uint8_t> bytes)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.substr(0, text.find('\0'));
}

GSensorSample ParseGSensorText(std::string_view text)
{
    // Missing fields keep the mark: 0.5 and -20 with no third field give 0.5, 99, 99. Exactly 15
    // already counts as off the scale.
    float xyz[3] = { kOffScale, kOffScale, kOffScale };
    const NmeaFields fields(text);
    for (size_t i = 0; i < std::min<size_t>(fields.size(), 3); ++i) {
        const double value = ParseDecimal(fields[i]);
        xyz[i] = std::fabs(value) >= 15.0 ? kOffScale : float(value);
    }
    return { xyz[0], xyz[1], xyz[2] };
}

// Only a valid RMC fix is read; hemisphere letters and course are not kept.
void ParseRmcText(std::string_view text, GPSRecord& record)
{
    const NmeaFields fields(text);
    for (size_t i = 0; i < std::min<size_t>(fields.size(), 8); ++i) {
        const std::string_view field = fields[i];
        switch (i) {
        case 0:
            record.rmc = field.starts_with("$GPRMC") ? 1 : 0;
            if (!record.rmc)
                return;
            break;
        case 2:
            record.status = field[0];
            if (record.status != 'A')
                return;
            break;
        case 3:
            // NMEA writes latitude as ddmm.mmmm and longitude as dddmm.mmmm, hence 2 here and 3
            // below. The sign comes with the next field, so the order of the fields matters.
            record.latitude = NmeaDegrees(field, 2);
            break;
        case 4:
            if (field[0] == 'S' || field[0] == 's')
                record.latitude = -record.latitude;
            break;
        case 5:
            record.longitude = NmeaDegrees(field, 3);
            break;
        case 6:
            if (field[0] == 'W' || field[0] == 'w')
                record.longitude = -record.longitude;
            break;
        case 7:
            // Knots to km/h: 10 knots become 18.52.
            record.speed = ParseDecimal(field) * 1.852;
            break;
        }
    }
}

// What a metadata track's tables give while the walk is inside it.
struct MetadataTrack {
    bool active { false };
    SampleSizes sampleSizes;
    std::vector<ChunkRun> chunkRuns;
};

} // namespace

void AmbaParser::ParseSample(std::span<const uint8_t> b, GPSRecord& record, GSensorSample& gsensor)
{
    if (b.size() < 5 || b[0] != 0xFD || b[1] != 0x10 || b[3] != 'G')
        return;
    // Each length is checked against the sample before its text is cut out. With a length of 20
    // the G-sensor text fills bytes 5 to 24, 'g' is byte 25, the second length byte 26, and the
    // sentence starts at 27.
    const size_t gLength = b[4];
    if (b.size() < 5 + gLength)
        return;
    gsensor = ParseGSensorText(Text(b.subspan(5, gLength)));

    // From here on the G-sensor values stand, even if the GPS part is missing or cut short.
    if (b.size() < 7 + gLength || b[5 + gLength] != 'g')
        return;
    const size_t pLength = b[6 + gLength];
    if (b.size() < 7 + gLength + pLength)
        return;
    ParseRmcText(Text(b.subspan(7 + gLength, pLength)), record);
}

int AmbaParser::Parse(const wchar_t* path)
{
    // The results must still be empty, so a parser object that has found something is not used
    // again.
    assert(!HasResults());
    MediaFile file;
    if (!path || !file.Open(path))
        return 0;

    bool videoTrack = false;
    MetadataTrack metadata;
    AtomWalker walker(file, kAmbaLeaves);
    while (const auto atom = walker.Next()) {
        switch (atom->type) {
        case FourCC("trak"):
            // Each track starts afresh: a metadata track's tables must not leak into the next.
            videoTrack = false;
            metadata = {};
            break;
        case FourCC("hdlr"):
            ApplyHandler(file, *atom, videoTrack);
            break;
        case FourCC("nmhd"):
            metadata.active = true;
            break;
        case FourCC("stsz"):
            // Video and metadata tracks both set the count, and the later one in the file wins. It
            // is capped because frame_count is an int.
            if (videoTrack || metadata.active) {
                if (const auto count = ReadSampleCount(file, *atom))
                    frame_count = int(std::min<uint32_t>(*count, INT_MAX));
            }
            if (metadata.active)
                metadata.sampleSizes = ReadSampleSizes(file, *atom, kMaxTrackSamples);
            break;
        case FourCC("stsc"):
            if (metadata.active)
                metadata.chunkRuns = ReadChunkRuns(file, *atom, kMaxTrackSamples);
            break;
        case FourCC("stco"): {
            if (!metadata.active || !metadata.sampleSizes.count)
                break;
            // The camera writes each sample alone in its chunk. Only when there are fewer
            // chunks than samples do the samples-per-chunk runs say where the others lie.
            const std::vector<uint32_t> chunks = ReadChunkOffsets(file, *atom, metadata.sampleSizes.count);
            // With 300 samples in 100 chunks the runs are needed to place the other 200. With no
            // runs, each chunk offset counts as one sample and the arrays get just that many
            // entries.
            const std::vector<uint64_t> offsets = chunks.size() < metadata.sampleSizes.count && !metadata.chunkRuns.empty()
                ? SampleOffsets(file, chunks, metadata.chunkRuns, metadata.sampleSizes)
                : std::vector<uint64_t>(chunks.begin(), chunks.end());
            m_gpsRecords.assign(offsets.size(), GPSRecord {});
            m_gsensor.assign(offsets.size(), GSensorSample {});
            std::vector<MediaFile::Extent> samples(offsets.size());
            // The cap of 517 bytes keeps a large size in the table from causing a large read.
            for (size_t i = 0; i < offsets.size(); ++i)
                samples[i] = { offsets[i], std::min<size_t>(metadata.sampleSizes[i], kSampleReach) };
            file.ReadEach(samples, [&](size_t i, std::span<const uint8_t> sample) {
                ParseSample(sample, m_gpsRecords[i], m_gsensor[i]);
            });
            break;
        }
        }
    }
    return 0;
}
