// libFuzzer entry: arbitrary bytes as FTP control replies, through the reply reader.
#include "ServerTextDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveFtpReplies(data, size);
    return 0;
}
