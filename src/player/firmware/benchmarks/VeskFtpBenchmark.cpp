// CVeskFtp's single-file download and upload against the curl tool on the same loopback FTP
// peer and file. MORVEL_FTP_BENCH_MB sets the file size (default 512). Each iteration logs in
// afresh, as each run of the tool does and as the firmware flow does: the peer answers the
// first data connection after a large transfer a second late, so a kept login would measure
// the peer rather than the client.
#include "VeskFtp.h"

#include "testing/LoopbackPeer.h"
#include "testing/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

struct Bench {
    morvel::testing::ScratchFolder files;
    std::unique_ptr<morvel::LoopbackPeer> peer;
    size_t bytes { 0 };

    Bench()
    {
        const char* mb = std::getenv("MORVEL_FTP_BENCH_MB");
        bytes = static_cast<size_t>(mb ? std::atoi(mb) : 512) << 20;
        std::filesystem::create_directories(files / "root");
        std::ofstream out(files / "root/big.bin", std::ios::binary);
        std::string block(1 << 20, '\0');
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 131 + i / 4099);
        for (size_t done = 0; done < bytes; done += block.size())
            out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - done)));
        out.close();
        std::filesystem::copy_file(files / "root/big.bin", files / "upload.bin");
        // The gigabyte just written goes to disk now, not during the first timed download.
        sync();
        peer = morvel::LoopbackPeer::Start("ftp_peer.py", { "--root", (files / "root").string(), "--log", "/dev/null" });
    }
    std::string Url(const std::string& path) const
    {
        return "ftp://user:secret@127.0.0.1:" + std::to_string(peer->port()) + path;
    }
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

bool Connect(CVeskFtp& ftp, benchmark::State& state)
{
    if (Shared().peer && ftp.Connect(L"127.0.0.1", L"user", L"secret", Shared().peer->port(), nullptr, 1, 1))
        return true;
    state.SkipWithError("no FTP peer");
    return false;
}

void BM_DownloadFile(benchmark::State& state)
{
    const CString local = CString::FromUtf8((Shared().files / "down.bin").string());
    for (auto _ : state) {
        CVeskFtp ftp;
        if (Connect(ftp, state) && !ftp.DownloadFile(L"/big.bin", local, 0))
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Shared().bytes));
}

void BM_CurlToolDownload(benchmark::State& state)
{
    const std::string command = "curl -s --ftp-pasv -o '" + (Shared().files / "down.bin").string() + "' '" + Shared().Url("/big.bin") + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Shared().bytes));
}

void BM_UploadFile(benchmark::State& state)
{
    const CString local = CString::FromUtf8((Shared().files / "upload.bin").string());
    for (auto _ : state) {
        CVeskFtp ftp;
        if (Connect(ftp, state) && !ftp.UploadFile(local, L"/up.bin", 0))
            state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Shared().bytes));
}

void BM_CurlToolUpload(benchmark::State& state)
{
    const std::string command = "curl -s --ftp-pasv -T '" + (Shared().files / "upload.bin").string() + "' '" + Shared().Url("/up-curl.bin") + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Shared().bytes));
}

BENCHMARK(BM_DownloadFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CurlToolDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UploadFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CurlToolUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
