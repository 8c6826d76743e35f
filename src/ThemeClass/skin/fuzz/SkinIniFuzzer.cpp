// libFuzzer entry: arbitrary text as the five skin files of a theme folder, through the readers.
#include "SkinIniDriver.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

const CString& Folder()
{
    static const CString folder = [] {
        std::string pattern = "/tmp/skin-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return CString::FromUtf8(pattern) + L"/";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DriveSkinReaders(data, size, Folder());
    return 0;
}
