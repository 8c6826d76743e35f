// libFuzzer entry: arbitrary bytes as a video packet, through the user-data scan and records.
#include "SeiDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveSeiPacket(data, size);
    return 0;
}
