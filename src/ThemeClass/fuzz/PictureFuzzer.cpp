// libFuzzer entry: arbitrary bytes as a picture file, through the GIF walk and the loader.
#include "PictureDriver.h"

#include "start/PlatformStart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    morvel::StartPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrivePictureLoading(data, size);
    return 0;
}
