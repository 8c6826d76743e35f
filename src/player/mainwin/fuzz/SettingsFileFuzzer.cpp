// libFuzzer entry: arbitrary bytes as the player's settings files, through their readers.
#include "SettingsFileDriver.h"
#include "testing/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveSettingsFiles(data, size, morvel::testing::FuzzScratchFolder());
    return 0;
}
