/*
 * Builds the picture's bytes into the program; the function-local static registers them on the
 * first call only.
 */
#include "HevcTestFrame.h"

#include "Win32.h"

namespace {

const unsigned char kHevcTestFrame[] = {
#include "HevcTestFrame.inc"
};

} // namespace

void register_hevc_test_frame()
{
    static const morvel::ResourceRegistration registration(L"BIN", 2000, kHevcTestFrame, sizeof kHevcTestFrame);
}
