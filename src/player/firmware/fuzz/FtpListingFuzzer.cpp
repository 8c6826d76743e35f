// libFuzzer entry: arbitrary bytes as an FTP folder listing, into the FTP client's listing map.
#include "ServerTextDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveFtpListing(data, size);
    return 0;
}
