/*
 * Opens an AVI file read-only, builds a table of chunk positions for each stream, and then serves
 * samples from that table with positioned reads. Open accepts a regular file and fixes its size,
 * and Parse walks the RIFF parts with WalkChunks, so that stream headers are known before chunks
 * are taken from the legacy index or the "movi" lists. Both routes store chunks through AddChunk,
 * whose bounds checks therefore hold for the whole table. A read asks SampleSize for the range
 * check, then compares the chunk header in the file with the table entry.
 */
#include "AviIndex.h"

#include "core/Utf.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace morvel::vfw {

namespace {

// The first character lands in the lowest byte, the order LittleEndian32 reads from the file, so
// ids compare as plain integers: "RIFF" becomes 0x46464952. The array of five is four characters
// and the terminator, so a literal of another length doesn't compile.
constexpr DWORD FourCC(const char (&code)[5])
{
    return DWORD(BYTE(code[0])) | DWORD(BYTE(code[1])) << 8 | DWORD(BYTE(code[2])) << 16 | DWORD(BYTE(code[3])) << 24;
}

constexpr DWORD kRiff = FourCC("RIFF");
constexpr DWORD kList = FourCC("LIST");
constexpr size_t kMaxStreams = 100;  // chunk ids carry the stream number in two digits

DWORD LittleEndian32(const uint8_t* b)
{
    return DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
}

WORD LittleEndian16(const uint8_t* b)
{
    return WORD(b[0] | b[1] << 8);
}

// "00dc", "01wb", "02tx": the stream number in the first two characters.
std::optional<size_t> StreamNumber(DWORD id)
{
    // "12dc" gives 1 * 10 + 2 = 12. Ids such as "rec " or "idx1" don't start with two digits and
    // give nullopt, which callers take to mean that the chunk belongs to no stream.
    const char c0 = char(id & 0xFF);
    const char c1 = char(id >> 8 & 0xFF);
    if (c0 < '0' || c0 > '9' || c1 < '0' || c1 > '9')
        return std::nullopt;
    return size_t(c0 - '0') * 10 + size_t(c1 - '0');
}

bool IsPrintable(DWORD id)
{
    for (int i = 0; i < 4; ++i) {
        const unsigned c = id >> (8 * i) & 0xFF;
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

} // namespace

uint64_t AviStream::Length() const
{
    // The division drops a partial sample at the end: 10 bytes with a sample size of 4 make 2
    // samples. It also bounds every fixed-size read by totalBytes.
    return header.dwSampleSize ? totalBytes / header.dwSampleSize : chunks.size();
}

AviIndex::~AviIndex()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::unique_ptr<AviIndex> AviIndex::Open(const std::wstring& path)
{
    // The constructor is private, so make_unique can't reach it. The object owns the descriptor
    // from the moment it is opened, so each early return below closes it through the destructor.
    std::unique_ptr<AviIndex> index(new AviIndex);
    // Only regular files: a pipe or a device named by a hostile path could block.
    index->m_fd = ::open(WideToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st { };
    if (index->m_fd < 0 || ::fstat(index->m_fd, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    // The size is taken once, from the open descriptor, and later bounds checks use it. Data
    // appended to the file afterwards stays out of reach.
    index->m_size = uint64_t(st.st_size);
    if (!index->Parse())
        return nullptr;
    return index;
}

bool AviIndex::ReadAt(uint64_t offset, std::span<uint8_t> out) const
{
    // Comparing with m_size - offset rather than adding offset and length keeps a huge offset from
    // wrapping round past the check.
    if (offset > m_size || out.size() > m_size - offset)
        return false;
    size_t done = 0;
    while (done < out.size()) {
        // pread takes its own offset and leaves the descriptor's position alone, so these const
        // reads share no cursor. It may return less than was asked, hence the loop; a return of 0
        // means the file has become shorter and counts as failure.
        const ssize_t n = ::pread(m_fd, out.data() + done, out.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool AviIndex::ReadFourCC(uint64_t offset, DWORD& value) const
{
    uint8_t b[4];
    if (!ReadAt(offset, b))
        return false;
    value = LittleEndian32(b);
    return true;
}

// Each step moves forward by at least a chunk header, so every walk ends.
void AviIndex::WalkChunks(uint64_t begin, uint64_t end, const std::function<Step(const Chunk&)>& visit) const
{
    uint64_t pos = begin;
    while (pos + 8 <= end) {
        Chunk chunk;
        // A failed read ends the walk quietly, so callers keep what they have gathered up to this
        // point.
        if (!ReadFourCC(pos, chunk.id) || !ReadFourCC(pos + 4, chunk.size))
            return;
        chunk.data = pos + 8;
        // The loop condition guarantees chunk.data <= end, so the subtraction can't wrap. An
        // incomplete chunk is still handed to the visitor, which decides whether a cut-off chunk
        // is of use.
        chunk.complete = chunk.size <= end - chunk.data;
        // A list too short to hold its type keeps listType 0, which matches none of the types the
        // visitors look for.
        if (chunk.id == kList && chunk.size >= 4 && chunk.data + 4 <= end && !ReadFourCC(chunk.data, chunk.listType))
            return;
        switch (visit(chunk)) {
        case Step::Stop:
            return;
        case Step::Enter:
            // Only the list type is skipped, so the next chunk read is the first one inside the
            // list. The walk stays flat: after the list's last chunk it goes on with whatever
            // follows the list.
            pos = chunk.data + 4;
            break;
        case Step::Next:
            // Chunks start at even offsets, so an odd size is followed by one pad byte that the
            // size doesn't count: a chunk of 5 bytes moves pos on by 8 + 5 + 1 = 14.
            pos = chunk.data + chunk.size + (chunk.size & 1);
            break;
        }
    }
}

bool AviIndex::Parse()
{
    DWORD riff = 0;
    DWORD form = 0;
    if (!ReadFourCC(0, riff) || !ReadFourCC(8, form) || riff != kRiff || form != FourCC("AVI "))
        return false;

    // The first RIFF part holds the headers and the legacy index; files past 1 GiB go on in
    // "AVIX" parts that hold only more "movi" lists, which the legacy index never covers.
    std::vector<Span> movis;
    std::optional<Span> idx1;
    uint64_t part = 0;
    // The first part must be "AVI " and the later ones "AVIX"; anything else after a part ends the
    // loop, and the parts found before it still count.
    for (bool first = true; part + 12 <= m_size; first = false) {
        DWORD size = 0;
        if (!ReadFourCC(part, riff) || !ReadFourCC(part + 4, size) || !ReadFourCC(part + 8, form))
            break;
        if (riff != kRiff || form != (first ? FourCC("AVI ") : FourCC("AVIX")))
            break;
        // A part cut short, or one whose size field is too large, is clipped to the file. The sum
        // is 64-bit because part is, so a size near 4 GiB can't wrap.
        const uint64_t end = std::min(part + 8 + size, m_size);
        WalkChunks(part + 12, end, [&](const Chunk& chunk) {
            const uint64_t chunkEnd = std::min(chunk.data + chunk.size, end);
            if (chunk.id == kList && chunk.listType == FourCC("hdrl") && first)
                ParseHeaderList({ chunk.data + 4, chunkEnd });
            else if (chunk.id == kList && chunk.listType == FourCC("movi"))
                movis.push_back({ chunk.data, chunkEnd });
            else if (chunk.id == FourCC("idx1") && first)
                idx1 = Span { chunk.data, chunkEnd };
            return Step::Next;
        });
        part += 8 + uint64_t(size) + (size & 1);
    }

    // An index that doesn't name a chunk where it says is no index: walk the lists instead.
    const bool onlyMovi = movis.size() == 1;
    // The index is used only when there is exactly one "movi" list, since with more of them it
    // would leave out the later parts' samples.
    if (!(idx1 && onlyMovi && IndexFromIdx1(*idx1, movis.front().begin))) {
        // IndexFromIdx1 may have stored chunks before it gave up. Without this reset the walk
        // would append the same samples a second time.
        for (AviStream& stream : m_streams) {
            stream.chunks.clear();
            stream.chunkStarts.clear();
            stream.totalBytes = 0;
        }
        for (const Span& movi : movis)
            IndexFromMovi(movi);
    }
    return true;
}

void AviIndex::ParseHeaderList(Span list)
{
    WalkChunks(list.begin, list.end, [&](const Chunk& chunk) {
        // Lists past kMaxStreams are ignored, since no two-digit chunk id could refer to them.
        if (chunk.id == kList && chunk.listType == FourCC("strl") && m_streams.size() < kMaxStreams)
            ParseStreamList({ chunk.data + 4, std::min(chunk.data + chunk.size, list.end) });
        return Step::Next;
    });
}

void AviIndex::ParseStreamList(Span list)
{
    // A stream whose header can't be read keeps its place, so later streams keep their numbers.
    AviStream& stream = m_streams.emplace_back();
    WalkChunks(list.begin, list.end, [&](const Chunk& chunk) {
        // Stopping here leaves the fields not yet read at their defaults, while the stream itself
        // remains in m_streams.
        if (!chunk.complete)
            return Step::Stop;
        if (chunk.id == FourCC("strh") && chunk.size >= 48) {
            // The buffer starts as zeros because a header of 48 bytes is accepted too: it ends
            // before the rectangle, which then reads as 0, 0, 0, 0.
            uint8_t b[56] { };
            if (!ReadAt(chunk.data, std::span(b, std::min<size_t>(chunk.size, sizeof b))))
                return Step::Stop;
            AviStreamHeader& h = stream.header;
            h.fccType = LittleEndian32(b);
            h.fccHandler = LittleEndian32(b + 4);
            h.dwFlags = LittleEndian32(b + 8);
            h.wPriority = LittleEndian16(b + 12);
            h.wLanguage = LittleEndian16(b + 14);
            h.dwInitialFrames = LittleEndian32(b + 16);
            h.dwScale = LittleEndian32(b + 20);
            h.dwRate = LittleEndian32(b + 24);
            h.dwStart = LittleEndian32(b + 28);
            h.dwLength = LittleEndian32(b + 32);
            h.dwSuggestedBufferSize = LittleEndian32(b + 36);
            h.dwQuality = LittleEndian32(b + 40);
            h.dwSampleSize = LittleEndian32(b + 44);
            // The rectangle is stored as signed 16-bit values. Without the casts an edge of 0xFFFF
            // would come out as 65535 instead of -1.
            h.rcFrame = { int16_t(LittleEndian16(b + 48)), int16_t(LittleEndian16(b + 50)),
                          int16_t(LittleEndian16(b + 52)), int16_t(LittleEndian16(b + 54)) };
        } else if (chunk.id == FourCC("strn")) {
            // At most 255 bytes are read, whatever the chunk claims. The name is then cut at its
            // first NUL; one without a terminator is kept whole.
            std::string name(std::min<size_t>(chunk.size, 255), '\0');
            if (ReadAt(chunk.data, std::span(reinterpret_cast<uint8_t*>(name.data()), name.size())))
                stream.name = Utf8ToWide(name.substr(0, name.find('\0')));
        }
        return Step::Next;
    });
}

bool AviIndex::NamesChunk(uint64_t header, DWORD id, DWORD size) const
{
    uint8_t b[8];
    return ReadAt(header, b) && LittleEndian32(b) == id && LittleEndian32(b + 4) == size;
}

// Fills the streams from the legacy index, or returns false when it isn't to be trusted. False can
// come after chunks have been added, so the caller must clear the streams before using another
// source.
bool AviIndex::IndexFromIdx1(Span idx1, uint64_t moviStart)
{
    // Entry offsets point at the chunk header, counted from the "movi" list type or, in some
    // writers, from the file's start: the first entry of a stream tells which.
    std::optional<uint64_t> base;
    uint64_t entries = 0;
    uint64_t outside = 0;
    bool fixedSizeSpoiled = false;
    std::optional<AviChunk> last;
    uint8_t block[16 * 1024];
    for (uint64_t pos = idx1.begin; pos + 16 <= idx1.end;) {
        // Rounds down to whole 16-byte entries, up to 1024 at a time. The loop condition leaves at
        // least one, so pos always advances.
        const size_t bytes = size_t(std::min<uint64_t>(sizeof block, (idx1.end - pos) / 16 * 16));
        if (!ReadAt(pos, std::span(block, bytes)))
            return false;
        pos += bytes;
        for (const uint8_t* e = block; e < block + bytes; e += 16) {
            const DWORD id = LittleEndian32(e);
            const DWORD offset = LittleEndian32(e + 8);
            const DWORD size = LittleEndian32(e + 12);
            const auto stream = StreamNumber(id);
            if (!stream || *stream >= m_streams.size())
                continue;
            if (!base) {
                // The base is settled once, by the first entry that belongs to a known stream.
                // With moviStart 2000 and offset 4, the header is looked for at 2004 first and
                // then at 4; if neither place holds the same id and size, the index is refused.
                for (const uint64_t candidate : { moviStart, uint64_t { 0 } }) {
                    if (NamesChunk(candidate + offset, id, size)) {
                        base = candidate;
                        break;
                    }
                }
                if (!base)
                    return false;
            }
            ++entries;
            // The sample keeps its place; one whose chunk can't lie in the file is empty.
            const uint64_t data = *base + offset + 8;
            AviChunk chunk { data, size, id };
            // Testing data first keeps m_size - data from wrapping.
            if (data > m_size || size > m_size - data) {
                // Up to half of the entries may lie outside: 5 of 10 pass, 6 of 10 make the index
                // fail below.
                ++outside;
                fixedSizeSpoiled |= m_streams[*stream].header.dwSampleSize != 0;
                chunk = {};
            } else {
                last = chunk;
            }
            AddChunk(*stream, chunk);
        }
    }
    // A fixed-size stream counts its samples in bytes, so an empty chunk can't keep their places.
    if (!base || fixedSizeSpoiled || outside * 2 > entries)
        return false;
    // Checking the last entry inside the file as well as the first catches an index whose offsets
    // drift away from the chunks along the way.
    return last && NamesChunk(last->offset - 8, last->id, last->size);
}

void AviIndex::IndexFromMovi(Span movi)
{
    WalkChunks(movi.begin + 4, movi.end, [&](const Chunk& chunk) {
        // Zeros where a chunk id should be: the unwritten tail of a file the camera preallocated.
        if (!IsPrintable(chunk.id))
            return Step::Stop;
        // "rec " lists group the chunks of several streams, so the walk goes into them. Other
        // lists are stepped over.
        if (chunk.id == kList)
            return chunk.listType == FourCC("rec ") ? Step::Enter : Step::Next;
        if (!chunk.complete)
            return Step::Stop;
        if (const auto stream = StreamNumber(chunk.id))
            AddChunk(*stream, { chunk.data, chunk.size, chunk.id });
        return Step::Next;
    });
}

void AviIndex::AddChunk(size_t s, const AviChunk& chunk)
{
    if (s >= m_streams.size() || chunk.offset > m_size || chunk.size > m_size - chunk.offset)
        return;
    AviStream& stream = m_streams[s];
    // An empty chunk holds no fixed-size sample; keeping it would break the search by position.
    if (stream.header.dwSampleSize && !chunk.size)
        return;
    stream.chunks.push_back(chunk);
    // The start is recorded before the size is added: chunks of 100, 50 and 30 bytes get starts 0,
    // 100 and 150, and totalBytes ends at 180.
    stream.chunkStarts.push_back(stream.totalBytes);
    stream.totalBytes += chunk.size;
}

bool AviIndex::SampleSize(size_t s, uint64_t n, uint64_t count, uint64_t& bytes) const
{
    if (s >= m_streams.size())
        return false;
    const AviStream& stream = m_streams[s];
    const uint64_t length = stream.Length();
    // Zero samples and ranges that run past the end are refused. count is compared with what
    // remains, so n + count is never formed and can't overflow.
    if (n >= length || count == 0 || count > length - n)
        return false;
    // Without a fixed sample size the answer is the size of sample n alone, whatever count is, and
    // ReadSamples likewise reads that one chunk.
    bytes = stream.header.dwSampleSize ? count * stream.header.dwSampleSize : stream.chunks[n].size;
    return true;
}

bool AviIndex::ReadSamples(size_t s, uint64_t n, uint64_t count, std::span<uint8_t> out) const
{
    uint64_t bytes = 0;
    if (!SampleSize(s, n, count, bytes) || out.size() != bytes)
        return false;
    const AviStream& stream = m_streams[s];
    if (!stream.header.dwSampleSize)
        return ReadChunk(stream.chunks[n], 0, out);

    // Fixed-size samples run on across chunk boundaries.
    uint64_t at = n * stream.header.dwSampleSize;
    // Finds the last chunk that starts at or before the position. With starts 0, 100 and 150,
    // position 120 gives upper_bound index 2, so chunk 1. The first start is 0 and the range was
    // checked, so the subtraction can't go below 0.
    size_t chunk = size_t(std::upper_bound(stream.chunkStarts.begin(), stream.chunkStarts.end(), at) - stream.chunkStarts.begin()) - 1;
    size_t done = 0;
    while (done < out.size() && chunk < stream.chunks.size()) {
        const AviChunk& c = stream.chunks[chunk];
        // Only the first chunk has a skip. Reading 60 bytes from position 120 takes 30 from chunk
        // 1 at skip 20, then 30 from chunk 2 at skip 0.
        const uint64_t skip = at - stream.chunkStarts[chunk];
        const size_t take = size_t(std::min<uint64_t>(c.size - skip, out.size() - done));
        if (take && !ReadChunk(c, skip, out.subspan(done, take)))
            return false;
        done += take;
        at += take;
        ++chunk;
    }
    return done == out.size();
}

// The chunk's header comes in the same read as its data: a sample whose index entry names
// another chunk, or a place inside one, fails instead of handing out foreign bytes.
bool AviIndex::ReadChunk(const AviChunk& chunk, uint64_t skip, std::span<uint8_t> out) const
{
    // An empty sample standing in for a bad index entry has no header to compare, so it succeeds,
    // with no bytes.
    if (!chunk.id)
        return out.empty();
    if (chunk.offset < 8 || chunk.offset > m_size || skip > m_size - chunk.offset || out.size() > m_size - chunk.offset - skip)
        return false;
    uint8_t header[8];
    // Past the chunk's start the header isn't next to the wanted bytes, so it takes a read of its
    // own.
    if (skip) {
        if (!ReadAt(chunk.offset - 8, header) || !ReadAt(chunk.offset + skip, out))
            return false;
    } else {
        iovec parts[2] = { { header, sizeof header }, { out.data(), out.size() } };
        ssize_t n = 0;
        do
            n = ::preadv(m_fd, parts, 2, off_t(chunk.offset - 8));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            return false;
        // preadv may stop early, and ReadAt fetches the rest. If got is 5, three header bytes are
        // still due and data is 0, so the whole sample is read again from its start.
        const size_t got = size_t(n);
        if (got < sizeof header && !ReadAt(chunk.offset - 8 + got, std::span(header + got, sizeof header - got)))
            return false;
        const size_t data = got > sizeof header ? got - sizeof header : 0;
        if (data < out.size() && !ReadAt(chunk.offset + data, out.subspan(data)))
            return false;
    }
    return LittleEndian32(header) == chunk.id && LittleEndian32(header + 4) == chunk.size;
}

bool AviIndex::ReadSampleAhead(size_t s, uint64_t n, std::span<uint8_t> out, ReadAhead& window) const
{
    uint64_t bytes = 0;
    if (!SampleSize(s, n, 1, bytes) || out.size() != bytes || m_streams[s].header.dwSampleSize)
        return false;
    const std::vector<AviChunk>& chunks = m_streams[s].chunks;
    const AviChunk& chunk = chunks[n];
    if (!chunk.id || chunk.offset < 8 || chunk.offset > m_size || chunk.size > kReadAheadChunk)
        return ReadChunk(chunk, 0, out);
    // The window holds each chunk with its header, which is checked as a lone read checks it.
    const uint64_t begin = chunk.offset - 8;
    // True when the window holds the header and all the data. The tests run in this order so that
    // neither subtraction can wrap.
    auto held = [&] {
        return begin >= window.begin && begin - window.begin <= window.bytes.size()
            && 8 + uint64_t(chunk.size) <= window.bytes.size() - (begin - window.begin);
    };
    if (!held()) {
        // The window moves to this chunk and takes in the stream's chunks that follow it closely.
        uint64_t end = chunk.offset + chunk.size, last = chunk.offset;
        // The window grows while chunks lie in file order, close together and within
        // kReadAheadBytes. If the data so far ends at 1100, a next chunk at 17000 joins, as the
        // limit is 1100 + 16384 = 17484; one at 18000 ends the window.
        for (size_t k = size_t(n) + 1; k < chunks.size(); ++k) {
            const AviChunk& next = chunks[k];
            if (!next.id)
                continue;
            const uint64_t nextEnd = std::max(end, next.offset + next.size);
            if (next.offset < last || next.offset > end + kReadAheadGap || nextEnd - begin > kReadAheadBytes)
                break;
            end = nextEnd;
            last = next.offset;
        }
        window.begin = begin;
        window.bytes.resize(size_t(std::min(end, m_size) - begin));
        // A failed read must not leave bytes that held() would accept. With the window empty, the
        // sample gets a read of its own below.
        if (!ReadAt(window.begin, window.bytes))
            window.bytes.clear();
        if (!held())
            return ReadChunk(chunk, 0, out);
    }
    const uint8_t* header = window.bytes.data() + (begin - window.begin);
    if (LittleEndian32(header) != chunk.id || LittleEndian32(header + 4) != chunk.size)
        return false;
    std::copy_n(header + 8, out.size(), out.begin());
    return true;
}

} // namespace morvel::vfw
