/*
 * Turns the samples of one AVI stream into GPS records and G-sensor values, with equal indexes for
 * what belongs together. Parse picks the stream, sizes both result arrays to its length and passes
 * each sample it can read to ParseRecord, which checks and decodes it. The kind of stream goes
 * along, since it decides whether marks are checked and how coordinates are written. Parse returns
 * 0 with or without data, so the results tell what was found.
 */
#include "AVISimpleParser.h"

#include "vfw/Vfw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <memory>

namespace {

constexpr DWORD kStreamTypeDats = mmioFOURCC('d', 'a', 't', 's');

// Record layout, little-endian: marks (checked in "dats" records), 32 bytes the player
// does not use, G-sensor x y z, hemisphere bits, speed, latitude, longitude.
constexpr size_t kMarkOffset = 0;
constexpr size_t kMark2Offset = 4;
constexpr size_t kGSensorOffset = 40;
constexpr size_t kHemisphereOffset = 52;
constexpr size_t kSpeedOffset = 56;
constexpr size_t kLatitudeOffset = 60;
constexpr size_t kLongitudeOffset = 64;
constexpr size_t kRecordSize = 68;
constexpr uint32_t kDatsMark = 0x000001FF;
constexpr uint32_t kDatsMark2 = 0x03260A;

// The largest stream sample read; a larger one is no record of ours.
constexpr LONG kWorkBufferSize = 1024;

// Builds the value byte by byte, so host byte order and alignment do not matter: 0A 26 03 00 gives
// 0x03260A. The caller must have checked that four bytes follow the offset.
uint32_t Word(std::span<const uint8_t> b, size_t offset)
{
    return uint32_t { b[offset] } | uint32_t { b[offset + 1] } << 8 | uint32_t { b[offset + 2] } << 16 | uint32_t { b[offset + 3] } << 24;
}

float Float(std::span<const uint8_t> b, size_t offset)
{
    return std::bit_cast<float>(Word(b, offset));
}

// ddmm.mmmm to decimal degrees, in float as the camera's own tools compute it.
float DegreesFromNmea(float value)
{
    // 3723.5 gives 37 whole degrees and 23.5 minutes, so 37 + 23.5 / 60 = 37.3917.
    const float degrees = std::trunc(value / 100.0f);
    return degrees + (value - 100.0f * degrees) / 60.0f;
}

struct AviFileDeleter {
    void operator()(PAVIFILE file) const { AVIFileRelease(file); }
};
struct AviStreamDeleter {
    void operator()(PAVISTREAM stream) const { AVIStreamRelease(stream); }
};
using AviFilePtr = std::unique_ptr<IAVIFile, AviFileDeleter>;
using AviStreamPtr = std::unique_ptr<IAVIStream, AviStreamDeleter>;

AviStreamPtr FirstStream(PAVIFILE file, DWORD type)
{
    PAVISTREAM stream = nullptr;
    if (AVIFileGetStream(file, &stream, type, 0) != AVIERR_OK)
        return nullptr;
    return AviStreamPtr(stream);
}

} // namespace

void CAVISimpleParser::ParseRecord(std::span<const uint8_t> b, RecordKind kind, GPSRecord& record, GSensorSample& sample)
{
    if (b.size() < kRecordSize)
        return;
    // The second mark is three bytes long; the mask drops the fourth, whatever it holds.
    if (kind == RecordKind::Dats && (Word(b, kMarkOffset) != kDatsMark || (Word(b, kMark2Offset) & 0xFFFFFF) != kDatsMark2))
        return;

    float latitude = Float(b, kLatitudeOffset);
    float longitude = Float(b, kLongitudeOffset);
    record = GPSRecord {};
    record.rmc = 1;
    // Both at exactly zero stands for no fix. A single zero is a real place on the equator or the
    // prime meridian.
    if (latitude == 0.0f && longitude == 0.0f) {
        record.status = 'V';
    } else {
        if (kind == RecordKind::Text) {
            latitude = DegreesFromNmea(latitude);
            longitude = DegreesFromNmea(longitude);
        }
        // Bits 0-1 give north and bits 2-3 east when they hold 1, and south or west otherwise: 5
        // is N and E, 6 is S and E.
        const uint32_t hemisphere = Word(b, kHemisphereOffset);
        record.status = 'A';
        record.ns = (hemisphere & 3) == 1 ? 'N' : 'S';
        record.ew = (hemisphere >> 2 & 3) == 1 ? 'E' : 'W';
        record.latitude = record.ns == 'S' ? -latitude : latitude;
        record.longitude = record.ew == 'W' ? -longitude : longitude;
        record.speed = Float(b, kSpeedOffset);
    }
    // Set even without a fix, as the G-sensor does not depend on one.
    sample = { Float(b, kGSensorOffset), Float(b, kGSensorOffset + 4), Float(b, kGSensorOffset + 8) };
}

int CAVISimpleParser::Parse(const wchar_t* path)
{
    AVIFileInit();
    PAVIFILE opened = nullptr;
    if (!path || AVIFileOpenW(&opened, path, OF_SHARE_DENY_WRITE, nullptr) != AVIERR_OK) {
        AVIFileExit();
        return 0;
    }
    {
        // The inner scope releases the stream and then the file before AVIFileExit runs.
        const AviFilePtr file(opened);
        RecordKind kind = RecordKind::Text;
        AviStreamPtr stream = FirstStream(file.get(), streamtypeTEXT);
        if (!stream) {
            kind = RecordKind::Dats;
            stream = FirstStream(file.get(), kStreamTypeDats);
        }
        AVISTREAMINFOW info { };
        if (stream && AVIStreamInfoW(stream.get(), &info, sizeof info) == AVIERR_OK) {
            const size_t length = std::min<size_t>(info.dwLength, kMaxTrackSamples);
            m_gpsRecords.assign(length, GPSRecord {});
            m_gsensor.assign(length, GSensorSample {});
            frame_count = int(length);

            // Record k is the stream's k-th sample. A sample that can't be read, or isn't a
            // whole record, leaves its record empty rather than repeating the one before.
            const LONG start = AVIStreamStart(stream.get());
            std::array<uint8_t, kWorkBufferSize> buffer;
            // The sum is made in 64 bits, so a start near LONG_MAX ends the loop instead of
            // overflowing.
            for (size_t k = 0; k < length && int64_t(start) + int64_t(k) <= LONG_MAX; ++k) {
                LONG bytes = 0;
                if (AVIStreamRead(stream.get(), LONG(start + int64_t(k)), 1, buffer.data(), kWorkBufferSize, &bytes, nullptr) != AVIERR_OK)
                    continue;
                // Only the bytes just read are passed on; the buffer may still hold the rest of an
                // earlier sample.
                ParseRecord(std::span(buffer.data(), size_t(bytes)), kind, m_gpsRecords[k], m_gsensor[k]);
            }
        }
    }
    AVIFileExit();
    return 0;
}
