// libFuzzer entry: arbitrary bytes as a firmware zip, through the extraction.
#include "CardFileDriver.h"
#include "testing/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveZipArchive(data, size, morvel::testing::FuzzScratchFolder());
    return 0;
}
