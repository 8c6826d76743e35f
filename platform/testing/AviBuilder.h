// Writes AVI files byte by byte for tests: stream headers, sample chunks in "movi" (in file
// order, optionally grouped in "rec " lists), and a legacy "idx1" index when asked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::testing {

using Bytes = std::vector<uint8_t>;

// Low byte first whatever the host's byte order: 0x12345678 is appended as 78 56 34 12.
inline void PutLE32(Bytes& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

inline void PutLE16(Bytes& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// Copies exactly four characters: a longer code is cut, and a shorter one must not be passed,
// because the range is not checked against its length.
inline void PutFourCC(Bytes& out, std::string_view code)
{
    out.insert(out.end(), code.begin(), code.begin() + 4);
}

class AviBuilder {
public:
    enum class Index { None, RelativeToMovi, Absolute };

    struct Stream {
        // Has to hold four characters by the time Build hands it to PutFourCC.
        std::string type {};             // "vids", "txts", "dats", ...
        std::string twoCC { "dc" };      // chunk id suffix
        uint32_t sampleSize { 0 };
        uint32_t start { 0 };
        // A value of 0 or more is written as given, so a test can make the header disagree with
        // the chunks really stored.
        int64_t claimedLength { -1 };    // the header's dwLength; -1 for the chunk count
        std::string name {};
    };

    // The returned index is what Chunk expects as its stream argument; it also becomes the number
    // in the chunk ids.
    int AddStream(Stream stream)
    {
        m_streams.push_back(std::move(stream));
        return int(m_streams.size()) - 1;
    }

    // Appends one data chunk of the stream to "movi".
    AviBuilder& Chunk(int stream, Bytes data)
    {
        m_chunks.push_back({ stream, std::move(data) });
        return *this;
    }

    Index index { Index::RelativeToMovi };
    bool recLists { false };    // each chunk inside its own "rec " list

    // Works from the inside out: a list is completed in its own buffer before AppendChunk writes
    // it, because the size field comes before the contents. The builder is not changed, so more
    // chunks can be added and Build called again.
    Bytes Build() const
    {
        Bytes hdrl;
        PutFourCC(hdrl, "hdrl");
        // The main header stays zero, its stream count included, so the number of streams shows
        // only in the "strl" lists that follow.
        AppendChunk(hdrl, "avih", Bytes(56, 0));
        for (size_t s = 0; s < m_streams.size(); ++s) {
            const Stream& stream = m_streams[s];
            Bytes strl;
            PutFourCC(strl, "strl");
            Bytes strh;
            PutFourCC(strh, stream.type);
            PutLE32(strh, 0);    // handler
            PutLE32(strh, 0);    // flags
            PutLE16(strh, 0);    // priority
            PutLE16(strh, 0);    // language
            PutLE32(strh, 0);    // initial frames
            PutLE32(strh, 1);    // scale
            // Rate divided by scale gives 30 samples a second.
            PutLE32(strh, 30);   // rate
            PutLE32(strh, stream.start);
            PutLE32(strh, uint32_t(stream.claimedLength >= 0 ? stream.claimedLength : CountOf(int(s))));
            PutLE32(strh, 1024); // suggested buffer size
            PutLE32(strh, 0);    // quality
            PutLE32(strh, stream.sampleSize);
            for (int i = 0; i < 4; ++i)
                PutLE16(strh, 0);
            AppendChunk(strl, "strh", strh);
            AppendChunk(strl, "strf", Bytes(40, 0));
            if (!stream.name.empty())
                AppendChunk(strl, "strn", Bytes(stream.name.begin(), stream.name.end() + 1));
            AppendChunk(hdrl, "LIST", strl);
        }

        Bytes movi;
        PutFourCC(movi, "movi");
        Bytes idx1;
        for (const auto& [stream, data] : m_chunks) {
            const std::string id = ChunkId(stream);
            if (recLists) {
                Bytes rec;
                PutFourCC(rec, "rec ");
                AppendChunk(rec, id, data);
                AppendChunk(movi, "LIST", rec);
                // Steps back from the end of "movi" over the padding, the data and the 8-byte
                // chunk header. With 5 data bytes in the first list, movi.size() is 30 and the
                // offset 30 - 5 - 1 - 8 = 16: past "movi" (4), the LIST header (8) and "rec " (4).
                // A finished "rec " list has an even size, so the outer list adds no padding that
                // would shift this.
                IndexEntry(idx1, id, movi.size() - data.size() - (data.size() & 1) - 8, data.size());
            } else {
                AppendChunk(movi, id, data);
                // The same arithmetic without the list: 5 bytes in the first chunk give 18 - 5 - 1
                // - 8 = 4, just past "movi".
                IndexEntry(idx1, id, movi.size() - data.size() - (data.size() & 1) - 8, data.size());
            }
        }

        Bytes body;
        PutFourCC(body, "AVI ");
        AppendChunk(body, "LIST", hdrl);
        // Has to be taken before "movi" is appended. The first 8 is the RIFF header, which is not
        // part of body; the second is the LIST header in front of the type.
        const size_t moviListType = 8 + body.size() + 8;  // file offset of "movi"
        AppendChunk(body, "LIST", movi);
        if (index != Index::None) {
            if (index == Index::Absolute) {
                // Index entries are 16 bytes long with the offset at byte 8, so this turns offsets
                // relative to "movi" into file offsets.
                for (size_t e = 0; e < idx1.size(); e += 16)
                    Rebase(idx1, e + 8, moviListType);
            }
            AppendChunk(body, "idx1", idx1);
        }
        Bytes file;
        PutFourCC(file, "RIFF");
        PutLE32(file, uint32_t(body.size()));
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }

    // The size field holds the unpadded length, while an odd payload is followed by one zero byte
    // to keep the next chunk on an even offset: 5 bytes of data take 8 + 5 + 1.
    static void AppendChunk(Bytes& out, std::string_view id, const Bytes& data)
    {
        PutFourCC(out, id);
        PutLE32(out, uint32_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        if (data.size() & 1)
            out.push_back(0);
    }

private:
    size_t CountOf(int stream) const
    {
        size_t count = 0;
        for (const auto& chunk : m_chunks)
            count += chunk.first == stream;
        return count;
    }

    // Two decimal digits and the suffix, so stream 3 with "dc" gives "03dc". The stream must have
    // been added already and be below 100, and the suffix must have two characters to fill the id.
    std::string ChunkId(int stream) const
    {
        std::string id = { char('0' + stream / 10), char('0' + stream % 10) };
        return id + m_streams[size_t(stream)].twoCC;
    }

    // idx1 offsets point at the chunk header, counted from the "movi" list type.
    static void IndexEntry(Bytes& idx1, std::string_view id, size_t offset, size_t size)
    {
        PutFourCC(idx1, id);
        PutLE32(idx1, 0x10);
        PutLE32(idx1, uint32_t(offset));
        PutLE32(idx1, uint32_t(size));
    }

    static void Rebase(Bytes& idx1, size_t at, size_t base)
    {
        uint32_t value = uint32_t(idx1[at]) | uint32_t(idx1[at + 1]) << 8 | uint32_t(idx1[at + 2]) << 16 | uint32_t(idx1[at + 3]) << 24;
        value += uint32_t(base);
        for (int i = 0; i < 4; ++i)
            idx1[at + size_t(i)] = uint8_t(value >> (8 * i));
    }

    std::vector<Stream> m_streams;
    std::vector<std::pair<int, Bytes>> m_chunks;
};

} // namespace morvel::testing
