// The magnifier cursor shown over a channel window: a lens with its hot spot at the centre of the
// glass. Rows of the 16 x 16 mask, '#' opaque black, '.' opaque white, ' ' transparent.
#include "ResourceIds.h"

#include "Win32.h"

namespace {

constexpr char kMagnifier[] =
    "HOTSPOT 6 6\n"
    "   #####        \n"
    "  #.....#       \n"
    " #.......#      \n"
    "#.........#     \n"
    "#.........#     \n"
    "#.........#     \n"
    "#.........#     \n"
    "#.........#     \n"
    " #.......#      \n"
    "  #.....##      \n"
    "   ########     \n"
    "         ###    \n"
    "          ###   \n"
    "           ###  \n"
    "            ### \n"
    "             ## \n";

const morvel::ResourceRegistration kMagnifierCursor(RT_CURSOR, IDC_MAGNIFIER, kMagnifier, sizeof kMagnifier - 1);

} // namespace
