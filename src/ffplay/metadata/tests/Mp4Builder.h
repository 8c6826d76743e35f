// Writes MP4/MOV atoms byte by byte for tests, with the camera's own atoms: "GPSR" entries,
// "SENS" samples and metadata-track samples.
#pragma once

#include "GPSRecord.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::testing {

using Bytes = std::vector<uint8_t>;

inline void PutBE32(Bytes& out, uint32_t value)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

inline void PutLE32Value(Bytes& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

inline void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

inline void Append(Bytes& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

inline Bytes Atom(std::string_view type, const Bytes& payload)
{
    Bytes atom;
    PutBE32(atom, uint32_t(8 + payload.size()));
    Append(atom, type.substr(0, 4));
    Append(atom, payload);
    return atom;
}

// The same atom with a 64-bit size.
inline Bytes LargeAtom(std::string_view type, const Bytes& payload)
{
    Bytes atom;
    PutBE32(atom, 1);
    Append(atom, type.substr(0, 4));
    const uint64_t size = 16 + payload.size();
    PutBE32(atom, uint32_t(size >> 32));
    PutBE32(atom, uint32_t(size));
    Append(atom, payload);
    return atom;
}

inline Bytes Container(std::string_view type, std::initializer_list<Bytes> children)
{
    Bytes payload;
    for (const Bytes& child : children)
        Append(payload, child);
    return Atom(type, payload);
}

// "hdlr": version and flags, component type ("mhlr"/"dhlr" in MOV, zeros in MP4), handler type.
inline Bytes Hdlr(std::string_view handler, std::string_view component = std::string_view("\0\0\0\0", 4))
{
    Bytes payload(4, 0);
    Append(payload, component);
    Append(payload, handler);
    payload.resize(payload.size() + 13, 0);
    return Atom("hdlr", payload);
}

inline Bytes Stsz(const std::vector<uint32_t>& sizes, uint32_t fixedSize = 0, int64_t claimedCount = -1)
{
    Bytes payload(4, 0);
    PutBE32(payload, fixedSize);
    PutBE32(payload, uint32_t(claimedCount >= 0 ? claimedCount : int64_t(sizes.size())));
    for (uint32_t size : sizes)
        PutBE32(payload, size);
    return Atom("stsz", payload);
}

inline Bytes Stco(const std::vector<uint32_t>& offsets)
{
    Bytes payload(4, 0);
    PutBE32(payload, uint32_t(offsets.size()));
    for (uint32_t offset : offsets)
        PutBE32(payload, offset);
    return Atom("stco", payload);
}

// One run: every chunk holds samplesPerChunk samples.
inline Bytes Stsc(uint32_t samplesPerChunk)
{
    Bytes payload(4, 0);
    PutBE32(payload, 1);
    PutBE32(payload, 1);
    PutBE32(payload, samplesPerChunk);
    PutBE32(payload, 1);
    return Atom("stsc", payload);
}

inline Bytes VideoTrack(uint32_t frames, bool movDataHandler = false)
{
    const Bytes minf = Container("minf", {
        Atom("vmhd", Bytes(12, 0)),
        movDataHandler ? Hdlr("alis", "dhlr") : Bytes {},
        Atom("dinf", Bytes(28, 0)),
        Container("stbl", {
            Atom("stsd", Bytes(8, 0)),
            Atom("stts", Bytes(16, 0)),
            Atom("stsc", Bytes(8, 0)),
            Stsz(std::vector<uint32_t>(frames, 1000)),
            Stco({ 0 }),
        }),
    });
    return Container("trak", {
        Atom("tkhd", Bytes(84, 0)),
        Container("mdia", {
            Atom("mdhd", Bytes(24, 0)),
            movDataHandler ? Hdlr("vide", "mhlr") : Hdlr("vide"),
            minf,
        }),
    });
}

// A "GPSR" payload: per sentence 4 bytes the camera keeps to itself, the length, the text.
inline Bytes GpsrPayload(const std::vector<std::string>& sentences)
{
    Bytes payload;
    for (const std::string& sentence : sentences) {
        PutLE32Value(payload, 0xCAFE);
        PutLE32Value(payload, uint32_t(sentence.size()));
        Append(payload, sentence);
    }
    return payload;
}

inline Bytes SensPayload(const std::vector<GSensorSample>& samples)
{
    Bytes payload;
    for (const GSensorSample& s : samples) {
        PutLE32Value(payload, std::bit_cast<uint32_t>(s.x));
        PutLE32Value(payload, std::bit_cast<uint32_t>(s.y));
        PutLE32Value(payload, std::bit_cast<uint32_t>(s.z));
    }
    return payload;
}

// "ftyp", a small "mdat", then "moov" with a video track and the camera's atoms in "udta".
inline Bytes MovieRecording(uint32_t frames, const Bytes& gpsr, const Bytes& sens)
{
    Bytes file = Atom("ftyp", Bytes { 'i', 's', 'o', 'm', 0, 0, 0, 0 });
    Append(file, Atom("mdat", Bytes(64, 0)));
    Append(file, Container("moov", {
        Atom("mvhd", Bytes(100, 0)),
        VideoTrack(frames),
        Container("udta", { gpsr.empty() ? Bytes {} : Atom("GPSR", gpsr), sens.empty() ? Bytes {} : Atom("SENS", sens) }),
    }));
    return file;
}

// One metadata-track sample: 0xFD 0x10, a byte, 'G', the G-sensor text, 'g', the RMC text.
inline Bytes AmbaSample(std::string_view gsensor, std::string_view rmc)
{
    Bytes sample { 0xFD, 0x10, 0x00, 'G', uint8_t(gsensor.size()) };
    Append(sample, gsensor);
    sample.push_back('g');
    sample.push_back(uint8_t(rmc.size()));
    Append(sample, rmc);
    return sample;
}

// "ftyp", the camera's own atom, an "mdat" holding the samples, then "moov" with the
// tracks; the metadata track's chunk offsets point at its samples.
struct AmbaRecording {
    uint32_t videoFrames { 0 };              // no video track when 0
    bool metadataFirst { false };
    bool ambaAtom { true };
    std::vector<Bytes> samples {};
    std::vector<uint32_t> extraOffsets {};   // chunk offsets past the samples'
    int64_t claimedCount { -1 };             // the "stsz" count, when not the samples'
    uint32_t fixedSize { 0 };                // one size for all samples instead of a table
    std::vector<uint32_t> offsets {};        // the chunk offsets, when not the samples'
    uint32_t samplesPerChunk { 1 };
    int64_t claimedSamplesPerChunk { -1 };   // what "stsc" says, when not samplesPerChunk

    Bytes Build() const
    {
        Bytes file = Atom("ftyp", Bytes { 'i', 's', 'o', 'm', 0, 0, 0, 0 });
        if (ambaAtom)
            Append(file, Atom("AMBA", Bytes(8, 0)));
        std::vector<uint32_t> offsets;
        std::vector<uint32_t> sizes;
        Bytes mdat;
        const size_t dataStart = file.size() + 8;
        for (size_t i = 0; i < samples.size(); ++i) {
            const Bytes& sample = samples[i];
            if (i % samplesPerChunk == 0)
                offsets.push_back(uint32_t(dataStart + mdat.size()));
            sizes.push_back(uint32_t(sample.size()));
            Append(mdat, sample);
        }
        offsets.insert(offsets.end(), extraOffsets.begin(), extraOffsets.end());
        if (!this->offsets.empty())
            offsets = this->offsets;
        const int64_t count = claimedCount >= 0 ? claimedCount : int64_t(samples.size());
        if (fixedSize)
            sizes.clear();
        Append(file, Atom("mdat", mdat));

        const Bytes metadata = Container("trak", {
            Atom("tkhd", Bytes(84, 0)),
            Container("mdia", {
                Atom("mdhd", Bytes(24, 0)),
                Hdlr("meta"),
                Container("minf", {
                    Atom("nmhd", Bytes(4, 0)),
                    Atom("dinf", Bytes(28, 0)),
                    Container("stbl", {
                        Atom("stsd", Bytes(8, 0)),
                        Stsc(uint32_t(claimedSamplesPerChunk >= 0 ? claimedSamplesPerChunk : samplesPerChunk)),
                        Stsz(sizes, fixedSize, count),
                        Stco(offsets),
                    }),
                }),
            }),
        });
        const Bytes video = videoFrames ? VideoTrack(videoFrames) : Bytes {};
        const Bytes header = Atom("mvhd", Bytes(100, 0));
        Append(file, metadataFirst ? Container("moov", { header, metadata, video }) : Container("moov", { header, video, metadata }));
        return file;
    }
};

} // namespace morvel::testing
