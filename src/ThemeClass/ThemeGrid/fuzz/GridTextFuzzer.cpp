// libFuzzer entry: arbitrary bytes as a grid's text file, through the grid's loader.
#include "GridTextDriver.h"

#include "backends/headless/HeadlessBackend.h"
#include "start/PlatformStart.h"
#include "testing/FuzzScratch.h"
#include "user/Backend.h"

#include <memory>

namespace {

// One host window serves every input; the grid under test is made anew for each.
GridTextHost& Host()
{
    static GridTextHost host;
    return host;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    morvel::StartPlatform();
    morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveGridTextFile(data, size, morvel::testing::FuzzScratchFolder(), Host());
    return 0;
}
