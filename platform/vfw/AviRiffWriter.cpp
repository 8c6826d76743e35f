/*
 * Writes an AVI file as a chain of RIFF parts, each with a "movi" list and an index per stream, so
 * the file can grow past the limit of a single part. Streams and their formats are set first; the
 * first sample fixes the stream list, writes the headers and opens the first part. WriteChunk
 * starts a new part when the current one is full, and Finish closes the last part and writes the
 * headers again with the final values. The first error stays in m_error and turns later writes
 * into no-ops, which is why most Put results go unchecked.
 */
#include "vfw/AviRiffWriter.h"

#include "vfw/AviWrite.h"

#include "core/Trace.h"

#include <algorithm>
#include <cstring>

namespace morvel::vfw {
namespace {

// Parts a super index can point at: with 1 GiB parts, 256 GiB per file.
constexpr uint32_t kSuperEntries = 256;
// 24 bytes of fixed fields and 16 per entry, 4120 in total. Room for the full table is set aside
// from the start, as the headers can't grow once samples follow them.
constexpr uint32_t kSuperIndexBytes = 24 + 16 * kSuperEntries;
constexpr uint32_t kAvihBytes = 56;
constexpr uint32_t kStrhBytes = 56;
constexpr uint32_t kDmlhBytes = 248;

constexpr DWORD AVIF_HASINDEX = 0x00000010;
constexpr DWORD AVIF_TRUSTCKTYPE = 0x00000800;
constexpr uint8_t AVI_INDEX_OF_INDEXES = 0x00;
constexpr uint8_t AVI_INDEX_OF_CHUNKS = 0x01;
// This flag shares a 32-bit field with the chunk's size, so sizes must stay below 0x80000000;
// WriteSample enforces that.
constexpr uint32_t kNotKeyFrame = 0x80000000u;

bool IsVideo(const AVISTREAMINFOW& info) { return info.fccType == streamtypeVIDEO; }

// Stream 12 with 'w' and 'b' gives "12wb". AddStream stops at 100 streams, which keeps both digits
// within '0' to '9'.
uint32_t TwoDigitId(int stream, char c0, char c1)
{
    return mmioFOURCC(char('0' + stream / 10), char('0' + stream % 10), c0, c1);
}

} // namespace

// An existing file at this path is emptied. Null means it couldn't be opened.
std::unique_ptr<AviRiffWriter> AviRiffWriter::Create(const std::filesystem::path& path, uint64_t riffLimit)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return nullptr;
    // The buffer has to be set before the first read or write on the file.
    std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
    return std::unique_ptr<AviRiffWriter>(new AviRiffWriter(file, riffLimit));
}

AviRiffWriter::AviRiffWriter(std::FILE* file, uint64_t riffLimit)
    : m_file(file)
    , m_riffLimit(riffLimit)
{
}

// An error found here has nowhere to go, so a caller who needs the outcome must call Finish first.
AviRiffWriter::~AviRiffWriter()
{
    Finish();
}

// Returns the new stream's number, or -1 once the headers are out or 100 streams exist. The number
// also goes into the chunk ids, so streams keep the order in which they were added.
int AviRiffWriter::AddStream(const AVISTREAMINFOW& info)
{
    if (m_headersWritten || m_streams.size() >= 100)
        return -1;
    Stream stream;
    stream.info = info;
    stream.info.dwLength = 0;
    if (!stream.info.dwScale)
        stream.info.dwScale = 1;
    const int index = int(m_streams.size());
    m_streams.push_back(std::move(stream));
    return index;
}

HRESULT AviRiffWriter::SetFormat(int stream, std::span<const uint8_t> format)
{
    if (stream < 0 || size_t(stream) >= m_streams.size() || format.empty())
        return AVIERR_BADPARAM;
    Stream& s = m_streams[size_t(stream)];
    // The headers have room for the format they went out with, no more.
    if (m_headersWritten && format.size() != s.format.size())
        return AVIERR_UNSUPPORTED;
    s.format.assign(format.begin(), format.end());
    // Bytes 16 to 19 of a bitmap header hold the compression code. It serves as the handler when
    // the caller named none; memcpy is used because the bytes may not be aligned.
    if (IsVideo(s.info) && format.size() >= 20) {
        DWORD compression = 0;
        std::memcpy(&compression, format.data() + 16, 4);
        if (!s.info.fccHandler)
            s.info.fccHandler = compression;
    }
    return AVIERR_OK;
}

int64_t AviRiffWriter::Length(int stream) const
{
    return m_streams.at(size_t(stream)).length;
}

const AVISTREAMINFOW& AviRiffWriter::Info(int stream) const
{
    return m_streams.at(size_t(stream)).info;
}

// Keeps the first error and returns it, so a later failure that follows from it can't hide the
// cause.
HRESULT AviRiffWriter::Fail(HRESULT error)
{
    if (m_error == AVIERR_OK)
        m_error = error;
    return m_error;
}

// Does nothing after an error, so a run of Puts can be checked once, at its end. An empty span is
// fine: fwrite isn't called for size 0.
bool AviRiffWriter::Put(const void* data, size_t size)
{
    if (m_error != AVIERR_OK)
        return false;
    if (size && std::fwrite(data, 1, size, m_file) != size) {
        Fail(AVIERR_FILEWRITE);
        return false;
    }
    m_position += size;
    return true;
}

// These write the value as it lies in memory, which is the byte order RIFF wants on a
// little-endian machine.
bool AviRiffWriter::PutU16(uint16_t value) { return Put(&value, 2); }
bool AviRiffWriter::PutU32(uint32_t value) { return Put(&value, 4); }
bool AviRiffWriter::PutU64(uint64_t value) { return Put(&value, 8); }
bool AviRiffWriter::PutFourCC(const char* code) { return Put(code, 4); }

bool AviRiffWriter::SeekTo(uint64_t offset)
{
    if (m_error != AVIERR_OK)
        return false;
    if (fseeko(m_file, off_t(offset), SEEK_SET) != 0) {
        Fail(AVIERR_FILEWRITE);
        return false;
    }
    m_position = offset;
    return true;
}

// Fills in a size that was unknown when its field was written, then goes back so that writing
// continues where it left off.
bool AviRiffWriter::PatchU32(uint64_t offset, uint32_t value)
{
    const uint64_t back = Tell();
    return SeekTo(offset) && PutU32(value) && SeekTo(back);
}

// The headers: written with the first sample and again, with final values, by Finish. Their size
// never changes between the two.
HRESULT AviRiffWriter::WriteHeaders()
{
    const Stream* video = nullptr;
    uint32_t largest = 0;
    for (const Stream& s : m_streams) {
        if (!video && IsVideo(s.info))
            video = &s;
        largest = std::max(largest, s.largestChunk);
    }

    PutFourCC("RIFF");
    // ClosePart has already patched this field, but the second pass writes over it, so the size
    // has to be carried along in a member.
    PutU32(m_firstRiffBytes);
    PutFourCC("AVI ");
    const uint64_t hdrl = Tell();
    PutFourCC("LIST");
    PutU32(0);
    PutFourCC("hdrl");

    PutFourCC("avih");
    PutU32(kAvihBytes);
    // Microseconds per frame, rounded: rate 30000 and scale 1001 give 33366.67, stored as 33367.
    // With no video stream or a rate of 0 it is 0.
    const double period = video && video->info.dwRate ? 1e6 * video->info.dwScale / video->info.dwRate : 0;
    PutU32(uint32_t(period + 0.5));
    PutU32(0); // max bytes per second
    PutU32(0); // padding granularity
    PutU32(AVIF_HASINDEX | AVIF_TRUSTCKTYPE);
    // This counts frames of the first part alone; the video's whole length goes into "dmlh" at the
    // end of the headers.
    PutU32(m_firstPartFrames);
    PutU32(0);
    PutU32(uint32_t(m_streams.size()));
    PutU32(largest);
    PutU32(video ? uint32_t(video->info.rcFrame.right - video->info.rcFrame.left) : 0);
    PutU32(video ? uint32_t(video->info.rcFrame.bottom - video->info.rcFrame.top) : 0);
    for (int i = 0; i < 4; ++i)
        PutU32(0);

    for (size_t n = 0; n < m_streams.size(); ++n) {
        Stream& s = m_streams[n];
        const AVISTREAMINFOW& info = s.info;
        std::string name;
        for (const WCHAR c : info.szName) {
            if (!c)
                break;
            name.push_back(c < 0x80 ? char(c) : '?');
        }
        const uint32_t formatBytes = uint32_t(s.format.size() + (s.format.size() & 1));
        // Chunk header, name and terminator, padded to an even size: "abc" needs 4 bytes and "ab"
        // needs 3 and a pad, so both give 8 + 4 = 12.
        const uint32_t nameBytes = name.empty() ? 0 : uint32_t(8 + ((name.size() + 2) & ~size_t(1)));
        PutFourCC("LIST");
        // The list's size is worked out beforehand, so it must match what is written below; a
        // field added there has to be added here too.
        PutU32(4 + 8 + kStrhBytes + 8 + formatBytes + nameBytes + 8 + kSuperIndexBytes);
        PutFourCC("strl");

        s.strhOffset = Tell();
        PutFourCC("strh");
        PutU32(kStrhBytes);
        PutU32(info.fccType);
        PutU32(info.fccHandler);
        PutU32(info.dwFlags);
        PutU16(info.wPriority);
        PutU16(info.wLanguage);
        PutU32(info.dwInitialFrames);
        PutU32(info.dwScale);
        PutU32(info.dwRate);
        PutU32(info.dwStart);
        PutU32(uint32_t(std::min<int64_t>(s.length, UINT32_MAX)));
        PutU32(std::max(info.dwSuggestedBufferSize, s.largestChunk));
        PutU32(info.dwQuality);
        PutU32(info.dwSampleSize);
        // The file has 16 bits for each edge, so larger values are clamped instead of wrapped:
        // 70000 becomes 32767.
        for (const LONG edge : { info.rcFrame.left, info.rcFrame.top, info.rcFrame.right, info.rcFrame.bottom })
            PutU16(uint16_t(int16_t(std::clamp<LONG>(edge, INT16_MIN, INT16_MAX))));

        PutFourCC("strf");
        PutU32(uint32_t(s.format.size()));
        Put(s.format.data(), s.format.size());
        // The one byte written is the empty literal's terminator, a zero pad after an odd-sized
        // chunk.
        if (s.format.size() & 1)
            Put("", 1);

        if (!name.empty()) {
            PutFourCC("strn");
            PutU32(uint32_t(name.size() + 1));
            Put(name.c_str(), name.size() + 1);
            if (!(name.size() & 1))
                Put("", 1);
        }

        s.indxOffset = Tell();
        PutFourCC("indx");
        PutU32(kSuperIndexBytes);
        // The entry size in 32-bit words: 8 bytes of offset, 4 of size and 4 of duration make 4.
        PutU16(4);
        Put(&AVI_INDEX_OF_INDEXES, 1);
        const uint8_t subType = 0;
        Put(&subType, 1);
        PutU32(uint32_t(s.super.size()));
        PutU32(s.chunkId);
        for (int i = 0; i < 3; ++i)
            PutU32(0);
        // Unused slots are written as zeros, so the second pass covers exactly the same bytes and
        // doesn't run into the "movi" list behind them.
        for (uint32_t i = 0; i < kSuperEntries; ++i) {
            const SuperEntry entry = i < s.super.size() ? s.super[i] : SuperEntry {};
            PutU64(entry.offset);
            PutU32(entry.size);
            PutU32(entry.duration);
        }
    }

    PutFourCC("LIST");
    PutU32(4 + 8 + kDmlhBytes);
    PutFourCC("odml");
    PutFourCC("dmlh");
    PutU32(kDmlhBytes);
    PutU32(video ? uint32_t(std::min<int64_t>(video->length, UINT32_MAX)) : 0);
    const uint8_t zeros[kDmlhBytes - 4] = {};
    Put(zeros, sizeof zeros);

    const uint64_t end = Tell();
    // The "hdrl" list takes in the "odml" list too, so its size is known only now.
    PatchU32(hdrl + 4, uint32_t(end - hdrl - 8));
    return m_error;
}

HRESULT AviRiffWriter::OpenPart()
{
    // The first part began with the headers at the file's start.
    m_riffStart = m_parts > 0 ? Tell() : 0;
    if (m_parts > 0) {
        PutFourCC("RIFF");
        PutU32(0);
        PutFourCC("AVIX");
    }
    // m_moviStart marks the "LIST" header and is the base of the standard indexes, while
    // m_firstMovi marks the "movi" type four bytes into its data and is the base of the legacy
    // index.
    m_moviStart = Tell();
    PutFourCC("LIST");
    PutU32(0);
    if (m_parts == 0)
        m_firstMovi = Tell();
    PutFourCC("movi");
    // Raised last, so m_parts is 1 for as long as the first part is open. The tests for the legacy
    // index and the first part's frame count rely on that.
    ++m_parts;
    return m_error;
}

bool AviRiffWriter::WriteStandardIndex(Stream& s)
{
    // The stream's number comes from its place in the vector, so s must be a reference into
    // m_streams and not a copy.
    const int n = int(&s - m_streams.data());
    const uint64_t start = Tell();
    const uint32_t bytes = 24 + 8 * uint32_t(s.partEntries.size());
    PutU32(mmioFOURCC('i', 'x', char('0' + n / 10), char('0' + n % 10)));
    PutU32(bytes);
    PutU16(2);
    const uint8_t subType = 0;
    Put(&subType, 1);
    Put(&AVI_INDEX_OF_CHUNKS, 1);
    PutU32(uint32_t(s.partEntries.size()));
    PutU32(s.chunkId);
    PutU64(m_moviStart);
    PutU32(0);
    for (const IndexEntry& entry : s.partEntries) {
        // Offsets point at the data, past the chunk header, and count from m_moviStart, so 32 bits
        // are enough. With the list at 2048, the first chunk header is at 2060 and its entry is
        // 2060 + 8 - 2048 = 20.
        PutU32(uint32_t(entry.offset + 8 - m_moviStart));
        PutU32(entry.size | (entry.key ? 0 : kNotKeyFrame));
    }
    // The super index gives the size with the 8-byte chunk header included. The stream's entries
    // and duration then start afresh for the next part.
    s.super.push_back({ start, bytes + 8, s.partDuration });
    s.partEntries.clear();
    s.partDuration = 0;
    return m_error == AVIERR_OK;
}

bool AviRiffWriter::WriteLegacyIndex()
{
    PutFourCC("idx1");
    PutU32(uint32_t(16 * m_legacy.size()));
    for (size_t i = 0; i < m_legacy.size(); ++i) {
        const IndexEntry& entry = m_legacy[i];
        PutU32(m_streams[size_t(m_legacyStream[i])].chunkId);
        PutU32(entry.key ? AVIIF_KEYFRAME : 0);
        // Here the offset points at the chunk header and counts from the "movi" type, so the first
        // chunk's is 4. AviIndex tries this base first when it reads the index.
        PutU32(uint32_t(entry.offset - m_firstMovi));
        PutU32(entry.size);
    }
    m_legacy.clear();
    m_legacyStream.clear();
    return m_error == AVIERR_OK;
}

// The order matters: the standard indexes belong inside the "movi" list and must precede its size
// patch, the legacy index follows the list, and the RIFF size is measured last.
HRESULT AviRiffWriter::ClosePart()
{
    for (Stream& s : m_streams) {
        if (s.partEntries.empty())
            continue;
        // Checked before anything is written for this stream, because an entry past the table
        // would have no slot in the headers.
        if (s.super.size() >= kSuperEntries) {
            TRACE(L"*ERR* AVI file: more than %u parts\n", kSuperEntries);
            return Fail(AVIERR_FILEWRITE);
        }
        WriteStandardIndex(s);
    }
    PatchU32(m_moviStart + 4, uint32_t(Tell() - m_moviStart - 8));
    if (m_parts == 1)
        WriteLegacyIndex();
    const uint32_t riffBytes = uint32_t(Tell() - m_riffStart - 8);
    if (m_parts == 1)
        m_firstRiffBytes = riffBytes;
    PatchU32(m_riffStart + 4, riffBytes);
    return m_error;
}

// Writes one chunk with its header and pad byte, and notes it for the indexes. It may close the
// current part first, so callers must update per-part counts after the call.
HRESULT AviRiffWriter::WriteChunk(Stream& s, std::span<const uint8_t> data, bool keyFrame)
{
    const uint64_t bytes = 8 + data.size() + (data.size() & 1);
    bool partHasChunks = false;
    for (const Stream& other : m_streams)
        partHasChunks = partHasChunks || !other.partEntries.empty();
    // A part that holds no chunk yet is never closed, so a chunk larger than the limit goes into
    // it whole instead of opening empty parts. The indexes that ClosePart adds come on top of the
    // limit.
    if (partHasChunks && Tell() - m_riffStart + bytes > m_riffLimit) {
        if (ClosePart() != AVIERR_OK || OpenPart() != AVIERR_OK)
            return m_error;
    }
    // The position is taken after a possible change of part, since that moves it.
    const IndexEntry entry { Tell(), uint32_t(data.size()), keyFrame };
    PutU32(s.chunkId);
    PutU32(uint32_t(data.size()));
    Put(data.data(), data.size());
    if (data.size() & 1)
        Put("", 1);
    if (m_error != AVIERR_OK)
        return m_error;
    s.partEntries.push_back(entry);
    if (m_parts == 1) {
        m_legacy.push_back(entry);
        m_legacyStream.push_back(int(&s - m_streams.data()));
    }
    s.largestChunk = std::max(s.largestChunk, uint32_t(data.size()));
    return AVIERR_OK;
}

HRESULT AviRiffWriter::WriteSample(int stream, int64_t position, std::span<const uint8_t> data, int64_t samples, bool keyFrame)
{
    if (m_finished)
        return m_error != AVIERR_OK ? m_error : AVIERR_UNSUPPORTED;
    if (m_error != AVIERR_OK)
        return m_error;
    // The size limit of 0x7FFFFFFF leaves the top bit free for kNotKeyFrame.
    if (stream < 0 || size_t(stream) >= m_streams.size() || samples <= 0 || data.size() > UINT32_MAX / 2)
        return AVIERR_BADPARAM;
    Stream& s = m_streams[size_t(stream)];
    if (s.format.empty())
        return AVIERR_BADFORMAT;
    // A negative position appends. An earlier position is refused, as written samples aren't
    // replaced, and only video may leave a gap.
    if (position < 0)
        position = s.length;
    if (position < s.length)
        return AVIERR_UNSUPPORTED;
    if (position > s.length && !IsVideo(s.info))
        return AVIERR_BADPARAM;

    if (!m_headersWritten) {
        // Every stream gets its id before WriteHeaders, which stores it in the super index. Video
        // becomes "00db" when its compression is zero and "00dc" otherwise; other streams get
        // "wb".
        for (size_t n = 0; n < m_streams.size(); ++n) {
            Stream& each = m_streams[n];
            const bool uncompressed = IsVideo(each.info) && each.format.size() >= 20 && each.format[16] == 0
                && each.format[17] == 0 && each.format[18] == 0 && each.format[19] == 0;
            each.chunkId = TwoDigitId(int(n), IsVideo(each.info) ? 'd' : 'w',
                IsVideo(each.info) ? (uncompressed ? 'b' : 'c') : 'b');
        }
        m_headersWritten = true;
        if (WriteHeaders() != AVIERR_OK || OpenPart() != AVIERR_OK)
            return m_error;
    }

    const bool countsFrames = IsVideo(s.info) && &s == &m_streams[0];
    // Skipped frames become empty chunks that aren't key frames: with length 5 and position 8,
    // three are written and the sample then lands at 8.
    while (s.length < position) {
        if (WriteChunk(s, {}, false) != AVIERR_OK)
            return m_error;
        ++s.length;
        ++s.partDuration;
        if (countsFrames && m_parts == 1)
            ++m_firstPartFrames;
    }
    if (WriteChunk(s, data, keyFrame) != AVIERR_OK)
        return m_error;
    s.length += samples;
    // Added after WriteChunk, because a part closed in there resets partDuration; added earlier,
    // the sample would count towards the wrong part.
    s.partDuration += uint32_t(samples);
    if (countsFrames && m_parts == 1)
        m_firstPartFrames += uint32_t(samples);
    return AVIERR_OK;
}

HRESULT AviRiffWriter::Finish()
{
    // A second call, such as the destructor's, returns the first outcome and doesn't touch the
    // closed file.
    if (m_finished)
        return m_error;
    m_finished = true;
    // A file without samples still gets headers and one empty part, so that it is a complete AVI.
    if (!m_headersWritten) {
        m_headersWritten = true;
        if (WriteHeaders() == AVIERR_OK)
            OpenPart();
    }
    // By now the frame counts, largest chunks and super index entries are final. After an error
    // the headers stay as first written.
    if (m_error == AVIERR_OK && ClosePart() == AVIERR_OK) {
        const uint64_t end = Tell();
        SeekTo(0);
        WriteHeaders();
        SeekTo(end);
    }
    // fclose writes out what is still buffered, so a full disk may show up only here.
    if (std::fclose(m_file) != 0)
        Fail(AVIERR_FILEWRITE);
    m_file = nullptr;
    return m_error;
}

} // namespace morvel::vfw
