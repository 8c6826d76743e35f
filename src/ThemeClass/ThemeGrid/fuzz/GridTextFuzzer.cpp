// libFuzzer entry: arbitrary bytes as a grid's text file, through the grid's loader.
#include "GridTextDriver.h"

#include "backends/headless/HeadlessBackend.h"
#include "start/PlatformStart.h"
#include "testing/FuzzScratch.h"
#include "user/Backend.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    morvel::StartPlatform();
    morvel::Backend::Install(std::make_unique<morvel::HeadlessBackend>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Making a top-level window costs more than loading most inputs: one serves them all.
    static GridTextHost host;
    DriveGridTextFile(data, size, morvel::testing::FuzzScratchFolder(), host);
    return 0;
}
