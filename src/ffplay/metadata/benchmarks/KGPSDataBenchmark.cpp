// KGPSData2::Load on a three-minute recording (5400 frames at 30 per second) of each layout.
// The MP4 walk seeks over the media data, so a 4 GB "mdat" (a sparse file) must cost what a
// 4 MB one does.
#include "KGPSData.h"
#include "Mp4Builder.h"

#include "testing/AviBuilder.h"
#include "testing/TempFile.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

using namespace morvel::testing;

namespace {

constexpr uint32_t kFrames = 5400;
// An RMC sentence with status 'A', so the records MovieSimpleParser makes of it pass GetGPS; its
// 022.4 knots become 41.4848 km/h.
constexpr const char* kFix = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";

// Seeking past the end and writing there leaves a gap that reads as zeros, and that a file system
// with sparse files stores without using blocks.
void WriteAt(std::ofstream& out, uint64_t offset, const Bytes& bytes)
{
    out.seekp(std::streamoff(offset));
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// "ftyp", a 64-bit "mdat" of mediaBytes left as a hole, then "moov" with the tracks.
std::unique_ptr<TempFile> MovieFile(uint64_t mediaBytes)
{
    auto file = std::make_unique<TempFile>("recording.mp4");
    std::ofstream out(file->path(), std::ios::binary);
    Bytes head = Atom("ftyp", Bytes(8, 0));
    // A 32-bit size of 1 says that the real size follows the type as 64 bits. For 4 GiB of media
    // it is 2^32 + 16, written as the words 1 and 16; for 4 MiB the words are 0 and 4194320.
    PutBE32(head, 1);
    Append(head, std::string_view("mdat"));
    PutBE32(head, uint32_t((16 + mediaBytes) >> 32));
    PutBE32(head, uint32_t(16 + mediaBytes));
    WriteAt(out, 0, head);
    const Bytes moov = Container("moov", {
        Atom("mvhd", Bytes(100, 0)),
        VideoTrack(kFrames),
        Container("udta", {
            Atom("GPSR", GpsrPayload(std::vector<std::string>(kFrames, kFix))),
            Atom("SENS", SensPayload(std::vector<GSensorSample>(kFrames, { 0.1f, 0.2f, 0.3f }))),
        }),
    });
    // The head ends with the "mdat" header, so this offset is just where the "mdat" stops and the
    // walk expects the next atom. The stream is flushed and closed as the function returns, before
    // the caller loads the file.
    WriteAt(out, head.size() + mediaBytes, moov);
    return file;
}

std::unique_ptr<TempFile> AmbaFile()
{
    AmbaRecording recording { .videoFrames = kFrames };
    for (uint32_t i = 0; i < kFrames; ++i)
        recording.samples.push_back(AmbaSample("0.12,-0.98,0.5", kFix));
    return std::make_unique<TempFile>(recording.Build(), "recording.mp4");
}

std::unique_ptr<TempFile> AviFile()
{
    AviBuilder avi;
    const int video = avi.AddStream({ .type = "vids" });
    const int text = avi.AddStream({ .type = "txts", .twoCC = "tx" });
    Bytes record(68, 0);
    record[52] = 1 + 4;
    record[63] = 0x45;  // latitude about 3700
    // One video chunk and one text chunk per frame, interleaved.
    for (uint32_t i = 0; i < kFrames; ++i)
        avi.Chunk(video, Bytes(700, 0)).Chunk(text, record);
    return std::make_unique<TempFile>(avi.Build(), "recording.avi");
}

void Load(benchmark::State& state, const TempFile& file, int expected)
{
    // The reader and the path are made outside the timed loop. Each pass reuses the same parsers,
    // so its time includes closing the results of the pass before.
    KGPSData2 data;
    const CString path(file.wpath());
    for (auto _ : state) {
        // Without this check, a file that another parser claimed would still be timed, under the
        // wrong name.
        if (data.Load(path) != expected)
            state.SkipWithError("wrong parser");
        benchmark::DoNotOptimize(data.GetFrameCount());
    }
}

void BM_LoadMovie(benchmark::State& state)
{
    // The library may call this function several times while it settles the number of iterations;
    // static builds each file once and keeps it until the program ends.
    static const auto small = MovieFile(uint64_t { 4 } << 20);
    static const auto large = MovieFile(uint64_t { 4 } << 30);
    Load(state, state.range(0) ? *large : *small, kMovieSimpleParser);
}
// Argument 0 loads the 4 MiB file, 1 the 4 GiB one.
BENCHMARK(BM_LoadMovie)->ArgName("mdat4GB")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadMetadataTrack(benchmark::State& state)
{
    static const auto file = AmbaFile();
    // This kind is tried last, so the time includes the three parsers before it, which must find
    // no tracks here.
    Load(state, *file, kAmbaParser);
}
BENCHMARK(BM_LoadMetadataTrack)->Unit(benchmark::kMillisecond);

void BM_LoadAvi(benchmark::State& state)
{
    static const auto file = AviFile();
    // The time includes the attempt of kMovieSimpleParser, which comes first.
    Load(state, *file, kAVISimpleParser);
}
BENCHMARK(BM_LoadAvi)->Unit(benchmark::kMillisecond);

} // namespace
