// libFuzzer entry for one metadata parser, chosen at build time by FUZZ_PARSER_KIND. The
// input becomes the file's bytes in an anonymous memory file, opened by its /proc path as
// the player opens a recording.
#include "KGPSData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

int MemoryFile()
{
    static const int fd = ::memfd_create("recording", MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = MemoryFile();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    const std::wstring path = L"/proc/self/fd/" + std::to_wstring(fd);

    const auto parser = CreateSimpleParser(FUZZ_PARSER_KIND);
    parser->Parse(path.c_str());
    // Every record and sample handed out must be readable.
    volatile double sink = parser->GetFrameCount();
    for (const GPSRecord& record : parser->GetGPSRecords())
        sink = sink + record.latitude + record.longitude;
    for (const GSensorSample& sample : parser->GetGSensorSamples())
        sink = sink + sample.x + sample.y + sample.z;
    parser->Close();
    return 0;
}
