// libFuzzer entry: arbitrary bytes as a picture file, through the GIF walk and the loader.
#include "PictureDriver.h"

#include "backends/headless/HeadlessBackend.h"
#include "start/PlatformStart.h"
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
    DrivePictureLoading(data, size);
    return 0;
}
