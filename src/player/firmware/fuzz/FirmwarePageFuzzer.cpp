// libFuzzer entry: arbitrary bytes as a marker line and a firmware web page, through the page line parser.
#include "ServerTextDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveFirmwarePage(data, size);
    return 0;
}
