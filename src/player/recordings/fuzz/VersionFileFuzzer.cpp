// libFuzzer entry: arbitrary bytes as the camera's version file, through the version readers.
#include "CardFileDriver.h"
#include "testing/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveVersionFile(data, size, morvel::testing::FuzzScratchFolder());
    return 0;
}
